#include "vantorel/framework/stages/film_print.h"

#include <cmath>

#include "vantorel/gpu/clut.h"
#include "vantorel/gpu/resource_cache.h"
#include "vantorel/gpu/scratch_pool.h"

namespace vantorel {
namespace {

constexpr std::size_t table_size = 65;
/// Film breath asks for another table on every frame, so a large cache would only fill with stale ones. A
/// table that drops out goes back to the scratch pool, and the next new settings are written into it; so do
/// the tables of a queue that stops.
constexpr std::size_t cached_tables = 8;

/// All that the table depends on.
struct PrintSettings {
  float exposure;
  bool film_emulation;
  float contrast;
  float print_density;
  float color_density;
  int model;

  bool operator==(const PrintSettings&) const = default;
};

PrintSettings settings_of(const states::Print& print) {
  return {print.exposure,      print.print_film_emulation,     map_range(print.tonal_contrast),
          print.print_density, map_range(print.color_density), print.print_model};
}

/// Even a neutral table shifts colours slightly, so it fades in over the first step away from neutral.
float opacity_of(const PrintSettings& settings) {
  if (settings.film_emulation) return 1;
  constexpr float full_exposure = 3;
  constexpr float fade_rate = 500;
  const float departure = std::abs(settings.exposure / full_exposure) + std::abs(settings.contrast) +
                          std::abs(settings.color_density);
  return std::min(std::log1p(fade_rate * departure), 1.0f);
}

Texture print_table(const LaunchContext& context, const PrintSettings& settings) {
  static ResourceCache<PrintSettings, TextureHolder> cache(cached_tables);
  return cache.get(context.queue, settings, [&] {
    Texture table = CLut3DIdentity(context, ScratchPool::instance().texture_for_cache(
                                                context.queue, CLut3DIdentity::desc({table_size})))
                        .get_texture();
    Function(context, "kernel_film_print_lut")
        .apply(table, table, settings.exposure, settings.film_emulation, settings.contrast,
               settings.print_density, settings.color_density, settings.model);
    return table;
  });
}

}  // namespace

FilmPrintKernel::FilmPrintKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_film_print", state) {}

void FilmPrintKernel::run() {
  const PrintSettings settings = settings_of(state().print_options);
  const float opacity = opacity_of(settings);
  if (opacity > 0) {
    apply(get_source(), get_destination(), print_table(context(), settings), opacity);
  } else {
    pass_through();
  }
}

}  // namespace vantorel
