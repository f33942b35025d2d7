// Why the program cannot have its display: the reason its failure line names. A new reason is one
// more constant here.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace zz {

struct DisplayFailure {
  std::string_view code;  // as the failure line spells it

  bool operator==(const DisplayFailure&) const = default;
};

inline constexpr DisplayFailure kNoVideoDevice{"NOVIDEODEVICE"};
inline constexpr DisplayFailure kNoDisplay{"NODISPLAY"};
inline constexpr DisplayFailure kNoSuchDisplay{"NOSUCHDISPLAY"};
inline constexpr DisplayFailure kNoDesktop{"NODESKTOP"};
inline constexpr DisplayFailure kUnsupportedMode{"UNSUPPORTEDMODE"};
inline constexpr DisplayFailure kNoWindow{"NOWINDOW"};
inline constexpr DisplayFailure kWrongMode{"WRONGMODE"};
inline constexpr DisplayFailure kNoExclusiveMode{"NOEXCLUSIVEMODE"};
inline constexpr DisplayFailure kNoRenderer{"NORENDERER"};
// Another card is on the monitor (said on standard error, not in the failure line).
inline constexpr DisplayFailure kMonitorTaken{"MONITORTAKEN"};

// What a step of the platform's start gives: its value, or the reason there is none.
template <typename T>
class OrFailure {
 public:
  OrFailure(T value) : value_(std::move(value)) {}
  OrFailure(DisplayFailure failure) : failure_(failure) {}

  explicit operator bool() const { return value_.has_value(); }
  // Asking for the side that is not there throws std::bad_optional_access.
  T& operator*() { return value_.value(); }
  T* operator->() { return &value_.value(); }
  DisplayFailure failure() const { return failure_.value(); }

 private:
  std::optional<T> value_;
  std::optional<DisplayFailure> failure_;
};

}  // namespace zz
