#include "vantorel/user/profile_cipher.h"

namespace vantorel {
namespace {

constexpr std::uint8_t no_digit = 0xff;

constexpr auto digit_values = [] {
  constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::array<std::uint8_t, 256> values{};
  values.fill(no_digit);
  for (std::size_t i = 0; i < alphabet.size(); ++i) {
    values[static_cast<std::uint8_t>(alphabet[i])] = static_cast<std::uint8_t>(i);
  }
  return values;
}();

}  // namespace

Bytes base64_decode(std::string_view text) {
  constexpr int digit_bits = 6;
  Bytes bytes;
  bytes.reserve(text.size() * digit_bits / 8);
  std::uint32_t bits = 0;
  int pending = 0;
  for (const std::uint8_t letter : bytes_of(text)) {
    if (digit_values[letter] == no_digit) continue;
    bits = bits << digit_bits | digit_values[letter];
    pending += digit_bits;
    if (pending < 8) continue;
    pending -= 8;
    bytes.push_back(static_cast<std::uint8_t>(bits >> pending));
  }
  return bytes;
}

}  // namespace vantorel
