// The operator at the keyboard through a show, seeded so that a run can be repeated: words typed,
// backspaces, arrows, every command key, help on and off, long texts typed and taken back again,
// and now and then a change sent over the control. After each action the run waits until the
// card read back is the card driven (`CardModel`), as an operator waits to see a key take.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "e2e/harness/x_client.h"
#include "show_run/card_model.h"
#include "show_run/control_client.h"

namespace zz::show {

class OperatorActions {
 public:
  OperatorActions(e2e::XClient& keys, const ControlClient& control, CardModel& model, uint32_t seed)
      : keys_(keys), control_(control), model_(model), random_(seed) {}

  // One action, chosen at random; returns its name.
  std::string Next();
  // Before the show, every face at every size on both lines with every character the run types,
  // and the help once: what the card keeps for them once made is made before the run's warm-up
  // ends, whose resident set the end's is judged against. `settle` waits until the card shows
  // the keys sent.
  void Rehearse(const std::function<void()>& settle);

 private:
  int Roll(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
  std::string Word(int length);
  void Type(const std::string& text);
  void Backspace(int count);
  void Command(char letter);
  std::string Arrow();
  std::string SendChange();

  e2e::XClient& keys_;
  const ControlClient& control_;
  CardModel& model_;
  std::mt19937 random_;
};

}  // namespace zz::show
