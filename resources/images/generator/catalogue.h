#pragma once

#include <functional>
#include <string>
#include <vector>

#include "png_encoder.h"
#include "random.h"

namespace vantorel::artwork {

struct CatalogueEntry {
  std::string table;
  /// Says what the image shows and seeds its random numbers. Entries with one subject share one image.
  std::string subject;
  std::function<Png(Random&)> draw;
};

/// Every embedded image, each table in its own order.
std::vector<CatalogueEntry> catalogue();

}  // namespace vantorel::artwork
