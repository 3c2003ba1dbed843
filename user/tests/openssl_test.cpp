#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/blowfish.h>

#include <numeric>

#include "vantorel/user/profile_cipher.h"

namespace vantorel {
namespace {

TEST(ProfileCipher, AgreesWithOpenSslAlongAChainOfPayloads) {
  Bytes key(32);
  std::iota(key.begin(), key.end(), 0xd0);
  BF_KEY schedule;
  BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
  std::array<std::uint8_t, 8> chain{};

  ProfileCipher cipher(key);
  for (const std::size_t size : {5, 0, 8, 4099}) {
    Bytes plain(size);
    std::iota(plain.begin(), plain.end(), 7);
    Bytes expected = plain;
    expected.resize(size / 8 * 8 + 8, 8 - size % 8);
    BF_cbc_encrypt(expected.data(), expected.data(), expected.size(), &schedule, chain.data(), BF_ENCRYPT);

    EXPECT_EQ(cipher.encrypt(plain), expected) << size;
    EXPECT_EQ(cipher.decrypt(expected).value(), plain) << size;
  }
}

}  // namespace
}  // namespace vantorel
