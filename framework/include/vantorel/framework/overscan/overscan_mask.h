#pragma once

#include <functional>
#include <vector>

#include "vantorel/gpu/texture.h"

namespace vantorel {

/// Holds the mask of a framed picture, and the callbacks that hand it on to later stages.
class OverscanMask {
 public:
  using Observer = std::function<void()>;

  /// Calls no observer.
  void set_overscan_mask(Texture mask) { overscan_mask_ = std::move(mask); }
  /// Empty until a picture has been framed.
  const Texture& get_overscan_mask() const { return overscan_mask_; }

  void add_overscan_observer(Observer observer) { observers_.push_back(std::move(observer)); }
  /// In the order in which they were added.
  const std::vector<Observer>& get_overscan_observers() const { return observers_; }

 private:
  Texture overscan_mask_;
  std::vector<Observer> observers_;
};

}  // namespace vantorel
