/*
 * Starts the platform for the card and opens displays on it. It also answers the graphics-device
 * question when the program was started again to ask it.
 */
#include "display/platform.h"

#include <utility>

#include "display/composition/started_platform.h"
#include "display/video/child_probe.h"
#include "display/video/device_answer.h"

namespace zz {

OrFailure<std::shared_ptr<Platform>> Platform::Start(Clock& clock) {
  auto started = StartedPlatform::Start(clock, VideoUse::card);
  // The failure passes on unchanged, so the operator sees its reason.
  if (!started) return started.failure();
  return std::shared_ptr<Platform>(new Platform(std::move(*started)));
}

OrFailure<std::unique_ptr<CardDisplay>> Platform::OpenDisplay(const DisplayRequest& request,
                                                              KeyboardLayer& keyboard) {
  return CardDisplay::Open(*started_, request, keyboard);
}

bool AsksGraphicsDevice(std::span<const char* const> arguments) {
  // Only a single, non-null argument matched against kDeviceQuestionArgument counts.
  return arguments.size() == 1 && arguments[0] != nullptr && arguments[0] == kDeviceQuestionArgument;
}

int AnswerGraphicsDeviceQuestion() {
  return AnswerDeviceQuestion();
}

}  // namespace zz
