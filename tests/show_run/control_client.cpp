/*
 * The run's HTTP client for the card's control, using httplib at 127.0.0.1. Every call builds a
 * new client with a 5 s connect and 10 s read timeout, and Answer gives JSON only for status 200
 * with a body that parses. Burst starts several threads, each with its own client and a generator
 * seeded from seed plus its index, so a seed repeats the same traffic. They count failures
 * together, and only the first failure's text is kept. OpenIdle keeps raw loopback sockets in
 * idle_ until CloseIdle closes them.
 */
#include "show_run/control_client.h"

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

#include "support/loopback_connection.h"

namespace zz::show {

namespace {

constexpr const char* kJson = "application/json";
// The prepared list has this many rows; takes pick a row below it.
constexpr int kRows = 5;

httplib::Client Client(uint16_t port) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(10, 0);
  return client;
}

std::optional<Json> Answer(const httplib::Result& got) {
  // A transport error, a status other than 200 and a body that does not parse all give none.
  if (!got || got->status != 200) return std::nullopt;
  // Parsing with exceptions turned off gives a discarded value instead of throwing on bad JSON.
  Json body = Json::parse(got->body, nullptr, false);
  if (body.is_discarded()) return std::nullopt;
  return body;
}

std::string Said(const httplib::Result& got) {
  if (!got) return "no answer (" + httplib::to_string(got.error()) + ")";
  // The body is cut to 200 characters for the log.
  return std::to_string(got->status) + " " + got->body.substr(0, 200);
}

Json PreparedList() {
  Json rows = Json::array();
  for (int n = 0; n < kRows; ++n)
    rows.push_back({{"lines", {"Guest " + std::to_string(n), "Role number " + std::to_string(n)}}});
  return {{"rows", rows}};
}

}  // namespace

std::optional<Json> ControlClient::Get(const std::string& path) const {
  return Answer(Client(port_).Get(path));
}

std::optional<Json> ControlClient::Send(const std::string& method, const std::string& path,
                                        const Json& body) const {
  auto client = Client(port_);
  const std::string text = body.dump();
  if (method == "PATCH") return Answer(client.Patch(path, text, kJson));
  if (method == "PUT") return Answer(client.Put(path, text, kJson));
  // Any method other than PATCH or PUT is sent as POST.
  return Answer(client.Post(path, text, kJson));
}

int ControlClient::Burst(int threads, int requests, uint32_t seed, std::string& failure) const {
  // The list first, so that every take has its row.
  if (!Send("PUT", "/api/list", PreparedList())) {
    failure = "PUT /api/list refused";
    return 1;
  }
  std::atomic<int> failed = 0;
  std::mutex firstFailure;
  std::vector<std::thread> clients;
  for (int t = 0; t < threads; ++t) {
    clients.emplace_back([&, t] {
      // Adding the thread's index keeps each thread's sequence distinct and repeatable for one
      // seed.
      std::mt19937 random(seed + static_cast<uint32_t>(t));
      auto client = Client(port_);
      for (int i = 0; i < requests; ++i) {
        std::string what;
        const httplib::Result got = [&] {
          switch (random() % 4) {
            case 0:
              what = "PATCH /api/card";
              return client.Patch("/api/card",
                                  Json{{"layers",
                                        {{{"text", "Burst " + std::to_string(t)}},
                                         {{"text", "request " + std::to_string(i)}}}}}
                                      .dump(),
                                  kJson);
            case 1:
              what = "GET /api/list";
              return client.Get("/api/list");
            case 2:
              what = "PUT /api/list";
              return client.Put("/api/list", PreparedList().dump(), kJson);
            default:
              what = "POST /api/take";
              return client.Post("/api/take", Json{{"row", static_cast<int>(random() % kRows)}}.dump(),
                                 kJson);
          }
        }();
        if (got && got->status == 200) continue;
        // Only the request that takes the count from 0 to 1 writes failure.
        if (failed++ == 0) {
          const std::lock_guard lock(firstFailure);
          failure = what + ": " + Said(got);
        }
      }
    });
  }
  // The threads capture failed and failure by reference, so all of them are joined before
  // returning.
  for (std::thread& client : clients) client.join();
  return failed;
}

int ControlClient::OpenIdle(int count) {
  int opened = 0;
  for (int i = 0; i < count; ++i) {
    const int fd = ConnectToLoopback(port_);
    // Connections that fail are skipped, so the count returned can be lower than asked.
    if (fd < 0) continue;
    idle_.push_back(fd);
    ++opened;
  }
  return opened;
}

void ControlClient::CloseIdle() {
  for (const int fd : idle_) close(fd);
  idle_.clear();
}

}  // namespace zz::show
