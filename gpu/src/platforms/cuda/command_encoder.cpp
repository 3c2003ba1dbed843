/*
 * Gathers the arguments of one launch as byte copies, one slot per index, and hands out pointers
 * to those copies. Textures and buffers are bound as a record or an address, and what is needed to
 * note their use is kept beside them. `addresses_for` belongs after the last `set`, which may
 * replace bytes already pointed to, and `note_uses` after the launch.
 */
#include "command_encoder.h"

#include <algorithm>
#include <stdexcept>

#include "texture_array.h"

namespace vantorel::cuda {
namespace {

constexpr int fallback_block_edge = 16;
/// The kernels are compiled for blocks of at most 1024 threads.
constexpr int largest_block_edge = 32;

}  // namespace

// Rounds up, so the last blocks may reach past the size: 1920 x 1080 with an edge of 16 gives 120
// x 68 blocks, which cover 1088 rows.
CommandEncoder::ComputeSize CommandEncoder::compute_launch_size(const Size& size) const {
  const int resident_blocks = context_.device().properties().maxBlocksPerMultiProcessor;
  // Properties that the runtime could not tell are all zeros, which would otherwise make the edge
  // 0 and divide by it.
  const std::size_t edge =
      resident_blocks > 0 ? std::min(resident_blocks, largest_block_edge) : fallback_block_edge;
  const Size grid{(size.width + edge - 1) / edge, (size.height + edge - 1) / edge, size.depth};
  return {grid, {edge, edge, 1}, grid.width * grid.height};
}

void CommandEncoder::set(const void* bytes, std::size_t length, int index) {
  if (index < 0) throw std::out_of_range("A kernel has no argument at index: " + std::to_string(index));
  if (bytes == nullptr) return;
  // Binding index 3 first leaves slots 0 to 2 empty until they are bound too.
  args_.resize(std::max(args_.size(), static_cast<std::size_t>(index) + 1));
  const auto* first = static_cast<const std::byte*>(bytes);
  args_[index].assign(first, first + length);
}

void CommandEncoder::set(const Texture& texture, int index) {
  if (!texture) return;
  const auto& array = *static_cast<const TextureArray*>(texture->get_memory());
  std::visit([&](const auto& record) { set(&record, sizeof record, index); }, array.kernel_argument());
  keep_use({array.stream(), &array.uses()});
}

void CommandEncoder::set(const Memory& memory, int index) {
  if (!memory) return;
  const auto address = reinterpret_cast<CUdeviceptr>(memory->get_pointer());
  set(&address, sizeof address, index);
  keep_use(launched(*memory));
}

void CommandEncoder::keep_use(const Launched& object) {
  if (object.uses != nullptr) uses_.push_back(object);
}

void CommandEncoder::note_uses() const noexcept {
  for (const Launched& object : uses_)
    object.uses->note(context_.device(), object.stream, context_.get_cu_command_queue());
}

std::vector<void*> CommandEncoder::addresses_for(const LoadedKernel& kernel, const std::string& kernel_name) {
  const auto& sizes = kernel.parameter_sizes;
  // Makes trailing arguments that were never bound show up as empty: with three parameters and two
  // arguments, index 2 throws with 0 bytes.
  if (sizes && args_.size() < sizes->size()) args_.resize(sizes->size());

  std::vector<void*> addresses;
  for (std::vector<std::byte>& argument : args_) {
    const std::size_t index = addresses.size();
    const bool fits = !sizes || (index < sizes->size() && argument.size() == (*sizes)[index]);
    if (argument.empty() || !fits) {
      throw std::runtime_error("Unable to pass to kernel " + kernel_name + ' ' +
                               std::to_string(argument.size()) + " bytes at index: " + std::to_string(index));
    }
    addresses.push_back(argument.data());
  }
  return addresses;
}

}  // namespace vantorel::cuda
