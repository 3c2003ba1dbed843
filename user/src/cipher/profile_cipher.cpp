#include "vantorel/user/profile_cipher.h"

#include <algorithm>
#include <utility>

#include "cipher/pi.h"

namespace vantorel {
namespace {

constexpr std::size_t block_size = 8;
constexpr int half_bits = 32;

// Blocks are big-endian.
std::uint64_t load_block(const std::uint8_t* bytes) {
  std::uint64_t block = 0;
  for (std::size_t i = 0; i < block_size; ++i) block = block << 8 | bytes[i];
  return block;
}

void store_block(std::uint64_t block, std::uint8_t* bytes) {
  for (std::size_t i = block_size; i-- > 0; block >>= 8) bytes[i] = static_cast<std::uint8_t>(block);
}

bool ends_in_padding(const Bytes& bytes) {
  const std::uint8_t count = bytes.back();
  return count >= 1 && count <= block_size && std::count(bytes.end() - count, bytes.end(), count) == count;
}

Unexpected undecipherable(const char* reason) {
  return Unexpected(Error(error_code::unusable_store, reason));
}

}  // namespace

ProfileCipher::ProfileCipher(ByteView key) {
  static const std::vector<std::uint32_t> initial_tables = pi_fraction(table_size);
  tables_ = initial_tables;

  for (std::size_t i = 0; i < 4 * subkey_count && !key.empty(); ++i) {
    tables_[i / 4] ^= std::uint32_t{key[i % key.size()]} << (24 - 8 * (i % 4));
  }
  Block block = 0;
  for (std::size_t i = 0; i < table_size; i += 2) {
    block = transform(block, Direction::encipher);
    tables_[i] = static_cast<std::uint32_t>(block >> half_bits);
    tables_[i + 1] = static_cast<std::uint32_t>(block);
  }
}

std::uint32_t ProfileCipher::scramble(std::uint32_t half) const {
  const auto box = [&](std::size_t index) {
    return tables_[subkey_count + index * box_size + (half >> (24 - 8 * index)) % box_size];
  };
  return ((box(0) + box(1)) ^ box(2)) + box(3);
}

ProfileCipher::Block ProfileCipher::transform(Block block, Direction direction) const {
  const auto subkey = [&](std::size_t index) {
    return tables_[direction == Direction::encipher ? index : subkey_count - 1 - index];
  };
  auto left = static_cast<std::uint32_t>(block >> half_bits);
  auto right = static_cast<std::uint32_t>(block);
  for (std::size_t round = 0; round < rounds; ++round) {
    left ^= subkey(round);
    right ^= scramble(left);
    std::swap(left, right);
  }
  return Block{right ^ subkey(rounds + 1)} << half_bits | (left ^ subkey(rounds));
}

Bytes ProfileCipher::encrypt(ByteView plain) {
  const std::size_t padding = block_size - plain.size() % block_size;
  Bytes bytes(plain.size() + padding, static_cast<std::uint8_t>(padding));
  std::ranges::copy(plain, bytes.begin());
  for (std::size_t i = 0; i < bytes.size(); i += block_size) {
    encryption_chain_ = transform(load_block(&bytes[i]) ^ encryption_chain_, Direction::encipher);
    store_block(encryption_chain_, &bytes[i]);
  }
  return bytes;
}

Expected<Bytes> ProfileCipher::decrypt(ByteView enciphered) {
  if (enciphered.empty()) return Bytes();
  if (enciphered.size() % block_size != 0) return undecipherable("profile data is not whole cipher blocks");

  Bytes bytes(enciphered.size());
  for (std::size_t i = 0; i < bytes.size(); i += block_size) {
    const Block block = load_block(&enciphered[i]);
    store_block(transform(block, Direction::decipher) ^ std::exchange(decryption_chain_, block), &bytes[i]);
  }
  if (!ends_in_padding(bytes)) return undecipherable("profile data is damaged or has another key");
  bytes.resize(bytes.size() - bytes.back());
  return bytes;
}

}  // namespace vantorel
