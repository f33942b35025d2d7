#include "control/operator_page.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "control/card_json.h"
#include "control/control_server.h"

namespace zz {
namespace {

using namespace std::chrono_literals;

constexpr const char* kToken = "0123456789abcdef";

// The control listening on the loopback with a token; the page needs no main loop.
class ServedPage : public testing::Test {
 protected:
  ServedPage() {
    std::string refusal;
    server_ = ControlServer::Bind({{"127.0.0.1"}, 0, true, kToken}, inbox_, shown_, events_,
                                  TablesJson(TitleState{}), &refusal);
    if (!server_) throw std::runtime_error(refusal);
    server_->Start();
  }

  httplib::Result Get(const std::string& path, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", server_->port());
    client.set_read_timeout(10, 0);
    return client.Get(path, headers);
  }

  ControlInbox inbox_{10s};
  ShownCard shown_;
  EventStream events_{64, kMaxEventSubscribers};
  std::unique_ptr<ControlServer> server_;
};

TEST_F(ServedPage, ServesThePageWithItsGuards) {
  const auto got = Get(std::string("/?token=") + kToken);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, OperatorPage());
  EXPECT_EQ(got->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_EQ(got->get_header_value("Content-Security-Policy"), OperatorPagePolicy());
  EXPECT_EQ(got->get_header_value("X-Content-Type-Options"), "nosniff");
  EXPECT_EQ(got->get_header_value("Cache-Control"), "no-store");
  EXPECT_EQ(got->get_header_value("Referrer-Policy"), "no-referrer");
}

// The page is one answer: its style and script are inline, named in the policy by hash, and
// nothing else may run or be fetched from elsewhere.
TEST(OperatorPage, IsWholeAndItsPolicyStrict) {
  const std::string page(OperatorPage());
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(page.find("@PAGE_"), std::string::npos);
  EXPECT_NE(page.find("<style>"), std::string::npos);
  EXPECT_NE(page.find("<script>"), std::string::npos);
  // Nothing fetched from elsewhere, no inline style the policy would refuse. The SVG namespace of
  // the page's own icon is a name, not an address.
  std::string withoutNamespace = page;
  const std::string svgNamespace = "http://www.w3.org/2000/svg";
  for (auto at = withoutNamespace.find(svgNamespace); at != std::string::npos;
       at = withoutNamespace.find(svgNamespace)) {
    withoutNamespace.erase(at, svgNamespace.size());
  }
  for (const char* outside :
       {"<script src", "<link rel=\"stylesheet\"", "http://", "https://", " style=\""}) {
    SCOPED_TRACE(outside);
    EXPECT_EQ(withoutNamespace.find(outside), std::string::npos);
  }
  const std::string policy(OperatorPagePolicy());
  for (const char* directive : {"default-src 'self'", "img-src 'self' blob:", "connect-src 'self'",
                                "script-src 'sha256-", "style-src 'sha256-", "frame-ancestors 'none'"}) {
    SCOPED_TRACE(directive);
    EXPECT_NE(policy.find(directive), std::string::npos);
  }
  EXPECT_EQ(policy.find("unsafe"), std::string::npos);
}

// The door's rules hold for the page on the real server; the address's token opens the page alone.
// The page takes the token out of its address, so a reload of its tab asks GET / without it: the
// cookie the page was answered with opens the page again, and nothing else.
TEST_F(ServedPage, ReloadsWithTheCookieItWasGiven) {
  const auto opened = Get(std::string("/?token=") + kToken);
  ASSERT_TRUE(opened);
  ASSERT_EQ(opened->status, 200);
  const std::string setCookie = opened->get_header_value("Set-Cookie");
  const std::string prefix = "zizezed-page=";
  const std::string attributes = "; Path=/; HttpOnly; SameSite=Strict";
  ASSERT_EQ(setCookie.rfind(prefix, 0), 0u) << setCookie;
  ASSERT_GT(setCookie.size(), prefix.size() + attributes.size());
  ASSERT_EQ(setCookie.substr(setCookie.size() - attributes.size()), attributes);
  const std::string cookie = setCookie.substr(0, setCookie.size() - attributes.size());
  EXPECT_EQ(cookie.find(kToken), std::string::npos);

  struct Case {
    const char* name;
    std::string path;
    std::string cookie;
    int status;
  } const cases[] = {
      {"the page with the cookie", "/", cookie, 200},
      {"the page with a wrong cookie", "/", prefix + std::string(64, '0'), 401},
      {"the card with the cookie", "/api/card", cookie, 401},
      {"the events with the cookie", "/api/events", cookie, 401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = Get(c.path, {{"Cookie", c.cookie}});
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, c.status);
    EXPECT_FALSE(got->has_header("Set-Cookie"));
  }
  // Only the address's token gives the cookie: the header's token opens the page without one.
  const auto byHeader = Get("/", {{"Authorization", std::string("Bearer ") + kToken}});
  ASSERT_TRUE(byHeader);
  EXPECT_EQ(byHeader->status, 200);
  EXPECT_FALSE(byHeader->has_header("Set-Cookie"));
}

TEST_F(ServedPage, KeepsTheDoor) {
  const std::string token = kToken;
  const std::string host = "127.0.0.1:" + std::to_string(server_->port());
  struct Case {
    const char* name;
    std::string path;
    httplib::Headers headers;
    int status;
  } const cases[] = {
      {"no token", "/", {}, 401},
      {"a wrong token", "/?token=0123456789abcdeX", {}, 401},
      {"the header's token", "/", {{"Authorization", "Bearer " + token}}, 200},
      {"the API with the address's token", "/api/card?token=" + token, {}, 401},
      {"the events with the address's token", "/api/events?token=" + token, {}, 401},
      {"another origin", "/?token=" + token, {{"Origin", "http://evil.example"}}, 403},
      {"a rebinding name",
       "/?token=" + token,
       {{"Host", "evil.example:" + std::to_string(server_->port())}},
       403},
      {"the page's own origin", "/?token=" + token, {{"Origin", "http://" + host}}, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = Get(c.path, c.headers);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, c.status);
    if (c.status != 200) {
      EXPECT_EQ(got->body.find("<html"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace zz
