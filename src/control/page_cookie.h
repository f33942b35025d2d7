// The operator's page's cookie: what lets a reload of the page's tab in once its address gave the
// token and the page took the token out of the address. Browsers keep cookies apart by host, not by
// port, so another service on the same host is sent it too: it holds a key made at random for this
// run, never the token, and opens GET / alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zz {

constexpr std::string_view kPageCookieName = "zizezed-page";

// A new key: 32 bytes from std::random_device, in hex.
std::string MakePageKey();

// The Set-Cookie value that gives a browser the key for the rest of its session (no Max-Age: a
// restarted card has a new key anyway), out of reach of the page's script and of other sites.
std::string PageCookie(const std::string& key);

// Every value the Cookie header gives the page's cookie: a browser keeps one cookie of a name for
// each domain and path, so another service's cookie of the same name may come beside ours.
std::vector<std::string_view> PageCookieValues(std::string_view cookieHeader);

}  // namespace zz
