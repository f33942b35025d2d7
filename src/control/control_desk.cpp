/*
 * Applies requests taken from the inbox to the title state and the prepared list on the main loop.
 * A request is answered only once FramePresented has seen its result shown. Replacing the list
 * answers at once and publishes the list. A start asked while the splash is up (state null) sets a
 * flag that TakeRequests returns, and the request waits. Waiting requests are answered after the
 * revision counts up and the card goes to ShownCard, the event stream and, when set, the on-air
 * sink.
 */
#include "control/control_desk.h"

#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "control/card_json.h"

namespace zz {
namespace {

ControlAnswer Refused(int status, const std::string& error) {
  return {status, nlohmann::json{{"error", error}}.dump()};
}

}  // namespace

ControlDesk::ControlDesk(ControlInbox& inbox, ShownCard& shown, EventStream& events,
                         const TitleState& initial)
    : inbox_(inbox), shown_(shown), events_(events), lastShown_(initial) {
  // Readers of shown_ get a card, marked splash at revision 0, and a list before the first
  // present.
  shown_.SetCard(CardJson(lastShown_, revision_, splash_));
  shown_.SetList(ListJson(list_));
}

bool ControlDesk::TakeRequests(TitleState* state) {
  for (const PostedRequest& posted : inbox_.TakeAll()) Take(posted, state);
  // The flag is cleared as it is read, so several starts posted in one pass are reported once.
  return std::exchange(startAsked_, false);
}

void ControlDesk::Take(const PostedRequest& posted, TitleState* state) {
  std::visit(
      [&](const auto& request) {
        using Request = std::decay_t<decltype(request)>;
        if constexpr (std::is_same_v<Request, ReplaceList>) {
          list_.Replace(request.rows);
          const std::string json = ListJson(list_);
          shown_.SetList(json);
          events_.Publish("list", json);
          inbox_.Answer(posted, {200, json});
        } else if constexpr (std::is_same_v<Request, StartCard>) {
          if (state != nullptr) {
            AnswerCard(posted);  // started already: nothing changes
          } else {
            startAsked_ = true;
            waiting_.push_back(posted);
          }
        } else if (state == nullptr) {
          inbox_.Answer(posted, Refused(409, "the splash is up: POST /api/start first"));
        } else if constexpr (std::is_same_v<Request, CardChange>) {
          Change(posted, *state, request);
        } else {
          // Read before Take, so the list is republished only when the take moved what is on air.
          const auto onAir = list_.onAir();
          const auto lines = list_.Take(request);
          if (!lines) {
            inbox_.Answer(posted, Refused(404, "the list has no such row (it has " +
                                                   std::to_string(list_.rows().size()) + ")"));
            return;
          }
          if (list_.onAir() != onAir) {
            const std::string json = ListJson(list_);
            shown_.SetList(json);
            events_.Publish("list", json);
          }
          Change(posted, *state, TakeLines(*lines));
        }
      },
      posted.request());
}

void ControlDesk::Change(const PostedRequest& posted, TitleState& state, const CardChange& change) {
  const TitleState changed = AppliedChange(state, change);
  // Nothing to wait for: the card shown already is the answer.
  if (SameCard(changed, lastShown_) && SameCard(state, lastShown_) && waiting_.empty()) {
    AnswerCard(posted);
    return;
  }
  state = changed;
  waiting_.push_back(posted);
}

void ControlDesk::AnswerCard(const PostedRequest& posted) {
  inbox_.Answer(posted, {200, shown_.Card()});
}

void ControlDesk::FramePresented(const TitleState& state) {
  // splash_ makes the first present a new revision even when the state equals the initial card.
  if (splash_ || !SameCard(state, lastShown_)) {
    splash_ = false;
    lastShown_ = state;
    ++revision_;
    const std::string json = CardJson(lastShown_, revision_, false);
    if (onAir_ != nullptr) onAir_->Publish(revision_, lastShown_);
    shown_.SetCard(json);
    events_.Publish("card", json);
  }
  for (const PostedRequest& posted : std::exchange(waiting_, {})) AnswerCard(posted);
}

}  // namespace zz
