/*
 * Drives the installed bundle through a host and checks how its module leaves a process: unloaded
 * while a thread that rendered lives on, or cut off by an exit in mid-frame. A last test does
 * without the host and watches a probe module's static destructors. The exit cases are death
 * tests, since the process under test has to end.
 */
#include <gmock/gmock.h>
#include <windows.h>

#include <latch>
#include <thread>

#include "vantorel/core/environment.h"
#include "vantorel/core/files.h"
#include "vantorel/host/host.h"

namespace vantorel::testing {
namespace {

using ::testing::ExitedWithCode;
using ::testing::IsEmpty;

constexpr char bundle[] =
    R"(C:\Program Files\Common Files\OFX\Plugins\VantorelVegasVexaOpenCL_x86_64_v7.ofx.bundle)";

// Asking for the handle adds no reference, so the check itself does not keep the module loaded.
bool module_is_loaded() { return ::GetModuleHandleW(L"VantorelVegasVexaOpenCL_x86_64_v7.ofx") != nullptr; }

/// With a stock, a frame goes through SQLite, Exiv2 and OpenCV, each of which has state of its own.
std::unique_ptr<host::Instance> film_instance(host::Host& host) {
  auto instance = host.create_instance();
  instance->press("allDisableButton");
  instance->press("updateButton");
  instance->set("profileList", std::string("Harbour 640T"));
  instance->set("profileEnabled", true);
  return instance;
}

bool renders(host::Instance& instance) { return instance.render(host::Picture(8, 8)).written; }

TEST(InstalledBundle, UnloadsWhileAThreadThatRenderedLivesOn) {
  for (int round = 0; round < 2; ++round) {
    std::latch rendered(1), unloaded(1);
    // Declared outside the block so that the thread outlives the host, and after the latches,
    // which it uses until it is joined.
    std::jthread renderer;
    {
      host::Host host(bundle);
      const auto instance = film_instance(host);
      // When it ends, Windows must find no clean-up of the module's to call for it.
      renderer = std::jthread([&] {
        EXPECT_TRUE(renders(*instance));
        rendered.count_down();
        unloaded.wait();
      });
      rendered.wait();
      EXPECT_TRUE(module_is_loaded());
      EXPECT_THAT(host.take_messages(), IsEmpty());
      EXPECT_THAT(host.take_violations(), IsEmpty());
    }
    // An assertion that returns would not do here: it would skip the count_down below, and the
    // join would wait for ever.
    EXPECT_FALSE(module_is_loaded());
    unloaded.count_down();
  }
  const std::string base_folder = local_app_data_folder() + R"(\vantorel\com.vantorel.film_vegas_vexa.v7)";
  EXPECT_FALSE(is_empty(to_filesystem_path(base_folder + R"(\LUTs\film\cache)")))
      << "the stock was never read";
}

TEST(InstalledBundle, SurvivesAHostThatExitsInTheMiddleOfAFrame) {
  const auto exit_while_rendering = [] {
    host::Host host(bundle);
    const auto instance = film_instance(host);
    std::latch frames(3);
    const std::jthread renderer([&] {
      for (int frame = 0; renders(*instance); ++frame) {
        // Counting a latch below zero is undefined, so only the first three frames count.
        if (frame < 3) frames.count_down();
      }
      ::ExitProcess(1);
    });
    frames.wait();
    ::ExitProcess(0);
  };
  EXPECT_EXIT(exit_while_rendering(), ExitedWithCode(0), "");
}

TEST(Module, RunsItsDestructorsWhenFreedButNotAtExit) {
  const auto free_once_and_exit = [] {
    ::FreeLibrary(::LoadLibraryW(DESTRUCTOR_PROBE));
    std::exit(::LoadLibraryW(DESTRUCTOR_PROBE) ? 0 : 1);
  };
  EXPECT_EXIT(free_once_and_exit(), ExitedWithCode(0), ::testing::Eq("destroyed;"));
}

}  // namespace
}  // namespace vantorel::testing
