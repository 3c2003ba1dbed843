#pragma once

#include <vector_types.h>

#include <cstddef>
#include <cstdint>

// Texture and surface objects. The machine's lock guards them, and is held for as long as a kernel runs.
namespace vantorel::cuda_standin {

struct ArrayLayout {
  int dimensions = 2;
  int width = 0;
  int height = 0;
  int depth = 1;
  std::size_t texel_bytes = 0;
  bool is_float = false;

  std::size_t length() const { return texel_bytes * width * height * depth; }
};

/// A texture has normalised coordinates that are mirrored beyond the edges.
enum class ViewKind { surface, point_texture, linear_texture };

struct View {
  ViewKind kind = ViewKind::surface;
  std::uintptr_t context = 0;
  ArrayLayout layout;
  std::byte* texels = nullptr;  ///< Null once the array has been freed.
};

std::uint64_t add_view(const View& view);
void remove_view(std::uint64_t handle, bool is_surface, std::uintptr_t context);
/// Gives the number of views that the context had.
std::size_t remove_views_of(std::uintptr_t context);
void detach_views_from(const std::byte* texels);
/// Of one context, or of all where it is 0.
std::size_t count_views(std::uintptr_t context = 0);

/// Kernels may use the views of this context only.
void run_kernels_in(std::uintptr_t context);

/// What kernels call. A wrong access throws a `Violation`.
[[gnu::visibility("hidden")]] std::byte* surface_texel(std::uint64_t handle, int dimensions,
                                                       std::size_t texel_bytes, int byte, int y, int z);
[[gnu::visibility("hidden")]] float4 fetch(std::uint64_t handle, int dimensions, float x, float y, float z);

}  // namespace vantorel::cuda_standin
