#pragma once

#include <array>

#include "vantorel/core/error.h"
#include "vantorel/user/bytes.h"

namespace vantorel {

/// The key of the profile files: the build setting VANTOREL_PROFILE_KEY. Never log it or show it.
extern const std::array<std::uint8_t, 32> profile_data_key;

/// Blowfish in CBC mode with PKCS#7 padding. Each direction starts from a zero vector and carries its chain
/// on from one call to the next, as the tables of one profile file need.
class ProfileCipher {
 public:
  /// An empty key counts as a single zero byte.
  explicit ProfileCipher(ByteView key);

  Bytes encrypt(ByteView plain);
  /// Fails on a length or a padding that `encrypt` cannot have produced; an empty input gives no bytes.
  Expected<Bytes> decrypt(ByteView enciphered);

 private:
  using Block = std::uint64_t;
  static constexpr std::size_t rounds = 16;
  static constexpr std::size_t subkey_count = rounds + 2;
  static constexpr std::size_t box_size = 256;
  static constexpr std::size_t table_size = subkey_count + 4 * box_size;

  enum class Direction { encipher, decipher };
  Block transform(Block block, Direction direction) const;
  std::uint32_t scramble(std::uint32_t half) const;

  std::vector<std::uint32_t> tables_;  ///< The P-array, then the four S-boxes.
  Block encryption_chain_ = 0;
  Block decryption_chain_ = 0;
};

/// Skips whatever is not in the standard alphabet, and so never fails.
Bytes base64_decode(std::string_view text);

}  // namespace vantorel
