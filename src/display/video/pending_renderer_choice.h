// The renderer choice while the graphics device's answer is on its way: the child that asks it,
// started before SDL's video, goes on while the platform starts and the card's window opens, and
// the choice is made, and told to SDL, only when it is needed: when the renderer is about to be
// made, or the preflight says it. On Windows, under Wine, the child is a second .exe that takes
// most of a second; the start no longer waits for it with nothing else to do.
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

 private:
  Clock& clock_;
  RendererReport report_;
  std::unique_ptr<ChildProbe> probe_;
  std::optional<RendererChoice> choice_;
};

}  // namespace zz
