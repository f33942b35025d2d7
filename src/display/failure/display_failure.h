// Why the program cannot have its display: the reason its failure line names. A new reason is one
// more constant here.
//
// Every step of the display's start (SDL's video, the desktop, the monitor and its claim, the
// window, the renderer) gives an OrFailure: its value, or the reason it has none. The step that
// fails says why to the operator itself (Report, ReportSdlFailure), and the reason travels up to
// the program's run, which writes the failure line.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace zz {

struct DisplayFailure {
  std::string_view code;  // as the failure line spells it
  // Whether the failure line names it. A card that stops on purpose before it opens its window (the
  // monitor named is not there, another card holds it) says why on standard error alone: nothing
  // went wrong with the display.
  bool failureLine = true;

  bool operator==(const DisplayFailure&) const = default;
};

inline constexpr DisplayFailure kNoVideoDevice{"NOVIDEODEVICE"};
inline constexpr DisplayFailure kNoDisplay{"NODISPLAY"};
inline constexpr DisplayFailure kNoSuchDisplay{"NOSUCHDISPLAY", false};
inline constexpr DisplayFailure kNoDesktop{"NODESKTOP"};
inline constexpr DisplayFailure kUnsupportedMode{"UNSUPPORTEDMODE"};
inline constexpr DisplayFailure kNoWindow{"NOWINDOW"};
inline constexpr DisplayFailure kWrongMode{"WRONGMODE"};
inline constexpr DisplayFailure kNoExclusiveMode{"NOEXCLUSIVEMODE"};
inline constexpr DisplayFailure kNoRenderer{"NORENDERER"};
inline constexpr DisplayFailure kMonitorTaken{"MONITORTAKEN", false};
// ZIZEZED_KEY_DISPLAY names no monitor, or the card's own (said on standard error).
inline constexpr DisplayFailure kNoKeyMonitor{"NOKEYMONITOR", false};

// What a step of the display's start gives: its value, or the reason there is none.
template <typename T>
class OrFailure {
 public:
  OrFailure(T value) : value_(std::move(value)) {}
  OrFailure(DisplayFailure failure) : failure_(failure) {}

  explicit operator bool() const { return value_.has_value(); }
  // Asking for the side that is not there throws std::bad_optional_access.
  T& operator*() { return value_.value(); }
  const T& operator*() const { return value_.value(); }
  T* operator->() { return &value_.value(); }
  const T* operator->() const { return &value_.value(); }
  DisplayFailure failure() const { return failure_.value(); }

 private:
  std::optional<T> value_;
  std::optional<DisplayFailure> failure_;
};

// A step with nothing to give but whether it worked.
template <>
class OrFailure<void> {
 public:
  OrFailure() = default;
  OrFailure(DisplayFailure failure) : failure_(failure) {}

  explicit operator bool() const { return !failure_.has_value(); }
  DisplayFailure failure() const { return failure_.value(); }

 private:
  std::optional<DisplayFailure> failure_;
};

}  // namespace zz
