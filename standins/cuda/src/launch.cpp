/*
 * Checks a kernel launch, copies its arguments and queues it on a stream, to run when something
 * waits for that work. A size or argument that fails a check throws, so nothing is then queued or
 * counted. The queued closure spreads the grid's blocks over threads, which draw block numbers
 * from one shared counter.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <future>
#include <thread>

#include "machine.h"

namespace vantorel::cuda_standin {
namespace {

using Arguments = std::vector<std::vector<std::byte>>;

constexpr unsigned max_grid_edge = 65535;
constexpr unsigned max_block_depth = 64;
/// Fewer than this are done before a thread has started.
constexpr std::size_t blocks_per_worker = 8;

std::size_t volume(dim3 size) { return std::size_t{size.x} * size.y * size.z; }

void run(const Kernel& kernel, dim3 grid, dim3 block, const Arguments& arguments) {
  std::vector<const void*> addresses;
  for (const Parameter& parameter : kernel.parameters) {
    addresses.push_back(arguments[addresses.size()].data());
    if (!parameter.is_pointer) continue;
    const void* pointer = nullptr;
    std::memcpy(&pointer, addresses.back(), sizeof pointer);
    // One byte is enough to tell whether a non-null pointer lies in a buffer of the current
    // context. A violation here ends the kernel before its first block.
    if (pointer != nullptr) machine.buffer_holding(pointer, 1);
  }

  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t i = next++; i < volume(grid); i = next++) {
      // In a grid of 4 x 3 x 2, block 17 gets x = 17 % 4 = 1, y = 4 % 3 = 1 and z = 4 / 3 = 1.
      const uint3 index{static_cast<unsigned>(i % grid.x), static_cast<unsigned>(i / grid.x % grid.y),
                        static_cast<unsigned>(i / grid.x / grid.y)};
      kernel.run_block(addresses.data(), index, block);
    }
  };
  static const std::size_t cores = std::thread::hardware_concurrency();
  std::vector<std::future<void>> workers;
  // The caller works too, so counting starts at 1: 24 blocks on 16 cores give min(16, 3) = 3, thus
  // two more threads. An unknown core count of 0 gives none.
  for (std::size_t i = 1; i < std::min(cores, volume(grid) / blocks_per_worker); ++i)
    workers.push_back(std::async(std::launch::async, work));
  work();
  for (std::future<void>& worker : workers) worker.get();
}

}  // namespace

void launch(const Kernel& kernel, dim3 grid, dim3 block, CUstream stream, void** arguments) {
  require(volume(block) > 0 && volume(block) <= max_threads_per_block && block.z <= max_block_depth,
          "the block is empty or too large");
  require(volume(grid) > 0 && grid.y <= max_grid_edge && grid.z <= max_grid_edge,
          "the grid is empty or too large");

  Arguments copies;
  for (const Parameter& parameter : kernel.parameters) {
    require(arguments != nullptr && arguments[copies.size()] != nullptr, "an argument is missing");
    const auto* bytes = static_cast<const std::byte*>(arguments[copies.size()]);
    copies.emplace_back(bytes, bytes + parameter.size);
  }
  // `kernel` is held by reference and has to outlive the queued work, while the arguments are
  // owned by the closure.
  machine.enqueue(stream, kernel.name,
                  [&kernel, grid, block, copies = std::move(copies)] { run(kernel, grid, block, copies); });
  ++machine.launches[machine.context().device];
}

}  // namespace vantorel::cuda_standin
