// Renders a picture through the built plug-in: with three film looks, and once for each effect.

#include <iostream>

#include "image_files.h"
#include "scene.h"
#include "sheet.h"
#include "vantorel/host/host.h"
#include "vantorel/looks/looks.h"

namespace vantorel::demo {
namespace {

constexpr int scene_width = 1920;
constexpr int scene_height = 1080;
constexpr int sheet_columns = 4;
constexpr int sheet_tile_width = 480;

// Prints the plug-in's messages before checking `written`, so a failed render shows them ahead of
// the exception, which itself gives no cause.
host::Picture render(host::Host& host, host::Instance& instance, const host::Picture& source) {
  host::Frame frame = instance.render(source);
  for (const host::Message& message : host.take_messages()) std::cerr << message.text << '\n';
  if (!frame.written) throw std::runtime_error("the plug-in did not render the picture");
  // `picture` is a member of a local variable, which a plain return would copy, hence the explicit
  // move.
  return std::move(frame.picture);
}

/// Renders with a new instance, on which the settings are made in order.
host::Picture render_look(const std::string& bundle, const host::Picture& source,
                          const std::vector<looks::Settings>& settings) {
  // The host is declared before the instance, so the instance is destroyed first, while its host
  // still exists.
  host::Host host(bundle);
  const auto instance = host.create_instance();
  instance->press("updateButton");
  for (const looks::Settings& some : settings) looks::apply(*instance, some);
  return render(host, *instance, source);
}

// One gauge text goes to three selectors, while the overscan selector takes a text of its own: "16
// mm" goes with "Super 16mm 1.66:1". The switches that enable the effects come last, after the
// choices they work with.
looks::Settings old_film(const std::string& gauge, const std::string& gate) {
  return {{"grainProfileSelector", gauge},
          {"halationProfileSelector", gauge},
          {"filmDamageGlobalPresetSelector", gauge},
          {"overscanGateSelector", gate},
          {"overscanPerforationType", "Positive"},
          {"overscanLensZoom", 78},
          {"halationEnabled", true},
          {"filmDamageEnabled", true},
          {"overscanEnabled", true}};
}

void write_before_and_after(const std::string& standard, const std::string& full, const host::Picture& source,
                            const std::string& path) {
  const looks::Settings& colour = looks::effect("Negative stock").settings;
  const looks::Settings& mono = looks::effect("Monochrome stock").settings;
  const looks::Settings finish{{"bloomCorrectionEnabled", true}, {"blackPoint", 3}, {"whitePoint", 94}};

  // Tiles as wide as the source keep the looks at full size. Four tiles in two columns make two
  // rows, and "Before" comes first because the first tile sets the size of the others.
  Sheet sheet(2, source.width);
  sheet.add("Before", source);
  sheet.add("Standard edition: colour negative, grain and bloom",
            render_look(standard, source, {colour, finish}));
  sheet.add("Full edition: Super 16, with halation and damage",
            render_look(full, source, {colour, finish, old_film("16 mm", "Super 16mm 1.66:1")}));
  sheet.add("Full edition: monochrome Super 8",
            render_look(full, source, {mono, finish, old_film("8 mm", "Super 8mm 1.33:1")}));
  sheet.write(path);
}

// One host serves all the effects, but each gets a new instance, so no setting carries over from
// the look before. The source is added first and fixes the tile size.
void write_effects(const std::string& bundle, const host::Picture& source, const std::string& path) {
  host::Host host(bundle);
  Sheet sheet(sheet_columns, sheet_tile_width);
  sheet.add("Source", source);
  for (const looks::Look& look : looks::effects()) {
    // Flushed at once, so that the name stands on the screen while its render is still running.
    std::cout << "  " << look.name << std::endl;
    const auto instance = host.create_instance();
    instance->press("allDisableButton");
    looks::apply(*instance, look.settings);
    const host::Picture result = render(host, *instance, source);
    // Scaling 1920 pixels down to 480 would average the grain away, so these looks show an
    // unscaled crop instead.
    if (look.name.ends_with("grain")) {
      sheet.add_detail(look.name, result);
    } else {
      sheet.add(look.name, result);
    }
  }
  sheet.write(path);
}

void run(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 && arguments.size() != 4) {
    throw std::invalid_argument("expected STANDARD_BUNDLE FULL_BUNDLE OUTPUT_FOLDER [PICTURE]");
  }
  // Without a fourth argument the scene is drawn at 1920 by 1080. An unreadable picture throws
  // here, before a plug-in is loaded.
  const host::Picture source =
      arguments.size() == 4 ? host::read_image(arguments[3]).picture : draw_scene(scene_width, scene_height);

  const std::string comparison = arguments[2] + "/before_after.png";
  std::cout << "Rendering the film looks; the first run also compiles the kernels" << std::endl;
  // This sheet is on disk before the effects begin, so it remains if one of them fails. The
  // standard bundle is used only here.
  write_before_and_after(arguments[0], arguments[1], source, comparison);

  const std::string effects = arguments[2] + "/effects.png";
  std::cout << "Rendering each effect" << std::endl;
  write_effects(arguments[1], source, effects);
  std::cout << "Wrote " << comparison << "\nWrote " << effects << '\n';
}

}  // namespace
}  // namespace vantorel::demo

int main(int argc, char** argv) {
  try {
    // The braces build the vector from a pair of iterators, leaving out the program's name at
    // `argv[0]`.
    vantorel::demo::run({argv + 1, argv + argc});
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "vexa-demo: " << error.what() << '\n';
    return 1;
  }
}
