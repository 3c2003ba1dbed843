#pragma once

#include "vantorel/core/state.h"
#include "vantorel/user/user.h"

namespace vantorel {

/// Turns the profile ids of a state into files of the user's folder.
///
/// A film or camera lookup that fails returns the storage's error and empties the reference's `local_path`.
/// Only when the database cannot be read and the id is the one last resolved does the file stay, so that a
/// frame rendered while the profile fetcher holds the database keeps its look.
struct ProfileResolver {
  /// Film, print and camera, from the ids already in the state, up to the first failure.
  static Error resolve(State& state, const platform::User& user);

  static Error resolve_film(State& state, const std::string& id, const platform::User& user);
  /// Also carries the medium's settings into the film and print records. It never fails.
  static Error resolve_print(State& state, const std::string& id, const platform::User& user);
  /// Only notes the id unless the input is a camera.
  static Error resolve_camera(State& state, const std::string& id, const platform::User& user);
};

}  // namespace vantorel
