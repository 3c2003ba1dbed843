#pragma once

#include "vantorel/gpu/function.h"

namespace vantorel {

/// A rectangle of the picture, in coordinates from 0 to 1.
struct Region {
  math::float2 origin{0, 0};
  math::float2 size{1, 1};
};
/// No region stands for the whole picture.
using RegionMask = std::shared_ptr<Region>;

/// A function that processes a source texture into a destination texture, which may be the same one.
///
/// A kernel of one launch overrides `setup`; one of several launches overrides `run`.
class Kernel : public Function {
 public:
  using BindingCallback = std::function<void(CommandEncoder&)>;

  using Function::Function;

  void process() { run(); }
  void process(Texture source, Texture destination);

  const Texture& get_source() const { return source_; }
  const Texture& get_destination() const { return destination_; }
  const RegionMask& get_mask() const { return mask_; }
  void set_source(Texture source) { source_ = std::move(source); }
  void set_destination(Texture destination) { destination_ = std::move(destination); }
  void set_mask(RegionMask mask) { mask_ = std::move(mask); }

  /// Stands in for `setup` on a kernel that has no class of its own.
  void set_binding_callback(BindingCallback callback) { binding_callback_ = std::move(callback); }

 protected:
  /// Launches the kernel once, over the destination or else the source.
  virtual void run();
  /// Binds the kernel's own arguments, under the rules of a `Binder`.
  virtual void setup(CommandEncoder& encoder);
  /// The launch size of a kernel that has neither source nor destination.
  virtual CommandEncoder::Size get_encoder_size() const;

 private:
  Texture source_;
  Texture destination_;
  RegionMask mask_;
  BindingCallback binding_callback_;
};

/// Copies, and resamples bilinearly when the sizes differ.
class PassKernel : public Kernel {
 public:
  explicit PassKernel(const LaunchContext& context) : Kernel(context, "kernel_vantorel_pass") {}
};

}  // namespace vantorel
