/*
 * Turns the profile ids in a state into references to files, for film, print and camera in that
 * order. Film and camera ids are looked up in a storage through look_up, print ids in
 * PrintMediaList. When an id is not found, id_hash decides whether the reference keeps its old
 * file or loses it. An error ends resolve at once, so the later stages stay as they were.
 */
#include "vantorel/user/profile_resolver.h"

#include "local_path.h"
#include "vantorel/core/files.h"
#include "vantorel/user/print_media.h"

namespace vantorel {
namespace {

using states::CLutFile;

// The stages go by the path alone, so `is_exist` would not keep a file from being rendered.
void forget_file(CLutFile& reference) {
  reference.local_path.clear();
  reference.is_exist = false;
}

/// The hash is still that of the profile whose file the reference holds.
bool holds_file_of(const CLutFile& reference, const std::string& id) {
  return reference.id_hash == string_hash(id);
}

template <class Storage>
Error look_up(CLutFile& reference, const std::string& id, const Storage& storage, std::string cache_folder,
              const platform::User& user) {
  // Only id changes here; id_hash still names the old profile, and the failure branch below
  // depends on that.
  reference.id = id;
  reference.set_cache_dir_path(std::move(cache_folder));
  reference.set_storage_dir_path(user.base_folder());

  const auto profile = storage.get_profile(id);
  if (!profile) {
    // A stock that is no longer listed, or whose database is busy, keeps its look while the project is open.
    // The file of another profile must not show under a new id.
    if (!holds_file_of(reference, id)) {
      forget_file(reference);
      reference.id_hash = CLutFile::no_profile;
    }
    return profile.error();
  }

  reference.assign_profile(*profile);
  // A path that leads out of the folder is cleared, yet the call succeeds, so the caller gets a
  // reference without a file.
  if (stays_inside_folder(reference.local_path)) {
    reference.is_exist = !check_file_access(reference.get_path(), FileAccess::read);
  } else {
    forget_file(reference);
  }
  return {};
}

CLutFile reference_to(const PrintMediaEntry& medium, const platform::User& user) {
  // The fresh reference has no path, so it replaces whatever file the old one held.
  if (medium.is_builtin || medium.file.empty()) return {.id = medium.id, .id_hash = string_hash("")};

  // Unlike in look_up, is_exist starts as true without a test of the disk.
  CLutFile reference{.is_exist = true, .cache_dir_path = user.print_cache_folder()};
  reference.set_id(medium.id, medium.file);
  if (medium.in_user_storage) {
    reference.set_storage_dir_path(user.base_folder());
    if (!stays_inside_folder(medium.file)) forget_file(reference);
  }
  return reference;
}

// The medium also decides normalize, although that flag is part of the film's profile.
void apply_settings(State& state, const PrintMediaEntry& medium) {
  state.film.profile.normalize = medium.normalize;
  state.film.compensate_paper = medium.compensate_paper;
  state.print_options.cineon_print_space = medium.cineon_print_space;
}

}  // namespace

Error ProfileResolver::resolve(State& state, const platform::User& user) try {
  if (Error error = resolve_film(state, state.film.profile.get_id(), user)) return error;
  if (Error error = resolve_print(state, state.print_options.print_media.profile.get_id(), user))
    return error;
  return resolve_camera(state, state.input.camera.profile.get_id(), user);
} catch (...) {
  return current_exception_error();
}

Error ProfileResolver::resolve_film(State& state, const std::string& id, const platform::User& user) {
  return look_up(state.film.profile, id, *user.get_film_storage(), user.film_cache_folder(), user);
}

Error ProfileResolver::resolve_print(State& state, const std::string& id, const platform::User& user) {
  CLutFile& reference = state.print_options.print_media.profile;
  reference.id = id;

  const PrintMediaList& media = PrintMediaList::instance();
  // With printing disabled the first medium's settings apply, and the reference keeps its old file
  // under the new id. An unknown id is no error: the settings stay, and the old file goes unless
  // its hash matches.
  if (!state.print_options.enabled) {
    apply_settings(state, media.front());
  } else if (const std::optional<PrintMediaEntry> medium = media.find(id)) {
    reference = reference_to(*medium, user);
    apply_settings(state, *medium);
  } else if (!holds_file_of(reference, id)) {
    forget_file(reference);
  }
  return {};
}

Error ProfileResolver::resolve_camera(State& state, const std::string& id, const platform::User& user) {
  states::Camera& camera = state.input.camera;
  camera.profile.id = id;
  // For another input space the id is only recorded, so an unknown camera cannot fail the whole
  // resolve.
  if (state.input.space.type != VNTL_Camera) return {};

  if (Error error =
          look_up(camera.profile, id, *user.get_camera_storage(), user.camera_cache_folder(), user)) {
    return error;
  }
  // Reached only when the storage knew the profile; a failed lookup leaves both flags as they
  // were.
  camera.enabled = true;
  state.film.compression_enabled = false;
  return {};
}

}  // namespace vantorel
