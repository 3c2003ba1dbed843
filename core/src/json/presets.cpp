#include "vantorel/core/presets.h"

#include <sstream>

#include "json/effects.h"
#include "vantorel/core/bundle.h"
#include "vantorel/core/files.h"
#include "vantorel/core/log.h"

namespace vantorel {
namespace json {

template <class Record>
constexpr std::uint32_t preset_file_version = std::is_same_v<Record, states::FilmDamage> ? 3 : 1;

template <class F, class Record>
void describe(F& fields, ProfileItem<Record>& item) {
  fields.class_version(item, preset_file_version<Record>);
  fields("name", item.name);
  fields("id", item.id);
  fields("profile", item.profile);
}

template <class F, class Record>
void describe(F& fields, ProfileList<Record>& list) {
  fields.class_version(list, preset_file_version<Record>);
  fields("name", list.name);
  fields("group_name", list.group_name);
  fields("revision", list.revision);
  fields("default_id", list.default_id);
  fields("profiles", list.profiles);
}

}  // namespace json

namespace {

constexpr std::pair<LookKind, const char*> file_prefixes[] = {
    {LookKind::general, "index_"},
    {LookKind::cinematic, "index_cinematic_"},
    {LookKind::photo, "index_photo_"},
};

}  // namespace

template <class Record>
Error ProfileList<Record>::read(const std::string& text) try {
  std::istringstream stream(text);
  cereal::JSONInputArchive archive(stream);
  json::Fields fields(archive);
  fields(names.group, *this);
  for (std::size_t i = 0; i < profiles.size(); ++i) id_index[string_hash(profiles[i].id)] = i;
  return {};
} catch (...) {
  return current_exception_error();
}

template <class Record>
const ProfileRepository<Record>& ProfileRepository<Record>::instance() {
  static const ProfileRepository repository(get_bundle_path());
  return repository;
}

template <class Record>
ProfileRepository<Record>::ProfileRepository(const std::string& bundle_path) {
  constexpr ProfileNames names = ProfileList<Record>::names;
  const std::string folder = bundle_path + "\\Contents\\Resources\\profiles\\" + names.name + '\\';
  for (const auto& [kind, prefix] : file_prefixes) load(kind, folder + prefix + names.group + ".json");
}

template <class Record>
void ProfileRepository<Record>::load(LookKind kind, const std::string& path) try {
  const Expected<std::string> text = read_file(path);
  if (!text) {
    log_message("Tool profile %s has not been found", path.c_str());
    return;
  }
  auto list = std::make_shared<ProfileList<Record>>();
  // A damaged file still gives a list, so that its panel can offer the custom setting.
  if (const Error error = list->read(*text)) log_message("%s: %s", path.c_str(), error.message().c_str());
  lists_[kind] = std::move(list);
} catch (const std::exception& exception) {
  log_message("%s: %s", path.c_str(), exception.what());
}

template <class Record>
Expected<SharedProfileList<Record>> ProfileRepository<Record>::get_profile_list(LookKind kind) const {
  for (const LookKind candidate : {kind, LookKind::general}) {
    if (const auto found = lists_.find(candidate); found != lists_.end()) return found->second;
  }
  return Unexpected(Error(error_code::not_found, format_error_message("Could not find profile repository: %s",
                                                                      ProfileList<Record>::names.group)));
}

template struct ProfileList<states::Bloom>;
template struct ProfileList<states::FilmBreath>;
template struct ProfileList<states::FilmDamage>;
template struct ProfileList<states::GateWeave>;
template struct ProfileList<states::Grain>;
template struct ProfileList<states::Halation>;

template class ProfileRepository<states::Bloom>;
template class ProfileRepository<states::FilmBreath>;
template class ProfileRepository<states::FilmDamage>;
template class ProfileRepository<states::GateWeave>;
template class ProfileRepository<states::Grain>;
template class ProfileRepository<states::Halation>;

}  // namespace vantorel
