/*
 * Tests CheckAtDoor. It weighs a request's facts against a DoorSetting: whether only loopback
 * hosts are accepted, the port, the token and, optionally, the page cookie's key. It returns
 * nothing to let the request in, or a refusal with an HTTP status and a message. Host and Origin
 * are judged before credentials, so a foreign origin gets 403 even without a token. The query
 * token and the page cookie each open GET / alone. SameSecret compares two secrets over their
 * whole length.
 */
#include "control/request_rules.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

constexpr const char* kToken = "0123456789abcdef";

TEST(RequestRules, ChecksTheDoorInItsOrder) {
  // Loopback doors accept only loopback Host names at their own port; the wide door takes any Host
  // but then needs the token.
  const DoorSetting loopback{true, 8600, ""};
  const DoorSetting wide{false, 8600, kToken};
  // A loopback door with a token still demands it: a loopback Host alone gives nothing.
  const DoorSetting loopbackWithToken{true, 8600, kToken};
  const std::string bearer = std::string("Bearer ") + kToken;
  struct Case {
    const char* name;
    DoorSetting door;
    // Facts in order, as the cases fill them: method, Host, Origin, Content-Type, Authorization,
    // body length, Transfer-Encoding and Content-Encoding, then, where given, path, query token
    // and Cookie.
    RequestFacts request;
    int status;  // 0: let in
  } const cases[] = {
      {"loopback GET", loopback, {"GET", "127.0.0.1:8600", "", "", "", 0, "", ""}, 0},
      {"[::1]", loopback, {"GET", "[::1]:8600", "", "", "", 0, "", ""}, 0},
      {"localhost in capitals", loopback, {"GET", "LocalHost:8600", "", "", "", 0, "", ""}, 0},
      {"rebinding name", loopback, {"GET", "evil.example:8600", "", "", "", 0, "", ""}, 403},
      {"other port", loopback, {"GET", "127.0.0.1:8601", "", "", "", 0, "", ""}, 403},
      {"no port", loopback, {"GET", "localhost", "", "", "", 0, "", ""}, 403},
      {"no Host", loopback, {"GET", "", "", "", "", 0, "", ""}, 403},
      {"any Host beyond the loopback", wide, {"GET", "card.lan:8600", "", "", bearer, 0, "", ""}, 0},
      {"own origin", loopback, {"GET", "localhost:8600", "http://localhost:8600", "", "", 0, "", ""}, 0},
      {"other origin", loopback, {"GET", "localhost:8600", "http://evil.example", "", "", 0, "", ""}, 403},
      {"null origin", wide, {"GET", "card.lan:8600", "null", "", bearer, 0, "", ""}, 403},
      {"origin before token", wide, {"GET", "card.lan:8600", "http://x", "", "", 0, "", ""}, 403},
      {"no token", wide, {"GET", "card.lan:8600", "", "", "", 0, "", ""}, 401},
      {"wrong token", wide, {"GET", "card.lan:8600", "", "", "Bearer 0123456789abcdeX", 0, "", ""}, 401},
      {"token without Bearer", wide, {"GET", "card.lan:8600", "", "", kToken, 0, "", ""}, 401},
      {"token too long", wide, {"GET", "card.lan:8600", "", "", bearer + "0", 0, "", ""}, 401},
      {"token on the loopback", loopbackWithToken, {"GET", "127.0.0.1:8600", "", "", "", 0, "", ""}, 401},
      {"a MiB", loopback, {"PUT", "127.0.0.1:8600", "", "application/json", "", kMaxBodyBytes, "", ""}, 0},
      {"over a MiB",
       loopback,
       {"PUT", "127.0.0.1:8600", "", "application/json", "", kMaxBodyBytes + 1, "", ""},
       413},
      {"PATCH as JSON with charset",
       loopback,
       {"PATCH", "127.0.0.1:8600", "", "Application/JSON; charset=utf-8", "", 2, "", ""},
       0},
      {"PATCH without type", loopback, {"PATCH", "127.0.0.1:8600", "", "", "", 2, "", ""}, 415},
      {"POST as a form",
       loopback,
       {"POST", "127.0.0.1:8600", "", "application/x-www-form-urlencoded", "", 2, "", ""},
       415},
      {"POST as text", loopback, {"POST", "127.0.0.1:8600", "", "text/plain", "", 0, "", ""}, 415},
      {"a body in chunks",
       loopback,
       {"PUT", "127.0.0.1:8600", "", "application/json", "", 0, "chunked", ""},
       411},
      {"a compressed body",
       loopback,
       {"PUT", "127.0.0.1:8600", "", "application/json", "", 20, "", "gzip"},
       415},
      {"identity is no compression",
       loopback,
       {"PUT", "127.0.0.1:8600", "", "application/json", "", 20, "", "Identity"},
       0},
      {"GET needs no type", loopback, {"GET", "127.0.0.1:8600", "", "text/plain", "", 0, "", ""}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = CheckAtDoor(c.door, c.request);
    // A status of 0 stands for being let in; any refusal must also carry a message.
    EXPECT_EQ(refusal ? refusal->status : 0, c.status);
    if (refusal) {
      EXPECT_FALSE(refusal->error.empty());
    }
  }
}

// A browser opening the page's address can send no header: GET / alone may carry the token in
// its query, and nothing else is let in by it.
TEST(RequestRules, TakesTheTokenOfTheAddressForThePageAlone) {
  // Loopback with a token, so each case here is let in only by some credential.
  const DoorSetting door{true, 8600, kToken};
  const std::string host = "127.0.0.1:8600";
  struct Case {
    const char* name;
    RequestFacts request;
    int status;
  } const cases[] = {
      {"the page with its token", {"GET", host, "", "", "", 0, "", "", "/", kToken}, 0},
      {"the page without a token", {"GET", host, "", "", "", 0, "", "", "/", ""}, 401},
      {"the page with a wrong token", {"GET", host, "", "", "", 0, "", "", "/", "0123456789abcdeX"}, 401},
      {"the page with the header",
       {"GET", host, "", "", std::string("Bearer ") + kToken, 0, "", "", "/", ""},
       0},
      {"the API with the address's token", {"GET", host, "", "", "", 0, "", "", "/api/card", kToken}, 401},
      {"another path with it", {"GET", host, "", "", "", 0, "", "", "/index.html", kToken}, 401},
      {"a change to / with it", {"POST", host, "", "application/json", "", 2, "", "", "/", kToken}, 401},
      {"the page from another origin",
       {"GET", host, "http://evil.example", "", "", 0, "", "", "/", kToken},
       403},
      {"the page by a rebinding name", {"GET", "evil.example:8600", "", "", "", 0, "", "", "/", kToken}, 403},
  };
  // Only GET of exactly / takes the query token; other paths, the API and a POST to / get 401 with
  // it. A right query token does not excuse a bad Origin or Host, which get 403.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = CheckAtDoor(door, c.request);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status);
  }
}

// A reload of the page's tab has the token no more: the page's cookie opens GET / alone, and only
// with this run's key.
TEST(RequestRules, TakesThePageCookieForThePageAlone) {
  // 64 characters, the length MakePageKey produces.
  const std::string key(64, 'a');
  const std::string cookie = "zizezed-page=" + key;
  const DoorSetting door{true, 8600, kToken, key};
  // A door with no key admits no cookie, whatever value it carries.
  const DoorSetting keyless{true, 8600, kToken};
  const std::string host = "127.0.0.1:8600";
  struct Case {
    const char* name;
    DoorSetting door;
    RequestFacts request;
    int status;
  } const cases[] = {
      {"the page with the cookie", door, {"GET", host, "", "", "", 0, "", "", "/", "", cookie}, 0},
      {"the page with it among others",
       door,
       {"GET", host, "", "", "", 0, "", "", "/", "", "a=1;" + cookie + " ; b=2"},
       0},
      {"another service's cookie of the name beside it",
       door,
       {"GET", host, "", "", "", 0, "", "", "/", "", "zizezed-page=other; " + cookie},
       0},
      {"the page without a cookie", door, {"GET", host, "", "", "", 0, "", "", "/", "", ""}, 401},
      {"a wrong key", door, {"GET", host, "", "", "", 0, "", "", "/", "", "zizezed-page=" + key + "b"}, 401},
      {"a key cut short",
       door,
       {"GET", host, "", "", "", 0, "", "", "/", "", "zizezed-page=" + key.substr(1)},
       401},
      {"the token as the cookie",
       door,
       {"GET", host, "", "", "", 0, "", "", "/", "", std::string("zizezed-page=") + kToken},
       401},
      {"the key under another name",
       door,
       {"GET", host, "", "", "", 0, "", "", "/", "", "other=" + key},
       401},
      {"an empty cookie with no key",
       keyless,
       {"GET", host, "", "", "", 0, "", "", "/", "", "zizezed-page="},
       401},
      {"the API with the cookie", door, {"GET", host, "", "", "", 0, "", "", "/api/card", "", cookie}, 401},
      {"the events with the cookie",
       door,
       {"GET", host, "", "", "", 0, "", "", "/api/events", "", cookie},
       401},
      {"a change with the cookie",
       door,
       {"PATCH", host, "", "application/json", "", 2, "", "", "/api/card", "", cookie},
       401},
      {"a change to / with the cookie",
       door,
       {"POST", host, "", "application/json", "", 2, "", "", "/", "", cookie},
       401},
      {"the cookie from another origin",
       door,
       {"GET", host, "http://evil.example", "", "", 0, "", "", "/", "", cookie},
       403},
  };
  // The cookie opens GET / when any zizezed-page value in the header equals the key exactly, so
  // another cookie of that name beside it does no harm. A longer or shorter value fails, and so
  // does the token. The cookie never opens the API, the events or a change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refusal = CheckAtDoor(c.door, c.request);
    EXPECT_EQ(refusal ? refusal->status : 0, c.status);
  }
}

TEST(RequestRules, ComparesSecretsWhole) {
  // Equal only when lengths and every byte agree, so neither string may be a prefix of the other.
  EXPECT_TRUE(SameSecret("Bearer abc", "Bearer abc"));
  EXPECT_TRUE(SameSecret("", ""));
  EXPECT_FALSE(SameSecret("Bearer ab", "Bearer abc"));
  EXPECT_FALSE(SameSecret("Bearer abcd", "Bearer abc"));
  EXPECT_FALSE(SameSecret("", "Bearer abc"));
  // Built with a length of 10, the string keeps its trailing NUL; both are 10 bytes and differ
  // only in the last one, so bytes past a C-string end are compared too.
  EXPECT_FALSE(SameSecret(std::string("Bearer ab\0", 10), "Bearer abc"));
}

}  // namespace
}  // namespace zz
