// A window mapped through a window manager that loses map requests: a stand-in window manager on
// its own connection holds the root's redirection and maps a window only at the request it is told
// to, as openbox drops the requests that come while it is still starting.
#include "display/desktop/x11/window_mapping.h"

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <thread>

#include "display/desktop/x11/x_connection.h"
#include "e2e/harness/x_server.h"
#include "support/manual_clock.h"

namespace zz {
namespace {

// Takes the mapping of the root's children on itself, and maps a window at its `mapAt`th request.
class LosingWindowManager {
 public:
  LosingWindowManager(const std::string& display, int mapAt) : x_(xcb_connect(display.c_str(), nullptr)) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x_)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    free(xcb_request_check(x_, xcb_change_window_attributes_checked(x_, root, XCB_CW_EVENT_MASK, &events)));
    thread_ = std::thread([this, mapAt] { Serve(mapAt); });
  }
  ~LosingWindowManager() {
    stop_ = true;
    thread_.join();
    xcb_disconnect(x_);
  }
  LosingWindowManager(const LosingWindowManager&) = delete;
  LosingWindowManager& operator=(const LosingWindowManager&) = delete;

  int requests() const { return requests_; }

 private:
  void Serve(int mapAt) {
    while (!stop_) {
      xcb_generic_event_t* event = xcb_poll_for_event(x_);
      if (event == nullptr) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      if ((event->response_type & 0x7f) == XCB_MAP_REQUEST && ++requests_ == mapAt) {
        xcb_map_window(x_, reinterpret_cast<xcb_map_request_event_t*>(event)->window);
        xcb_flush(x_);
      }
      free(event);
    }
  }

  xcb_connection_t* x_;
  std::atomic<int> requests_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

struct MappingCase {
  const char* name;
  int mapAt;  // 0: no window manager
  bool mapped;
};

class WindowMapping : public testing::TestWithParam<MappingCase> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<e2e::XServer>(e2e::XServerOptions{});
    setenv("DISPLAY", server_->display().c_str(), 1);
    x_ = XConnection::Open();
    ASSERT_NE(x_, nullptr);
    window_ = xcb_generate_id(x_->get());
    xcb_create_window(x_->get(), XCB_COPY_FROM_PARENT, window_, x_->root(), 0, 0, 64, 64, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    x_->Sync();
  }

  std::unique_ptr<e2e::XServer> server_;
  std::unique_ptr<XConnection> x_;
  xcb_window_t window_ = 0;
};

TEST_P(WindowMapping, IsAskedForAgainUntilTheWindowManagerMapsIt) {
  const MappingCase& c = GetParam();
  std::unique_ptr<LosingWindowManager> windowManager;
  if (c.mapAt != 0) windowManager = std::make_unique<LosingWindowManager>(server_->display(), c.mapAt);
  EXPECT_EQ(MappingRedirected(*x_), c.mapAt != 0);
  test::ManualClock clock;

  EXPECT_EQ(MapThroughWindowManager(*x_, clock, window_), c.mapped);
  if (c.mapped && c.mapAt > 1) {
    EXPECT_GE(windowManager->requests(), c.mapAt);
  }
  // Given up after ten seconds of its clock, having asked once a second.
  if (!c.mapped) {
    EXPECT_GE(clock.Milliseconds(), 10000u);
  }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowMapping,
                         testing::Values(MappingCase{"none", 0, true},
                                         MappingCase{"mapping_at_once", 1, true},
                                         MappingCase{"losing_the_first_request", 2, true},
                                         MappingCase{"losing_three", 4, true},
                                         MappingCase{"never_mapping", INT_MAX, false}),
                         [](const testing::TestParamInfo<MappingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zz
