#pragma once

#include <nlohmann/json.hpp>

#include "plugin_test.h"
#include "vantorel/core/files.h"
#include "vantorel/tools/profile_installer.h"
#include "vantorel/tools/tool_log.h"

namespace vantorel::testing {

using Json = nlohmann::json;
using Texts = std::vector<std::string>;

inline constexpr char user_edit[] = "OfxChangeUserEdited";
inline constexpr char plugin_edit[] = "OfxChangePluginEdited";

/// A switch counts as 0 or 1.
inline double number_in(const Json& value) {
  return value.is_boolean() ? value.get<bool>() : value.get<double>();
}
inline double number_in(const host::Value& value) {
  if (const auto* on = std::get_if<bool>(&value)) return *on;
  return std::holds_alternative<int>(value) ? std::get<int>(value) : std::get<double>(value);
}

/// Sees an instance's state as the LUT generator does. The full edition is open.
class PanelTest : public PluginTest {
 protected:
  PanelTest() { open(bundle_path("full")); }

  /// As a flat object, with keys such as "/film/iso_index".
  Json exported_state(host::Instance& instance) {
    instance.notify("exportButton", user_edit);  // An edition without the button still answers to its name.
    const std::vector<tools::ToolRun> runs = tools::read_tool_log(log_path_);
    remove_file(log_path_);
    return Json::parse(runs.at(runs.size() - 1).state).at("state").flatten();
  }

  /// What the panels give a frame, before the time curves move it.
  Json state_at(host::Instance& instance, double time = 0) {
    render(instance, Picture(2, 2, grey(0.5f)), {.time = time});
    instance.notify("outputImpact", "OfxChangeTime");
    return exported_state(instance);
  }

  void install_film(const std::string& id) { installer().install_film({id, "Film " + id}, tables_); }
  void install_film(const std::string& id, const tools::ColorFunction& table) {
    installer().install_film({id, "Film " + id}, tools::Exposures::all(table));
  }
  void install_print(const std::string& id) { installer().install_print({id, "Print " + id}, tables_); }
  void install_camera(const tools::Name& vendor, const tools::Name& model, const tools::Name& format) {
    installer().install_camera(vendor, model, format, tables_.normal);
  }

 private:
  static tools::ProfileInstaller installer() { return tools::ProfileInstaller(plugin_id, 2); }

  tools::Exposures tables_ = tools::Exposures::all([](auto color) { return color; });
  std::string log_path_ = folder() / "tools.log";
  ScopedEnv log_{tools::tool_log_variable, log_path_};
};

}  // namespace vantorel::testing
