// Draws every embedded image into one pack. Each has a seed of its own, so the pack is the same however the
// threads share the work.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <map>
#include <thread>

#include "catalogue.h"
#include "pack_format.h"

namespace vantorel::artwork {
namespace {

/// An image that is stored once, however many entries show its subject.
struct StoredImage {
  const CatalogueEntry* entry = nullptr;
  Png file;
  std::uint32_t offset = 0;
};

void draw_all(std::vector<StoredImage>& images) {
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t index = next++; index < images.size(); index = next++) {
      StoredImage& image = images[index];
      Random random(image.entry->subject);
      image.file = image.entry->draw(random);
    }
  };
  std::vector<std::future<void>> workers(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& worker : workers) worker = std::async(std::launch::async, work);
  for (auto& worker : workers) worker.get();
}

template <class Record>
void write_record(std::ostream& pack, const Record& record) {
  pack.write(reinterpret_cast<const char*>(&record), sizeof record);
}

void write_pack(std::ostream& pack, const std::vector<CatalogueEntry>& entries) {
  std::vector<StoredImage> images;
  std::map<std::string, std::size_t> image_of_subject;
  for (const CatalogueEntry& entry : entries) {
    if (image_of_subject.emplace(entry.subject, images.size()).second) images.push_back({&entry});
  }
  draw_all(images);

  std::size_t offset = sizeof(PackEntryCount) + entries.size() * sizeof(PackEntry);
  for (StoredImage& image : images) {
    image.offset = offset;
    offset += image.file.size();
  }

  write_record(pack, static_cast<PackEntryCount>(entries.size()));
  for (const CatalogueEntry& entry : entries) {
    const StoredImage& image = images[image_of_subject.at(entry.subject)];
    PackEntry record{.offset = image.offset, .size = static_cast<std::uint32_t>(image.file.size())};
    if (entry.table.size() >= sizeof record.table)
      throw std::length_error(entry.table + " is too long a name");
    entry.table.copy(record.table, entry.table.size());
    write_record(pack, record);
  }
  for (const StoredImage& image : images) pack << image.file;
}

// An interrupted build must not leave half a pack that looks up to date.
void generate(const std::string& path) {
  const std::string unfinished = path + ".part";
  std::ofstream pack(unfinished, std::ios::binary);
  if (pack) write_pack(pack, catalogue());
  pack.close();
  if (!pack) throw std::runtime_error("could not write " + unfinished);
  std::filesystem::rename(unfinished, path);
}

}  // namespace
}  // namespace vantorel::artwork

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw std::invalid_argument("expected the path of the pack to write");
    vantorel::artwork::generate(argv[1]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "draw_images: " << error.what() << '\n';
    return 1;
  }
}
