#include <clocale>
#include <locale>

#include "preset_text.h"
#include "vantorel/core/presets.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

struct DecimalComma : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(Locale, ADecimalCommaInTheHostChangesNoFile) {
  const std::string state_file = to_json({});
  const std::string presets = preset_file(saved_record({}, "grain_options")).dump();

  const testing::ScopedEnv search_path("LOCPATH", GERMAN_LOCALE_FOLDER);
  std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
  std::setlocale(LC_NUMERIC, GERMAN_LOCALE);
  EXPECT_EQ(format_message("%.1f", 0.5), "0,5") << "the locale is not in force";

  EXPECT_EQ(to_json({}), state_file);
  ProfileList<states::Grain> list;
  EXPECT_FALSE(list.read(presets));
  std::locale::global(std::locale::classic());
  EXPECT_EQ(list.profiles.at(0).profile.cluster_size, 1.6f);
}

}  // namespace
}  // namespace vantorel
