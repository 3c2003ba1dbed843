/*
 * Loads a plug-in bundle into a test host and sends pictures through it. Asking for an instance
 * opens the default bundle if none is open, and a render converts the picture to the host's type
 * and back. Closing, on a reopening or at the end of a test, turns messages and violations still
 * untaken into failures.
 */
#include "plugin_test.h"

#include "vantorel/core/files.h"

namespace vantorel::testing {

std::string bundle_path(const std::string& edition, const std::string& build) {
  // The defaults give "/bundles/standard/VantorelVegasVexaOpenCL_x86_64_v7.ofx.bundle" under the
  // build folder.
  return VANTOREL_BUILD_DIR "/bundles/" + edition + "/VantorelVegasVexa" + build + "_x86_64_v7.ofx.bundle";
}

host::Picture to_host(const Picture& picture) {
  host::Picture result(picture.width, picture.height);
  std::ranges::transform(picture.pixels, result.pixels.begin(), [](const Pixel& p) {
    return host::Pixel{p.r, p.g, p.b, p.a};
  });
  return result;
}

Picture from_host(const host::Picture& picture) {
  return {picture.width, picture.height, [&](int x, int y) {
            const auto [r, g, b, a] = picture.at(x, y);
            return Pixel{r, g, b, a};
          }};
}

host::Message error_message(const std::string& text) { return {"OfxMessageError", text, text}; }
host::Message warning_message(const std::string& text) { return {"OfxMessageWarning", text, text}; }

// All tests share one folder of compiled kernels, as compiling takes longer than any of them.
PluginTest::PluginTest() {
  const std::filesystem::path shared = VANTOREL_BUILD_DIR "/opencl_cache";
  const std::filesystem::path base = to_filesystem_path(base_folder());
  std::filesystem::create_directories(shared);
  std::filesystem::create_directories(base);
  // The link can only be made once its parent folder, base, exists.
  std::filesystem::create_directory_symlink(shared, base / "opencl_cache");
}

PluginTest::~PluginTest() { close(); }

host::Host& PluginTest::open(const std::string& bundle, const host::HostOptions& options) {
  // Assignment alone would construct the new host while the old one still lived, and would skip
  // the checks.
  close();
  host_ = std::make_unique<host::Host>(bundle, options);
  return *host_;
}

void PluginTest::close() {
  if (!host_) return;
  for (const host::Message& message : host_->take_messages()) ADD_FAILURE() << "Message: " << message.text;
  EXPECT_THAT(host_->take_violations(), ::testing::IsEmpty());
  // Reached even after failures above, as neither macro returns early.
  host_.reset();
}

host::Host& PluginTest::host() { return host_ ? *host_ : open(); }

std::unique_ptr<host::Instance> PluginTest::neutral_instance() {
  auto instance = host().create_instance();
  instance->press("allDisableButton");
  return instance;
}

Picture PluginTest::render(host::Instance& instance, const Picture& source,
                           const host::RenderOptions& options) {
  const host::Frame frame = instance.render(to_host(source), options);
  // Does not stop the test, so a failed frame's picture is still returned.
  EXPECT_EQ(frame.status, host::status::ok);
  return from_host(frame.picture);
}

}  // namespace vantorel::testing
