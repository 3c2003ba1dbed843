#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "vantorel/host/instance.h"

namespace vantorel::host {

constexpr const char* filter_context = "OfxImageEffectContextFilter";
constexpr const char* general_context = "OfxImageEffectContextGeneral";

struct HostOptions {
  std::string name = "com.vegascreativesoftware.vegas";
  /// An old host lacks every optional property, refuses a new default on an instance, and animates only
  /// numbers.
  bool old = false;
};

struct PluginIdentity {
  std::string identifier;
  unsigned major_version = 0;
  unsigned minor_version = 0;
};

class Module;
struct HostRecord;
struct PluginRecord;

/// A strict OpenFX host for the first plug-in of one bundle. It shares no declaration with the plug-in, and
/// records whatever breaks the rules. A bundle can be in one host at a time, which must outlive its
/// instances.
class Host {
 public:
  /// Opens the module and sends no action yet. Throws when it is no image effect.
  explicit Host(const std::string& bundle_path, HostOptions options = {});
  /// Unloads the plug-in and closes its module.
  ~Host();

  const HostOptions& options() const { return options_; }
  PluginIdentity identity() const;

  /// Gives the action's status. The functions below load when they need to, and throw `ActionFailed`.
  int load();
  /// Keeps the module open, and forgets the descriptors.
  void unload();
  const Effect& describe();
  const Effect& describe(const std::string& context);
  std::unique_ptr<Instance> create_instance(const Project& project = {},
                                            const std::string& context = filter_context);

  /// Each gives what has come since it was last called.
  std::vector<Message> take_messages() { return journal_.messages.take(); }
  std::vector<std::string> take_violations() { return journal_.violations.take(); }
  Journal& journal() { return journal_; }

  /// Sends any action and gives its status.
  int send(const std::string& action, Effect* effect = nullptr, Properties* arguments = nullptr);
  /// The same, but throws `ActionFailed`.
  void require(const std::string& action, Effect* effect = nullptr, Properties* arguments = nullptr);

 private:
  HostOptions options_;
  Journal journal_;
  Properties properties_;
  std::unique_ptr<HostRecord> record_;
  std::unique_ptr<Module> module_;
  const PluginRecord* plugin_ = nullptr;

  std::recursive_mutex mutex_;
  bool loaded_ = false;
  std::unique_ptr<Effect> descriptor_;
  std::map<std::string, std::unique_ptr<Effect>> context_descriptors_;
  std::string bundle_path_;
};

}  // namespace vantorel::host
