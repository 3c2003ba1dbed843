#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <thread>

#include "measure.h"
#include "print_memory.h"
#include "reports.h"
#include "vantorel/cuda_standin/control.h"
#include "vantorel/host/host.h"

// The frames of the CUDA bundles. The stand-in driver runs the kernels on the CPU, so their times say little;
// what it shows is what a frame asks of the driver.
namespace vantorel::bench {
namespace {

void report_frame(const std::string& bundle, const char* name, Setup setup, const host::Picture& picture) {
  host::Host host(bundle);
  const auto instance = host.create_instance();
  setup(*instance);
  const cuda_standin::Control gpu;
  const double first = render(*instance, picture);
  // What the first frame made for the caches and let go of is destroyed in the second.
  render(*instance, picture);

  gpu.reset_counts();
  const double steady = steady_time(*instance, picture);
  const cuda_standin::HostWaits waits = gpu.host_waits();
  const long long made = gpu.calls("cudaMalloc") + gpu.calls("cudaMallocArray") +
                         gpu.calls("cudaMalloc3DArray") + gpu.calls("cuEventCreate");
  std::printf("  %-20s %5d %9.0f %9.0f %9lld %12lld %12lld\n", name, picture.height, first, steady,
              made / steady_frames, waits.device / steady_frames, waits.stream / steady_frames);
}

/// Film damage draws patches at random from some 1,600, so most frames meet one that no frame has before.
void report_new_patches(const std::string& bundle, const host::Picture& picture) {
  constexpr int frames = 8;
  host::Host host(bundle);
  const auto instance = host.create_instance();
  everything_on(*instance);
  instance->set("filmDamageEnabled", true);
  const cuda_standin::Control gpu;
  render(*instance, picture);
  long long most = 0, total = 0, with_new = 0;
  for (int frame = 0; frame < frames; ++frame) {
    gpu.reset_counts();
    render(*instance, picture);
    const long long waits = gpu.host_waits().stream;
    most = std::max(most, waits);
    total += waits;
    with_new += gpu.calls("cudaMallocArray") > 0 ? 1 : 0;
  }
  std::printf(
      "  everything on with film damage, over %d frames, %lld of them with new patches: %.1f stream "
      "waits a frame, at most %lld\n",
      frames, with_new, static_cast<double>(total) / frames, most);
}

/// A host that renders on two threads lends each a stream of one context of its own, and may destroy one of
/// them and then the context while the plug-in lives on. What is left on the device should be what the
/// contexts that remain hold, and no call should name what the host has destroyed, also when the plug-in
/// later lets go of what it made there; the stand-in counts each such call as a wrong one.
void report_destroyed_streams(const std::string& bundle, const host::Picture& picture) {
  constexpr int frames = 2;
  /// Longer than the plug-in keeps the idle objects of a queue that has stopped.
  constexpr auto pause = std::chrono::seconds(3);
  host::Host host(bundle);
  std::array instances{host.create_instance(), host.create_instance()};
  for (const auto& instance : instances) {
    everything_on(*instance);
    instance->set("filmDamageEnabled", true);
  }
  const cuda_standin::Control gpu;
  std::optional<cuda_standin::HostContext> lent(std::in_place, instances.size());
  std::printf(
      "\nEverything on with film damage, on two streams of one context that the host lends\n"
      "  %-50s %8s %6s %14s %6s %11s\n",
      "", "objects", "MB", "in the host's", "MB", "wrong calls");
  const auto print_usage = [&](const char* when) {
    const cuda_standin::Usage usage = gpu.usage();
    const cuda_standin::Holding host_context = lent ? lent->holding() : cuda_standin::Holding{};
    std::printf("  %-50s %8zu %6.0f %14zu %6.0f %11zu\n", when, usage.objects, usage.bytes / megabyte,
                host_context.objects, host_context.bytes / megabyte, gpu.take_violations().size());
  };
  const auto render_on = [&](std::size_t index) {
    for (int frame = 0; frame < frames; ++frame) {
      if (instances[index]->render(picture, {.cuda_stream = lent->stream(index)}).status != host::status::ok)
        throw std::runtime_error("a frame on a lent stream failed");
    }
  };

  print_usage("before any frame");
  render_on(0);
  render_on(1);
  print_usage("after two frames of an instance on each stream");
  lent->destroy_stream(0);
  print_usage("once the host destroys the first stream");
  std::this_thread::sleep_for(pause);
  render_on(1);
  print_usage("three seconds later, after two frames on the other");
  host.send("OfxActionPurgeCaches", instances.front().get());
  print_usage("after the host's purge");
  lent.reset();
  print_usage("once the host destroys the context");
  for (auto& instance : instances) instance.reset();
  print_usage("once both instances are destroyed");
}

}  // namespace

void report_cuda_frames(const std::string& standard_bundle, const std::string& full_bundle) {
  const std::string standard = cuda_bundle(standard_bundle);
  const std::string full = cuda_bundle(full_bundle);
  if (!std::filesystem::exists(standard) || !std::filesystem::exists(full)) {
    std::printf("\nThere are no CUDA bundles to measure\n");
    return;
  }
  std::printf(
      "\nFloat frames of the CUDA bundles on the stand-in driver, which runs the kernels on the CPU\n"
      "  %-20s %5s %9s %9s %9s %12s %12s\n",
      "look", "lines", "first ms", "steady ms", "objects", "device waits", "stream waits");
  const host::Picture picture = test_picture(640, 360);
  for (const BenchLook& look : frame_looks())
    report_frame(look.full_edition ? full : standard, look.name, look.setup, picture);
  report_new_patches(full, picture);
  report_destroyed_streams(full, picture);

  const cuda_standin::Control gpu;
  const cuda_standin::HostContext lent(2);
  print_print_memory_head();
  report_print_memory(
      "CUDA", full,
      {host::RenderOptions{.cuda_stream = lent.stream(0)},
       host::RenderOptions{.cuda_stream = lent.stream(1)}},
      [&] {
        const cuda_standin::Usage usage = gpu.usage();
        return DeviceUsage{static_cast<long long>(usage.objects), static_cast<long long>(usage.bytes)};
      });
}

}  // namespace vantorel::bench
