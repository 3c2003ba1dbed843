/*
 * Writes a state and reads a preset file while the process uses a locale with a decimal comma, and
 * compares with text made before the switch.
 */
#include <clocale>

#include "preset_text.h"
#include "vantorel/core/presets.h"
#include "vantorel/testing/locale.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel {
namespace {

TEST(Locale, ADecimalCommaInTheHostChangesNoFile) {
  const std::string state_file = to_json({});
  const std::string presets = preset_file(saved_record({}, "grain_options")).dump();

  ProfileList<states::Grain> list;
  {
    const testing::ScopedEnv search_path("LOCPATH", GERMAN_LOCALE_FOLDER);
    const testing::DecimalCommaLocale comma;
    std::setlocale(LC_NUMERIC, GERMAN_LOCALE);
    // Without this check the test would pass even where the locale could not be set.
    EXPECT_EQ(format_message("%.1f", 0.5), "0,5") << "the locale is not in force";

    EXPECT_EQ(to_json({}), state_file);
    EXPECT_FALSE(list.read(presets));
  }
  // A parser that follows the locale would stop at the point in 1.6 and give 1.
  EXPECT_EQ(list.profiles.at(0).profile.cluster_size, 1.6f);
}

}  // namespace
}  // namespace vantorel
