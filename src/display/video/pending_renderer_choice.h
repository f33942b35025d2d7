// The renderer choice while the graphics device's answer is on its way: the child that asks it,
// started as SDL's video starts, goes on while the platform starts, the card's window opens and its
// timing test runs, drawn in software until then; the choice is made, and told to SDL, when the
// answer is in, or when it is needed at once (the preflight says it). On Windows, under Wine, the
// child is a second .exe that takes half a second; the start does not wait for it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "display/pacing/clock.h"
#include "display/video/renderer_choice.h"

namespace zz {

class ChildProbe;

class PendingRendererChoice {
 public:
  // `probe` asks about the driver `asked`, or is null when the device is not to be asked
  // (ZIZEZED_RENDERER names a driver SDL has, or there is no accelerated one). The clock must
  // outlive this.
  PendingRendererChoice(Clock& clock, RendererReport report, std::unique_ptr<ChildProbe> probe);
  ~PendingRendererChoice();
  PendingRendererChoice(const PendingRendererChoice&) = delete;
  PendingRendererChoice& operator=(const PendingRendererChoice&) = delete;

  // The first call waits for the device's answer (within the answer bound), chooses, says on
  // standard error when ZIZEZED_RENDERER names no renderer there is, and sets SDL's render hints;
  // later calls give the same choice.
  const RendererChoice& Choice();
  // The choice when it can be made without waiting: the device's answer is in, or none is asked.
  // Null while the answer is on its way.
  const RendererChoice* ChoiceIfAnswered();
  // The renderer to draw with from now: the choice when it can be made without waiting, else the
  // one drawn with before the answer. SDL's hints are set to it.
  RendererChoice ChoiceForNow();

 private:
  Clock& clock_;
  RendererReport report_;
  std::unique_ptr<ChildProbe> probe_;
  std::optional<RendererChoice> choice_;
};

}  // namespace zz
