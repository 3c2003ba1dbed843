#pragma once

#include "vantorel/framework/chains/base.h"
#include "vantorel/framework/chains/post.h"

namespace vantorel::processor {

/// All the processing of one frame: the look, then the output chain. It is built for that frame and run once.
class Film : public Filter {
 public:
  Film(CommandQueue queue, const State& state, const Texture& source = {}, Texture destination = {},
       RegionMask mask = {}, bool wait_until_completed = false, std::string library_path = {});

  void update(const State& state);

  /// The source is also the picture that the look is faded in over.
  void set_source(Texture source) override;

 private:
  std::shared_ptr<Base> base_;
  std::shared_ptr<Post> post_;
};

}  // namespace vantorel::processor
