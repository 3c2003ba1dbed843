#pragma once

#include <list>

#include "../overlay/png_file.h"
#include "vantorel/framework/overscan/gate_definition.h"

namespace vantorel::testing {

/// A gate of 16 x 8 pixels, perforated on the left, whose images are quick to decode and easy to tell apart.
class TinyGate {
 public:
  static constexpr ImageSize size{16, 8};
  static constexpr int variants = 3;

  TinyGate() {
    for (int variant = 0; variant < variants; ++variant) {
      add(frames_, frame(variant));
      add(negatives_, holes(8));
      add(positives_, holes(200));
    }
    definition.window = {{16, 8}, {4, 1}, {4, 7}, {12, 7}, {12, 1}};
    definition.shapes = {{.state = {.id = states::default_gate_shape_id}, .images = &frames_}};
    definition.perforation_negative = {.images = &negatives_, .right = false};
    definition.perforation_positive = {.images = &positives_, .right = false};
  }
  TinyGate(const TinyGate&) = delete;
  TinyGate& operator=(const TinyGate&) = delete;

  /// In 8-bit samples: red counts the columns, green the rows and blue the variants.
  static Picture frame(int variant) {
    return {16, 8, [&](int x, int y) {
              const bool in_window = x >= 4 && x < 12 && y >= 1 && y < 7;
              return Pixel{4.0f * x, 8.0f * y, 16.0f * variant, in_window ? 0.0f : 255.0f};
            }};
  }

  /// A band down the film's edge that is wide enough for its blur to leave the first columns as they are.
  static Picture holes(float level) {
    return {12, 8, [&](int x, int) { return Pixel{level, level, level, x < 4 ? 255.0f : 0.0f}; }};
  }

  void damage_frames() {
    for (EncodedImage& image : frames_) image = image.first(40);
  }

  OverscanBundleDefinition definition;

 private:
  void add(ImageTable& table, const Picture& samples) {
    table.emplace_back(files_.emplace_back(png_file(samples)));
  }

  std::list<std::vector<std::uint8_t>> files_;
  ImageTable frames_;
  ImageTable negatives_;
  ImageTable positives_;
};

}  // namespace vantorel::testing
