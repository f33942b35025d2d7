// The card's pictures drawn off the main loop: a thread of its own with a card in memory (its own
// fonts and software renderer) at the output's size, drawing the card on air, or as it would be
// after a change, with the main loop's own frame composition, and answering a PNG file. Requests
// wait in a short queue; one that would wait behind more is answered busy at once, so the main
// loop never waits for a picture and a flood of requests costs the card nothing.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "control/card_on_air.h"
#include "control/card_pictures.h"

namespace zz {

// A few pictures may wait their turn: a page asking for its preview and the picture on air.
constexpr std::size_t kPicturesWaiting = 4;

class PictureDrawer final : public CardPictures {
 public:
  // What draws one order on the drawer's thread; the card's own drawing unless a test says.
  using Drawing = std::function<DrawnPicture(const PictureOrder&)>;

  explicit PictureDrawer(const CardOnAir& onAir, std::size_t waitingBound = kPicturesWaiting,
                         Drawing drawing = nullptr);
  // Answers every request still waiting (failed), and ends the thread.
  ~PictureDrawer() override;
  PictureDrawer(const PictureDrawer&) = delete;
  PictureDrawer& operator=(const PictureDrawer&) = delete;

  DrawnPicture Draw(const PictureOrder& order) override;

 private:
  struct Job;
  void Run();

  const CardOnAir& onAir_;
  const std::size_t waitingBound_;
  const Drawing drawing_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::shared_ptr<Job>> jobs_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace zz
