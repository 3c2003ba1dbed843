#include "vantorel/user/print_media.h"

#include <algorithm>

#include "vantorel/core/bundle.h"
#include "vantorel/core/files.h"
#include "vantorel/core/hash.h"

namespace vantorel {
namespace {

std::vector<PrintMediaEntry> builtin_media() {
  return {
      {.id = "linear", .caption = "Linear", .is_builtin = true, .normalize = true},
      {.id = "cineon:film-log",
       .caption = "Cineon Film Log",
       .is_builtin = true,
       .compensate_paper = true,
       .cineon_print_space = true},
      {.id = "kodak:endura-glossy:paper", .caption = "Kodak Endura Glossy Paper", .is_builtin = true},
  };
}

void add_bundled_medium(std::vector<PrintMediaEntry>& entries, PrintMediaEntry medium) {
  if (!medium.is_builtin && !medium.file.empty()) {
    medium.file = get_bundle_path() + "\\Contents\\Resources\\mlut\\" + medium.file;
    if (check_file_access(medium.file, FileAccess::read)) return;
  }
  medium.id_hash = string_hash(medium.id);
  entries.push_back(std::move(medium));
}

void add_profile(std::vector<PrintMediaEntry>& entries, const platform::film::Profile& profile) {
  entries.insert(entries.empty() ? entries.end() : entries.end() - 1,
                 PrintMediaEntry{.id = profile.id,
                                 .caption = profile.caption,
                                 .file = profile.local_path,
                                 .id_hash = string_hash(profile.id),
                                 .compensate_paper = true,
                                 .target_white = true});
}

}  // namespace

PrintMediaList& PrintMediaList::instance() {
  static PrintMediaList list(builtin_media());
  return list;
}

PrintMediaList::PrintMediaList(std::vector<PrintMediaEntry> bundled_media)
    : bundled_media_(std::move(bundled_media)) {
  reset();
}

void PrintMediaList::reset(const std::vector<platform::film::Profile>& profiles) {
  std::vector<PrintMediaEntry> entries;
  for (const PrintMediaEntry& medium : bundled_media_) add_bundled_medium(entries, medium);
  for (const platform::film::Profile& profile : profiles) add_profile(entries, profile);

  const std::lock_guard lock(mutex_);
  entries_ = std::move(entries);
}

std::vector<PrintMediaEntry> PrintMediaList::entries() const {
  const std::lock_guard lock(mutex_);
  return entries_;
}

std::optional<PrintMediaEntry> PrintMediaList::find(const std::string& id) const {
  const std::lock_guard lock(mutex_);
  const auto entry = std::ranges::find(entries_, id, &PrintMediaEntry::id);
  return entry == entries_.end() ? std::nullopt : std::optional(*entry);
}

PrintMediaEntry PrintMediaList::front() const {
  const std::lock_guard lock(mutex_);
  return entries_.at(0);
}

}  // namespace vantorel
