/*
 * Checks how an error code, its category and its text fit together, how a caught exception becomes
 * an error, how formatted messages are cut, and that the string hash gives fixed values.
 */
#include "vantorel/core/error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "vantorel/core/hash.h"

namespace vantorel {
namespace {

TEST(Error, FallsBackOnTheCategorysWords) {
  EXPECT_FALSE(Error());
  EXPECT_EQ(Error().message(), "OK");
  EXPECT_TRUE(Error(300));
  EXPECT_EQ(Error(300).message(), "Not supported format");
  EXPECT_EQ(Error(602).message(), "Unknown error");
  EXPECT_EQ(Error(300, "its own").message(), "its own");
  EXPECT_STREQ(Error(602).code.category().name(), "Vantorel");
}

TEST(Error, AnyCategorysCodeIsEquivalentToItsValue) {
  const std::error_code foreign(605, std::generic_category());
  EXPECT_TRUE(ErrorCategory::instance().equivalent(foreign, 605));
  EXPECT_FALSE(ErrorCategory::instance().equivalent(foreign, 604));
  // Categories are told apart by address, so the code has to refer to the one shared instance.
  EXPECT_EQ(&make_error_code(605).category(), &ErrorCategory::instance());
}

TEST(Error, TellsAnExceptionForWantOfMemoryAsAShortage) {
  const auto error_of = [](const auto& exception) {
    try {
      throw exception;
    } catch (...) {
      return current_exception_error();
    }
  };
  // An int has no what(), so its text becomes "unknown", yet its value is 400 like that of the
  // others.
  for (const Error& error :
       {error_of(std::bad_alloc()), error_of(std::runtime_error("broken")), error_of(7)}) {
    EXPECT_EQ(error.value(), 400);
  }
  EXPECT_TRUE(error_of(std::bad_alloc()).shortage);
  EXPECT_EQ(error_of(std::bad_alloc()).message(), std::bad_alloc().what());
  EXPECT_FALSE(error_of(std::runtime_error("broken")).shortage);
  EXPECT_EQ(error_of(7).message(), "unknown");
}

TEST(Error, CutsALongTextButNotItsPrefix) {
  const std::string text(2000, 'x');
  EXPECT_EQ(format_message("%s", text.c_str()), text.substr(0, 1023));
  // The limit applies before the prefix is added: 16 + 1023 = 1039 characters.
  EXPECT_EQ(format_error_message("%s", text.c_str()), "Vantorel error: " + text.substr(0, 1023));
}

TEST(StringHash, IsFnv1a) {
  EXPECT_EQ(string_hash(""), 0xcbf29ce484222325);
  EXPECT_EQ(string_hash("foobar"), 0x85944171f73967e8);
  // As a signed char, 0xff would widen to all ones and change the upper bytes of the hash too.
  EXPECT_EQ(string_hash("\xff"), 0xaf64724c8602eb6e) << "bytes are unsigned";
}

}  // namespace
}  // namespace vantorel
