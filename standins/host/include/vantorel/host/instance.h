#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "vantorel/host/effect.h"
#include "vantorel/host/picture.h"
#include "vantorel/host/status.h"

namespace vantorel::host {

/// A saved instance, by parameter name. Options and properties changed on the instance are not part of it.
using Project = std::map<std::string, Setting>;

struct RenderOptions {
  double time = 0;
  Layout source;
  Layout output;
  int origin_x = 0;  ///< Of both images' bounds and of the render window.
  int origin_y = 0;
  /// Either one enables its kind of rendering for the frame. The images stay in host memory.
  void* opencl_queue = nullptr;
  void* cuda_stream = nullptr;
};

struct Frame {
  int status = status::failed;
  bool written = false;  ///< Whether the plug-in changed any pixel of the output.
  Picture picture;       ///< An 8-bit value v reads as v / 255.
  std::chrono::duration<double, std::milli> action_time{};  ///< What the plug-in took.
};

/// One use of the effect. Any thread may edit or render: edits wait for edits and renders for renders, but
/// the two overlap. An edit throws `std::invalid_argument` when no user could make it, and `ActionFailed`
/// when the plug-in fails on it.
class Instance : public Effect {
 public:
  Instance(Host& host, const Effect& descriptor, const std::string& context, const Project& project);
  ~Instance() override;

  /// Edits as the user does. An `int` will do for a real number, and an option's label for a choice.
  void set(const std::string& name, const Value& value);
  void set_key(const std::string& name, double time, const Value& value);
  void press(const std::string& name);
  /// Announces a change, for any reason, without making one.
  void notify(const std::string& name, const std::string& reason,
              const std::string& type = "OfxTypeParameter");

  /// The value at the cursor.
  template <class T>
  T get(const std::string& name) const {
    return std::get<T>(parameter(name).value_at(cursor()));
  }
  /// The label of a choice's option; empty when its index lies outside the options.
  std::string chosen(const std::string& name) const;
  double cursor() const { return cursor_; }
  void move_cursor(double time) { cursor_ = time; }

  Project save() const;
  Frame render(const Picture& source, const RenderOptions& options = {});

 private:
  void edit(const std::string& name, const Value& value, double time, bool as_key);

  std::atomic<double> cursor_ = 0;
  std::recursive_mutex edit_mutex_;
  std::mutex render_mutex_;
};

}  // namespace vantorel::host
