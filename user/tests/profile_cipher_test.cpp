#include "vantorel/user/profile_cipher.h"

#include "fixtures.h"

namespace vantorel {
namespace {

Bytes from_hex(const std::string& digits) {
  Bytes result;
  for (std::size_t i = 0; i < digits.size(); i += 2)
    result.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
  return result;
}

TEST(ProfileCipher, MatchesThePublishedVectors) {
  const struct {
    const char *key, *plain, *enciphered;
  } cases[] = {
      {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
      {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
      {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
      {"F0E1D2", "FEDCBA9876543210", "E9C2B70A1BC65CF3"},
      {"F0E1D2C3", "FEDCBA9876543210", "BE1E639408640F05"},
      {"F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677", "FEDCBA9876543210", "05044B62FA52D080"},
  };
  for (const auto& c : cases) {
    Bytes first_block = ProfileCipher(from_hex(c.key)).encrypt(from_hex(c.plain));
    first_block.resize(8);
    EXPECT_EQ(first_block, from_hex(c.enciphered)) << c.key;
  }
}

TEST(ProfileCipher, RefusesWhatItCannotHaveWritten) {
  EXPECT_EQ(ProfileCipher(profile_data_key).decrypt({}).value(), Bytes());
  EXPECT_FALSE(ProfileCipher(profile_data_key).decrypt(Bytes(9)));
  for (const char* last_block :
       {"0000000000000000", "0909090909090909", "FFFFFFFFFFFFFFFF", "0000000000000102"}) {
    Bytes unpadded = ProfileCipher(profile_data_key).encrypt(from_hex(last_block));
    unpadded.resize(8);
    EXPECT_FALSE(ProfileCipher(profile_data_key).decrypt(unpadded)) << last_block;
  }
}

TEST(Base64, SkipsEverythingOutsideTheAlphabet) {
  EXPECT_EQ(base64_decode("Zm=9v\r\n Ym\xff"
                          "Fy"),
            bytes("foobar"));
  EXPECT_EQ(base64_decode("Zm9vYmE="), bytes("fooba"));
  EXPECT_EQ(base64_decode("Zm9vYg"), bytes("foob"));
  EXPECT_EQ(base64_decode("Zm9vY"), bytes("foo"));
  EXPECT_EQ(base64_decode("+/+/"), from_hex("FBFFBF"));
}

}  // namespace
}  // namespace vantorel
