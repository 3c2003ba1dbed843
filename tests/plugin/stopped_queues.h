#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "bench_looks.h"
#include "plugin_test.h"

// What the device holds once a queue that the host lends has stopped, for every look of the benchmark.
namespace vantorel::testing {

/// How long the plug-in keeps what a queue that has asked for nothing uses. Waiting it out needs no work to
/// finish, so the wait holds however loaded the machine is.
inline constexpr auto queue_idle_time = std::chrono::seconds(2);

struct StoppedQueueLook {
  const char* name;
  bench::Setup setup;
};

/// The looks of the benchmark, and a print stock with film emulation, whose print table every frame draws.
/// They go without the gate and film damage, whose images go only when the host purges, and without film
/// breath, whose new print table on every frame would make what the first queue keeps depend on whether it
/// too stopped for long while the other rendered.
inline std::vector<StoppedQueueLook> stopped_queue_looks() {
  std::vector<StoppedQueueLook> looks;
  for (const bench::BenchLook& look : bench::frame_looks()) looks.push_back({look.name, look.setup});
  looks.push_back({"print stock with film emulation", bench::print_stock});
  return looks;
}

/// Renders each look on the first queue, then on both, lets both stop for the idle time and renders on the
/// first again. The device must then hold what it holds after as many frames on the first queue alone.
/// `open` loads the module afresh, and `bytes` tells the device's.
inline void expect_a_stopped_queue_to_keep_nothing(const std::function<host::Host&()>& open,
                                                   const std::array<host::RenderOptions, 2>& queues,
                                                   const std::function<long long()>& bytes,
                                                   const host::Picture& picture) {
  constexpr int frames = 2;
  for (const StoppedQueueLook& look : stopped_queue_looks()) {
    SCOPED_TRACE(look.name);
    const auto instance_of = [&](host::Host& host) {
      auto instance = host.create_instance();
      look.setup(*instance);
      instance->set("overscanEnabled", false);
      instance->set("filmDamageEnabled", false);
      instance->set("filmBreathEnabled", false);
      return instance;
    };
    const auto render_on = [&](host::Instance& instance, const host::RenderOptions& queue) {
      for (int frame = 0; frame < frames; ++frame)
        ASSERT_EQ(instance.render(picture, queue).status, host::status::ok);
    };

    long long alone = 0;
    {
      const auto instance = instance_of(open());
      render_on(*instance, queues[0]);
      render_on(*instance, queues[0]);
      alone = bytes();
    }
    host::Host& host = open();
    const auto first = instance_of(host);
    const auto second = instance_of(host);
    render_on(*first, queues[0]);
    render_on(*second, queues[1]);
    std::this_thread::sleep_for(queue_idle_time);
    render_on(*first, queues[0]);
    EXPECT_EQ(bytes(), alone) << "The stopped queue keeps what it used.";
  }
}

}  // namespace vantorel::testing
