/*
 * Draws card pictures on one worker thread for callers of Draw. Draw queues a shared Job under the
 * mutex, then sleeps on the condition variable until the worker fills in that job's answer. The
 * worker takes the front job, draws it without the lock, and only then pops it and answers. The
 * destructor sets ending_, wakes the worker and joins it. Before exiting, the worker answers every
 * job still queued as failed, so no caller is left waiting.
 */
#include "screen/picture_drawer.h"

#include <new>
#include <optional>
#include <utility>

#include "control/card_change.h"
#include "control/png_picture.h"
#include "control/scaled_picture.h"
#include "screen/card_picture.h"

namespace zz {

// Held by both the waiting caller and the queue, so the answer stays reachable after the worker
// pops it.
struct PictureDrawer::Job {
  PictureOrder order;
  std::optional<DrawnPicture> answer;  // set by the drawer's thread
};

namespace {

DrawnPicture Outcome(DrawnPicture::Outcome outcome) {
  DrawnPicture drawn;
  drawn.outcome = outcome;
  return drawn;
}

// The card on air with the order's change applied as the main loop applies PATCH /api/card.
DrawnPicture DrawOrder(CardPicture& picture, const OnAirReading& onAir, const PictureOrder& order) {
  // With no state on air, or a zero or negative output size, there is nothing to draw from.
  if (!onAir.state || onAir.width <= 0 || onAir.height <= 0) return Outcome(DrawnPicture::Outcome::notOnAir);
  // A width wider than the output is refused rather than scaled up. For example, 2000 on a 1920
  // output answers widthTooLarge, with outputWidth 1920 so the caller learns the limit.
  if (order.width && *order.width > onAir.width) {
    DrawnPicture drawn = Outcome(DrawnPicture::Outcome::widthTooLarge);
    drawn.outputWidth = onAir.width;
    return drawn;
  }
  const TitleState state = order.change ? AppliedChange(*onAir.state, *order.change) : *onAir.state;
  std::optional<PixelPicture> pixels = picture.Draw(state, onAir.width, onAir.height);
  if (!pixels) return Outcome(DrawnPicture::Outcome::failed);
  DrawnPicture drawn = Outcome(DrawnPicture::Outcome::drawn);
  // Scaling happens only when a width was ordered; otherwise the drawn pixels are encoded as they
  // are. An empty encoding counts as failed.
  drawn.png = EncodePng(order.width ? ScaledToWidth(*pixels, *order.width) : std::move(*pixels));
  if (drawn.png.empty()) return Outcome(DrawnPicture::Outcome::failed);
  return drawn;
}

}  // namespace

PictureDrawer::PictureDrawer(const CardOnAir& onAir, std::size_t waitingBound, Drawing drawing)
    : onAir_(onAir), waitingBound_(waitingBound), drawing_(std::move(drawing)), thread_([this] { Run(); }) {}

PictureDrawer::~PictureDrawer() {
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

DrawnPicture PictureDrawer::Draw(const PictureOrder& order) {
  auto job = std::make_shared<Job>();
  job->order = order;
  std::unique_lock lock(mutex_);
  // Once the destructor has set ending_, the worker may already be gone, so a new job would never
  // be answered.
  if (ending_) return Outcome(DrawnPicture::Outcome::failed);
  // The bound includes the job being drawn. With the default of 4, one drawing and three waiting,
  // a fifth request is answered busy at once.
  if (jobs_.size() >= waitingBound_) return Outcome(DrawnPicture::Outcome::busy);
  jobs_.push_back(job);
  changed_.notify_all();
  // The thread answers every job it takes, and every one left when it ends.
  changed_.wait(lock, [&job] { return job->answer.has_value(); });
  return std::move(*job->answer);
}

void PictureDrawer::Run() {
  CardPicture picture;
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
    if (ending_) break;
    const std::shared_ptr<Job> job = jobs_.front();
    lock.unlock();
    DrawnPicture drawn;
    try {
      // A test's drawing replaces the card's own. Only bad_alloc is turned into a failed answer
      // here.
      drawn = drawing_ ? drawing_(job->order) : DrawOrder(picture, onAir_.Read(), job->order);
    } catch (const std::bad_alloc&) {
      drawn = Outcome(DrawnPicture::Outcome::failed);
    }
    lock.lock();
    // Taken off the queue only once drawn: the one being drawn counts among those waiting.
    jobs_.pop_front();
    job->answer = std::move(drawn);
    changed_.notify_all();
  }
  // Jobs still queued when ending is set are answered here, so each caller's wait in Draw ends
  // before the destructor's join returns.
  for (const auto& job : jobs_) job->answer = Outcome(DrawnPicture::Outcome::failed);
  jobs_.clear();
  changed_.notify_all();
}

}  // namespace zz
