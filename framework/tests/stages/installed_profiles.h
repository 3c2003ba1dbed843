#pragma once

#include "color_model.h"
#include "vantorel/testing/sandbox.h"
#include "vantorel/tools/profile_installer.h"
#include "vantorel/user/profile_resolver.h"

namespace vantorel::testing {

/// A user's folder of its own, in which profiles are installed as the fetcher installs them.
class InstalledProfiles : public ::testing::Test {
 protected:
  /// Tables of nine points, of a look that treats every channel differently.
  static constexpr int table_level = 3;
  static constexpr int table_size = table_level * table_level;

  static model::Rgb look(const model::Rgb& c, double gain) {
    return model::Rgb{c[0] * c[0], 0.2 + 0.5 * c[1] + 0.3 * c[0], 1 - c[2] * c[1]} * gain;
  }

  static tools::ColorFunction table(double gain) {
    return [gain](tools::Rgb c) {
      const Pixel result = model::pixel_of(look({c[0], c[1], c[2]}, gain));
      return tools::Rgb{result.r, result.g, result.b};
    };
  }

  /// What a stage reads from `table(gain)`.
  static model::Rgb read(double gain, const model::Rgb& color) {
    return model::looked_up(
        table_size, [&](const model::Rgb& index) { return look((index + 0.5) / double{table_size}, gain); },
        color);
  }

  TemporaryFolder folder;
  ScopedEnv root{"VANTOREL_USER_LOCAL", folder.path()};
  tools::ProfileInstaller installer{"profiles", table_level};
  platform::User user{"profiles", platform::User::read_only};
  State state;
};

}  // namespace vantorel::testing
