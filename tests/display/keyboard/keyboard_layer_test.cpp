/*
 * Tests KeyboardLayer's per-key hit counts, pressed state, character queue, Empty and its chain of
 * handlers. Rig wires a ScriptedKeys source into a KeyboardLayer and adds the recorder, so
 * scripted presses, repeats, releases and typed characters reach the layer's counts and queue. The
 * handler tests register callbacks with AddHandler and either Emit an event themselves or let
 * scripted keys raise one. Handlers run by descending priority, each handed the previous handler's
 * result. A handler's own queries on the layer read the counts without pulling in more input.
 */
#include "display/keyboard/keyboard_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/scripted_keys.h"

namespace zz {
namespace {

struct Rig {
  Rig() {
    keyboard.SetEventSource(&keys);
    keyboard.AddRecorder();
  }
  KeyboardLayer keyboard;
  test::ScriptedKeys keys;
};

// Trace: a press, two repeats, a release and a press give 2 hits, since repeats add nothing. A
// second read gives 0 because reading resets the count, and the key is still down after the last
// press.
TEST(KeyboardLayer, HitCountsFreshPressesOnlyAndReadingResetsThem) {
  Rig rig;
  rig.keys.Press(kVkLeft).Repeat(kVkLeft).Repeat(kVkLeft).Release(kVkLeft).Press(kVkLeft);
  EXPECT_EQ(rig.keyboard.KeyHit(kVkLeft), 2);
  EXPECT_EQ(rig.keyboard.KeyHit(kVkLeft), 0);
  EXPECT_TRUE(rig.keyboard.KeyPressed(kVkLeft));

  rig.keys.Press(kVkUp).Release(kVkUp);
  EXPECT_FALSE(rig.keyboard.KeyPressed(kVkUp));
  EXPECT_EQ(rig.keyboard.KeyHit(kVkUp), 1);  // the release left the count alone
  // -1 and 256 both give 0, so a code outside the keys the layer counts is answered rather than
  // rejected.
  EXPECT_EQ(rig.keyboard.KeyHit(-1), 0);
  EXPECT_EQ(rig.keyboard.KeyHit(256), 0);
}

// Trace: 257 characters are typed and only 256 fit, so 257 is dropped. Reading 1 frees one slot:
// 1000 takes it and 1001 is dropped. Then 2 to 256 come out, then 1000, and an empty queue gives
// 0.
TEST(KeyboardLayer, QueueIsFirstInFirstOutAndKeeps256Pending) {
  Rig rig;
  for (int32_t c = 1; c <= 257; ++c) rig.keys.Type(c);
  EXPECT_EQ(rig.keyboard.NextCharacter(), 1);
  EXPECT_EQ(rig.keyboard.QueuedCharacters(), 255u);  // the 257th was dropped, the pending stayed
  rig.keys.Type(1000).Type(1001);                    // room for one again: the ring wraps
  for (int32_t c = 2; c <= 256; ++c) ASSERT_EQ(rig.keyboard.NextCharacter(), c);
  EXPECT_EQ(rig.keyboard.NextCharacter(), 1000);
  EXPECT_EQ(rig.keyboard.NextCharacter(), 0);
}

TEST(KeyboardLayer, EmptyDiscardsPressesHitsAndCharacters) {
  Rig rig;
  rig.keys.Press(kVkSpace).Type(' ');
  // This query pulls the scripted press and character into the layer first, so Empty has something
  // to discard.
  rig.keyboard.KeyPressed(kVkSpace);
  rig.keyboard.Empty();
  EXPECT_FALSE(rig.keyboard.KeyPressed(kVkSpace));
  EXPECT_EQ(rig.keyboard.KeyHit(kVkSpace), 0);
  EXPECT_EQ(rig.keyboard.NextCharacter(), 0);
}

// A handler that notes what it got and hands on its own object (or null).
struct ChainLink {
  // name is pushed into calls, so the order of calls shows which link ran when.
  int name;
  // Only link 1 sets this, to show that a null result does not stop the chain.
  bool returnsNull = false;
  std::vector<int>* calls;
  std::vector<const HookObject*>* received;
  // The object this link hands on; its address is what the next link should receive.
  HookObject own;

  // context is the ChainLink given to AddHandler; the returned pointer becomes the next handler's
  // data.
  static const HookObject* Handle(int32_t hookId, const HookObject* data, void* context) {
    auto* link = static_cast<ChainLink*>(context);
    EXPECT_EQ(hookId, KeyboardLayer::kKeyEventHook);
    link->calls->push_back(link->name);
    link->received->push_back(data);
    return link->returnsNull ? nullptr : &link->own;
  }
};

TEST(KeyboardLayer, HandlersRunByDescendingPriorityEachGettingThePreviousResult) {
  KeyboardLayer keyboard;
  std::vector<int> calls;
  std::vector<const HookObject*> received;
  std::vector<ChainLink> links;
  // Reserving first keeps push_back from reallocating, so the &links[name] pointers given to
  // AddHandler stay valid.
  links.reserve(5);
  for (int name = 0; name < 5; ++name) links.push_back({name, name == 1, &calls, &received, {}});
  // Links 1 and 4 share priority 5 and links 0 and 2 share priority 0. The expected order 1, 4, 0,
  // 2, 3 shows that equal priorities run in the order they were added.
  const int priorities[] = {0, 5, 0, -1, 5};
  for (int name = 0; name < 5; ++name)
    keyboard.AddHandler(&ChainLink::Handle, &links[name], priorities[name]);

  const KeyEvent event(kKeyDown, kVkC, kCtrlFlag);
  keyboard.Emit(event);

  EXPECT_EQ(calls, (std::vector<int>{1, 4, 0, 2, 3}));
  // The first handler gets the event itself. Link 1 returns null, so link 4 gets nullptr, and each
  // later link gets the previous link's own object.
  const std::vector<const HookObject*> expected = {&event, nullptr, &links[4].own, &links[0].own,
                                                   &links[2].own};
  EXPECT_EQ(received, expected);  // a null result does not stop the chain
}

TEST(KeyboardLayer, HandlerSeesTheEventCountedAndItsQueriesTakeNoInput) {
  Rig rig;
  struct Probe {
    KeyboardLayer* keyboard;
    std::vector<int32_t> hitsSeen;
    static const HookObject* Handle(int32_t, const HookObject*, void* context) {
      auto* probe = static_cast<Probe*>(context);
      // Reading KeyHit resets S's count. S's event therefore sees 1, because the recorder already
      // counted it, and B's event sees 0.
      probe->hitsSeen.push_back(probe->keyboard->KeyHit(kVkS));
      return nullptr;
    }
  } probe{&rig.keyboard, {}};
  rig.keyboard.AddHandler(&Probe::Handle, &probe, 0);

  rig.keys.Press(kVkS, kCtrlFlag).Press(kVkB, kCtrlFlag);
  // B's hit was counted by the recorder even though the probe handler also ran for it.
  EXPECT_EQ(rig.keyboard.KeyHit(kVkB), 1);
  EXPECT_EQ(probe.hitsSeen, (std::vector<int32_t>{1, 0}));  // the recorder ran first
  EXPECT_EQ(rig.keys.queries(), 1);                         // the nested queries took no input
}

}  // namespace
}  // namespace zz
