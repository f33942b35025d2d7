#include "display/desktop/x11/selection_claim.h"

#include <string>

#include "display/desktop/monitor_claimed.h"
#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

class SelectionClaim final : public MonitorClaim {
 public:
  SelectionClaim(const XConnection& x, xcb_window_t owner) : x_(x), owner_(owner) {}
  ~SelectionClaim() override {
    xcb_destroy_window(x_.get(), owner_);
    x_.Flush();
  }
  SelectionClaim(const SelectionClaim&) = delete;
  SelectionClaim& operator=(const SelectionClaim&) = delete;

 private:
  const XConnection& x_;
  xcb_window_t owner_;
};

std::string SelectionName(const XConnection& x, const MonitorListing& monitor) {
  return "_ZIZEZED_CARD_S" + std::to_string(x.screenNumber()) + "_" +
         (monitor.name.empty() ? std::to_string(monitor.number) : monitor.name);
}

xcb_window_t MakeOwner(const XConnection& x) {
  const xcb_window_t owner = xcb_generate_id(x.get());
  xcb_create_window(x.get(), XCB_COPY_FROM_PARENT, owner, x.root(), -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  return owner;
}

// Looked at and taken with the server grabbed, so that two cards started at once cannot both find
// the selection free. The grab also makes the ownership's time (the server's current one) safe.
bool TakeSelection(const XConnection& x, xcb_atom_t selection, xcb_window_t owner) {
  xcb_grab_server(x.get());
  const auto holder = x.Answer(xcb_get_selection_owner_reply, xcb_get_selection_owner(x.get(), selection));
  const bool free = holder != nullptr && holder->owner == kNoXWindow;
  if (free) xcb_set_selection_owner(x.get(), owner, selection, XCB_CURRENT_TIME);
  xcb_ungrab_server(x.get());
  x.Sync();
  return free;
}

}  // namespace

OrFailure<std::unique_ptr<MonitorClaim>> ClaimBySelection(const XConnection& x,
                                                          const MonitorListing& monitor) {
  const xcb_window_t owner = MakeOwner(x);
  auto claim = std::make_unique<SelectionClaim>(x, owner);
  // A server that does not answer has nothing to hold a claim by: the card goes on without one.
  const xcb_atom_t selection = x.Intern(SelectionName(x, monitor));
  if (selection != kNoAtom && !TakeSelection(x, selection, owner)) return MonitorClaimed(monitor);
  return std::unique_ptr<MonitorClaim>(std::move(claim));
}

}  // namespace zz
