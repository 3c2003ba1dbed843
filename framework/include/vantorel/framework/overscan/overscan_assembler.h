#pragma once

#include <optional>

#include "vantorel/framework/overscan/gate_cache.h"

namespace vantorel {

/// Builds the film around one picture from the layers of a gate cache.
class OverscanAssembler {
 public:
  /// Both have the size of the prepared gate image, which is seldom the picture's.
  struct GateLayer {
    Texture frame;
    Texture damage_mask;  ///< Opaque; black on the perforations and white elsewhere.
  };

  /// The gate, the options and the cache must outlive the assembler.
  OverscanAssembler(CommandQueue queue, const OverscanBundleDefinition& gate, const states::Overscan& options,
                    GateCache& cache = GateCache::instance())
      : queue_(queue), gate_(gate), options_(options), cache_(cache) {}

  /// Empty when the cache lacks a layer.
  std::optional<GateLayer> assemble(ImageSize picture) const;

 private:
  Texture perforations(bool drawn, const Texture& strip) const;

  CommandQueue queue_;
  const OverscanBundleDefinition& gate_;
  const states::Overscan& options_;
  GateCache& cache_;
};

inline ImageSize size_of(const Texture& texture) {
  return {static_cast<std::uint32_t>(texture->get_width()),
          static_cast<std::uint32_t>(texture->get_height())};
}

}  // namespace vantorel
