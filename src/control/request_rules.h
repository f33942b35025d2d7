// The control's door: who may ask the card anything. Pure checks on what a request says of
// itself, before its body is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zz {

// A body larger than this is refused: a list of a thousand rows of long lines fits many times.
constexpr uint64_t kMaxBodyBytes = 1024 * 1024;

struct DoorSetting {
  bool loopbackOnly = false;
  uint16_t port = 0;
  std::string token;      // empty: none asked
  std::string pageKey{};  // the page's cookie's key (page_cookie.h); empty: no cookie opens the page
};

// What the request says of itself; a header it does not send is empty.
struct RequestFacts {
  std::string method;
  std::string host;
  std::string origin;
  std::string contentType;
  std::string authorization;
  uint64_t bodyBytes = 0;  // as its Content-Length declares
  std::string transferEncoding;
  std::string contentEncoding;
  std::string path{};        // without its query
  std::string queryToken{};  // the query's token=, which only GET / may give instead of the header
  std::string cookie{};      // the Cookie header, whose page cookie only GET / may give instead
};

struct DoorRefusal {
  int status;
  std::string error;
};

// Nothing when the request may go on; otherwise its answer, the first rule it breaks in this
// order: on the loopback a Host other than the loopback's names with the control's port (a page
// of another site reaching it by DNS rebinding), 403; an Origin other than the control's own (a
// page in the operator's browser), 403; without the token, 401 (GET / alone, the operator's page,
// may give it in its address, ?token=, as a browser opening a link can send no header, or the
// page's cookie with the door's pageKey, as a reload of its tab has the token no more); a body
// over kMaxBodyBytes, 413;
// a body sent in chunks, whose length nothing bounds before it is read whole, 411; a body
// compressed, which could unpack to far more than the bound, 415; a change (POST, PUT, PATCH) not
// declared as JSON, 415.
std::optional<DoorRefusal> CheckAtDoor(const DoorSetting& door, const RequestFacts& request);

// Whether a and b are equal, in a time that does not tell how much of them matched.
bool SameSecret(const std::string& a, const std::string& b);

}  // namespace zz
