#include "control/control_server.h"

#include <httplib.h>

#include <atomic>
#include <charconv>

#include "control/bounded_stream.h"
#include "control/card_json.h"
#include "control/operator_page.h"
#include "control/page_cookie.h"
#include "control/picture_routes.h"
#include "control/prepared_list.h"
#include "control/refusal.h"
#include "control/request_rules.h"

namespace zz {
namespace {

// Idle connections and slow writers let go of their thread within this time, so that others are
// served. Every request of the control fits in it many times.
constexpr time_t kIdleSeconds = 1;
// How often an event subscriber with nothing to read is sent a comment: a reader that went away
// is noticed, and its thread freed, within this time.
constexpr auto kEventBeat = std::chrono::seconds(1);

// What one connection may make the server read: the largest body and a head of any sensible
// size, within a few seconds of its coming.
constexpr std::size_t kHeadAllowance = 64 * 1024;
constexpr auto kRequestReadLimit = std::chrono::seconds(5);

constexpr const char* kJson = "application/json";

std::chrono::milliseconds Milliseconds(time_t sec, time_t usec) {
  return std::chrono::seconds(sec) +
         std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::microseconds(usec));
}

// httplib's server, each connection read through a BoundedStream. httplib's own reading bounds
// each wait but neither the request's head nor the time it takes, and runs before any handler
// of ours could refuse it.
class BoundedServer final : public httplib::Server {
 private:
  bool process_and_close_socket(socket_t sock) override {
    BoundedStream stream(
        sock, {Milliseconds(read_timeout_sec_, read_timeout_usec_),
               Milliseconds(write_timeout_sec_, write_timeout_usec_), kMaxBodyBytes + kHeadAllowance,
               std::chrono::steady_clock::now() + kRequestReadLimit});
    bool served = false;
    // A server being stopped takes no more requests.
    if (svr_sock_ != INVALID_SOCKET) {
      bool closed = false;
      // One request a connection (see Route): it is always the last.
      served = process_request(stream, true, closed, [&stream](httplib::Request& req) {
        stream.get_remote_ip_and_port(req.remote_addr, req.remote_port);
        stream.get_local_ip_and_port(req.local_addr, req.local_port);
      });
    }
    stream.Close();
    return served;
  }
};

void Answer(httplib::Response& res, const ControlAnswer& answer) {
  res.status = answer.status;
  res.set_content(answer.body, kJson);
}

// The address that opened the page may hold the token: no cache keeps the page, and no request it
// makes tells where it came from.
void ServePage(httplib::Response& res) {
  res.set_header("Content-Security-Policy", std::string(OperatorPagePolicy()));
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Cache-Control", "no-store");
  res.set_header("Referrer-Policy", "no-referrer");
  const std::string_view page = OperatorPage();
  res.set_content(page.data(), page.size(), "text/html; charset=utf-8");
}

// Browsers send one Cookie header; a client may send several, each a part of the same list.
std::string CookieHeader(const httplib::Request& req) {
  std::string cookie;
  for (std::size_t i = 0; i < req.get_header_value_count("Cookie"); ++i) {
    if (i > 0) cookie += "; ";
    cookie += req.get_header_value("Cookie", i);
  }
  return cookie;
}

uint64_t DeclaredLength(const httplib::Request& req) {
  const std::string text = req.get_header_value("Content-Length");
  uint64_t length = 0;
  std::from_chars(text.data(), text.data() + text.size(), length);
  return length;
}

// A second card on the same port must be refused, not share it. httplib's default sets SO_REUSEPORT
// on Linux, which shares: here SO_REUSEADDR alone, so that a restart is not held off by the last
// run's closing connections. On Windows SO_REUSEADDR would let another socket take the port over:
// SO_EXCLUSIVEADDRUSE keeps it to this card. An IPv6 socket takes IPv6 alone.
void SocketOptions(socket_t sock) {
  const int yes = 1;
#ifdef _WIN32
  setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes), sizeof yes);
#else
  setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes), sizeof yes);
#endif
  setsockopt(sock, IPPROTO_IPV6, IPV6_V6ONLY, reinterpret_cast<const char*>(&yes), sizeof yes);
}

std::string HostForLine(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

// Reads a request's body and, when it is right, asks the main loop.
template <typename Reader, typename MakeRequest>
void Post(ControlInbox& inbox, const httplib::Request& req, httplib::Response& res, Reader read,
          MakeRequest make) {
  auto read_body = read(req.body);
  if (const auto* error = std::get_if<BodyError>(&read_body)) {
    Refuse(res, 400, error->text);
    return;
  }
  Answer(res, inbox.Ask(make(std::move(std::get<0>(read_body)))));
}

}  // namespace

ControlServer::ControlServer(const ControlListen& listen, ControlInbox& inbox, const ShownCard& shown,
                             EventStream& events, std::string tablesJson)
    : listen_(listen),
      inbox_(inbox),
      shown_(shown),
      events_(events),
      tables_(std::move(tablesJson)),
      pageKey_(MakePageKey()) {}

std::unique_ptr<ControlServer> ControlServer::Bind(const ControlListen& listen, ControlInbox& inbox,
                                                   const ShownCard& shown, EventStream& events,
                                                   std::string tablesJson, std::string* refusal) {
  std::unique_ptr<ControlServer> control(
      new ControlServer(listen, inbox, shown, events, std::move(tablesJson)));
  int port = listen.port;
  for (std::size_t i = 0; i < listen.hosts.size(); ++i) {
    const std::string& host = listen.hosts[i];
    std::unique_ptr<httplib::Server> server = std::make_unique<BoundedServer>();
    socket_t listening = INVALID_SOCKET;
    server->set_socket_options([&listening](socket_t sock) {
      SocketOptions(sock);
      listening = sock;
    });
    const bool bound =
        port == 0 ? (port = server->bind_to_any_port(host)) > 0 : server->bind_to_port(host, port);
    // httplib listens with a queue of 5 connections not yet accepted: a burst of connections (the
    // idle ones a page may open, say) fills it while the accepting thread waits for a core, and the
    // system then drops an operator's connection, which comes back only a second later. Linux takes
    // a second listen as the queue's new length.
    if (bound && listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
    if (!bound) {
      // A system without IPv6 has no ::1: the loopback's IPv4 address serves alone.
      if (listen.loopbackOnly && i > 0) continue;
      *refusal = "the control cannot listen on " + HostForLine(host) + " port " + std::to_string(port) +
                 " (in use, or not allowed)";
      return nullptr;
    }
    control->Route(*server);
    control->servers_.push_back(std::move(server));
  }
  control->port_ = static_cast<uint16_t>(port);
  return control;
}

void ControlServer::Start() {
  for (auto& server : servers_) {
    auto& finished = *finished_.emplace_back(std::make_unique<std::atomic<bool>>(false));
    threads_.emplace_back([raw = server.get(), &finished] {
      raw->listen_after_bind();
      finished = true;
    });
  }
}

ControlServer::~ControlServer() {
  inbox_.Close();
  events_.Close();
  for (std::size_t i = 0; i < threads_.size(); ++i) {
    // A stop before the server runs would be lost, and its thread would listen for ever.
    while (!servers_[i]->is_running() && !*finished_[i]) std::this_thread::yield();
    servers_[i]->stop();
    threads_[i].join();
  }
}

void ControlServer::Route(httplib::Server& server) {
  server.new_task_queue = [] { return new httplib::ThreadPool(kServerThreads); };
  server.set_keep_alive_timeout(kIdleSeconds);
  // One request a connection. A request refused at the door leaves its body unread, and httplib
  // would take what follows on a kept connection for the next request: a page refused for its
  // Origin could hide there a request without one.
  server.set_keep_alive_max_count(1);
  server.set_read_timeout(kIdleSeconds);
  server.set_write_timeout(kIdleSeconds);
  server.set_tcp_nodelay(true);
  server.set_payload_max_length(kMaxBodyBytes);

  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // The port the request came in by: the one asked, or the one the system picked.
    const DoorSetting setting{listen_.loopbackOnly, static_cast<uint16_t>(req.local_port), listen_.token,
                              pageKey_};
    const RequestFacts facts{req.method,
                             req.get_header_value("Host"),
                             req.get_header_value("Origin"),
                             req.get_header_value("Content-Type"),
                             req.get_header_value("Authorization"),
                             DeclaredLength(req),
                             req.get_header_value("Transfer-Encoding"),
                             req.get_header_value("Content-Encoding"),
                             req.path,
                             req.get_param_value("token"),
                             CookieHeader(req)};
    if (const auto refusal = CheckAtDoor(setting, facts)) {
      Refuse(res, refusal->status, refusal->error);
      // The body, if any, is not read: what follows on the connection is not a request.
      res.set_header("Connection", "close");
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (!res.body.empty()) return;
    if (res.status == 404) {
      Refuse(res, 404, "no such request: " + req.method + " " + req.path);
    } else if (res.status == 413) {
      Refuse(res, 413, "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    } else {
      Refuse(res, res.status, "the request was refused (" + std::to_string(res.status) + ")");
    }
  });
  server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Refuse(res, 500, "the control failed to answer");
  });

  server.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
    // The page takes the token out of its address, so a reload of its tab comes without it: the
    // cookie lets that in for the rest of the run.
    if (!listen_.token.empty() && SameSecret(req.get_param_value("token"), listen_.token)) {
      res.set_header("Set-Cookie", PageCookie(pageKey_));
    }
    ServePage(res);
  });
  server.Get("/api/card", [this](const httplib::Request&, httplib::Response& res) {
    Answer(res, {200, shown_.Card()});
  });
  server.Get("/api/tables", [this](const httplib::Request&, httplib::Response& res) {
    Answer(res, {200, tables_});
  });
  server.Get("/api/list", [this](const httplib::Request&, httplib::Response& res) {
    Answer(res, {200, shown_.List()});
  });
  server.Get("/api/health", [this](const httplib::Request& req, httplib::Response& res) {
    if (health_ == nullptr) {
      Refuse(res, 404, "no such request: " + req.method + " " + req.path);
      return;
    }
    Answer(res, {200, health_->Json()});
  });
  server.Patch("/api/card", [this](const httplib::Request& req, httplib::Response& res) {
    Post(inbox_, req, res, ReadCardChange,
         [](CardChange change) { return ControlRequest(std::move(change)); });
  });
  server.Post("/api/start", [this](const httplib::Request&, httplib::Response& res) {
    Answer(res, inbox_.Ask(StartCard{}));
  });
  server.Put("/api/list", [this](const httplib::Request& req, httplib::Response& res) {
    Post(inbox_, req, res, ReadPreparedRows,
         [](std::vector<PreparedRow> rows) { return ControlRequest(ReplaceList{std::move(rows)}); });
  });
  server.Post("/api/take", [this](const httplib::Request& req, httplib::Response& res) {
    Post(inbox_, req, res, ReadRowTake, [](RowTake take) { return ControlRequest(take); });
  });
  RoutePictures(server, [this] { return pictures_; });
  server.Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
    std::shared_ptr<Subscription> subscription = events_.Subscribe();
    if (!subscription) {
      Refuse(res, 503, "too many event subscribers");
      return;
    }
    res.set_header("Cache-Control", "no-cache");
    res.set_chunked_content_provider("text/event-stream", [this, subscription](std::size_t offset,
                                                                               httplib::DataSink& sink) {
      std::string event;
      if (offset == 0) {
        event = "event: card\ndata: " + shown_.Card() + "\n\n";
        return sink.write(event.data(), event.size());
      }
      switch (subscription->Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kEventBeat), &event)) {
        case Subscription::Next::event:
          return sink.write(event.data(), event.size());
        case Subscription::Next::idle:
          return sink.write(": \n\n", 4);
        case Subscription::Next::ended:
          break;
      }
      return false;
    });
  });
}

}  // namespace zz
