#include "cipher/pi.h"

namespace vantorel {
namespace {

constexpr int word_bits = 32;

/// A fixed-point number whose first word is its integer part. The words are wider than their digits, so that
/// the carries of a whole series can wait until its end.
using Sum = std::vector<std::int64_t>;

/// Adds factor * atan(1 / x), by the series 1 / x - 1 / (3 x^3) + 1 / (5 x^5) - ...
template <std::uint32_t x>
void add_arctangent(Sum& sum, int factor) {
  std::vector<std::uint32_t> power(sum.size());
  power[0] = x;
  std::size_t first = 0;  // The words of `power` before this one have become zero.
  for (std::uint64_t odd = 1; first < power.size(); odd += 2, factor = -factor) {
    std::uint64_t power_rest = 0;
    std::uint64_t term_rest = 0;
    for (std::size_t i = first; i < power.size(); ++i) {
      power_rest = power_rest << word_bits | power[i];
      power[i] = static_cast<std::uint32_t>(power_rest / (x * x));
      power_rest %= x * x;

      term_rest = term_rest << word_bits | power[i];
      sum[i] += factor * static_cast<std::int64_t>(term_rest / odd);
      term_rest %= odd;
    }
    if (power[first] == 0) ++first;
  }
}

}  // namespace

std::vector<std::uint32_t> pi_fraction(std::size_t word_count) {
  constexpr std::size_t guard_words = 2;  // They take up the rounding of every term.
  Sum sum(1 + word_count + guard_words);

  // Machin's formula.
  add_arctangent<5>(sum, 16);
  add_arctangent<239>(sum, -4);
  for (std::size_t i = sum.size() - 1; i > 0; --i) sum[i - 1] += sum[i] >> word_bits;

  std::vector<std::uint32_t> words(word_count);
  for (std::size_t i = 0; i < word_count; ++i) words[i] = static_cast<std::uint32_t>(sum[i + 1]);
  return words;
}

}  // namespace vantorel
