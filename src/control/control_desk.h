// The main loop's side of the control: between two passes it applies the requests posted, in the
// order they came, to the card and the prepared list; once the frame that shows them is presented
// it counts the revision, publishes the card as shown, sends its event and answers them. The main
// loop alone edits the card: the server's threads only post and read what is published.
#pragma once

#include <cstdint>
#include <vector>

#include "control/card_on_air.h"
#include "control/control_inbox.h"
#include "control/event_stream.h"
#include "control/prepared_list.h"
#include "control/shown_card.h"
#include "title/title_state.h"

namespace zz {

class ControlDesk {
 public:
  // initial is the card the splash leads to: answered, with "splash": true, until it is shown.
  ControlDesk(ControlInbox& inbox, ShownCard& shown, EventStream& events, const TitleState& initial);

  // While the splash is up (state null): changes and takes are refused with 409, the list may be
  // replaced. Returns whether a start was asked.
  bool TakeRequests(TitleState* state);

  // After each present of the card: a card that differs from the one shown before (by the
  // keyboard or by requests) is a new revision, published and sent as an event; the requests
  // waiting for it are answered.
  void FramePresented(const TitleState& state);

  int64_t revision() const { return revision_; }

  // From here on each new revision is published to `onAir` too, for the pictures drawn off the
  // main loop, and so is the output's size.
  void PublishOnAirTo(CardOnAir* onAir) { onAir_ = onAir; }
  // Each pass, before FramePresented: the size of the card's display (it changes with the mode).
  void OutputSize(int32_t width, int32_t height) {
    if (onAir_ != nullptr) onAir_->SetOutputSize(width, height);
  }

 private:
  void Take(const PostedRequest& posted, TitleState* state);
  void Change(const PostedRequest& posted, TitleState& state, const CardChange& change);
  void AnswerCard(const PostedRequest& posted);

  ControlInbox& inbox_;
  ShownCard& shown_;
  EventStream& events_;
  PreparedList list_;
  TitleState lastShown_;
  bool splash_ = true;
  bool startAsked_ = false;
  int64_t revision_ = 0;
  std::vector<PostedRequest> waiting_;  // for the next present
  CardOnAir* onAir_ = nullptr;
};

}  // namespace zz
