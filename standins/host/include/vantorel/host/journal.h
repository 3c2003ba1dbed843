#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vantorel::host {

struct Message {
  std::string type;  ///< Such as "OfxMessageError".
  std::string id;
  std::string text;

  bool operator==(const Message&) const = default;
};

/// Collects entries from any thread.
template <class Entry>
class Inbox {
 public:
  void add(Entry entry) {
    const std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }

  /// Those added since the last call.
  std::vector<Entry> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(entries_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

struct Journal {
  Inbox<Message> messages;
  Inbox<std::string> violations;  ///< What the plug-in did against the rules of OpenFX.
};

/// Whatever the plug-in is given a pointer to. The common base lets the host tell the kinds apart.
class Handle {
 public:
  explicit Handle(Journal& journal) : journal_(journal) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  virtual ~Handle() = default;

  Journal& journal() const { return journal_; }

 private:
  Journal& journal_;
};

}  // namespace vantorel::host
