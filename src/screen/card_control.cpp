#include "screen/card_control.h"

#include <chrono>
#include <cstdlib>

#include "control/card_json.h"

namespace zz {
namespace {

using namespace std::chrono_literals;

// A request waits for the frame that shows it, one or two frames; a card that has not presented
// for this long is stuck, and the request is answered 503 rather than held.
constexpr auto kAnswerBound = 5s;
// An event subscriber that falls this far behind the card is dropped.
constexpr std::size_t kEventQueueBound = 64;

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string_view() : std::string_view(value);
}

// The card's tables, and its layers as set up before the faces are resolved: all the control
// shows of the card while the splash is up (the face files are not part of it).
TitleState SetUpTables() {
  TitleState tables;
  SetUpTitleState(tables, {});
  return tables;
}

}  // namespace

ControlAddress ControlAddressOfEnvironment() {
  return ReadControlAddress(Variable("ZIZEZED_CONTROL"), Variable("ZIZEZED_CONTROL_TOKEN"));
}

CardControl::CardControl(const TitleState& tables)
    : inbox_(kAnswerBound),
      events_(kEventQueueBound, kMaxEventSubscribers),
      desk_(inbox_, shown_, events_, tables) {}

std::unique_ptr<CardControl> CardControl::Bind(const ControlListen& listen, std::string* refusal) {
  const TitleState tables = SetUpTables();
  std::unique_ptr<CardControl> control(new CardControl(tables));
  control->server_ = ControlServer::Bind(listen, control->inbox_, control->shown_, control->events_,
                                         TablesJson(tables), refusal);
  if (!control->server_) return nullptr;
  control->desk_.PublishOnAirTo(&control->onAir_);
  control->server_->SetPictures(&control->pictures_);
  control->server_->SetHealth(&control->health_);
  return control;
}

CardControl::~CardControl() {
  StopWaking();
  server_.reset();
}

void CardControl::WakeWaitsOf(KeyboardLayer& keyboard) {
  {
    const std::lock_guard lock(wakeMutex_);
    woken_ = &keyboard;
  }
  inbox_.SetWake([this] {
    const std::lock_guard lock(wakeMutex_);
    if (woken_ != nullptr) woken_->Wake();
  });
}

void CardControl::StopWaking() {
  inbox_.SetWake(nullptr);
  // A thread may still hold the wake it copied: it finds nobody to wake.
  const std::lock_guard lock(wakeMutex_);
  woken_ = nullptr;
}

}  // namespace zz
