/*
 * Binds a kernel's textures and launches it. The source, if set, takes the first argument index
 * and the destination the next; setup then adds the rest. The launch covers the destination, else
 * the source, and with neither it asks get_encoder_size, whose version here throws.
 */
#include "vantorel/gpu/kernel.h"

#include <stdexcept>

namespace vantorel {

void Kernel::process(Texture source, Texture destination) {
  set_source(std::move(source));
  set_destination(std::move(destination));
  run();
}

void Kernel::run() {
  execute([this](CommandEncoder& encoder) {
    int index = 0;
    if (source_) encoder.set(source_, index++);
    if (destination_) encoder.set(destination_, index);
    setup(encoder);
    const Texture& covered = destination_ ? destination_ : source_;
    return covered ? CommandEncoder::Size::of(covered) : get_encoder_size();
  });
}

void Kernel::setup(CommandEncoder& encoder) {
  if (binding_callback_) binding_callback_(encoder);
}

CommandEncoder::Size Kernel::get_encoder_size() const {
  throw std::runtime_error("get_encoder_size must be defined for kernel: " + get_kernel_name());
}

}  // namespace vantorel
