/*
 * Shows how device memory grows and shrinks as two instances render a print stock, each on its own
 * lent queue. The measuring is shared by the back ends: a caller prints the head, then passes its
 * queues and a function that reads the device's usage. Rendering on one queue, on both, and on the
 * first again after a pause shows what a second queue adds and what remains once it has stopped.
 */
#include "print_memory.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>
#include <vector>

#include "bench_looks.h"
#include "measure.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/host/host.h"
#include "vantorel/opencl_gpu/control.h"

namespace vantorel::bench {
namespace {

// The row labels spell out this count and the pause below, so they have to change together.
constexpr int frames = 2;
/// Longer than the plug-in keeps the idle objects of a queue that has stopped.
constexpr auto pause = std::chrono::milliseconds(2500);

}  // namespace

void print_print_memory_head() {
  std::printf(
      "\nDevice memory of a print stock with film emulation at 540 lines, on two queues that the host lends\n"
      "  %-8s %-58s %8s %9s\n",
      "", "", "objects", "MB");
}

void report_print_memory(const char* back_end, const std::string& full_bundle,
                         const std::array<host::RenderOptions, 2>& queues,
                         const std::function<DeviceUsage()>& usage) {
  const host::Picture picture = test_picture(960, 540);
  host::Host host(full_bundle);
  std::array instances{host.create_instance(), host.create_instance()};
  for (const auto& instance : instances) print_stock(*instance);
  // Instance i renders on queue i only. The order {0, 1} gives the frames 0, 1, 0, 1, so the first
  // queue has rendered four frames by the second row.
  const auto render_on = [&](const std::vector<std::size_t>& order) {
    for (int frame = 0; frame < frames; ++frame) {
      for (const std::size_t index : order) {
        if (instances[index]->render(picture, queues[index]).status != host::status::ok)
          throw std::runtime_error("a frame of the print stock failed");
      }
    }
  };
  // Read once both instances exist and are set up, so the rows show only what rendering adds, not
  // what was on the device already.
  const DeviceUsage before = usage();
  const auto print_usage = [&](const char* when) {
    const DeviceUsage now = usage();
    std::printf("  %-8s %-58s %8lld %9.1f\n", back_end, when, now.objects - before.objects,
                static_cast<double>(now.bytes - before.bytes) / megabyte);
  };

  render_on({0});
  print_usage("one queue, after two frames");
  // By turns, so that neither stops for long.
  render_on({0, 1});
  print_usage("two queues, after two more frames on each by turns");
  std::this_thread::sleep_for(pause);
  render_on({0});
  print_usage("2.5 s after both stopped, after two frames on the first");
}

void report_print_memory(const std::string& full_bundle) {
  const DeviceHandle device = gpu_device_cache::instance().get_device_list(device_type::gpu).at(0);
  // The leases stay in scope until the report returns, because the render options carry only the
  // raw queue pointers.
  const QueueLease first(device);
  const QueueLease second(device);
  const opencl_gpu::Control gpu;
  print_print_memory_head();
  report_print_memory("OpenCL", full_bundle,
                      {host::RenderOptions{.opencl_queue = const_cast<void*>(first.get())},
                       host::RenderOptions{.opencl_queue = const_cast<void*>(second.get())}},
                      [&] {
                        return DeviceUsage{gpu.usage().live_objects, gpu.usage().live_bytes};
                      });
}

}  // namespace vantorel::bench
