/*
 * Checks the film and print profile stages against a model of how they blend three installed
 * tables. The fixture installs a stock with an underexposed, a normal and an overexposed table and
 * resolves it into the state; the tests then vary the settings around that file, or point the
 * state at files that cannot supply all three.
 */
#include "vantorel/framework/stages/film_profile.h"

#include "installed_profiles.h"

namespace vantorel::testing {
namespace {

using namespace model;

class FilmProfileStage : public InstalledProfiles {
 protected:
  static constexpr double under = 0.5, normal = 0.8, over = 1;

  void SetUp() override {
    installer.install_film({"stock"}, {table(under), table(normal), table(over)});
    ASSERT_FALSE(ProfileResolver::resolve_film(state, "stock", user));
  }

  static Rgb developed(const Rgb& color, const states::FilmProfile& stock) {
    const double compression = stock.compression_enabled ? stock.compression_impact.value / 100 : 0;
    const Rgb lifted = mix(color, 0.9 * color + 0.1, compression);
    // The normal table weighs 1 at an index of 0, about 0.61 at 0.5 either way and 0.14 at 1; the
    // sign picks the table that takes the rest.
    Rgb c = mix(read(stock.iso_index > 0 ? over : under, lifted), read(normal, lifted),
                std::exp(-0.5 * std::pow(2 * stock.iso_index, 2)));
    if (stock.compensate_paper) c = 1.004 * c * c * c - 1.52 * c * c + 1.506 * c - 0.0004737;
    // Opacity mixes with the colour as it came in, before the lift, while the closing curve acts
    // on the mixed result.
    c = mix(color, c, stock.opacity.value / 100);
    if (stock.compensate_paper) c = clamped(c);
    return mix(c, -0.4416 * c * c * c + 0.9426 * c * c + 0.4978 * c - 0.0003523, compression);
  }
};

TEST_F(FilmProfileStage, BlendsTheInstalledTablesBetweenItsCurves) {
  const struct {
    const char* name;
    states::FilmProfile stock;
  } cases[] = {
      {"defaults", {}},
      {"pulled", {.iso_index = -0.5f, .compression_enabled = false}},
      {"pushed", {.iso_index = 1, .opacity = percentage(70), .compression_impact = percentage(40)}},
      {"for paper", {.compensate_paper = true, .opacity = percentage(50)}},
  };
  // Assigning a case's settings replaces the whole film state, so the resolved file is kept here
  // and put back each time.
  const states::CLutFile file = state.film.profile;
  for (const auto& c : cases) {
    state.film = c.stock;
    state.film.profile = file;
    FilmProfileKernel stage(device(), state);
    const auto expected = [&](const Rgb& color) { return developed(color, c.stock); };
    EXPECT_TRUE(follows(stage, expected, table_tolerance())) << c.name;
  }
}

TEST_F(FilmProfileStage, PrintsWithoutCompression) {
  State print;
  print.print_options.print_media = {
      .iso_index = 0.4f, .compression_enabled = true, .profile = state.film.profile};
  FilmPrintProfileKernel stage(device(), print);
  // Compression is on in the state but off in the model, so a stage that applied it would fail.
  const auto expected = [](const Rgb& color) {
    return developed(color, {.iso_index = 0.4f, .compression_enabled = false});
  };
  EXPECT_TRUE(follows(stage, expected, table_tolerance()));
}

TEST_F(FilmProfileStage, CopiesWithoutAllThreeTables) {
  const Bytes image = tools::square_table_image(table(normal), table_level);
  folder.write("two.xmp", tools::profile_xmp(tools::ProfileKind::film, {image, image}));
  const Picture source = random_picture(5, 4, -1, 2);
  for (const char* path : {"", "\\missing.xmp", "\\two.xmp"}) {
    state.film.profile = {.local_path = path, .storage_dir_path = folder.path()};
    FilmProfileKernel stage(device(), state);
    EXPECT_TRUE(is_near(render(stage, source), source, 0)) << path;
  }
}

}  // namespace
}  // namespace vantorel::testing
