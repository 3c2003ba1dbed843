/*
 * Lets the user pick a camera in three steps, vendor, model and format, each list depending on the
 * choices above it. The saved ids are what counts: save_choice() turns a list position into an id,
 * query() finds the records for the ids, and show() turns an id back into a position. list() fills
 * the levels from the top down.
 */
#include "panels/camera_selectors.h"

#include <algorithm>

#include "names.h"
#include "vantorel/core/host_settings.h"
#include "vantorel/core/log.h"

namespace vantorel::ofx {
namespace {

// Both arrays are indexed by level, so their order has to match that of vendor, model and format.
constexpr std::array list_names{"inputVendor", "inputModel", "inputFormat"};
constexpr std::array id_names{"inputVendorId", "inputModelId", "inputFormatId"};

}  // namespace

Controls CameraSelectors::choices() {
  const bool offered = camera_profiles_enabled();
  Controls rows;
  append(rows,
         {
             Control{list_names[vendor], "Vendor",
                     offered ? "Choose Camera Vendor" : "This version does not support camera vendors...",
                     Choice{}},
             Control{list_names[model], "Camera", "Choose Camera Model", Choice{}},
             Control{list_names[format], "Format", "Choose Model Stream Format", Choice{}},
         },
         offered ? trait::none : trait::greyed_out);
  rows.push_back(download_button(names::camera_download_button));
  return rows;
}

Controls CameraSelectors::saved_ids() {
  return {saved_text(id_names[vendor]), saved_text(id_names[model]), saved_text(id_names[format])};
}

void CameraSelectors::list(bool source_is_camera) {
  for (std::size_t level = vendor; level < level_count; ++level) {
    listed_[level] = source_is_camera ? query(level) : Options();
    show(level);
    // A level below the vendor opens only once the level above it has a saved id.
    parameters_.set_enabled(list_names[level],
                            source_is_camera && (level == vendor || !saved_id(level - 1).empty()));
  }
  // The button shows only for a camera source whose vendor list is empty.
  parameters_.set_hidden(names::camera_download_button, !source_is_camera || !listed_[vendor].empty());
}

bool CameraSelectors::save_choice(const std::string& name) {
  const std::size_t changed = std::ranges::find(list_names, name) - list_names.begin();
  // The search ends past the last name when the change belongs to another control.
  if (changed == level_count) return false;

  const Options& listed = listed_[changed];
  const int position = parameters_.get<OFX::ChoiceParam>(name);
  // Row 0 stands for no choice, so row 2 means listed[1]. A row beyond the present list is no
  // record either, and clears the id.
  const bool is_record = position > 0 && position <= std::ssize(listed);
  parameters_.set<OFX::StringParam>(id_names[changed], is_record ? listed[position - 1].id : "");
  for (std::size_t level = changed + 1; level < level_count; ++level) {
    // The level above has just been saved, so a new vendor brings its first model, and that model
    // its first format.
    const Options options = query(level);
    parameters_.set<OFX::StringParam>(id_names[level], options.empty() ? "" : options.front().id);
  }
  return true;
}

std::string CameraSelectors::saved_id(std::size_t level) {
  return parameters_.get<OFX::StringParam>(id_names[level]);
}

CameraSelectors::Options CameraSelectors::query(std::size_t level) {
  const auto options_of = [](const auto& records) {
    Options options;
    for (const auto& record : records) options.push_back({record.id, record.caption});
    return options;
  };
  if (level == vendor) return options_of(storage_.get_vendors());
  if (level == model) return options_of(storage_.get_models(saved_id(vendor)));
  return options_of(storage_.get_formats(saved_id(vendor), saved_id(model)));
}

void CameraSelectors::show(std::size_t level) {
  const auto* choice = parameters_.find<OFX::ChoiceParam>(list_names[level]);
  if (!choice) return;
  const Options& options = listed_[level];
  const std::string id = saved_id(level);
  const auto chosen = std::ranges::find(options, id, &Option::id);
  // An id that is not in the list shows row 0 but stays saved.
  const int position = chosen == options.end() ? 0 : static_cast<int>(chosen - options.begin()) + 1;

  try {
    choice->resetOptions();
  } catch (const OFX::Exception::Suite& refusal) {
    // Such a host still lets the options be overwritten.
    log_message("%s cannot be emptied: %s", list_names[level], refusal.what());
  }
  int index = 0;
  choice->setOption(index++, position == 0 || id.empty() ? "Select..." : "Deselect");
  for (const Option& option : options) choice->setOption(index++, option.caption);
  choice->setDefault(0);
  // Setting a value makes the host report a further change, so an equal one is not set again.
  if (choice->getValue() != position) choice->setValue(position);
}

}  // namespace vantorel::ofx
