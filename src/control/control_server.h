// The control's HTTP server, on threads of its own: reads the card and the list as last shown, and
// hands every change to the main loop through the inbox. It never touches the card's state.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "control/card_health.h"
#include "control/card_pictures.h"
#include "control/control_address.h"
#include "control/control_inbox.h"
#include "control/event_stream.h"
#include "control/shown_card.h"

namespace httplib {
class Server;
}

namespace zz {

// How many connections the server serves at once: more than the 64 idle ones that must not hold
// up an operator's request, beside the event subscribers and the requests at work.
constexpr std::size_t kServerThreads = 96;
constexpr std::size_t kMaxEventSubscribers = 16;

class ControlServer {
 public:
  // Binds every address of `listen` (port 0: one the system picks, the same for all). Nothing,
  // with *refusal the operator's line, when one cannot be bound; nothing listens then.
  static std::unique_ptr<ControlServer> Bind(const ControlListen& listen, ControlInbox& inbox,
                                             const ShownCard& shown, EventStream& events,
                                             std::string tablesJson, std::string* refusal);
  ~ControlServer();
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  // Starts serving, on threads of its own.
  void Start();

  uint16_t port() const { return port_; }

  // Who draws the card's pictures (POST /api/preview, GET /api/screen.png); set before Start.
  void SetPictures(CardPictures* pictures) { pictures_ = pictures; }
  // What GET /api/health tells; set before Start (without one, it is no such request).
  void SetHealth(const CardHealth* health) { health_ = health; }

 private:
  ControlServer(const ControlListen& listen, ControlInbox& inbox, const ShownCard& shown, EventStream& events,
                std::string tablesJson);
  void Route(httplib::Server& server);

  ControlListen listen_;
  ControlInbox& inbox_;
  const ShownCard& shown_;
  EventStream& events_;
  const std::string tables_;
  // The key of the page's cookie (page_cookie.h), one a run.
  const std::string pageKey_;
  CardPictures* pictures_ = nullptr;
  const CardHealth* health_ = nullptr;
  uint16_t port_ = 0;
  std::vector<std::unique_ptr<httplib::Server>> servers_;
  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<std::atomic<bool>>> finished_;
};

}  // namespace zz
