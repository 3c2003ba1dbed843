#pragma once

#include <concepts>
#include <type_traits>

#include "vantorel/gpu/math.h"
#include "vantorel/gpu/memory.h"
#include "vantorel/gpu/texture.h"

namespace vantorel {

struct StreamSpace;

/// A number, an enumeration or a record that has the same bytes on every device.
/// No kernel takes 64-bit numbers, so a stray `double` or `size_t` does not compile.
template <class T>
concept PlainArgument = ((std::is_arithmetic_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4) ||
                        (std::is_class_v<T> && std::is_trivially_copyable_v<T>);

/// Binds the arguments of one launch, by their position in the kernel's parameter list.
class CommandEncoder {
 public:
  /// Work items wanted. The launch rounds up to whole blocks, so kernels test their bounds.
  struct Size {
    std::size_t width = 0;
    std::size_t height = 0;
    std::size_t depth = 1;

    static Size of(const Texture& texture) {
      return {texture->get_width(), texture->get_height(), texture->get_depth()};
    }
    bool operator==(const Size&) const = default;
  };

  struct ComputeSize {
    Size grid;  ///< In work items for OpenCL, in blocks for CUDA.
    Size block;
    std::size_t threads_in_grid = 0;  ///< Blocks in one slice of the grid.
  };

  /// The source comes first, then the destination, then what is the kernel's own.
  static constexpr int first_own_argument = 2;

  CommandEncoder() = default;
  CommandEncoder(const CommandEncoder&) = delete;
  CommandEncoder& operator=(const CommandEncoder&) = delete;
  virtual ~CommandEncoder() = default;

  virtual std::size_t get_max_block_size() const = 0;
  virtual ComputeSize compute_launch_size(const Size& size) const;

  virtual void set(const void* bytes, std::size_t length, int index) = 0;
  virtual void set(const Texture& texture, int index) = 0;
  virtual void set(const Memory& memory, int index) = 0;

  /// As one packed record, without the tables' data.
  void set(const StreamSpace& space, int index);

  template <PlainArgument T>
  void set(const T& value, int index) {
    if constexpr (std::same_as<T, bool>) {
      set_flag(value, index);
    } else {
      set(&value, sizeof value, index);
    }
  }

  template <class T>
  void set(const math::Vector2<T>& value, int index) {
    const std::array components{widen(value.x), widen(value.y)};
    set(components.data(), sizeof components, index);
  }

  template <class T>
  void set(const math::Vector3<T>& value, int index) {
    const std::array components{widen(value.x), widen(value.y), widen(value.z), widen(T{})};
    set(components.data(), vector3_length(), index);
  }

  template <class T>
  void set(const math::Vector4<T>& value, int index) {
    const std::array components{widen(value.x), widen(value.y), widen(value.z), widen(value.w)};
    set(components.data(), sizeof components, index);
  }

  /// Binds the values at consecutive positions, starting at `index`.
  template <class... Values>
  void set_from([[maybe_unused]] int index, const Values&... values) {
    (set(values, index++), ...);
  }

  /// Binds the values that follow the source and the destination.
  template <class... Values>
  void set_own(const Values&... values) {
    set_from(first_own_argument, values...);
  }

 private:
  /// Binds a `Flag` of the back end's dialect.
  virtual void set_flag(bool value, int index) = 0;
  /// 12 bytes, or 16 where the dialect pads three components to four.
  virtual std::size_t vector3_length() const = 0;

  static std::uint32_t widen(bool component) { return component ? 1 : 0; }
  template <class T>
  static T widen(T component) {
    static_assert(sizeof(T) == 4);
    return component;
  }
};

}  // namespace vantorel
