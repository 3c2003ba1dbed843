#include <dlfcn.h>

#include <thread>

#include "plugin_test.h"
#include "stopped_queues.h"
#include "vantorel/cuda_standin/control.h"
#include "vantorel/looks/looks.h"

namespace vantorel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CudaBundle : public PluginTest {
 protected:
  ~CudaBundle() override {
    close();
    EXPECT_THAT(gpu.take_violations(), IsEmpty());
    EXPECT_EQ(gpu.usage().objects, 0);
    EXPECT_EQ(gpu.usage().contexts, 0);
  }

  std::unique_ptr<host::Instance> open_instance(const std::string& edition = "standard") {
    open(bundle_path(edition, "Cuda"));
    return doubling_instance();
  }

  /// Of the module that is open.
  std::unique_ptr<host::Instance> doubling_instance() {
    auto instance = neutral_instance();
    instance->set("expandEnabled", true);
    instance->set("whitePoint", 50);
    return instance;
  }

  void expect_doubling(host::Instance& instance, const host::RenderOptions& options = {}) {
    const Picture doubled = source.map([](Pixel p) { return Pixel{2 * p.r, 2 * p.g, 2 * p.b, p.a}; });
    EXPECT_TRUE(is_near(render(instance, source, options), doubled, 1e-5f));
    EXPECT_EQ(gpu.usage().context_depth, 0) << "The host's thread is left in a context of the plug-in's.";
  }

  const Picture source = random_picture(200, 130, 0, 0.5f);
  cuda_standin::Control gpu;
};

TEST_F(CudaBundle, RendersInBothEditionsAndLeavesNothingBehind) {
  for (const char* edition : {"standard", "full"}) {
    expect_doubling(*open_instance(edition));
    close();
    const std::string module =
        bundle_path(edition, "Cuda") + "/Contents/Linux-x86-64/VantorelVegasVexaCuda_x86_64_v7.ofx";
    EXPECT_EQ(dlopen(module.c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
    EXPECT_EQ(gpu.usage().contexts, 0);
  }
}

TEST_F(CudaBundle, ASteadyFrameMakesNothingAndWaitsOnlyForItsDownload) {
  const struct {
    const char* name;
    std::vector<const char*> effects;
    bool with_random = false;
    bool on_the_hosts_stream = false;
  } cases[] = {{"grain", {"Analogue grain"}},
               {"bloom and halation", {"Bloom", "Halation"}},
               {"bloom and halation, on the host's stream", {"Bloom", "Halation"}, false, true},
               {"everything", {}},
               {"everything, the random effects too", {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      const cuda_standin::HostStream lent;
      const host::RenderOptions options{.cuda_stream = c.on_the_hosts_stream ? lent.get() : nullptr};
      const auto instance = open_instance("full");
      instance->press("updateButton");  // Fetches the stocks.
      for (const char* effect : c.effects) looks::apply(*instance, looks::effect(effect).settings);
      if (c.effects.empty()) looks::switch_everything_on(*instance, c.with_random);
      if (c.with_random) looks::hold_cache_filling_choices(*instance);
      // The second frame still destroys what the first made for the caches and let go of. Film breath asks
      // for a new print table on every frame, so its cache must fill before its tables come round again.
      const int first_frames = c.with_random ? 10 : 2;
      for (int frame = 0; frame < first_frames; ++frame) render(*instance, source, options);
      gpu.reset_counts();
      render(*instance, source, options);
      // The last instance's end gives back what the frames kept.
      EXPECT_EQ(gpu.calls("cudaMalloc") + gpu.calls("cudaMallocArray") + gpu.calls("cudaMalloc3DArray") +
                    gpu.calls("cuEventCreate"),
                0);
      EXPECT_EQ(gpu.host_waits().device, 0);
      // The download's, and the one with which the queue is given back.
      EXPECT_LE(gpu.host_waits().stream, 2);
    }
    close();
  }
}

TEST_F(CudaBundle, RenderThreadsOfOneHostContextGoOnWhenTheHostDestroysOneOfItsStreams) {
  const cuda_standin::HostContext lent(2);
  std::unique_ptr<host::Instance> instances[] = {open_instance(), doubling_instance()};
  const auto render_frames = [&](host::Instance& instance, void* stream) {
    for (int frame = 0; frame < 3; ++frame) expect_doubling(instance, {.cuda_stream = stream});
  };
  {
    std::jthread second([&] { render_frames(*instances[1], lent.stream(1)); });
    render_frames(*instances[0], lent.stream(0));
  }
  // The scratch of the stream that is gone stays with the plug-in until the host's purge, and the caches
  // until the unload; both release what they hold with its context alive.
  lent.destroy_stream(1);
  for (const auto& instance : instances) render_frames(*instance, lent.stream(0));
  EXPECT_EQ(host().send("OfxActionPurgeCaches", instances[0].get()), host::status::ok);
  render_frames(*instances[1], lent.stream(0));
  for (auto& instance : instances) instance.reset();
  close();
  EXPECT_EQ(gpu.usage().objects, 1) << "The host's stream alone is left in its context.";
}

TEST_F(CudaBundle, LetsGoOfAllThatAStreamOfTheHostsUsedOnceItHasStopped) {
  open(bundle_path("full", "Cuda")).create_instance()->press("updateButton");
  const cuda_standin::HostContext lent(2);
  expect_a_stopped_queue_to_keep_nothing([&]() -> host::Host& { return open(bundle_path("full", "Cuda")); },
                                         {host::RenderOptions{.cuda_stream = lent.stream(0)},
                                          host::RenderOptions{.cuda_stream = lent.stream(1)}},
                                         [&] { return static_cast<long long>(gpu.usage().bytes); },
                                         to_host(source));
}

TEST_F(CudaBundle, DestroysWhatAFrameOnTheHostsStreamLetsGoOfBeforeItReturns) {
  const cuda_standin::HostStream lent;
  const auto instance = open_instance();
  const Picture other = random_picture(90, 70, 0, 0.5f);
  // Enough for the scratch of the other size to have gone idle for longer than the plug-in keeps it.
  constexpr int frames = 12;
  const auto bytes_after_frames_of = [&](const Picture& picture) {
    for (int frame = 0; frame < frames; ++frame) render(*instance, picture, {.cuda_stream = lent.get()});
    return gpu.usage().bytes;
  };
  const std::size_t held = bytes_after_frames_of(source);
  bytes_after_frames_of(other);
  // No release later in the host's context would destroy what the frames that let the other size's scratch go
  // have left.
  EXPECT_EQ(bytes_after_frames_of(source), held);
}

TEST_F(CudaBundle, AFrameThatMeetsNewPatchesWaitsOnlyForItsDownload) {
  const auto instance = open_instance("full");
  looks::apply(*instance, looks::effect("Film damage").settings);
  render(*instance, source);
  long long frames_with_new_patches = 0;
  for (int frame = 0; frame < 4; ++frame) {
    gpu.reset_counts();
    render(*instance, source);
    frames_with_new_patches += gpu.calls("cudaMallocArray") > 0 ? 1 : 0;
    // The download's, and the one with which the queue is given back.
    EXPECT_LE(gpu.host_waits().stream, 2) << frame;
  }
  EXPECT_GT(frames_with_new_patches, 0);
}

// On CUDA what is let go of is destroyed once the streams are past it, and the purge's wait for that must
// come after the patches and gate layers are let go of too: right after it, the device holds no more than
// before they were made.
TEST_F(CudaBundle, GivesBackItsPatchesAndGateLayersBeforeThePurgeReturns) {
  const auto instance = open_instance("full");
  looks::apply(*instance, looks::effect("Bloom").settings);
  render(*instance, source);
  ASSERT_EQ(host().send("OfxActionPurgeCaches", instance.get()), host::status::ok);
  const std::size_t without_caches = gpu.usage().bytes;
  for (const char* name : {"Film damage", "Super 8 gate"})
    looks::apply(*instance, looks::effect(name).settings);
  render(*instance, source);
  ASSERT_GT(gpu.usage().bytes, without_caches);
  EXPECT_EQ(host().send("OfxActionPurgeCaches", instance.get()), host::status::ok);
  EXPECT_EQ(gpu.usage().bytes, without_caches);
}

TEST_F(CudaBundle, SurvivesAHostThatExitsWithoutUnloading) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto render_and_exit = [&] {
    const auto instance = open_instance();
    expect_doubling(*instance);
    std::exit(HasFailure() ? 1 : 0);
  };
  EXPECT_EXIT(render_and_exit(), ::testing::ExitedWithCode(0), "^$");
}

TEST_F(CudaBundle, TellsTheUserHowMuchMemoryTheDeviceHas) {
  // The uploaded rows take 4 MiB, which leaves too little for their texture.
  gpu.show_devices({{.name = "Small GPU", .memory = 7 << 20}});
  const auto instance = open_instance();
  EXPECT_EQ(instance->render(host::Picture(1024, 256)).status, host::status::memory);

  const std::vector<host::Message> messages = host().take_messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0].type, "OfxMessageWarning");
  EXPECT_THAT(
      messages[0].text,
      ::testing::StartsWith("GPU runtime error: Vantorel error: texture: 1024x256 type: 0 CUDA error at "));
  EXPECT_THAT(
      messages[0].text,
      ::testing::EndsWith(" 2(cudaErrorMemoryAllocation), kernel: ; : cudaMallocArray(&mem_, "
                          "&channelDesc, width_, height_, cudaArraySurfaceLoadStore)\n. \r\n"
                          "Small GPU has total dedicated memory 7 MB and 3 MB is free. \r\n"
                          "Please lower Project resolution, turn on Proxy Mode or upgrade your hardware"));
  expect_doubling(*instance);
}

TEST_F(CudaBundle, AsksForCudaWhenThereIsNoDevice) {
  gpu.show_devices({});
  const auto instance = open_instance();
  EXPECT_THAT(instance->parameter("DeviceSelection").options(), IsEmpty());
  EXPECT_EQ(instance->render(to_host(source)).status, host::status::failed);
  EXPECT_THAT(host().take_messages(),
              ElementsAre(error_message("Vantorel error: GPU processing mode should be enabled with CUDA")));
}

TEST_F(CudaBundle, SaysWhenTheDriverIsOlderThanTheToolkit) {
  const struct {
    bool tells_version;
    const char* text;
  } cases[] = {
      {true,
       "Vantorel error: The NVIDIA driver is too old: it supports CUDA 12.8, and this plug-in needs CUDA "
       "13.0 "
       "or newer"},
      // Only the runtime's refusal is left to show it.
      {false,
       "Vantorel error: The NVIDIA driver is too old: this plug-in needs one that supports CUDA 13.0 or "
       "newer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    gpu.report_driver_version(12080);
    if (!c.tells_version) gpu.fail({.function = "cuDriverGetVersion", .times = cuda_standin::always});
    gpu.reset_counts();
    const auto instance = open_instance();
    EXPECT_THAT(instance->parameter("DeviceSelection").options(), IsEmpty());
    // A host in GPU mode lends its stream, on which the runtime refuses every call.
    const cuda_standin::HostStream lent;
    for (void* stream : {static_cast<void*>(nullptr), lent.get(), lent.get()}) {
      EXPECT_EQ(instance->render(to_host(source), {.cuda_stream = stream}).status, host::status::failed);
      EXPECT_THAT(host().take_messages(), ElementsAre(error_message(c.text)));
    }
    EXPECT_EQ(gpu.calls("cuDriverGetVersion"), 1);
    EXPECT_EQ(gpu.calls("cudaMalloc") + gpu.calls("cudaMallocArray"), 0);
  }
}

TEST_F(CudaBundle, TellsATextureThatFailsForAnotherReasonThanMemoryAsItIs) {
  constexpr int illegal_address = 700;  // As every call gives after a kernel's fault.
  const auto instance = open_instance();
  gpu.fail({.function = "cudaMallocArray", .error = illegal_address});
  EXPECT_EQ(instance->render(to_host(source)).status, host::status::failed);
  const std::vector<host::Message> messages = host().take_messages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].type, "OfxMessageError");
  EXPECT_THAT(messages[0].text,
              ::testing::StartsWith("Vantorel error: texture: 200x130 type: 0 CUDA error at "));
  EXPECT_THAT(messages[0].text,
              ::testing::EndsWith(" 700(cudaErrorIllegalAddress), kernel: ; : cudaMallocArray(&mem_, "
                                  "&channelDesc, width_, height_, cudaArraySurfaceLoadStore)\n"));
  expect_doubling(*instance);
}

TEST_F(CudaBundle, LeavesOutADeviceThatRefusesAContext) {
  for (const int refused : {1, cuda_standin::always}) {
    SCOPED_TRACE(refused);
    gpu.show_devices({{"First"}, {"Second"}});
    gpu.fail({.function = "cuCtxCreate", .times = refused});
    gpu.reset_counts();
    const auto instance = open_instance();
    if (refused == 1) {
      EXPECT_THAT(instance->parameter("DeviceSelection").options(), ElementsAre("Second"));
      expect_doubling(*instance);
      EXPECT_EQ(gpu.usage().launches.at(0), 0);
    } else {
      EXPECT_THAT(instance->parameter("DeviceSelection").options(), IsEmpty());
      EXPECT_EQ(instance->render(to_host(source)).status, host::status::failed);
      EXPECT_THAT(
          host().take_messages(),
          ElementsAre(error_message("Vantorel error: GPU processing mode should be enabled with CUDA")));
      // The host's stream still serves, and the unload that follows finds no context of ours.
      const cuda_standin::HostStream lent;
      expect_doubling(*instance, {.cuda_stream = lent.get()});
    }
    host().describe(host::general_context);
    EXPECT_EQ(gpu.calls("cuCtxCreate"), 2) << "A device left out is asked again.";
    gpu.stop_failing();
  }
}

TEST_F(CudaBundle, RendersOnTheChosenDevice) {
  gpu.show_devices({{"First"}, {.name = "Second", .blocks_per_multiprocessor = 24}});
  const auto instance = open_instance();
  EXPECT_THAT(instance->parameter("DeviceSelection").options(), ElementsAre("First", "Second"));
  for (const int index : {1, 0}) {
    instance->set("DeviceSelection", index);
    gpu.reset_counts();
    expect_doubling(*instance);
    EXPECT_EQ(gpu.usage().launches.at(1 - index), 0);
  }
}

TEST_F(CudaBundle, RendersOnTheHostsStreamAndLeavesItAsItWas) {
  gpu.show_devices({{"First"}, {"Second"}});
  const cuda_standin::HostStream kept(1);
  {
    const auto instance = open_instance();
    expect_doubling(*instance, {.cuda_stream = kept.get()});
    // This one is gone before the plug-in is unloaded.
    expect_doubling(*instance, {.cuda_stream = cuda_standin::HostStream(1).get()});
  }
  close();
  EXPECT_EQ(gpu.usage().launches.at(0), 0);
  EXPECT_EQ(gpu.usage().contexts, 1);
  EXPECT_EQ(gpu.usage().objects, 1);
}

}  // namespace
}  // namespace vantorel::testing
