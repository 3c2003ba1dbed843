/*
 * Converts text between UTF-8 and UTF-16 and passes it through environment variables, with
 * attention to cut or broken sequences and to how an unset variable reads.
 */
#include <gtest/gtest.h>

#include "vantorel/core/environment.h"
#include "vantorel/core/unicode.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

constexpr char utf8[] = "caf\xc3\xa9 \xe2\x82\xac\xf0\x9f\x8e\x9e";

TEST(Unicode, ConvertsBothWaysBeyondTheBasicPlane) {
  const std::u16string wide = u"caf\u00e9 \u20ac\U0001f39e";
  EXPECT_TRUE(utf8_to_wide(utf8) == wide);
  EXPECT_EQ(wide_to_utf8(wide), utf8);
  // A length of 0 means up to the terminating null.
  EXPECT_TRUE(utf8_to_wide_n(utf8, 0) == wide);
  EXPECT_TRUE(utf8_to_wide_n(utf8, 5) == u"caf\u00e9");
  EXPECT_TRUE(utf8_to_wide_n(nullptr, 3).empty());
  EXPECT_TRUE(utf8_to_wide("").empty());
}

TEST(Unicode, GivesNothingForBrokenText) {
  // The literal is split because the b would otherwise count as a digit of the hex escape.
  EXPECT_TRUE(utf8_to_wide("a\xff"
                           "b")
                  .empty());
  // Four bytes end in the middle of the two-byte é, so nothing is returned, not even "caf".
  EXPECT_TRUE(utf8_to_wide_n(utf8, 4).empty());
  EXPECT_EQ(wide_to_utf8({u'a', char16_t{0xdc00}, u'b'}), "");
}

TEST(Environment, HoldsUtf8AndTellsUnsetVariables) {
  const testing::ScopedEnv variable("VANTOREL_TEST_VALUE", utf8);
  EXPECT_EQ(get_env_utf8("VANTOREL_TEST_VALUE"), utf8);
  set_env_utf8("VANTOREL_TEST_VALUE", std::nullopt);
  EXPECT_EQ(find_env_utf8("VANTOREL_TEST_VALUE"), std::nullopt);
  EXPECT_EQ(get_env_utf8("VANTOREL_TEST_VALUE"), "");
}

}  // namespace
}  // namespace vantorel
