// The card's health as the control tells it (GET /api/health), so that a control surface can show
// it beside the card: the main loop's passes, which the loop publishes after each one, and the
// process's own readings, taken by the server's thread that answers.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

#include "process/process_readings.h"

namespace zz {

// The main loop's passes since the card started, as its pacing measures them.
struct PassFigures {
  uint64_t framesPresented = 0;
  uint64_t passesLate = 0;  // passes over a frame's time
  int32_t longestPassMs = 0;
};

class CardHealth {
 public:
  // The uptime counts from here: the control is made as the program starts.
  CardHealth();

  // The main loop's, after each pass: a lock taken and three numbers copied, nothing more, so the
  // card's pass pays nothing worth naming and a flood of reads never holds it up for longer.
  void Publish(const PassFigures& passes);

  // The answer of GET /api/health, the process read now: for the server's threads.
  std::string Json() const;

 private:
  const std::chrono::steady_clock::time_point started_;
  mutable std::mutex mutex_;
  PassFigures passes_;  // guarded by mutex_
};

// {"framesPresented", "passesLate", "longestPassMs", "residentBytes", "openDescriptors",
// "threads", "uptimeSeconds"}: whole numbers, a reading the system does not give null.
std::string HealthJson(const PassFigures& passes, const ProcessReadings& process, int64_t uptimeSeconds);

}  // namespace zz
