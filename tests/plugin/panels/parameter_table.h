#pragma once

#include <string>
#include <vector>

namespace vantorel::testing {

/// A parameter as saved projects and users know it.
struct ParameterRow {
  std::string name;
  std::string labels;  ///< Label, short label and long label, or one text for all.
  std::string hint;
  std::string kind;   ///< With its default, its range and whatever is unusual.
  std::string field;  ///< Where the LUT generator finds the value, if it goes there unchanged.
};

/// Those of the "standard" or the "full" edition, in order, up to the group of options.
std::vector<ParameterRow> parameter_table(const std::string& edition);

}  // namespace vantorel::testing
