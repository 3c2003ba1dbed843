/*
 * Provides the clocks, the memory reading and the picture that the reports share. Both medians go
 * through median_on and differ only in the clock they hand it: one counts elapsed time, the other
 * the calling thread's processor time.
 */
#include "measure.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>

namespace vantorel::bench {
namespace {

double median_on(clockid_t clock, int runs, const Work& work) {
  const auto now = [clock] {
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
  };
  // At least one run is needed, since the middle element is read below.
  std::vector<double> times(runs);
  for (double& time : times) {
    const double start = now();
    work();
    time = now() - start;
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

double milliseconds(const Work& work) { return median_milliseconds(1, work); }
double median_milliseconds(int runs, const Work& work) { return median_on(CLOCK_MONOTONIC, runs, work); }
double median_thread_milliseconds(int runs, const Work& work) {
  return median_on(CLOCK_THREAD_CPUTIME_ID, runs, work);
}

double resident_megabytes() {
  long total_pages = 0, resident_pages = 0;
  // The kernel gives these figures in pages, hence the page size below.
  std::ifstream("/proc/self/statm") >> total_pages >> resident_pages;
  return resident_pages * sysconf(_SC_PAGESIZE) / megabyte;
}

host::Picture test_picture(int width, int height) {
  constexpr int lights_across = 12;
  host::Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float u = static_cast<float>(x) / width, v = static_cast<float>(y) / height;
      // At 1920 by 1080 a light is 40 pixels wide in every 160 and 45 lines high in every 180.
      const bool lit = x * lights_across * 4 / width % 4 == 0 && y * lights_across * 2 / height % 4 == 0;
      picture.at(x, y) =
          lit ? host::Pixel{1, 1, 1, 1} : host::Pixel{0.8f * u, 0.8f * v, 0.4f * (2 - u - v), 1};
    }
  }
  return picture;
}

}  // namespace vantorel::bench
