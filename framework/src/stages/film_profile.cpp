#include "vantorel/framework/stages/film_profile.h"

#include <cmath>

#include "vantorel/user/profile_cache.h"

namespace vantorel {

FilmBaseProfileKernel::FilmBaseProfileKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_vantorel_film_profile", state) {}

void FilmBaseProfileKernel::apply_stock(const states::FilmProfile& stock, bool compression_enabled) {
  const auto profile = FilmProfileCache::instance().get(context(), stock.profile, state().input.space);
  // The slots fill in order, so the last one stands for all three.
  if (!profile || !profile->get_lut(FilmProfile::over)) {
    pass_through();
    return;
  }

  // The normal table's share falls along a bell curve that is half a stop wide.
  const float normal_share = std::exp(-2 * stock.iso_index * stock.iso_index);
  const auto table = [&](FilmProfile::Slot slot) { return profile->get_lut(slot)->get_texture(); };
  apply(get_source(), get_destination(), table(FilmProfile::under), table(FilmProfile::normal),
        table(FilmProfile::over), map_range(stock.opacity), stock.iso_index, normal_share,
        compression_enabled, map_range(stock.compression_impact), stock.compensate_paper);
}

void FilmProfileKernel::run() { apply_stock(state().film, state().film.compression_enabled); }

void FilmPrintProfileKernel::run() { apply_stock(state().print_options.print_media, false); }

}  // namespace vantorel
