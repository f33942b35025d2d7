/*
 * Holds the report while the child probe runs and makes the choice once. Choice waits up to
 * kAnswerBoundMs for the device, drops the probe so the child ends, and keeps the result in
 * choice_. ChoiceIfAnswered goes on to Choice only when the answer is in or there is no probe, and
 * ChoiceForNow draws in software until then.
 */
#include "display/video/pending_renderer_choice.h"

#include <utility>

#include "display/video/answer_bound.h"
#include "display/video/child_probe.h"
#include "display/video/renderer_probe.h"

namespace zz {

PendingRendererChoice::PendingRendererChoice(Clock& clock, RendererReport report,
                                             std::unique_ptr<ChildProbe> probe)
    : clock_(clock), report_(std::move(report)), probe_(std::move(probe)) {}

PendingRendererChoice::~PendingRendererChoice() = default;

const RendererChoice& PendingRendererChoice::Choice() {
  if (choice_) return *choice_;
  if (probe_) report_.acceleratedDevice = probe_->WaitForDevice(clock_, kAnswerBoundMs);
  // The child has told what it could, or never will: it ends now, with what it loaded.
  probe_.reset();
  choice_ = ApplyRendererChoice(report_);
  return *choice_;
}

const RendererChoice* PendingRendererChoice::ChoiceIfAnswered() {
  // Once choice_ is set the probe is already gone, so the kept choice is given without asking the
  // child again.
  if (!choice_ && probe_ && !probe_->DeviceAnswerIn(clock_)) return nullptr;
  return &Choice();
}

RendererChoice PendingRendererChoice::ChoiceForNow() {
  if (const RendererChoice* chosen = ChoiceIfAnswered()) return *chosen;
  RendererChoice before = RendererBeforeTheAnswer();
  ApplyRendererHints(before);
  return before;
}

}  // namespace zz
