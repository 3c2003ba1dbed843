#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vantorel/core/error.h"
#include "vantorel/core/hash.h"
#include "vantorel/core/states/bloom.h"
#include "vantorel/core/states/film_damage.h"
#include "vantorel/core/states/grain.h"
#include "vantorel/core/states/halation.h"
#include "vantorel/core/states/motion.h"

// Ready-made settings of six effects, shipped as JSON files in the bundle. `Record` is an effect's state
// record.
namespace vantorel {

/// Where an effect's presets are: `name` is their folder, `group` names the files and the member at their
/// root.
struct ProfileNames {
  const char* name;
  const char* group;
};

constexpr ProfileNames profile_names(std::type_identity<states::Bloom>) { return {"bloom", "film"}; }
constexpr ProfileNames profile_names(std::type_identity<states::FilmBreath>) {
  return {"film_breath", "film"};
}
constexpr ProfileNames profile_names(std::type_identity<states::FilmDamage>) { return {"damage", "dirt"}; }
constexpr ProfileNames profile_names(std::type_identity<states::GateWeave>) { return {"gate_weave", "film"}; }
constexpr ProfileNames profile_names(std::type_identity<states::Grain>) { return {"grain", "film"}; }
constexpr ProfileNames profile_names(std::type_identity<states::Halation>) { return {"halation", "film"}; }

enum class LookKind { general = -1, cinematic = 0, photo = 1 };

template <class Record>
struct ProfileItem {
  std::string name;
  std::string id;
  Record profile;
};

/// One preset file.
template <class Record>
struct ProfileList {
  static constexpr ProfileNames names = profile_names(std::type_identity<Record>());

  int revision = 1;
  std::string name = names.name;
  std::string group_name = names.group;
  std::string default_id;
  std::vector<ProfileItem<Record>> profiles;
  std::map<std::uint64_t, std::size_t> id_index;  ///< From the hash of an id to its last position.

  /// Reads a file's text into a new list. After a failure the list holds what came before the fault, and has
  /// no index.
  Error read(const std::string& text);

  Expected<ProfileItem<Record>> find_profile(std::string_view id) const {
    const auto found = id_index.find(string_hash(id));
    if (found == id_index.end()) return Unexpected(Error(error_code::not_found));
    return profiles[found->second];
  }
};

/// Lists never change once loaded, so all threads share them.
template <class Record>
using SharedProfileList = std::shared_ptr<const ProfileList<Record>>;

/// The preset files of one effect.
template <class Record>
class ProfileRepository {
 public:
  /// The presets of the plug-in's own bundle, loaded at the first call.
  static const ProfileRepository& instance();

  explicit ProfileRepository(const std::string& bundle_path);

  /// A kind without a file falls back on the general list.
  Expected<SharedProfileList<Record>> get_profile_list(LookKind kind) const;

 private:
  void load(LookKind kind, const std::string& path);

  std::map<LookKind, SharedProfileList<Record>> lists_;
};

template <class Record>
Expected<SharedProfileList<Record>> get_profile_list(LookKind kind = LookKind::general) {
  return ProfileRepository<Record>::instance().get_profile_list(kind);
}

}  // namespace vantorel
