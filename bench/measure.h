#pragma once

#include <functional>

#include "vantorel/host/picture.h"

namespace vantorel::bench {

constexpr double megabyte = 1 << 20;

using Work = std::function<void()>;

double milliseconds(const Work& work);
double median_milliseconds(int runs, const Work& work);
/// The calling thread's own processor time, which leaves out whatever it waits for.
double median_thread_milliseconds(int runs, const Work& work);

double resident_megabytes();

/// Gradients with highlights, so that every stage has something to work on.
host::Picture test_picture(int width, int height);

}  // namespace vantorel::bench
