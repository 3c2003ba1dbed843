/*
 * Reads single attributes from a profile's metadata and supplies a default when one is absent. The
 * lookups share mlut_attribute, which builds the full key and looks only in the first item of the
 * attribute list.
 */
#include "reader/xmp.h"
#include "vantorel/user/profile_reader.h"

namespace vantorel {
namespace {

std::string path_file_stem(const std::string& path) {
  const std::size_t separator = path.rfind('\\');
  const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
  // Only the last extension goes: "C:\a\Warm.v2.xmp" gives "Warm.v2". Without a dot, rfind returns
  // npos and the name stays whole.
  return name.substr(0, name.rfind('.'));
}

}  // namespace

std::optional<XmpValue> mlut_attribute(const MlutProfileData& profile, const std::string& name) {
  const auto entry = profile.metadata.find("Xmp.Vantorel.mlutAttributes.undo[1]/rdf:" + name);
  return entry == profile.metadata.end() ? std::nullopt : std::optional(entry->second);
}

int mlut_expand_blending_mode(const MlutProfileData& profile) {
  const std::optional<XmpValue> mode = mlut_attribute(profile, "nsexpandBlendingMode");
  return mode ? static_cast<int>(to_integer(*mode)) : 0;
}

float mlut_expand_impact(const MlutProfileData& profile) {
  const std::optional<XmpValue> impact = mlut_attribute(profile, "nsexpandImpact");
  return impact ? to_float(*impact) : 1;
}

std::string mlut_caption(const MlutProfileData& profile) {
  return mlut_attribute(profile, "nscaption").value_or(XmpValue()).text;
}

std::string mlut_profile_id(const MlutProfileData& profile) {
  // An nsid that is present but empty is returned as it is; only a missing one falls back to the
  // caption, then to the file name.
  if (const std::optional<XmpValue> id = mlut_attribute(profile, "nsid")) return id->text;
  const std::string caption = mlut_caption(profile);
  return caption.empty() ? path_file_stem(profile.xmp_path) : caption;
}

}  // namespace vantorel
