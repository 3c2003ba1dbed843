/*
 * Checks that compiled OpenCL programs are kept in a folder on disk and serve later loads of the
 * module. The tests count compilations from source around a fresh load and a render, and tamper
 * with the stored files or make the compiler fail in between.
 */
#include <fstream>

#include "plugin_test.h"
#include "vantorel/core/files.h"
#include "vantorel/opencl_gpu/control.h"

namespace vantorel::testing {
namespace {

namespace fs = std::filesystem;

class KernelCache : public PluginTest {
 protected:
  /// Loads the module anew and renders; gives the number of programs compiled from source.
  long long compilations_of_a_new_load() {
    open();
    // Counting starts after the module is opened anew, so programs built for an earlier test or
    // load don't enter the result.
    gpu.reset_counts();
    const Picture picture = random_picture(3, 2);
    EXPECT_TRUE(is_near(render(*neutral_instance(), picture), picture, 1e-5f));
    return gpu.usage().source_builds;
  }

  /// Leaves the plug-in to make a cache folder of its own.
  void unshare() const { fs::remove(cache); }
  // The empty braces become the end iterator. A cache folder that doesn't exist makes this throw
  // rather than give an empty list.
  std::vector<fs::path> files() const { return {fs::directory_iterator(cache), {}}; }

  const fs::path cache = to_filesystem_path(base_folder()) / "opencl_cache";
  opencl_gpu::Control gpu;
};

TEST_F(KernelCache, SparesASecondLoadTheCompiler) {
  // The count of this load is ignored, because the cache may hold the program already.
  compilations_of_a_new_load();
  EXPECT_EQ(compilations_of_a_new_load(), 0);
}

TEST_F(KernelCache, ReplacesABinaryThatTheDriverRefuses) {
  unshare();
  EXPECT_EQ(compilations_of_a_new_load(), 1);
  ASSERT_EQ(files().size(), 1);
  EXPECT_THAT(files()[0].filename(), ::testing::MatchesRegex("[0-9a-f]{16}_[1-9a-f][0-9a-f]*"));

  // Overwriting the stored binary costs the next load one compilation. The load after that needs
  // none, which shows that the bad file was replaced and not merely passed over.
  std::ofstream(files()[0]) << "This is no program, and long enough to have a header.";
  EXPECT_EQ(compilations_of_a_new_load(), 1);
  EXPECT_EQ(compilations_of_a_new_load(), 0);
  EXPECT_EQ(files().size(), 1);
}

TEST_F(KernelCache, FallsBackOnAnOlderStandardAndReportsACompilerThatAlwaysFails) {
  constexpr int build_failure = -11;
  unshare();
  gpu.fail({.function = "clBuildProgram", .error = build_failure, .times = opencl_gpu::always});
  const auto instance = neutral_instance();
  EXPECT_EQ(instance->render(host::Picture(2, 2)).status, host::status::failed);
  EXPECT_THAT(host().take_messages().at(0).text,
              ::testing::StartsWith("Unable to build OpenCL program from: ': \n[-11] "));
  EXPECT_THAT(files(), ::testing::IsEmpty());

  // fs::remove takes a folder only when it is empty, as the check above expects after builds that
  // all failed.
  fs::remove(cache);
  std::ofstream(cache) << "A file in the folder's place costs only speed.";
  // The unconditional failure has to go first. The new one strikes only builds that match "CL2.0",
  // so the render can succeed only through a build for another standard.
  gpu.stop_failing();
  gpu.fail({.function = "clBuildProgram",
            .error = build_failure,
            .times = opencl_gpu::always,
            .matching = "CL2.0"});
  EXPECT_EQ(instance->render(host::Picture(2, 2)).status, host::status::ok);
}

}  // namespace
}  // namespace vantorel::testing
