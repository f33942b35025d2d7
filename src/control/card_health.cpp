/*
 * Collects the main loop's pass figures under a mutex. It joins them with fresh process readings
 * and the uptime into the health JSON.
 */
#include "control/card_health.h"

#include <nlohmann/json.hpp>

namespace zz {
namespace {

nlohmann::json Reading(const std::optional<uint64_t>& reading) {
  // A reading the system did not give becomes JSON null rather than zero.
  return reading ? nlohmann::json(*reading) : nlohmann::json(nullptr);
}

}  // namespace

CardHealth::CardHealth() : started_(std::chrono::steady_clock::now()) {}

void CardHealth::Publish(const PassFigures& passes) {
  const std::lock_guard lock(mutex_);
  passes_ = passes;
}

std::string CardHealth::Json() const {
  PassFigures passes;
  {
    const std::lock_guard lock(mutex_);
    // Only the copy happens under the lock. Reading the process and building the JSON happen after
    // it is released, so Publish never waits on them.
    passes = passes_;
  }
  // Uptime comes from the steady clock since construction and is truncated to whole seconds.
  const auto uptime = std::chrono::steady_clock::now() - started_;
  return HealthJson(passes, ReadProcess(), std::chrono::duration_cast<std::chrono::seconds>(uptime).count());
}

std::string HealthJson(const PassFigures& passes, const ProcessReadings& process, int64_t uptimeSeconds) {
  return nlohmann::json{{"framesPresented", passes.framesPresented},
                        {"passesLate", passes.passesLate},
                        {"longestPassMs", passes.longestPassMs},
                        {"residentBytes", Reading(process.residentBytes)},
                        {"openDescriptors", Reading(process.openDescriptors)},
                        {"threads", Reading(process.threads)},
                        {"uptimeSeconds", uptimeSeconds}}
      .dump();
}

}  // namespace zz
