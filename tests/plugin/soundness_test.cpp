#include <CL/cl.h>

#include <atomic>
#include <barrier>
#include <cmath>
#include <future>
#include <random>
#include <span>
#include <thread>

#include "plugin_test.h"
#include "stopped_queues.h"
#include "vantorel/looks/looks.h"
#include "vantorel/opencl_gpu/control.h"

namespace vantorel::testing {
namespace {

using Calls = std::span<const char* const>;
// Float frames cross to the device and back with the image copies.
constexpr const char* failing_calls[] = {"clCreateImage", "clCreateBuffer", "clEnqueueNDRangeKernel",
                                         "clEnqueueWriteImage", "clEnqueueReadImage"};
// A stock's float frame makes no buffer: its only ones were those of the crossing, which 8-bit frames still
// make.
constexpr const char* stock_calls[] = {"clCreateImage", "clEnqueueNDRangeKernel", "clEnqueueWriteImage",
                                       "clEnqueueReadImage"};
// 8-bit frames cross through a buffer and a kernel each way.
constexpr const char* eight_bit_calls[] = {"clCreateImage", "clCreateBuffer", "clEnqueueNDRangeKernel",
                                           "clEnqueueWriteBuffer", "clEnqueueReadBuffer"};
constexpr host::RenderOptions eight_bit{.source = {.depth = host::Depth::uint8},
                                        .output = {.depth = host::Depth::uint8}};
/// How many frames the plug-in keeps an object that none of them uses.
constexpr int idle_frames = 8;

class Soundness : public PluginTest {
 protected:
  Soundness() { open(bundle_path("full")).create_instance()->press("updateButton"); }

  std::unique_ptr<host::Instance> instance_with(const looks::Look& look) {
    auto instance = neutral_instance();
    looks::apply(*instance, look.settings);
    return instance;
  }

  /// Renders with one call failing, and checks that a failure is neither hidden nor half written. The call
  /// fails again when it is tried again, as a failed allocation is once the plug-in has given back its spare
  /// memory.
  host::Frame render_with_failure(host::Instance& instance, const char* call, int nth,
                                  const host::RenderOptions& options = {}) {
    gpu.fail({.function = call, .nth = nth, .times = opencl_gpu::always});
    host::Frame frame = instance.render(to_host(source), options);
    gpu.stop_failing();
    const bool told = !host().take_messages().empty();
    if (frame.status == host::status::ok) {
      EXPECT_FALSE(told);
    } else {
      EXPECT_FALSE(frame.written);
      // Only the warning about memory is rationed.
      EXPECT_TRUE(told || frame.status == host::status::memory);
    }
    return frame;
  }

  /// A shortage makes the plug-in let go of every object that it keeps for later frames, so the next frame
  /// makes all of them again. This one comes with the source texture of a picture of a size that no frame has
  /// had, which is the first allocation of its frame.
  void empty_the_pool(host::Instance& instance) {
    gpu.fail({.function = "clCreateImage", .times = opencl_gpu::always});
    EXPECT_NE(instance.render(to_host(random_picture(11, 7))).status, host::status::ok);
    gpu.stop_failing();
    host().take_messages();
  }

  /// Calls `attempt` for each allocation and launch that one run of `work` makes.
  template <class Work, class Attempt>
  void for_each_call_of(Work work, Attempt attempt, Calls calls = failing_calls) {
    for (const char* call : calls) {
      gpu.reset_counts();
      work();
      const long long count = gpu.calls(call);
      ASSERT_GT(count, 0) << call;
      for (int nth = 1; nth <= count && !HasFailure(); ++nth) {
        SCOPED_TRACE(::testing::Message() << call << ' ' << nth << " of " << count);
        attempt(call, nth);
      }
    }
  }

  /// Fails each call of a frame in turn, each time on a frame that must make all its objects anew: that frame
  /// fails, and the next gives the picture and the objects of a frame without failure.
  void expect_each_failure_kept_to_its_frame(host::Instance& instance, const host::RenderOptions& options,
                                             Calls calls) {
    const Picture expected = render(instance, source, options);
    const long long objects = gpu.usage().live_objects;
    const auto frame_from_nothing = [&] {
      empty_the_pool(instance);
      gpu.reset_counts();
    };
    for_each_call_of(
        [&] {
          frame_from_nothing();
          render(instance, source, options);
        },
        [&](const char* call, int nth) {
          frame_from_nothing();
          EXPECT_NE(render_with_failure(instance, call, nth, options).status, host::status::ok);
          EXPECT_TRUE(is_near(render(instance, source, options), expected, 0));
          // Whatever the failed frame left is what the next one has used again.
          EXPECT_EQ(gpu.usage().live_objects, objects);
        },
        calls);
  }

  const Picture source = random_picture(17, 9);
  opencl_gpu::Control gpu;
};

TEST_F(Soundness, AnyFailedCallFailsItsFrameAndNoOther) {
  const auto instance = neutral_instance();
  looks::switch_everything_on(*instance, /*with_random=*/false);
  expect_each_failure_kept_to_its_frame(*instance, {}, failing_calls);
}

TEST_F(Soundness, AnyFailedCallOfAnEightBitFrameFailsItAndNoOther) {
  expect_each_failure_kept_to_its_frame(*neutral_instance(), eight_bit, eight_bit_calls);
}

// These take too long to run under the sanitizers for every change.
using Sweep = Soundness;

// Film damage and the legend go on without what they could not draw.
TEST_F(Sweep, TheRandomEffectsAndTheMonitorSurviveAnyFailedCall) {
  const auto instance = neutral_instance();
  looks::apply(*instance, {{"grainEnabled", true}, {"gateWeaveEnabled", true}, {"falseColorEnabled", true}});
  render(*instance, source);
  const long long objects = gpu.usage().live_objects;

  instance->set("filmDamageEnabled", true);
  for_each_call_of(
      [&] {
        empty_the_pool(*instance);
        gpu.reset_counts();
        render(*instance, source);
      },
      [&](const char* call, int nth) {
        empty_the_pool(*instance);
        const host::Frame frame = render_with_failure(*instance, call, nth);
        EXPECT_TRUE(!frame.written || is_finite(from_host(frame.picture)));
        EXPECT_TRUE(is_finite(render(*instance, source)));
      });
  instance->set("filmDamageEnabled", false);
  // What only film damage used is let go of once no frame has used it for a while.
  for (int frame = 0; frame <= idle_frames; ++frame) render(*instance, source);
  EXPECT_EQ(gpu.usage().live_objects, objects);
}

TEST_F(Sweep, AStockThatFailsToLoadIsNeverLeftOut) {
  const looks::Look& stock = looks::effect("Negative stock");
  const Picture expected = render(*instance_with(stock), source);
  const auto cold_instance = [&] {
    open(bundle_path("full"));
    return instance_with(stock);
  };
  for_each_call_of([&] { render(*cold_instance(), source); },
                   [&](const char* call, int nth) {
                     const auto instance = cold_instance();
                     EXPECT_NE(render_with_failure(*instance, call, nth).status, host::status::ok);
                     EXPECT_TRUE(is_near(render(*instance, source), expected, 0));
                   },
                   stock_calls);
}

TEST_F(Soundness, SteadyFramesCompileLoadMakeAndKeepNothing) {
  const struct {
    const char* name;
    std::vector<const char*> effects;
    bool with_random = false;
  } cases[] = {{"a stock with grain", {"Negative stock", "Analogue grain"}},
               {"bloom and halation", {"Negative stock", "Bloom", "Halation"}},
               {"everything", {}},
               {"everything, the random effects too", {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto instance = neutral_instance();
    for (const char* effect : c.effects) looks::apply(*instance, looks::effect(effect).settings);
    if (c.effects.empty()) looks::switch_everything_on(*instance, c.with_random);
    if (c.with_random) looks::hold_cache_filling_choices(*instance);
    // Long enough for the plug-in to let go of what only the look before used.
    for (int frame = 0; frame <= idle_frames; ++frame) render(*instance, source);
    gpu.reset_counts();
    const long long objects = gpu.usage().live_objects;
    for (int frame = 0; frame < 20; ++frame) render(*instance, source);
    EXPECT_EQ(gpu.calls("clBuildProgram") + gpu.calls("clCreateKernel"), 0);
    EXPECT_EQ(gpu.calls("clCreateImage") + gpu.calls("clCreateBuffer"), 0);
    EXPECT_EQ(gpu.usage().live_objects, objects);
  }
}

TEST_F(Soundness, GivesBackItsIdleScratchWhenTheHostPurgesAndWhenItsLastInstanceGoes) {
  const auto rendered_instance = [&] {
    auto instance = instance_with(looks::effect("Bloom"));
    looks::apply(*instance, looks::effect("Halation").settings);
    render(*instance, source);
    return instance;
  };
  auto instance = rendered_instance();
  const long long with_scratch = gpu.usage().live_objects;
  EXPECT_EQ(host().send("OfxActionPurgeCaches", instance.get()), host::status::ok);
  const long long without_scratch = gpu.usage().live_objects;
  EXPECT_LT(without_scratch, with_scratch);

  gpu.reset_counts();
  render(*instance, source);
  EXPECT_GT(gpu.calls("clCreateImage"), 0) << "The next frame makes its scratch again.";
  EXPECT_EQ(gpu.usage().live_objects, with_scratch);

  auto other = rendered_instance();
  instance.reset();
  EXPECT_EQ(gpu.usage().live_objects, with_scratch) << "Another instance still renders.";
  other.reset();
  EXPECT_EQ(gpu.usage().live_objects, without_scratch);
}

TEST_F(Soundness, KeepsTheTablesOfAStockThroughAPurgeAndGivesThemBackWhenItsLastInstanceGoes) {
  const long long before = gpu.usage().live_objects;
  auto instance = instance_with(looks::effect("Negative stock"));
  render(*instance, source);
  ASSERT_EQ(host().send("OfxActionPurgeCaches", instance.get()), host::status::ok);
  EXPECT_GT(gpu.usage().live_objects, before) << "The stock's tables are the dearest to make again.";
  instance.reset();
  EXPECT_EQ(gpu.usage().live_objects, before);
}

TEST_F(Soundness, GivesBackItsPatchesAndGateLayersTooWhenTheHostPurgesAndWhenItsLastInstanceGoes) {
  auto instance = instance_with(looks::effect("Bloom"));
  render(*instance, source);
  ASSERT_EQ(host().send("OfxActionPurgeCaches", instance.get()), host::status::ok);
  const long long without_caches = gpu.usage().live_objects;
  for (const char* name : {"Film damage", "Super 8 gate"})
    looks::apply(*instance, looks::effect(name).settings);
  render(*instance, source);
  EXPECT_GT(gpu.usage().live_objects, without_caches);
  EXPECT_EQ(host().send("OfxActionPurgeCaches", instance.get()), host::status::ok);
  EXPECT_EQ(gpu.usage().live_objects, without_caches);

  render(*instance, source);
  EXPECT_GT(gpu.usage().live_objects, without_caches);
  instance.reset();
  EXPECT_EQ(gpu.usage().live_objects, without_caches);
}

using Threads = Soundness;

TEST_F(Threads, EachInstanceGivesItsOwnPictureAmidEditsAndFetches) {
  std::vector<std::unique_ptr<host::Instance>> instances;
  std::vector<Picture> alone;
  for (const char* name : {"Negative stock", "Monochrome stock", "Print stock", "Camera profile",
                           "Print correction", "Halation", "Bloom", "False colours"}) {
    alone.push_back(render(*instances.emplace_back(instance_with(looks::effect(name))), source));
  }

  std::atomic<bool> done = false;
  std::vector<std::future<void>> renders;
  for (std::size_t i = 0; i < instances.size(); ++i) {
    renders.push_back(std::async(std::launch::async, [&, i] {
      do {
        ASSERT_TRUE(is_near(render(*instances[i], source), alone[i], 0)) << "instance " << i;
      } while (!done);
    }));
  }
  // The vignette is off, so its slider changes the state and not the picture.
  const auto fetching = host().create_instance();
  for (int round = 0; round < 3; ++round) {
    for (int size = 0; size < 20; ++size) {
      for (const auto& instance : instances) instance->set("vignetteGradientSize", size);
    }
    fetching->press("updateButton");
  }
  done = true;
}

TEST_F(Threads, MoreThanSixteenAtOnceGrowTheQueuePool) {
  constexpr int count = 24;
  constexpr int most_rounds = 50;
  const looks::Look& look = looks::effect("Bloom");
  const Picture picture = random_picture(96, 54);
  const Picture expected = render(*instance_with(look), picture);
  std::vector<std::unique_ptr<host::Instance>> instances;
  for (int i = 0; i < count; ++i) instances.push_back(instance_with(look));

  // The scheduler decides how many frames overlap, so it may take more than one round.
  gpu.reset_counts();
  for (int round = 0; round < most_rounds && gpu.calls("clCreateContext") == 0; ++round) {
    std::barrier start(count);
    std::vector<std::jthread> threads;
    for (const auto& instance : instances) {
      threads.emplace_back([&] {
        start.arrive_and_wait();
        EXPECT_TRUE(is_near(render(*instance, picture), expected, 0));
      });
    }
  }
  EXPECT_EQ(gpu.calls("clCreateContext"), 1);
}

/// A context of the host's with queues of its own, as a host that renders with OpenCL on several threads
/// lends them.
class HostQueues {
 public:
  explicit HostQueues(std::size_t count) {
    cl_platform_id platform = nullptr;
    cl_device_id device = nullptr;
    clGetPlatformIDs(1, &platform, nullptr);
    clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 1, &device, nullptr);
    context_ = clCreateContext(nullptr, 1, &device, nullptr, nullptr, nullptr);
    while (queues_.size() < count) queues_.push_back(clCreateCommandQueue(context_, device, 0, nullptr));
  }
  HostQueues(const HostQueues&) = delete;
  HostQueues& operator=(const HostQueues&) = delete;
  ~HostQueues() {
    for (cl_command_queue queue : queues_) clReleaseCommandQueue(queue);
    clReleaseContext(context_);
  }

  cl_command_queue queue(std::size_t index) const { return queues_.at(index); }

 private:
  cl_context context_;
  std::vector<cl_command_queue> queues_;
};

TEST_F(Soundness, LetsGoOfAllThatAQueueOfTheHostsUsedOnceItHasStopped) {
  const HostQueues lent(2);
  expect_a_stopped_queue_to_keep_nothing([&]() -> host::Host& { return open(bundle_path("full")); },
                                         {host::RenderOptions{.opencl_queue = lent.queue(0)},
                                          host::RenderOptions{.opencl_queue = lent.queue(1)}},
                                         [&] { return gpu.usage().live_bytes; }, to_host(source));
}

// The frames of both threads meet the same new patches at once, and the host then destroys its queues and
// their context and lends new ones.
TEST_F(Threads, RenderFilmDamageOnTheQueuesOfAHostContextThatIsDestroyedAndReplaced) {
  constexpr std::size_t count = 2;
  std::vector<std::unique_ptr<host::Instance>> instances;
  for (std::size_t i = 0; i < count; ++i) instances.push_back(instance_with(looks::effect("Film damage")));
  for (int context = 0; context < 2; ++context) {
    const HostQueues lent(count);
    ASSERT_NE(lent.queue(count - 1), nullptr);
    std::barrier start(count);
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < count; ++i) {
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        for (int frame = 0; frame < 3; ++frame) {
          const host::Frame rendered = instances[i]->render(to_host(source), {.opencl_queue = lent.queue(i)});
          EXPECT_EQ(rendered.status, host::status::ok) << "context " << context << ", thread " << i;
          EXPECT_TRUE(rendered.written);
        }
      });
    }
  }
  EXPECT_THAT(host().take_messages(), ::testing::IsEmpty());
}

/// Draws settings and pictures, with the ends of each range as likely as its middle.
class Dice {
 public:
  explicit Dice(unsigned seed) : engine_(seed) {}

  int below(int limit) { return std::uniform_int_distribution(0, limit - 1)(engine_); }

  double between(double low, double high) {
    const int kind = below(3);
    return kind == 0 ? low : kind == 1 ? high : std::uniform_real_distribution(low, high)(engine_);
  }

  std::optional<host::Value> value_for(const host::Parameter& parameter) {
    switch (parameter.kind()) {
      case host::Kind::boolean:
        // Mostly on, but the two views would hide everything before them.
        return parameter.parent() == "falseColorGroup" ? below(8) == 0 : below(4) != 0;
      case host::Kind::integer:
        return static_cast<int>(
            between(std::get<int>(parameter.minimum()), std::get<int>(parameter.maximum())));
      case host::Kind::real:
        return between(std::get<double>(parameter.minimum()), std::get<double>(parameter.maximum()));
      case host::Kind::point:
        return host::Point{between(-1, 1), between(-1, 1)};
      case host::Kind::choice:
        // The first option of a preset selector frees the sliders.
        if (parameter.options().empty()) return std::nullopt;
        return below(3) == 0 ? 0 : below(static_cast<int>(parameter.options().size()));
      default:
        return std::nullopt;
    }
  }

  Picture picture(std::span<const float> odd_levels) {
    constexpr std::pair<int, int> sizes[] = {{1, 1}, {2, 2}, {1, 7}, {9, 1}, {17, 9}, {33, 40}};
    const auto [width, height] = sizes[below(std::size(sizes))];
    const auto level = [&] {
      return below(4) == 0 ? odd_levels[below(static_cast<int>(odd_levels.size()))]
                           : static_cast<float>(between(0, 1));
    };
    return {width, height, [&](int, int) { return Pixel{level(), level(), level(), level()}; }};
  }

 private:
  std::mt19937 engine_;
};

TEST_F(Sweep, AnySettingsGiveFinitePixels) {
  constexpr float extremes[] = {-1e30f, -3, -1e-3f, 1e-40f, 1.5f, 1e5f, 1e30f};
  constexpr float not_finite[] = {NAN, INFINITY, -INFINITY};
  for (unsigned seed = 0; seed < 120 && !HasFailure(); ++seed) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    Dice dice(seed);
    const auto instance = host().create_instance();
    for (const host::Parameter& parameter : instance->parameters()) {
      if (parameter.hidden() || !parameter.enabled()) continue;
      if (const auto value = dice.value_for(parameter)) instance->set(parameter.name(), *value);
    }
    // A gate takes long to decode.
    if (seed % 6 != 0) instance->set("overscanEnabled", false);
    EXPECT_TRUE(is_finite(render(*instance, dice.picture(extremes))));
    if (seed % 4 == 1) render(*instance, dice.picture(not_finite));
  }
}

}  // namespace
}  // namespace vantorel::testing
