/*
 * Reads ZIZEZED_DISPLAY and ZIZEZED_KEY_DISPLAY through SDL and turns them into monitor numbers:
 * ParseMonitor checks one text against the count, ChooseMonitor and ChooseKeyMonitor wrap it with
 * the operator's message on standard error and a failure, and ParseKeyMonitor with
 * KeyMonitorRefusal keep the key's rules apart from their reporting. DesktopSize reads a monitor's
 * desktop mode.
 */
#include "display/window/monitor_choice.h"

#include <SDL.h>

#include <charconv>
#include <string>

#include "display/failure/echoed_value.h"
#include "display/failure/sdl_failure.h"
#include "process/report.h"

namespace zz {

std::optional<int32_t> ParseMonitor(std::string_view text, int32_t count) {
  // Empty text means the first monitor only when there is one: with count 0 it gives none, and
  // ChooseMonitor then says there is no monitor.
  if (text.empty()) return count > 0 ? std::optional<int32_t>(0) : std::nullopt;
  int32_t monitor = -1;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, monitor);
  // The whole text must be the number: "1x" stops at x, "-1" parses but is below 0, and with count
  // 2 "2" is out of range too.
  if (error != std::errc() || stop != end || monitor < 0 || monitor >= count) return std::nullopt;
  return monitor;
}

OrFailure<int32_t> ChooseMonitor(int32_t count) {
  const char* named = SDL_getenv("ZIZEZED_DISPLAY");
  const std::string text = named != nullptr ? named : "";
  if (const auto chosen = ParseMonitor(text, count)) return *chosen;
  if (count < 1) {
    ReportSdlFailure("no monitor on this desktop");
  } else {
    Report("ZIZEZED_DISPLAY=" + Echoed(text) + " names no monitor of this desktop, which has " +
           std::to_string(count) + " (numbered from 0)");
  }
  return kNoSuchDisplay;
}

KeyMonitor ParseKeyMonitor(std::string_view text, int32_t count, int32_t card) {
  if (text.empty()) return {};
  const std::optional<int32_t> named = ParseMonitor(text, count);
  if (!named) return {KeyMonitor::Kind::noSuchMonitor};
  if (*named == card) return {KeyMonitor::Kind::cardsOwn, *named};
  return {KeyMonitor::Kind::chosen, *named};
}

std::string KeyMonitorRefusal(const KeyMonitor& key, std::string_view text, int32_t count) {
  const std::string named = "ZIZEZED_KEY_DISPLAY=" + Echoed(text);
  switch (key.kind) {
    case KeyMonitor::Kind::noSuchMonitor:
      return named + " names no monitor of this desktop, which has " + std::to_string(count) +
             " (numbered from 0)";
    case KeyMonitor::Kind::cardsOwn:
      return named + " names the card's own monitor: the key needs a monitor of its own";
    default:
      return "";
  }
}

std::optional<std::string> KeyDisplayNamed() {
  const char* named = SDL_getenv("ZIZEZED_KEY_DISPLAY");
  // An empty value counts as unset, like an absent one.
  if (named == nullptr || *named == '\0') return std::nullopt;
  return named;
}

OrFailure<std::optional<int32_t>> ChooseKeyMonitor(int32_t count, int32_t card) {
  const std::string text = KeyDisplayNamed().value_or("");
  const KeyMonitor key = ParseKeyMonitor(text, count, card);
  // Unset means no key, not a failure.
  if (key.kind == KeyMonitor::Kind::notSet) return std::optional<int32_t>();
  if (key.kind == KeyMonitor::Kind::chosen) return std::optional<int32_t>(key.monitor);
  Report(KeyMonitorRefusal(key, text, count));
  return kNoKeyMonitor;
}

OrFailure<ScreenSize> DesktopSize(int32_t monitor) {
  SDL_DisplayMode mode{};
  // Non-zero is SDL's failure, such as a monitor number SDL does not know.
  if (SDL_GetDesktopDisplayMode(monitor, &mode) != 0) {
    ReportSdlFailure("no desktop display mode");
    return kNoDesktop;
  }
  return ScreenSize{mode.w, mode.h};
}

}  // namespace zz
