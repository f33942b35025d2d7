// The run's side of the card's HTTP control: reading the card back, sending changes, and the
// traffic a busy control surface makes (bursts of changes, lists and takes; idle connections).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "show_run/card_model.h"

namespace zz::show {

class ControlClient {
 public:
  explicit ControlClient(uint16_t port) : port_(port) {}

  // The answer's JSON when it came with status 200; none otherwise.
  std::optional<Json> Get(const std::string& path) const;
  std::optional<Json> Send(const std::string& method, const std::string& path, const Json& body) const;

  // `threads` clients at once, each sending `requests` of PATCH, GET /api/list, PUT /api/list and
  // POST /api/take in a seeded order; returns how many were not answered 200, with the first
  // such answer's words in `failure`.
  int Burst(int threads, int requests, uint32_t seed, std::string& failure) const;

  // Opens connections that say nothing; returns how many opened. They stay open until closed.
  int OpenIdle(int count);
  void CloseIdle();
  bool HoldsIdle() const { return !idle_.empty(); }

 private:
  uint16_t port_;
  std::vector<int> idle_;
};

}  // namespace zz::show
