/*
 * Decides from a request's headers alone whether the control answers it. CheckAtDoor runs the
 * rules in a fixed order and returns the first refusal. The helpers here give case-insensitive
 * host, origin and media-type matching, and SameSecret does every comparison with the token or
 * page key.
 */
#include "control/request_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "control/page_cookie.h"

namespace zz {
namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Bytes go through unsigned char because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Browsers leave the port out of Host when it is the scheme's own.
bool IsLoopbackHost(const std::string& host, uint16_t port) {
  constexpr std::array<std::string_view, 3> kNames = {"127.0.0.1", "[::1]", "localhost"};
  const std::string lower = Lower(host);
  // Appended, not ":" + std::string: GCC 12 at -O3 takes that for an overlapping copy
  // (-Wrestrict) that cannot happen.
  std::string withPort = ":";
  withPort += std::to_string(port);
  // With port 8080, "LOCALHOST:8080" matches and a bare "localhost" does not; a bare name passes
  // only on port 80.
  return std::any_of(kNames.begin(), kNames.end(), [&](std::string_view name) {
    return lower == std::string(name) + withPort || (port == 80 && lower == name);
  });
}

// The control's own page is served from the address the request was sent to: its only own origin.
bool IsOwnOrigin(const std::string& origin, const std::string& host) {
  // Only an http origin built from the request's own Host matches, ignoring case; an empty Host
  // never does.
  return !host.empty() && Lower(origin) == "http://" + Lower(host);
}

bool IsJson(const std::string& contentType) {
  // Parameters after ';' are dropped, so "Application/JSON; charset=utf-8" counts as JSON.
  const std::string_view type = Trimmed(std::string_view(contentType).substr(0, contentType.find(';')));
  return Lower(type) == "application/json";
}

bool HoldsPageKey(const std::string& key, const std::string& cookie) {
  // No key, no cookie that opens the page: an empty value must not match it.
  if (key.empty()) return false;
  bool holds = false;
  // Every value is compared, with no early exit, so the time taken does not show which value
  // matched.
  for (const std::string_view value : PageCookieValues(cookie)) holds |= SameSecret(std::string(value), key);
  return holds;
}

}  // namespace

bool SameSecret(const std::string& a, const std::string& b) {
  // A difference in size alone makes difference non-zero, and the loop always runs over b's
  // length, padding a shorter a with zeros, so the time taken depends on b alone.
  std::size_t difference = a.size() ^ b.size();
  for (std::size_t i = 0; i < b.size(); ++i) {
    const unsigned char fromA = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    difference |= static_cast<std::size_t>(fromA ^ static_cast<unsigned char>(b[i]));
  }
  return difference == 0;
}

std::optional<DoorRefusal> CheckAtDoor(const DoorSetting& door, const RequestFacts& request) {
  if (door.loopbackOnly && !IsLoopbackHost(request.host, door.port)) {
    return DoorRefusal{403,
                       "the control answers only requests addressed to 127.0.0.1, [::1] or localhost "
                       "with its port"};
  }
  if (!request.origin.empty() && !IsOwnOrigin(request.origin, request.host)) {
    return DoorRefusal{403, "requests from web pages of other origins are refused"};
  }
  // The header must equal "Bearer " plus the token exactly, with the same case and a single space.
  if (!door.token.empty() && !SameSecret(request.authorization, "Bearer " + door.token)) {
    const bool page = request.method == "GET" && request.path == "/";
    if (!page) return DoorRefusal{401, "the control needs Authorization: Bearer with its token"};
    // Only GET / falls back to the query token or the page cookie; every other request needs the
    // header.
    if (!SameSecret(request.queryToken, door.token) && !HoldsPageKey(door.pageKey, request.cookie)) {
      return DoorRefusal{401, "the operator's page needs the card's token in its address: /?token=..."};
    }
  }
  if (request.bodyBytes > kMaxBodyBytes) {
    return DoorRefusal{413, "the body is larger than " + std::to_string(kMaxBodyBytes) + " bytes"};
  }
  if (!request.transferEncoding.empty()) {
    return DoorRefusal{411, "a body must come with its Content-Length, not in chunks"};
  }
  // An encoding of identity, in any case and with spaces around it, counts as no compression.
  if (!request.contentEncoding.empty() && Lower(Trimmed(request.contentEncoding)) != "identity") {
    return DoorRefusal{415, "a body must not be compressed"};
  }
  const bool change = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
  if (change && !IsJson(request.contentType)) {
    return DoorRefusal{415, "a change must be sent as Content-Type: application/json"};
  }
  return std::nullopt;
}

}  // namespace zz
