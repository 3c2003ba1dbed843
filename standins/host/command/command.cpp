/*
 * Carries out one command line, from the arguments to the exit code. The arguments become a
 * `Request` before a plug-in is loaded; then one instance gets the edits, is listed if asked, and
 * renders the frames one by one. Between these steps `report` prints what the host has gathered,
 * and an error among it ends the run. Failures travel as exceptions to `run_command`, which turns
 * them into exit codes.
 */
#include "command.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "image_files.h"
#include "parameter_text.h"
#include "vantorel/host/host.h"

namespace vantorel::host {
namespace {

constexpr int exit_failure = 1;
// Only for arguments that `parse_request` refuses; a bad value found later, with the plug-in
// loaded, gives `exit_failure`.
constexpr int exit_usage = 2;

constexpr const char* usage = R"(Usage: vexa-host BUNDLE [OPTION]... [INPUT OUTPUT]
Loads the OpenFX plug-in in the folder BUNDLE and renders the image file INPUT to OUTPUT.

  --set NAME=VALUE     set a parameter: a number, true or false, X,Y, a text, or an option's label or index
  --press NAME         press a button; edits are made in the order given
  --list               list the parameters, after the edits
  --frames FIRST-LAST  render these frames, or a single one (default: 0); a run of # in a file name
                       stands for the frame's number, so an INPUT without one is held for every frame
  --depth float|8      the depth of the images that the plug-in gets (default: float)
  --host-name NAME     the name that the host gives itself
  --help               show this text

Example: vexa-host Film.ofx.bundle --set grainEnabled=true --frames 1-48 in.####.png out.####.png
)";

// Settings and button presses share one list, which keeps their order on the command line.
struct Edit {
  std::string name;
  std::optional<std::string> value;  ///< None for a button.
};

struct Request {
  std::vector<std::string> paths;  ///< The bundle, then the input and the output if there are any.
  std::vector<Edit> edits;
  HostOptions host;
  Depth depth = Depth::float32;
  int first_frame = 0;
  int last_frame = 0;
  bool list = false;
};

void apply_option(Request& request, const std::string& option, const std::string& value) {
  if (option == "--set") {
    // Splits at the first equals sign, so the value may hold more of them: `a=b=c` sets `a` to
    // `b=c`.
    const std::size_t equals = value.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("--set takes NAME=VALUE");
    request.edits.push_back({value.substr(0, equals), value.substr(equals + 1)});
  } else if (option == "--press") {
    request.edits.push_back({value});
  } else if (option == "--frames") {
    // "1-48" gives 1 and 48, and "5" gives 5 for both. The first dash always divides, so a
    // negative first frame is refused.
    const std::size_t dash = value.find('-');
    request.first_frame = parse_number<int>(value.substr(0, dash));
    request.last_frame =
        dash == std::string::npos ? request.first_frame : parse_number<int>(value.substr(dash + 1));
    if (request.last_frame < request.first_frame) throw std::invalid_argument("the frames run backwards");
  } else if (option == "--depth") {
    if (value != "float" && value != "8") throw std::invalid_argument("--depth takes float or 8");
    request.depth = value == "8" ? Depth::uint8 : Depth::float32;
  } else if (option == "--host-name") {
    request.host.name = value;
  } else {
    throw std::invalid_argument("unknown option " + option);
  }
}

Request parse_request(const std::vector<std::string>& arguments) {
  Request request;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) {
      request.paths.push_back(argument);
    } else if (argument == "--list") {
      request.list = true;
    } else {
      // The next argument is taken as the value even if it starts with two dashes, and the loop
      // goes on after it.
      apply_option(request, argument, ++i < arguments.size() ? arguments[i] : "");
    }
  }
  if (request.paths.size() != 1 && request.paths.size() != 3)
    throw std::invalid_argument("give a bundle, and either an input and an output or neither");
  // Without a # each frame would overwrite the one before.
  if (request.last_frame > request.first_frame && request.paths.back().find('#') == std::string::npos)
    throw std::invalid_argument("several frames need a # in the output's name");
  return request;
}

// Fills only the last run of #, padding with zeros: frame 7 turns `in.####.png` into
// `in.0007.png`. A longer number is kept whole, so 12345 gives `in.12345.png`.
std::string numbered(std::string path, long long frame) {
  const std::size_t last = path.rfind('#');
  if (last == std::string::npos) return path;
  // When the run starts the path, the search gives `npos`, and adding 1 wraps it to 0, as needed.
  const std::size_t first = path.find_last_not_of('#', last) + 1;
  const std::size_t width = last + 1 - first;
  const std::string number = std::to_string(frame);
  return path.replace(first, width, std::string(width - std::min(width, number.size()), '0') + number);
}

// Prints what the plug-in has said and done wrong, and tells whether all is well.
bool report(Host& host, std::ostream& log) {
  bool well = true;
  for (const Message& message : host.take_messages()) {
    // Leaves "Error" of "OfxMessageError". A type shorter than the prefix makes `substr` throw.
    const std::string kind = message.type.substr(std::string_view("OfxMessage").size());
    log << kind << ": " << message.text << '\n';
    // Doesn't stop at the first error, so the remaining messages are printed too.
    well = well && kind != "Error" && kind != "Fatal";
  }
  for (const std::string& violation : host.take_violations()) {
    log << "Protocol violation: " << violation << '\n';
    well = false;
  }
  return well;
}

bool render_frames(Instance& instance, const Request& request, std::ostream& log) {
  // Starting with `1LL` makes the whole sum 64 bits wide, so even the full range of `int` doesn't
  // overflow.
  const long long count = 1LL + request.last_frame - request.first_frame;
  const Layout layout{.depth = request.depth};
  for (long long done = 0; done < count; ++done) {
    const long long number = request.first_frame + done;
    // Read anew for each frame, even when the name has no # and the same file is held.
    ImageFile image = read_image(numbered(request.paths[1], number));
    Frame frame = instance.render(image.picture,
                                  {.time = static_cast<double>(number), .source = layout, .output = layout});
    if (frame.status != status::ok) throw ActionFailed("frame " + std::to_string(number), frame.status);
    if (!frame.written)
      throw std::runtime_error("the plug-in left frame " + std::to_string(number) + " unwritten");
    // Comes before the file is written, so a frame with an error leaves no output. Those of
    // earlier frames remain.
    if (!report(instance.host(), log)) return false;

    // Only the pixels are replaced; the input's depth and alpha flags stay and decide how the
    // output is stored.
    image.picture = std::move(frame.picture);
    const std::string output = numbered(request.paths[2], number);
    write_image(output, image);
    if (count > 1) log << '[' << done + 1 << '/' << count << "] " << output << std::endl;
  }
  return true;
}

bool carry_out(Host& host, const Request& request, std::ostream& out, std::ostream& log) {
  const std::unique_ptr<Instance> instance = host.create_instance();
  for (const auto& [name, value] : request.edits) {
    if (value) {
      // The text can only be read once the parameter is known, since its kind decides the form.
      instance->set(name, parse_value(instance->parameter(name), *value));
    } else {
      instance->press(name);
    }
  }
  if (request.list) out << list_parameters(*instance);
  // An error during the edits or the listing prevents rendering. With a bundle alone, the work
  // ends here.
  return report(host, log) && (request.paths.size() == 1 || render_frames(*instance, request, log));
}

}  // namespace

int run_command(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& log) {
  // Looked for before parsing, so help is shown even when the other arguments are wrong.
  if (std::ranges::count(arguments, "--help") > 0) {
    out << usage;
    return 0;
  }
  Request request;
  try {
    request = parse_request(arguments);
  } catch (const std::invalid_argument& mistake) {
    log << "vexa-host: " << mistake.what() << "\nTry vexa-host --help.\n";
    return exit_usage;
  }
  // Declared outside the `try`, so that the handler can still report its messages. It is empty if
  // the host could not be made.
  std::optional<Host> host;
  try {
    host.emplace(request.paths.front(), request.host);
    // The second report runs after `carry_out` has destroyed the instance, so it includes what
    // happened during that.
    return carry_out(*host, request, out, log) && report(*host, log) ? 0 : exit_failure;
  } catch (const std::exception& failure) {
    if (host) report(*host, log);
    log << "vexa-host: " << failure.what() << '\n';
    return exit_failure;
  }
}

}  // namespace vantorel::host
