/*
 * Tests the page cookie helpers. MakePageKey gives a fresh 64-character lowercase hex key, and
 * PageCookie wraps it in a session Set-Cookie value. PageCookieValues returns every value sent
 * under that exact name in a Cookie header.
 */
#include "control/page_cookie.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zz {
namespace {

TEST(PageCookie, MakesARandomKeyAndASessionCookie) {
  const std::string key = MakePageKey();
  EXPECT_EQ(key.size(), 64u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(MakePageKey(), key);
  EXPECT_EQ(PageCookie(key), "zizezed-page=" + key + "; Path=/; HttpOnly; SameSite=Strict");
}

TEST(PageCookie, FindsItsValuesInTheCookieHeader) {
  struct Case {
    const char* header;
    std::vector<std::string_view> values;
  } const cases[] = {
      {"", {}},
      {"zizezed-page=k1", {"k1"}},
      {"a=1; zizezed-page=k1; b=2", {"k1"}},
      {"a=1;zizezed-page=k1;b=2", {"k1"}},
      {" zizezed-page = k1 ;", {"k1"}},
      {"zizezed-page=other; zizezed-page=k1", {"other", "k1"}},
      {"zizezed-page=", {""}},
      {"zizezed-page", {}},
      {"zizezed-pages=k1; my-zizezed-page=k2; k3=zizezed-page", {}},
      {"zizezed-page=k1=k2", {"k1=k2"}},
      {";;; ;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // Names match whole, spaces around name and value are trimmed, and duplicates are all kept in
    // order; a name without '=' yields nothing.
    EXPECT_EQ(PageCookieValues(c.header), c.values);
  }
}

}  // namespace
}  // namespace zz
