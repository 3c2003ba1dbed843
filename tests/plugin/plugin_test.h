#pragma once

#include <gmock/gmock.h>

#include "vantorel/host/host.h"
#include "vantorel/testing/picture.h"
#include "vantorel/testing/sandbox.h"

namespace vantorel::testing {

inline constexpr char plugin_id[] = "com.vantorel.film_vegas_vexa.v7";

/// `edition` is "standard" or "full", and `build` "OpenCL" or "Cuda".
std::string bundle_path(const std::string& edition = "standard", const std::string& build = "OpenCL");

host::Picture to_host(const Picture& picture);
Picture from_host(const host::Picture& picture);

host::Message error_message(const std::string& text);
host::Message warning_message(const std::string& text);

/// A new user of the plug-in. A test fails on any message or breach of OpenFX that it has not taken itself.
class PluginTest : public ::testing::Test {
 protected:
  PluginTest();
  ~PluginTest() override;

  /// Unloads the module that is open, if any, and with it all that the plug-in remembers.
  host::Host& open(const std::string& bundle = bundle_path(), const host::HostOptions& options = {});
  void close();
  /// Opens the standard edition when nothing is open.
  host::Host& host();

  /// An instance that leaves the picture as it is, for a test to switch one effect on.
  std::unique_ptr<host::Instance> neutral_instance();
  /// Fails the test unless the frame succeeds.
  Picture render(host::Instance& instance, const Picture& source, const host::RenderOptions& options = {});

  /// The plug-in's folder for this user.
  std::string base_folder() const { return folder_ / "vantorel\\" + plugin_id; }
  const TemporaryFolder& folder() const { return folder_; }

 private:
  TemporaryFolder folder_;
  ScopedEnv user_local_{"VANTOREL_USER_LOCAL", folder_.path()};
  ScopedEnv temp_{"TEMP", folder_ / "temp"};
  std::unique_ptr<host::Host> host_;
};

}  // namespace vantorel::testing
