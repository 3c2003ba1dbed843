#pragma once

#include <array>

#include "vantorel/gpu/clut.h"
#include "vantorel/gpu/function.h"
#include "vantorel/user/profile_reader.h"

// Profiles with their 3-D tables on a device. A load returns the error of an image that is no table, and
// throws when the device fails to convert one.
namespace vantorel {

class CameraProfile : public Command {
 public:
  using Command::Command;

  Error load(const ClutProfileData& data);
  /// Empty until a load succeeds.
  const std::shared_ptr<const CLut>& get_lut() const { return lut_; }

 private:
  std::shared_ptr<const CLut> lut_;
};

/// A negative stock, or a print stock.
class FilmProfile : public Command {
 public:
  /// The exposures that the tables were measured at, in the order of the file.
  enum Slot : std::size_t { under, normal, over };

  using Command::Command;

  /// Fills as many slots as the record has tables, up to the first that fails.
  Error load(const MlutProfileData& data);
  /// Empty for a slot that was not filled.
  const std::shared_ptr<const CLut>& get_lut(std::size_t slot) const { return luts_.at(slot); }

 private:
  std::array<std::shared_ptr<const CLut>, 4> luts_;
};

}  // namespace vantorel
