#include "releases.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "backend_interface.h"

namespace vantorel {
namespace opencl {
namespace {

/// For each queue whose commands may still hold memory that was released, a marker behind them. A marker
/// holds on to nothing that the host lends, so a host may release its queue meanwhile.
class ReleaseMarkers {
 public:
  static ReleaseMarkers& instance() {
    static ReleaseMarkers markers;
    return markers;
  }

  void mark(cl_command_queue queue) noexcept {
    // The markers that this one replaces, and those that are done, are released once the lock is, as every
    // render thread's releases take it.
    std::vector<Marker> replaced;
    if (keep(queue, replaced)) return;
    // What cannot be marked is waited for now, with the lock released too.
    clFinish(queue);
  }

  bool wait() noexcept {
    std::vector<Marker> waited;
    {
      const std::lock_guard lock(mutex_);
      waited.swap(markers_);
    }
    for (const Marker& marker : waited) {
      const cl_event event = marker.event.get();
      clWaitForEvents(1, &event);
    }
    return !waited.empty();
  }

 private:
  struct Marker {
    cl_command_queue queue;  ///< Only to tell markers apart.
    Owned<cl_event> event;
  };

  /// Marks the queue, and keeps the marker in place of the queue's earlier one and those that are done,
  /// which go into `replaced`. False when the queue cannot be marked.
  bool keep(cl_command_queue queue, std::vector<Marker>& replaced) noexcept {
    const std::lock_guard lock(mutex_);
    try {
      std::vector<Marker> kept;
      kept.reserve(markers_.size() + 1);
      // Marked under the lock, so that a queue's markers are kept in the order in which it runs them.
      Owned<cl_event> event = mark_queue(queue);
      if (!event) return false;
      for (Marker& marker : markers_) {
        // The queue runs in order, so its latest marker stands for the earlier ones.
        if (marker.queue != queue && !is_complete(marker.event.get())) kept.push_back(std::move(marker));
      }
      kept.push_back({queue, std::move(event)});
      markers_.swap(kept);
      replaced.swap(kept);
      return true;
    } catch (...) {
      // Without room to keep a marker, there is none.
      return false;
    }
  }

  std::mutex mutex_;
  std::vector<Marker> markers_;
};

}  // namespace

bool is_complete(cl_event event) noexcept {
  cl_int status = CL_COMPLETE;
  clGetEventInfo(event, CL_EVENT_COMMAND_EXECUTION_STATUS, sizeof status, &status, nullptr);
  return status <= CL_COMPLETE;
}

Owned<cl_event> mark_queue(cl_command_queue queue) noexcept {
  cl_event event = nullptr;
  if (clEnqueueMarkerWithWaitList(queue, 0, nullptr, &event) != CL_SUCCESS) return {};
  Owned<cl_event> marker(event);
  if (clFlush(queue) != CL_SUCCESS) return {};
  return marker;
}

Owned<cl_command_queue> share_in(cl_command_queue queue) {
  if (clRetainCommandQueue(queue) != CL_SUCCESS) throw std::runtime_error("Unable to get OpenCL the queue");
  return Owned<cl_command_queue>(queue);
}

void keep_track_of_releases() { ReleaseMarkers::instance(); }

void release_memory(cl_command_queue queue, cl_mem memory) noexcept {
  clReleaseMemObject(memory);
  ReleaseMarkers::instance().mark(queue);
}

}  // namespace opencl

bool impl::finish_releases() noexcept { return opencl::ReleaseMarkers::instance().wait(); }

}  // namespace vantorel
