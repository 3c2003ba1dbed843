#include <CL/cl.h>

#include <cmath>

#include "plugin_test.h"
#include "vantorel/opencl_gpu/control.h"

namespace vantorel::testing {
namespace {

using host::Depth;
using ::testing::IsEmpty;

class Render : public PluginTest {
 protected:
  /// Doubles every colour up to white.
  std::unique_ptr<host::Instance> doubling_instance() {
    auto instance = neutral_instance();
    instance->set("expandEnabled", true);
    instance->set("whitePoint", 50);
    return instance;
  }

  static Picture doubled(const Picture& picture) {
    return picture.map([](Pixel p) {
      for (int c = 0; c < 3; ++c) p[c] = std::min(2 * p[c], 1.0f);
      return p;
    });
  }

  void expect_failure(host::Instance& instance, const host::RenderOptions& options, int status,
                      const std::vector<host::Message>& messages) {
    const host::Frame frame = instance.render(to_host(source), options);
    EXPECT_EQ(frame.status, status);
    EXPECT_FALSE(frame.written);
    EXPECT_EQ(host().take_messages(), messages);
  }

  const Picture source = random_picture(7, 5);
  /// The source in 8-bit codes, which an 8-bit frame carries exactly.
  const Picture codes = source.map([](Pixel p) {
    for (int c = 0; c < 4; ++c) p[c] = std::round(p[c] * 255) / 255;
    return p;
  });
  static constexpr float truncation = 1.0f / 255;
  static constexpr host::RenderOptions eight_bit{.source = {.depth = Depth::uint8},
                                                 .output = {.depth = Depth::uint8}};
  opencl_gpu::Control gpu;
};

TEST_F(Render, TakesEveryLayoutAtBothDepths) {
  const auto instance = doubling_instance();
  const host::Layout layouts[] = {{}, {.padding = 20}, {.top_down = true}, {.padding = 4, .top_down = true}};
  for (const Depth depth : {Depth::float32, Depth::uint8}) {
    for (host::Layout in : layouts) {
      for (host::Layout out : layouts) {
        in.depth = out.depth = depth;
        const float error = depth == Depth::uint8 ? truncation : 0;
        EXPECT_TRUE(
            is_near(render(*instance, codes, {.source = in, .output = out, .origin_x = -3, .origin_y = 8}),
                    doubled(codes), error + 1e-5f));
      }
    }
  }
}

TEST_F(Render, ReadsParametersAtTheFramesTime) {
  const auto instance = doubling_instance();
  instance->set_key("outputImpact", 0, 0.0);
  instance->set_key("outputImpact", 10, 100.0);
  EXPECT_TRUE(is_near(render(*instance, Picture(1, 1, grey(0.2f)), {.time = 2.5}), Picture(1, 1, grey(0.25f)),
                      1e-5f));
}

TEST_F(Render, SkipsTwoWindowSizes) {
  const auto instance = doubling_instance();
  for (const auto& [width, height] : {std::pair{200, 180}, {550, 500}, {180, 200}}) {
    const host::Frame frame = instance->render(host::Picture(width, height));
    EXPECT_EQ(frame.status, host::status::ok);
    EXPECT_EQ(frame.written, width == 180);
  }
}

TEST_F(Render, ReportsAFailedFrameAndRendersTheNext) {
  constexpr host::Layout rgb{.components = host::Components::rgb};
  constexpr host::Layout half{.depth = Depth::float16};
  const struct {
    const char* text;
    int status;
    host::RenderOptions options;
    opencl_gpu::Failure failure;
  } cases[] = {
      {"kOfxStatErrUnsupported", host::status::unsupported, {.source = rgb, .output = rgb}},
      {"kOfxStatErrUnsupported", host::status::unsupported, {.source = half, .output = half}},
      {"Vantorel error: The source image is 8-bit RGBA and the output clip 32-bit float RGBA: both must have "
       "the same depth and components",
       host::status::failed,
       {.source = {.depth = Depth::uint8}}},
      {"Vantorel error: The source image is 32-bit float RGB and the output clip 32-bit float RGBA: "
       "both must have the same depth and components",
       host::status::failed,
       {.source = rgb}},
      {"Vantorel error: The host has no source image for this frame",
       host::status::failed,
       {.source = {.missing = true}}},
      {"Vantorel error: The host has no output image for this frame",
       host::status::failed,
       {.output = {.missing = true}}},
      // The first frame to reach the device, so that the upload has no buffer of an earlier frame to use.
      // 8-bit pixels cross through a buffer and float ones straight into and out of the textures.
      {"Device memory could not be allocated with size: 140",
       host::status::failed,
       eight_bit,
       {"clCreateBuffer"}},
      {"Texture could not be written", host::status::failed, {}, {"clEnqueueWriteImage"}},
      {"Unable to create kernel for: kernel_film_expand",
       host::status::failed,
       {},
       {.function = "clCreateKernel", .matching = "expand"}},
      {"Unable to enqueue kernel: kernel_film_expand error code: -5",
       host::status::failed,
       {},
       {.function = "clEnqueueNDRangeKernel", .matching = "expand"}},
      {"Memory could not be read", host::status::failed, eight_bit, {"clEnqueueReadBuffer"}},
      {"Texture could not be read", host::status::failed, {}, {"clEnqueueReadImage"}},
  };
  const auto instance = doubling_instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (!c.failure.function.empty()) gpu.fail(c.failure);
    expect_failure(*instance, c.options, c.status, {error_message(c.text)});
  }
  EXPECT_TRUE(is_near(render(*instance, source), doubled(source), 1e-5f));
}

TEST_F(Render, CarriesFloatPixelsInTheTexturesRowOrderWithoutABuffer) {
  const struct {
    host::Layout layout;
    bool through_buffer;
  } cases[] = {
      {{}, false},
      {{.padding = 20}, false},
      // Packed rows from the top down lie in the reverse of the texture's order, which a kernel undoes.
      {{.top_down = true}, true},
      {{.padding = 4, .top_down = true}, false},
      {{.depth = Depth::uint8}, true},
  };
  const auto instance = doubling_instance();
  long long straight_launches = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "padding " << c.layout.padding << ", top down " << c.layout.top_down
                                      << ", 8-bit " << (c.layout.depth == Depth::uint8));
    const float error = c.layout.depth == Depth::uint8 ? truncation : 0;
    render(*instance, codes, {.source = c.layout, .output = c.layout});
    gpu.reset_counts();
    EXPECT_TRUE(is_near(render(*instance, codes, {.source = c.layout, .output = c.layout}), doubled(codes),
                        error + 1e-5f));
    EXPECT_EQ(gpu.calls("clEnqueueWriteBuffer") > 0, c.through_buffer);
    EXPECT_EQ(gpu.calls("clEnqueueReadBuffer") > 0, c.through_buffer);
    // The first case crosses straight, and the others launch the two conversion kernels on top of its own.
    const long long launches = gpu.calls("clEnqueueNDRangeKernel");
    if (&c == cases) straight_launches = launches;
    EXPECT_EQ(launches, straight_launches + (c.through_buffer ? 2 : 0));
  }
}

TEST_F(Render, WarnsOfTextureMemoryOnceInAWhile) {
  const auto instance = doubling_instance();
  render(*instance, source);
  // Each frame has a size of its own, so that it makes its textures anew. The shortage lasts, so the texture
  // fails again once the plug-in has given back what it kept of the first frame.
  const auto fail_texture = [&](host::Instance& target, int nth, const std::vector<host::Message>& messages) {
    gpu.fail({.function = "clCreateImage", .error = -4, .nth = nth, .times = opencl_gpu::always});
    const host::Frame frame = target.render(to_host(random_picture(7 + nth, 5)));
    gpu.stop_failing();
    EXPECT_EQ(frame.status, host::status::memory);
    EXPECT_FALSE(frame.written);
    EXPECT_EQ(host().take_messages(), messages);
  };

  fail_texture(*instance, 1,
               {warning_message("Unable to create texture: -4"), error_message("bad allocation")});
  fail_texture(*instance, 2, {});  // The destination.
  // The look runs in the destination itself, so the first texture of the film chain is one of bloom's.
  instance->set("bloomCorrectionEnabled", true);
  fail_texture(*instance, 3, {error_message("bad allocation")});

  // Every instance keeps the same quiet.
  const auto other = doubling_instance();
  render(*other, source);
  fail_texture(*other, 1, {});
}

TEST_F(Render, TellsATextureThatFailsForAnotherReasonThanMemoryAsItIs) {
  constexpr int unsupported_format = -10;  // CL_IMAGE_FORMAT_NOT_SUPPORTED
  const auto instance = doubling_instance();
  const Picture expected = render(*instance, source);
  gpu.fail({.function = "clCreateImage", .error = unsupported_format});
  const host::Frame frame = instance->render(to_host(random_picture(9, 4)));
  EXPECT_EQ(frame.status, host::status::failed);
  EXPECT_FALSE(frame.written);
  EXPECT_EQ(host().take_messages(), std::vector{error_message("Unable to create texture: -10")});
  EXPECT_TRUE(is_near(render(*instance, source), expected, 0));
}

TEST_F(Render, NeedsADeviceOrTheHostsQueue) {
  cl_platform_id platform = nullptr;
  cl_device_id device = nullptr;
  clGetPlatformIDs(1, &platform, nullptr);
  ASSERT_EQ(clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 1, &device, nullptr), CL_SUCCESS);
  cl_context context = clCreateContext(nullptr, 1, &device, nullptr, nullptr, nullptr);
  cl_command_queue queue = clCreateCommandQueue(context, device, 0, nullptr);

  gpu.hide_devices();
  const auto instance = doubling_instance();
  EXPECT_THAT(instance->parameter("DeviceSelection").options(), IsEmpty());
  expect_failure(*instance, {}, host::status::failed,
                 {error_message("Vantorel error: GPU processing mode should be enabled with OpenCL")});
  EXPECT_TRUE(is_near(render(*instance, source, {.opencl_queue = queue}), doubled(source), 1e-5f));

  EXPECT_EQ(clReleaseCommandQueue(queue), CL_SUCCESS);
  clReleaseContext(context);
}

// The second device is a part of the first, and the test driver cannot copy host pixels into an image or out
// of one on such a part; so the frames that may run there are 8-bit ones, which cross through a buffer.
TEST_F(Render, LeavesOutADeviceThatRefusesAContextOrAQueue) {
  // Each device gets a context and then its sixteen queues, the first device before the second.
  const struct {
    opencl_gpu::Failure failure;
    std::size_t devices;
    bool on_second;
  } cases[] = {
      {{.function = "clCreateContext"}, 1, true},
      {{.function = "clCreateCommandQueue", .nth = 17}, 1, false},
      {{.function = "clCreateContext", .times = opencl_gpu::always}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure.function + " from call " + std::to_string(c.failure.nth));
    gpu.show_device_twice();
    gpu.fail(c.failure);
    gpu.reset_counts();
    open();
    const auto instance = doubling_instance();
    EXPECT_EQ(instance->parameter("DeviceSelection").options().size(), c.devices);
    if (c.devices == 0) {
      expect_failure(*instance, {}, host::status::failed,
                     {error_message("Vantorel error: GPU processing mode should be enabled with OpenCL")});
    } else {
      EXPECT_TRUE(is_near(render(*instance, codes, eight_bit), doubled(codes), truncation + 1e-5f));
      EXPECT_EQ(gpu.usage().second_device_launches > 0, c.on_second);
    }
    host().describe(host::general_context);
    EXPECT_EQ(gpu.calls("clCreateContext"), 2) << "A device left out is asked again.";
    gpu.stop_failing();
  }
}

TEST_F(Render, UsesTheChosenDeviceOrElseTheFirst) {
  EXPECT_TRUE(host().describe(host::filter_context).parameter("DeviceSelection").hidden());
  gpu.show_device_twice();
  EXPECT_FALSE(open().describe(host::filter_context).parameter("DeviceSelection").hidden());

  host::Project project = doubling_instance()->save();
  for (const int index : {0, 1, 2, -1}) {
    project.at("DeviceSelection").value = index;
    gpu.reset_counts();
    EXPECT_TRUE(is_near(render(*host().create_instance(project), codes, eight_bit), doubled(codes),
                        truncation + 1e-5f));
    EXPECT_EQ(gpu.usage().second_device_launches > 0, index == 1) << index;
  }
}

}  // namespace
}  // namespace vantorel::testing
