/*
 * Makes the per-run page key, builds the Set-Cookie value that hands it to the browser, and pulls
 * every value of the page's cookie out of a Cookie header so the door can compare each one with
 * the key.
 */
#include "control/page_cookie.h"

#include <array>
#include <random>

namespace zz {
namespace {

constexpr std::size_t kKeyBytes = 32;

// Strips spaces and tabs only, from both ends; the view it returns shares the caller's storage.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string MakePageKey() {
  constexpr std::array<char, 16> kHex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
  std::random_device device;
  std::uniform_int_distribution<int> byte(0, 255);
  std::string key;
  key.reserve(kKeyBytes * 2);
  // Each random byte becomes two hex digits, high nibble first, so 32 bytes give a 64-character
  // key.
  for (std::size_t i = 0; i < kKeyBytes; ++i) {
    const auto value = static_cast<unsigned>(byte(device));
    key += kHex[value >> 4];
    key += kHex[value & 0xf];
  }
  return key;
}

std::string PageCookie(const std::string& key) {
  return std::string(kPageCookieName) + "=" + key + "; Path=/; HttpOnly; SameSite=Strict";
}

// The pairs are separated by ";" and each is name=value (RFC 6265, 4.2.1); browsers put a space
// after the ";", others may not, and a pair without "=" is no cookie of ours.
std::vector<std::string_view> PageCookieValues(std::string_view cookieHeader) {
  std::vector<std::string_view> values;
  while (!cookieHeader.empty()) {
    const std::size_t end = cookieHeader.find(';');
    const std::string_view pair = cookieHeader.substr(0, end);
    // With no ';' left, the rest is one last pair and the header is used up, which ends the loop;
    // "x=1;;y" yields the pairs "x=1", "" and "y", and the last two are skipped because they have
    // no '='.
    cookieHeader.remove_prefix(end == std::string_view::npos ? cookieHeader.size() : end + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    if (Trimmed(pair.substr(0, equals)) == kPageCookieName)
      values.push_back(Trimmed(pair.substr(equals + 1)));
  }
  return values;
}

}  // namespace zz
