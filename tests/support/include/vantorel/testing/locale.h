#pragma once

#include <locale>

namespace vantorel::testing {

/// Gives the process a global locale that writes numbers as "1.000,5", as a host may, until the end of the
/// scope; the classic locale follows it.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() { std::locale::global(std::locale(std::locale::classic(), new Punctuation)); }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
  ~DecimalCommaLocale() { std::locale::global(std::locale::classic()); }

 private:
  struct Punctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
};

}  // namespace vantorel::testing
