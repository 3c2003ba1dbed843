#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_looks.h"
#include "measure.h"
#include "vantorel/host/host.h"
#include "vantorel/host/status.h"

// Writes the frames of every look of the benchmark, or compares two folders of them value by value. Two
// builds of the plug-in that should give the same pixels are checked by writing their frames apart and
// comparing.
namespace vantorel::bench {
namespace {

namespace fs = std::filesystem;

/// Frames of one instance in a row: the first makes its scratch, the later ones take it from the pool.
constexpr int frames_per_look = 3;

struct FrameSize {
  int width, height;
};

void write_picture(const fs::path& path, const host::Picture& picture) {
  std::ofstream file(path, std::ios::binary);
  file << "RGBAF " << picture.width << ' ' << picture.height << '\n';
  file.write(reinterpret_cast<const char*>(picture.pixels.data()),
             static_cast<std::streamsize>(picture.pixels.size() * sizeof(host::Pixel)));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

host::Picture read_picture(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  host::Picture picture;
  file >> magic >> picture.width >> picture.height;
  file.get();
  if (!file || magic != "RGBAF") throw std::runtime_error("not a frame: " + path.string());
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  file.read(reinterpret_cast<char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * sizeof(host::Pixel)));
  if (!file) throw std::runtime_error("a frame is cut short: " + path.string());
  return picture;
}

std::string file_name(const std::string& back_end, const char* look, FrameSize size, int frame) {
  std::string name = back_end + '-' + look + '-' + std::to_string(size.width) + 'x' +
                     std::to_string(size.height) + '-' + std::to_string(frame);
  for (char& c : name)
    if (c == ' ' || c == ',') c = '_';
  return name + ".rgbaf";
}

void write_look(const fs::path& folder, const std::string& back_end, const std::string& bundle,
                const BenchLook& look, FrameSize size) {
  host::Host host(bundle);
  const auto instance = host.create_instance();
  look.setup(*instance);
  const host::Picture picture = test_picture(size.width, size.height);
  for (int frame = 0; frame < frames_per_look; ++frame) {
    const host::Frame result = instance->render(picture);
    if (result.status != host::status::ok || !result.written) {
      std::string why;
      for (const host::Message& message : host.take_messages()) why += ": " + message.text;
      throw std::runtime_error(std::string("a frame of ") + look.name + " failed" + why);
    }
    write_picture(folder / file_name(back_end, look.name, size, frame), result.picture);
  }
  std::printf("  %-6s %-20s %dx%d\n", back_end.c_str(), look.name, size.width, size.height);
}

void write_frames(const fs::path& folder, const std::string& standard, const std::string& full) {
  fs::create_directories(folder);
  {
    // The looks with a stock need the fetcher's profiles.
    host::Host host(standard);
    host.create_instance()->press("updateButton");
  }
  for (const FrameSize size : {FrameSize{1920, 1080}, FrameSize{3840, 2160}})
    for (const BenchLook& look : frame_looks())
      write_look(folder, "opencl", look.full_edition ? full : standard, look, size);
  const BenchLook defringing{"defringing", with_defringing, true};
  for (const FrameSize size : {FrameSize{960, 540}, FrameSize{1280, 720}, FrameSize{1920, 1080}})
    write_look(folder, "opencl", full, defringing, size);

  const std::string cuda_standard = cuda_bundle(standard), cuda_full = cuda_bundle(full);
  if (!fs::exists(cuda_standard) || !fs::exists(cuda_full)) {
    std::printf("  there are no CUDA bundles\n");
    return;
  }
  for (const BenchLook& look : frame_looks())
    write_look(folder, "cuda", look.full_edition ? cuda_full : cuda_standard, look, {640, 360});
}

/// How far two frames are apart: how many values differ, and the largest difference.
struct Difference {
  std::size_t values = 0;
  std::size_t pixels = 0;
  double largest = 0;
};

/// Of two frames of one size.
Difference compare(const host::Picture& a, const host::Picture& b) {
  Difference difference;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    bool pixel_differs = false;
    for (int c = 0; c < 4; ++c) {
      const float x = a.pixels[i][c], y = b.pixels[i][c];
      if (std::memcmp(&x, &y, sizeof x) == 0) continue;
      pixel_differs = true;
      ++difference.values;
      const double gap = std::isnan(x) || std::isnan(y) ? INFINITY : std::fabs(double{x} - y);
      difference.largest = std::max(difference.largest, gap);
    }
    difference.pixels += pixel_differs;
  }
  return difference;
}

std::vector<fs::path> frame_names(const fs::path& folder) {
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// Prints how the frame of this name compares between the folders, and gives whether it is in both, bit for
/// bit.
bool compare_frame(const fs::path& name, const fs::path& before, const fs::path& after) {
  for (const fs::path& folder : {before, after}) {
    if (fs::exists(folder / name)) continue;
    std::printf("  %-50s missing from %s\n", name.c_str(), folder.c_str());
    return false;
  }
  const host::Picture a = read_picture(before / name), b = read_picture(after / name);
  if (a.width != b.width || a.height != b.height) {
    std::printf("  %-50s %dx%d against %dx%d\n", name.c_str(), a.width, a.height, b.width, b.height);
    return false;
  }
  const Difference difference = compare(a, b);
  if (difference.values == 0) {
    std::printf("  %-50s identical\n", name.c_str());
    return true;
  }
  std::printf("  %-50s %zu values of %zu pixels differ (%.2g %% of the pixels), by at most %.3g\n",
              name.c_str(), difference.values, difference.pixels,
              100.0 * static_cast<double>(difference.pixels) / static_cast<double>(a.pixels.size()),
              difference.largest);
  return false;
}

/// Gives 0 when both folders hold the same frames, bit for bit. A frame that only one of them holds differs,
/// so that a build that stopped part of the way, or rendered fewer looks, cannot pass for one that gives the
/// same pixels.
int compare_frames(const fs::path& before, const fs::path& after) {
  const std::vector<fs::path> before_names = frame_names(before), after_names = frame_names(after);
  std::vector<fs::path> names;
  std::set_union(before_names.begin(), before_names.end(), after_names.begin(), after_names.end(),
                 std::back_inserter(names));
  int differing = 0;
  for (const fs::path& name : names) differing += compare_frame(name, before, after) ? 0 : 1;
  std::printf("%d of %zu frames differ or are missing\n", differing, names.size());
  return differing == 0 ? 0 : 1;
}

}  // namespace
}  // namespace vantorel::bench

int main(int argc, char** argv) {
  using namespace vantorel::bench;
  try {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 5 && std::strcmp(argv[1], "write") == 0) {
      write_frames(argv[2], argv[3], argv[4]);
      return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) return compare_frames(argv[2], argv[3]);
    throw std::invalid_argument("expected write FOLDER STANDARD_BUNDLE FULL_BUNDLE, or compare BEFORE AFTER");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vexa-frames: %s\n", error.what());
    return 2;
  }
}
