#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "vantorel/core/stream_space.h"

namespace vantorel::processor {

/// A list of the colour spaces that footage can be in.
class StreamInput {
 public:
  static constexpr std::int64_t no_entry = -1;

  std::size_t size() const { return entries_.size(); }
  /// The default entry for an index outside the list, `no_entry` included.
  const StreamSpace& entry(std::int64_t index) const;
  std::int64_t index_of_id(std::string_view id) const { return index_of(&StreamSpace::id, id); }
  std::int64_t index_of_name(std::string_view name) const { return index_of(&StreamSpace::name, name); }

  void set_default(StreamSpace space) { default_ = std::move(space); }
  /// Refuses an id that the list already has.
  bool add_entry(StreamSpace space);

 private:
  std::int64_t index_of(std::string StreamSpace::*field, std::string_view text) const;

  StreamSpace default_;
  std::vector<StreamSpace> entries_;
};

namespace video {

/// The spaces that the host settings allow at the time of construction. The first is the default.
class StreamInputPlugin : public StreamInput {
 public:
  StreamInputPlugin();
};

}  // namespace video
}  // namespace vantorel::processor
