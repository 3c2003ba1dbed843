/*
 * Runs the `Base` chain and then the `Post` chain as nested filters, both built and updated from
 * the same state.
 */
#include "vantorel/framework/chains/film.h"

namespace vantorel::processor {

Film::Film(CommandQueue queue, const State& state, const Texture& source, Texture destination,
           RegionMask mask, bool wait_until_completed, std::string library_path)
    : Filter({queue, wait_until_completed, std::move(library_path)}, "Film Filter"),
      base_(std::make_shared<Base>(context(), state)),
      post_(std::make_shared<Post>(context(), state)) {
  add_filter(base_, /*enabled=*/true, /*emplace=*/true);
  add_filter(post_, /*enabled=*/true, /*emplace=*/true);
  Film::set_source(source);
  set_destination(std::move(destination));
  // Must come before `update`, which makes `Base` hand its mask on to the stages.
  base_->set_mask(std::move(mask));
  update(state);
}

void Film::update(const State& state) {
  base_->update(state);
  post_->update(state);
}

void Film::set_source(Texture source) {
  // `Post` takes its copy first, because the next line moves the texture away.
  post_->set_unprocessed(source);
  Filter::set_source(std::move(source));
}

}  // namespace vantorel::processor
