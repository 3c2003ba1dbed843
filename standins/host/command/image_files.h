#pragma once

#include <string>

#include "vantorel/host/picture.h"

namespace vantorel::host {

struct ImageFile {
  Picture picture;
  bool deep = false;  ///< More than 8 bits a channel.
  bool has_alpha = false;
};

/// Values are taken as they are stored, with no colour management. Both throw on failure.
ImageFile read_image(const std::string& path);
/// The extension chooses the format. Depth and alpha are kept where that format has them.
void write_image(const std::string& path, const ImageFile& image);

}  // namespace vantorel::host
