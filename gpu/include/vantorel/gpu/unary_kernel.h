#pragma once

#include <any>

#include "vantorel/gpu/channels.h"

namespace vantorel {

/// Convolves rows and then columns, each channel with its own weights and at its own resolution. It works on
/// values that went through the transform, and maps them back afterwards.
///
/// A channel without weights keeps what the destination held. Unless all four have weights, the destination
/// must therefore have been written before, or be the source.
class UnaryKernel : public Kernel {
 public:
  /// Fills in a channel's weights, or none for no pass, and returns the scale of the channel's resolution.
  using WeightFunction =
      std::function<float(std::size_t channel, std::vector<float>& weights, const std::any& user_data)>;

  struct Options {
    WeightFunction row_weights;
    WeightFunction column_weights;
    std::any user_data;  ///< For the two functions. Without any, the weights stay as they were.
    float gain = 1;      ///< On every weight.
    VNTL_EdgeMode edge_mode = VNTL_ADDRESS_CLAMP;
  };

  UnaryKernel(const LaunchContext& context, Options options, const ChannelTransform& transform = {});

  const Options& get_options() const { return options_; }
  void set_options(Options options);
  void set_user_data(std::any user_data);
  void set_transform(const ChannelTransform& transform) { transform_ = transform; }

 private:
  struct Pass {
    Memory weights;
    int taps = 0;
    float scale = 1;
  };

  void run() override;
  void update_weights();
  Pass make_pass(const WeightFunction& function, std::size_t channel) const;
  void convolve(const ChannelsHolder& channels);

  Options options_;
  ChannelTransform transform_;
  PerChannel<Pass> rows_;
  PerChannel<Pass> columns_;
};

}  // namespace vantorel
