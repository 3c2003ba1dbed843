/*
 * Builds an instance from a context's descriptor, edits it as a user would and renders frames with
 * it. An edit converts the value to the parameter's own type, checks its range, stores it and then
 * tells the plug-in through `notify`. A render puts both images into buffers attached to the
 * clips, sends the queries and the render action, and then inspects the buffers for broken rules.
 */
#include "vantorel/host/instance.h"

#include <algorithm>

#include "image_buffer.h"
#include "protocol.h"
#include "schema.h"

namespace vantorel::host {
namespace {

constexpr const char* user_edit = "OfxChangeUserEdited";

// Real hosts ask these before a frame. A plug-in that claims to have answered one would change the render.
constexpr const char* queries[] = {"OfxImageEffectActionGetRegionOfDefinition",
                                   "OfxImageEffectActionGetRegionsOfInterest",
                                   "OfxImageEffectActionIsIdentity"};

template <class T>
bool within(const T& value, const T& low, const T& high) {
  if constexpr (std::is_same_v<T, Point>) {
    // A point must lie inside the rectangle, with both coordinates checked separately.
    return within(value.x, low.x, high.x) && within(value.y, low.y, high.y);
  } else {
    // Both limits belong to the range. A NaN fails the comparisons and so counts as outside.
    return low <= value && value <= high;
  }
}

bool in_range(const Parameter& parameter, const Value& value) {
  if (!parameter.properties().has("OfxParamPropMin")) return true;
  // The limits are read as the type that the value holds, so the value must have been through
  // `as_own_type`, or `std::get` throws.
  return std::visit(
      [&]<class T>(const T& own) {
        return within(own, std::get<T>(parameter.minimum()), std::get<T>(parameter.maximum()));
      },
      value);
}

int index_of_option(const Parameter& choice, const std::string& label) {
  const std::vector<std::string> options = choice.options();
  const auto found = std::ranges::find(options, label);
  if (found == options.end()) throw std::invalid_argument(choice.name() + " has no option \"" + label + '"');
  return static_cast<int>(found - options.begin());
}

// Just two conversions are made: for a real number 3 becomes 3.0, and for a choice a label becomes
// its index. Otherwise the type must be that of the default, so an integer parameter refuses 3.0.
Value as_own_type(const Parameter& parameter, const Value& value) {
  if (parameter.kind() == Kind::real && std::holds_alternative<int>(value))
    return static_cast<double>(std::get<int>(value));
  if (parameter.kind() == Kind::choice && std::holds_alternative<std::string>(value))
    return index_of_option(parameter, std::get<std::string>(value));
  // Groups, pages and buttons are turned away first, before a default is asked of them.
  if (!parameter.has_value() || value.index() != parameter.default_value().index())
    throw std::invalid_argument(parameter.name() + " takes no value of that type");
  return value;
}

}  // namespace

Instance::Instance(Host& host, const Effect& descriptor, const std::string& context, const Project& project)
    : Effect(host, schema::instance(context)) {
  for (const auto& [name, declared] : descriptor.clips())
    clips().try_emplace(name, journal(), schema::clip_instance(declared.properties.table()));
  for (const Parameter& declared : descriptor.parameters()) {
    parameters().emplace_back(*this, declared.name(), declared.kind(),
                              schema::parameter_instance(declared.properties().table(), host.options().old));
  }
  // Names that the effect lacks are skipped, so a project with other parameters still opens.
  for (const auto& [name, setting] : project)
    if (has(name)) parameter(name).restore(setting);
  // Comes last, so the plug-in finds its clips and the restored values in place. When this throws,
  // the destructor does not run, and no destroy action follows a failed creation.
  host.require(create_action, this);
}

// A destructor must not throw, so a failure is recorded instead of going through `require`. The
// parameters and clips still exist during the action, as the base class is destroyed later.
Instance::~Instance() {
  const int answer = host().send("OfxActionDestroyInstance", this);
  if (!succeeded(answer)) journal().violations.add("an instance could not be destroyed");
}

void Instance::set(const std::string& name, const Value& value) { edit(name, value, cursor(), false); }

void Instance::set_key(const std::string& name, double time, const Value& value) {
  if (!parameter(name).animates()) throw std::invalid_argument(name + " is not animated");
  edit(name, value, time, true);
}

void Instance::press(const std::string& name) {
  if (parameter(name).kind() != Kind::button) throw std::invalid_argument(name + " is no button");
  notify(name, user_edit);
}

void Instance::notify(const std::string& name, const std::string& reason, const std::string& type) {
  // `edit` already holds this mutex when it calls here, which is why it is recursive.
  const std::lock_guard lock(edit_mutex_);
  Properties bracket(journal(), schema::reason_arguments(reason));
  Properties change(journal(), schema::change_arguments(reason, type, name, cursor()));
  host().require("OfxActionBeginInstanceChanged", this, &bracket);
  // Sent without `require`, so that a failed change is still followed by the end action. The
  // failure is thrown after that.
  const int answer = host().send(changed_action, this, &change);
  host().require("OfxActionEndInstanceChanged", this, &bracket);
  if (!succeeded(answer)) throw ActionFailed(changed_action, answer);
}

std::string Instance::chosen(const std::string& name) const {
  const std::vector<std::string> options = parameter(name).options();
  const int index = get<int>(name);
  // `std::cmp_less` compares the signed index with the unsigned size by their true values.
  return index >= 0 && std::cmp_less(index, options.size()) ? options[index] : std::string();
}

Project Instance::save() const {
  Project project;
  for (const Parameter& each : parameters())
    if (each.has_value() && each.properties().get<int>("OfxParamPropPersistant"))
      project[each.name()] = each.setting();
  return project;
}

Frame Instance::render(const Picture& source, const RenderOptions& options) {
  // Taken before the buffers and released after them, since a clip has room for one image at a
  // time.
  const std::lock_guard lock(render_mutex_);
  ImageBuffer input(clips().at("Source"), source.width, source.height, options.source, options);
  ImageBuffer output(clips().at("Output"), source.width, source.height, options.output, options);
  // The output gets no picture and keeps its filler, against which `changed` later compares it.
  input.store(source);
  Properties arguments(journal(), schema::render_arguments(options, output.bounds(), host().options().old));

  for (const char* query : queries) {
    if (host().send(query, this, &arguments) != status::reply_default)
      journal().violations.add(std::string(query) + " was not left to the host");
  }
  // Started after the queries, so the time covers the render action alone.
  const auto start = std::chrono::steady_clock::now();
  const int answer = host().send(render_action, this, &arguments);
  const auto action_time = std::chrono::steady_clock::now() - start;

  if (answer == status::reply_default) journal().violations.add("the render was left to the host");
  if (input.changed()) journal().violations.add("the source image was changed");
  input.audit("Source");
  output.audit("Output");
  // A failed render does not throw: the caller finds the answer in the frame's status. The bytes
  // are read here, before the buffers go and detach themselves from the clips.
  return {answer, output.changed(), output.load(), action_time};
}

void Instance::edit(const std::string& name, const Value& value, double time, bool as_key) {
  const std::lock_guard lock(edit_mutex_);
  Parameter& target = parameter(name);
  // Conversion and range check come before the store, so a refused value leaves the parameter as
  // it was.
  const Value own = as_own_type(target, value);
  if (!in_range(target, own)) throw std::invalid_argument("the value lies outside the range of " + name);
  // Stored before the plug-in is told, so it can already read the new value. The value stays even
  // when `notify` throws.
  target.store(own, time, as_key);
  notify(name, user_edit);
}

}  // namespace vantorel::host
