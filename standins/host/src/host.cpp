/*
 * Finds the binary inside a bundle, takes its first plug-in and leads it through its actions.
 * Loading comes first, then the general description, whose properties are the starting point for a
 * context's description, from which instances are made. Finished descriptors are kept until
 * `unload`. Actions go out through `send`, and `require` turns a failing answer into an exception.
 */
#include "vantorel/host/host.h"

#include <set>

#include "os/module.h"
#include "protocol.h"
#include "schema.h"
#include "vantorel/core/files.h"

namespace vantorel::host {
namespace {

std::filesystem::path module_in(const std::string& bundle_path) {
  std::filesystem::path bundle =
      std::filesystem::absolute(to_filesystem_path(bundle_path)).lexically_normal();
  // A trailing slash leaves an empty file name, so "/fx/Blur.ofx.bundle/" is first cut back to
  // "/fx/Blur.ofx.bundle".
  if (!bundle.has_filename()) bundle = bundle.parent_path();
  if (bundle.extension() != ".bundle") throw std::invalid_argument(bundle_path + " is no .ofx.bundle folder");
  // The stem loses just the last extension: "Blur.ofx.bundle" holds the binary "Blur.ofx".
  return bundle / "Contents" / Module::platform_folder() / bundle.stem();
}

const PluginRecord* first_plugin(const Module& module) {
  const auto count = module.find<int()>("OfxGetNumberOfPlugins");
  const auto record = module.find<const PluginRecord*(int)>("OfxGetPlugin");
  const PluginRecord* plugin = count && record && count() > 0 ? record(0) : nullptr;
  if (!plugin || std::string_view(plugin->api) != "OfxImageEffectPluginAPI" || plugin->api_version != 1)
    throw std::runtime_error("the module has no image effect");
  return plugin;
}

void check_layout(const Effect& descriptor) {
  Inbox<std::string>& violations = descriptor.journal().violations;
  // The empty name is the top level, so a parameter without a parent passes.
  std::set<std::string> groups{""};
  for (const Parameter& parameter : descriptor.parameters()) {
    if (!groups.contains(parameter.parent()))
      violations.add("the parent of " + parameter.name() + " is no group defined before it");
    // Added after the check above, so a group cannot be its own parent.
    if (parameter.kind() == Kind::group) groups.insert(parameter.name());
    if (parameter.kind() != Kind::page) continue;
    for (const std::string& child : parameter.properties().all<std::string>("OfxParamPropPageChild")) {
      // An undefined child counts as a page, so that the next line reports it as well.
      const Kind kind = descriptor.has(child) ? descriptor.parameter(child).kind() : Kind::page;
      if (kind == Kind::group || kind == Kind::page) violations.add(child + " cannot be on a page");
    }
  }
}

// Ends the plug-in's access once a description is over. The host still reads the properties, for
// example to copy their table.
void expire(Effect& descriptor) {
  descriptor.properties().expire();
  for (auto& [name, clip] : descriptor.clips()) clip.properties.expire();
  for (Parameter& parameter : descriptor.parameters()) parameter.properties().expire();
}

}  // namespace

// The order of the members matters: the record points to `properties_`, and `plugin_` comes from
// the module, which must be open by then.
Host::Host(const std::string& bundle_path, HostOptions options)
    : options_(std::move(options)),
      properties_(journal_, schema::host(options_)),
      record_(std::make_unique<HostRecord>(HostRecord{&properties_, fetch_suite})),
      module_(std::make_unique<Module>(module_in(bundle_path))),
      plugin_(first_plugin(*module_)),
      bundle_path_(to_system_path(bundle_path)) {}

// Runs before the members are destroyed, so the module is still open for the unload action.
Host::~Host() { unload(); }

PluginIdentity Host::identity() const {
  return {plugin_->identifier, plugin_->major_version, plugin_->minor_version};
}

// The mutex is recursive because `describe` calls this while holding it. After a failed load
// `loaded_` stays false, and the next call tries again.
int Host::load() {
  const std::lock_guard lock(mutex_);
  if (loaded_) return status::ok;
  plugin_->set_host(record_.get());
  const int answer = send("OfxActionLoad");
  loaded_ = succeeded(answer);
  return answer;
}

void Host::unload() {
  const std::lock_guard lock(mutex_);
  // The flag is cleared whatever the answer, so the destructor sends no second unload after an
  // explicit one.
  if (std::exchange(loaded_, false) && !succeeded(send("OfxActionUnload")))
    journal_.violations.add("the plug-in could not be unloaded");
  descriptor_.reset();
  context_descriptors_.clear();
}

const Effect& Host::describe() {
  const std::lock_guard lock(mutex_);
  if (descriptor_) return *descriptor_;
  if (const int answer = load(); !succeeded(answer)) throw ActionFailed("OfxActionLoad", answer);
  auto descriptor = std::make_unique<Effect>(*this, schema::effect(bundle_path_, options_.old));
  require("OfxActionDescribe", descriptor.get());
  expire(*descriptor);
  // Kept only after success: when the action throws, the next call describes afresh.
  descriptor_ = std::move(descriptor);
  return *descriptor_;
}

const Effect& Host::describe(const std::string& context) {
  const std::lock_guard lock(mutex_);
  // A map does not move its entries, so the reference stays valid. When a step below throws, the
  // entry stays empty and a later call fills it.
  std::unique_ptr<Effect>& described = context_descriptors_[context];
  if (described) return *described;
  auto descriptor = std::make_unique<Effect>(*this, describe().properties().table());
  Properties arguments(journal_, schema::context_arguments(context));
  require(describe_in_context_action, descriptor.get(), &arguments);
  check_layout(*descriptor);
  expire(*descriptor);
  described = std::move(descriptor);
  return *described;
}

std::unique_ptr<Instance> Host::create_instance(const Project& project, const std::string& context) {
  return std::make_unique<Instance>(*this, describe(context), context, project);
}

int Host::send(const std::string& action, Effect* effect, Properties* arguments) {
  // Lasts as long as the call, so the suites can tell which action they are called from.
  const ActionScope scope(journal_, action);
  return plugin_->main_entry(action.c_str(), static_cast<Handle*>(effect), arguments, nullptr);
}

void Host::require(const std::string& action, Effect* effect, Properties* arguments) {
  if (const int answer = send(action, effect, arguments); !succeeded(answer))
    throw ActionFailed(action, answer);
}

}  // namespace vantorel::host
