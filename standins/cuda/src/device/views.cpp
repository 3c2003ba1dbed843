/*
 * Keeps the table of texture and surface objects and answers the accesses that kernels make
 * through them. `add_view` gives out a handle, and `find_slot` checks it at each later use, for
 * the host as for kernels. Kernel accesses are also checked against the context last set by
 * `run_kernels_in`, which must therefore come before the kernels run. The table has no lock of its
 * own.
 */
#include "device/views.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "refusal.h"

namespace vantorel::cuda_standin {
namespace {

// Kernels look a handle up for every texel, so its low half is its slot's index. The high half is a serial
// number, which tells a destroyed view from the next in the same slot.
struct Slot {
  // 0 marks a free slot.
  std::uint64_t handle = 0;
  View view;
};
constexpr int index_bits = 32;

// Slots are reused but never erased, as that would shift the indices inside other handles. Adding
// one may move them all, so no reference to a slot may be kept across `add_view`.
std::vector<Slot> slots;
// Raised before use, so the first serial is 1 and even the handle of slot 0 is not 0.
std::uint64_t last_serial = 0;
std::uintptr_t running_context = 0;

// `result` is the error that a failed check carries: an invalid value for the host's calls, an
// illegal address for kernels.
inline Slot& find_slot(std::uint64_t handle, bool is_surface, std::uintptr_t context, CUresult result) {
  const auto index = static_cast<std::uint32_t>(handle);
  // Handle 0 needs its own test, since it would match a free slot 0. The index is checked before
  // it is used.
  require(handle != 0 && index < slots.size() && slots[index].handle == handle,
          "the texture or surface object does not exist", result);
  const View& view = slots[index].view;
  require((view.kind == ViewKind::surface) == is_surface, "a surface is taken for a texture or the reverse",
          result);
  require(view.context == context, "the texture or surface object is from another context", result);
  return slots[index];
}

inline const View& view_for_kernel(std::uint64_t handle, bool is_surface, int dimensions) {
  const View& view = find_slot(handle, is_surface, running_context, CUDA_ERROR_ILLEGAL_ADDRESS).view;
  // A view outlives its array, so its handle can be valid with nothing behind it.
  require(view.texels != nullptr, "the array has been freed", CUDA_ERROR_ILLEGAL_ADDRESS);
  require(view.layout.dimensions == dimensions, "the access has other dimensions than the array",
          CUDA_ERROR_ILLEGAL_ADDRESS);
  return view;
}

// Rows and slices are packed without padding. With 4 x 2 texels of 16 bytes a slice, y = 1 and z =
// 1 give (1 * 2 + 1) * 4 * 16 = 192. Nothing is checked here, so callers pass indices within
// range.
std::byte* row_of(const View& view, int y, int z) {
  const ArrayLayout& layout = view.layout;
  return view.texels + (static_cast<std::size_t>(z) * layout.height + y) * layout.width * layout.texel_bytes;
}

/// The two texels that a fetch mixes along one axis.
struct Taps {
  std::array<int, 2> texel;
  std::array<float, 2> weight;
};

Taps taps_at(float coordinate, int size, ViewKind kind) {
  // Infinity and NaN count as 0, because converting them to an integer below would be undefined.
  const double at = std::isfinite(coordinate) ? coordinate : 0;
  // Mirroring repeats every 2, so `phase` lies from 0 up to 2 and its second half runs backwards.
  // For size 4, -0.25 has phase 1.75 and position 1, the same as 0.25.
  const double phase = at - 2 * std::floor(at / 2);
  const double position = (phase < 1 ? phase : 2 - phase) * size;
  // Coordinate 1 gives position `size`, one past the last texel, and the lower neighbour at the
  // left edge is -1. Both are brought back inside.
  const auto inside = [size](double texel) { return std::clamp(static_cast<int>(texel), 0, size - 1); };
  if (kind == ViewKind::point_texture) return {{inside(position), 0}, {1, 0}};

  // Texture units hold the weight in fixed point, with 8 fractional bits.
  constexpr double steps = 256;
  // Texel centres lie at halves. For size 4, coordinate 0.3 is position 1.2, so texels 0 and 1 are
  // mixed, and 0.7 is rounded to 179/256 as the weight of texel 1.
  const double first = std::floor(position - 0.5);
  const auto weight = static_cast<float>(std::floor((position - 0.5 - first) * steps + 0.5) / steps);
  return {{inside(first), inside(first + 1)}, {1 - weight, weight}};
}

}  // namespace

std::uint64_t add_view(const View& view) {
  auto slot = std::find_if(slots.begin(), slots.end(), [](const Slot& s) { return s.handle == 0; });
  // Growing the vector invalidates `slot`, so it is set anew from the result.
  if (slot == slots.end()) slot = slots.emplace(slot);
  *slot = {++last_serial << index_bits | static_cast<std::uint64_t>(slot - slots.begin()), view};
  // The fifth view ever added, if put in slot 2, has the handle 0x500000002.
  return slot->handle;
}

void remove_view(std::uint64_t handle, bool is_surface, std::uintptr_t context) {
  // Clearing the slot sets its handle to 0, so the old handle is refused from now on, even once
  // the slot is reused.
  find_slot(handle, is_surface, context, CUDA_ERROR_INVALID_VALUE) = {};
}

std::size_t remove_views_of(std::uintptr_t context) {
  const std::size_t before = count_views();
  for (Slot& slot : slots) {
    if (slot.view.context == context) slot = {};
  }
  // Free slots are in neither count, so the difference is the number of live views removed.
  return before - count_views();
}

void detach_views_from(const std::byte* texels) {
  for (Slot& slot : slots) {
    // The view keeps its slot and handle: it still counts and still has to be destroyed, but
    // kernels can no longer read through it.
    if (slot.view.texels == texels) slot.view.texels = nullptr;
  }
}

std::size_t count_views(std::uintptr_t context) {
  return std::count_if(slots.begin(), slots.end(), [context](const Slot& slot) {
    return slot.handle != 0 && (context == 0 || slot.view.context == context);
  });
}

void run_kernels_in(std::uintptr_t context) { running_context = context; }

std::byte* surface_texel(std::uint64_t handle, int dimensions, std::size_t texel_bytes, int byte, int y,
                         int z) {
  const View& view = view_for_kernel(handle, true, dimensions);
  const ArrayLayout& layout = view.layout;
  // Texel sizes are powers of two.
  require(texel_bytes == layout.texel_bytes && (byte & (texel_bytes - 1)) == 0,
          "a surface access is not one whole texel", CUDA_ERROR_MISALIGNED_ADDRESS);
  // A negative multiple of the texel size passes the check above, so the sign is tested here,
  // before the cast. For 4 texels of 16 bytes, the offsets that pass both checks are 0, 16, 32 and
  // 48.
  require(byte >= 0 && static_cast<std::size_t>(byte) < layout.width * texel_bytes && y >= 0 &&
              y < layout.height && z >= 0 && z < layout.depth,
          "a surface access is out of range", CUDA_ERROR_ILLEGAL_ADDRESS);
  return row_of(view, y, z) + byte;
}

float4 fetch(std::uint64_t handle, int dimensions, float x, float y, float z) {
  const View& view = view_for_kernel(handle, false, dimensions);
  const ArrayLayout& layout = view.layout;
  require(layout.is_float, "floats are fetched from an array of integers", CUDA_ERROR_ILLEGAL_ADDRESS);
  const Taps across = taps_at(x, layout.width, view.kind);
  const Taps down = taps_at(y, layout.height, view.kind);
  // Two-dimensional fetches stay in slice 0 with full weight.
  const Taps deep = dimensions == 3 ? taps_at(z, layout.depth, view.kind) : Taps{{0, 0}, {1, 0}};

  std::array<float, 4> sum{};
  for (int corner = 0; corner < 1 << dimensions; ++corner) {
    // The bits of `corner` pick the tap on each axis: 5 is the second across, the first down and
    // the second in depth.
    const int i = corner & 1, j = corner >> 1 & 1, k = corner >> 2;
    const float weight = across.weight[i] * down.weight[j] * deep.weight[k];
    // Besides saving the read, this keeps an infinite or NaN texel of weight 0 from turning the
    // sum into NaN.
    if (weight == 0) continue;
    std::array<float, 4> texel{};
    // The step along the row is 16 bytes, so this needs texels of four floats.
    std::memcpy(&texel, row_of(view, down.texel[j], deep.texel[k]) + across.texel[i] * sizeof texel,
                sizeof texel);
    for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += weight * texel[c];
  }
  return {sum[0], sum[1], sum[2], sum[3]};
}

}  // namespace vantorel::cuda_standin
