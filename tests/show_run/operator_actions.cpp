/*
 * Drives the card the way an operator would. Each action sends keys through keys_ and applies the
 * same step to model_, so the model says what the card must show once the keys are taken. Next
 * picks a random action while keeping each line inside kLineBounds and its text short. SendChange
 * goes through control_ and resets the model to the card it answers. Rehearse goes through every
 * face and size on both lines, calling settle after each step.
 */
#include "show_run/operator_actions.h"

#include <algorithm>
#include <array>

namespace zz::show {

namespace {

// Where the run keeps each line, so that the help above them and the card's edges stay readable
// in the screen's checks: x from the left edge, y (the line's top) under the help.
struct Bounds {
  int left, right, top, bottom;
};
// Bounds for layer 0 and layer 1, inclusive, in pixels of the line's x and top y.
constexpr std::array<Bounds, 2> kLineBounds = {{{10, 200, 420, 520}, {10, 200, 580, 640}}};
// Past this many characters the line is taken back to a few.
constexpr std::size_t kLongestText = 160;
// 62 letters and digits, which matches Roll(62) in Word.
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

}  // namespace

std::string OperatorActions::Word(int length) {
  std::string word;
  for (int i = 0; i < length; ++i) word += kLetters[Roll(62)];
  return word;
}

void OperatorActions::Type(const std::string& text) {
  keys_.Type(text);
  model_.Type(text);
}

void OperatorActions::Backspace(int count) {
  // The program gets one BackSpace key per character, while the model removes the whole count at
  // once.
  for (int i = 0; i < count; ++i) keys_.Tap("BackSpace");
  model_.Backspace(count);
}

void OperatorActions::Command(char letter) {
  keys_.Chord({"Control_L"}, std::string(1, letter));
  model_.Command(letter);
}

std::string OperatorActions::Arrow() {
  const int layer = model_.layer();
  const Bounds& bounds = kLineBounds[static_cast<std::size_t>(layer)];
  const int x = model_.Layer(layer)["x"].get<int>();
  const int y = model_.Layer(layer)["y"].get<int>();
  struct Step {
    const char* key;
    int dx, dy;
    bool allowed;
  };
  // A step is allowed only if the line stays inside its bounds after 5 pixels: with x at 200,
  // Right would reach 205 and is left out.
  std::array<Step, 4> steps = {{{"Left", -1, 0, x - 5 >= bounds.left},
                                {"Right", 1, 0, x + 5 <= bounds.right},
                                {"Up", 0, -1, y - 5 >= bounds.top},
                                {"Down", 0, 1, y + 5 <= bounds.bottom}}};
  std::vector<Step> allowed;
  std::copy_if(steps.begin(), steps.end(), std::back_inserter(allowed),
               [](const Step& s) { return s.allowed; });
  // A line sent outside its bounds by an earlier run of the control is brought back a step at a time.
  if (allowed.empty()) return "arrow (none allowed)";
  const Step& step = allowed[static_cast<std::size_t>(Roll(static_cast<int>(allowed.size())))];
  keys_.Tap(step.key);
  model_.Arrow(step.dx, step.dy);
  return std::string("arrow ") + step.key;
}

std::string OperatorActions::SendChange() {
  const int colours = static_cast<int>(model_.tables()["colours"].size());
  const Json change = {{"layers",
                        {{{"text", Word(3 + Roll(10))}, {"colour", Roll(colours)}},
                         {{"text", Word(3 + Roll(16))}, {"y", kLineBounds[1].top + 5 * Roll(12)}}}}};
  const auto answer = control_.Send("PATCH", "/api/card", change);
  // Because the answer is the whole card, the model takes it as it is. A refused change leaves the
  // model alone.
  if (answer) model_.Reset(*answer);
  return answer ? "PATCH /api/card" : "PATCH /api/card refused";
}

void OperatorActions::Rehearse(const std::function<void()>& settle) {
  const int faces = static_cast<int>(model_.tables()["faces"].size());
  const int sizes = static_cast<int>(model_.tables()["sizes"].size());
  const std::string every = std::string(kLetters) + " ";
  // On each line the sizes are stepped through once per face, and the faces once, so both wrap
  // back to where they began. The typed text is then removed and the layer switched; after two
  // lines the starting layer is current again.
  for (int line = 0; line < 2; ++line) {
    Type(every);
    settle();
    for (int face = 0; face < faces; ++face) {
      for (int size = 0; size < sizes; ++size) {
        Command('s');
        settle();
      }
      Command('f');
      settle();
    }
    Backspace(static_cast<int>(every.size()));
    Command('1');
    settle();
  }
  // Two CTRL+H toggle the help off again, but each also removes one character from the current
  // line.
  Command('h');
  settle();
  Command('h');
  settle();
}

std::string OperatorActions::Next() {
  const std::string text = model_.Layer(model_.layer())["text"].get<std::string>();
  if (text.size() > kLongestText) {
    // A text over 160 characters is cut back to 8.
    Backspace(static_cast<int>(text.size()) - 8);
    return "backspaces of a long text";
  }
  // The bands are 30, 15, 15, 20, 8 and 5 values wide, and the rest goes to SendChange.
  const int roll = Roll(100);
  if (roll < 30) {
    Type(Word(3 + Roll(10)) + (Roll(2) == 0 ? " " : ""));
    return "typing";
  }
  if (roll < 45) {
    Backspace(1 + Roll(6));
    return "backspaces";
  }
  if (roll < 60) return Arrow();
  if (roll < 80) {
    static constexpr char kCommands[] = {'c', 's', 'f', 'b', '1'};
    const char letter = kCommands[Roll(5)];
    Command(letter);
    // For the log, 'c' becomes "CTRL+C", and '1' stays "CTRL+1".
    return std::string("CTRL+") + static_cast<char>(letter == '1' ? '1' : letter - 'a' + 'A');
  }
  if (roll < 88) {
    Command('h');
    return "CTRL+H";
  }
  if (roll < 93) {
    // A long text can push the line past kLongestText, and the next call trims it.
    Type(Word(100 + Roll(50)));
    return "a long text";
  }
  return SendChange();
}

}  // namespace zz::show
