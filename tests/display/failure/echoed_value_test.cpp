/*
 * Checks Echoed against a table of inputs. A value of up to 64 bytes comes back whole in double
 * quotes, and a longer one is cut to at most 64 bytes and followed by its full byte length.
 * Control characters, quotes and backslashes are escaped.
 */
#include "display/failure/echoed_value.h"

#include <gtest/gtest.h>

#include <string>

namespace zz {
namespace {

struct Case {
  const char* name;
  std::string value;
  std::string echoed;
};

class EchoedValue : public testing::TestWithParam<Case> {};

TEST_P(EchoedValue, IsOneShortLineInQuotes) {
  EXPECT_EQ(Echoed(GetParam().value), GetParam().echoed);
}

// The longest value echoed whole; one byte more gets cut.
const std::string k64(64, 'a');

INSTANTIATE_TEST_SUITE_P(
    Values, EchoedValue,
    testing::Values(Case{"Empty", "", "\"\""}, Case{"Short", ":0", "\":0\""},
                    Case{"AsLongAsAllowed", k64, "\"" + k64 + "\""},
                    Case{"OneByteTooLong", k64 + "b", "\"" + k64 + "\"... (65 bytes)"},
                    Case{"VeryLong", std::string(100000, '1'),
                         "\"" + std::string(64, '1') + "\"... (100000 bytes)"},
                    // "é" is two bytes: cut before it, not through it.
                    Case{"CutBeforeACharacter", std::string(63, 'a') + "\xC3\xA9xyz",
                         "\"" + std::string(63, 'a') + "\"... (68 bytes)"},
                    Case{"KeptCharacter", "Zürich", "\"Zürich\""},
                    Case{"ControlCharacters", "a\nb\tc\x7F", "\"a\\x0Ab\\x09c\\x7F\""},
                    Case{"QuotesAndBackslashes", "say \"C:\\\"", "\"say \\\"C:\\\\\\\"\""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EchoedValue, AnUnsetVariableIsEmpty) {
  // A null C string echoes the same as an empty string.
  EXPECT_EQ(Echoed(static_cast<const char*>(nullptr)), "\"\"");
}

}  // namespace
}  // namespace zz
