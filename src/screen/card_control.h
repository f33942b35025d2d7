// The card's HTTP control as the run holds it: the server, bound before any window opens, and the
// desk through which the main loop alone applies what the server's threads hand over.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "control/card_health.h"
#include "control/card_on_air.h"
#include "control/control_address.h"
#include "control/control_desk.h"
#include "control/control_inbox.h"
#include "control/control_server.h"
#include "control/event_stream.h"
#include "control/shown_card.h"
#include "display/card_display.h"
#include "screen/picture_drawer.h"

namespace zz {

// ZIZEZED_CONTROL and ZIZEZED_CONTROL_TOKEN as this process has them.
ControlAddress ControlAddressOfEnvironment();

class CardControl {
 public:
  // Binds every address of `listen`; nothing, with *refusal the operator's line, when one cannot
  // be bound. Nothing is served until Start.
  static std::unique_ptr<CardControl> Bind(const ControlListen& listen, std::string* refusal);
  // The server stops first: its threads end before what they hand over to goes.
  ~CardControl();
  CardControl(const CardControl&) = delete;
  CardControl& operator=(const CardControl&) = delete;

  void Start() { server_->Start(); }
  ControlDesk& desk() { return desk_; }
  uint16_t port() const { return server_->port(); }

  // After each present: the passes as the display's pacing counted them, for GET /api/health.
  void PublishPasses(const PassTally& passes) {
    health_.Publish({passes.framesPresented, passes.passesLate, passes.longestPassMs});
  }

  // Until StopWaking, each request posted wakes the keyboard's wait for input, so that the main
  // loop takes it at once rather than when the wait times out.
  void WakeWaitsOf(KeyboardLayer& keyboard);
  // Once this returns no wake is under way, and none comes later.
  void StopWaking();

 private:
  explicit CardControl(const TitleState& tables);

  ControlInbox inbox_;
  ShownCard shown_;
  EventStream events_;
  CardOnAir onAir_;
  ControlDesk desk_;
  CardHealth health_;
  // Draws the pictures of the card on air (published by the desk) on a thread of its own.
  PictureDrawer pictures_{onAir_};
  std::unique_ptr<ControlServer> server_;
  std::mutex wakeMutex_;
  KeyboardLayer* woken_ = nullptr;  // guarded by wakeMutex_
};

}  // namespace zz
