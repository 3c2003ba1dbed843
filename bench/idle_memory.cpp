#include <chrono>
#include <cstdio>
#include <thread>

#include "measure.h"
#include "reports.h"
#include "vantorel/host/host.h"
#include "vantorel/opencl_gpu/control.h"

// What the plug-in keeps on the device when its host's render threads stop: it shares the device with the
// host and with other instances.
namespace vantorel::bench {
namespace {

constexpr int render_threads = 4;
constexpr int frames_per_thread = 3;
/// Longer than the plug-in keeps the idle objects of a queue that has stopped.
constexpr auto pause = std::chrono::seconds(3);

void print_usage(const char* when, const opencl_gpu::Control& gpu) {
  std::printf("  %-58s %8lld %9.0f\n", when, gpu.usage().live_objects, gpu.usage().live_bytes / megabyte);
}

}  // namespace

void report_idle_memory(const std::string& full_bundle) {
  const host::Picture picture = test_picture(1280, 720);
  host::Host host(full_bundle);
  std::vector<std::unique_ptr<host::Instance>> instances;
  for (int i = 0; i < render_threads; ++i) {
    instances.push_back(host.create_instance());
    with_bloom_and_halation(*instances.back());
  }
  const opencl_gpu::Control gpu;
  std::printf("\nDevice memory of bloom and halation at 720 lines, caches included\n  %-58s %8s %9s\n", "",
              "objects", "MB");

  render(*instances.front(), picture);
  render(*instances.front(), picture);
  print_usage("one instance after two frames on one thread", gpu);

  std::vector<std::thread> threads;
  for (const auto& instance : instances) {
    threads.emplace_back([&instance, &picture] {
      for (int frame = 0; frame < frames_per_thread; ++frame) render(*instance, picture);
    });
  }
  for (std::thread& thread : threads) thread.join();
  print_usage("four instances on four threads, as they stop", gpu);

  std::this_thread::sleep_for(pause);
  render(*instances.front(), picture);
  render(*instances.front(), picture);
  print_usage("three seconds later, after two frames of one instance", gpu);

  host.send("OfxActionPurgeCaches", instances.front().get());
  print_usage("after the host's purge", gpu);
  render(*instances.front(), picture);
  print_usage("after one more frame", gpu);

  instances.clear();
  print_usage("once every instance is destroyed", gpu);
}

}  // namespace vantorel::bench
