#pragma once

#include <mutex>

namespace vantorel::states::detail {

/// Adds a lock to a plain record, held for the whole of each copy.
template <class Fields>
class Guarded : public Fields {
 public:
  Guarded() = default;
  Guarded(const Guarded& other) : Fields(other.snapshot()) {}
  ~Guarded() = default;

  // Only one lock is held at a time, so neither self-assignment nor opposite assignments can deadlock.
  Guarded& operator=(const Guarded& other) {
    if (this == &other) return *this;
    Fields fields = other.snapshot();
    const auto guard = lock();
    Fields::operator=(std::move(fields));
    return *this;
  }

 protected:
  [[nodiscard]] std::unique_lock<std::mutex> lock() const { return std::unique_lock(mutex_); }

 private:
  Fields snapshot() const {
    const auto guard = lock();
    return *this;
  }

  mutable std::mutex mutex_;
};

}  // namespace vantorel::states::detail
