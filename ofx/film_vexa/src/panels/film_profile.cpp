/*
 * Offers the film stocks of the database with the push, pull and developer controls, and keeps the
 * project's stock by id in a hidden text parameter. list_profiles() rebuilds the options and picks
 * a selection, and save_choice() then decides whether that selection may replace the saved id.
 * Attach and refresh run the two in this order. update_state() resolves the saved id and looks at
 * the list only if none is saved.
 */
#include "panels/film_profile.h"

#include "names.h"
#include "vantorel/core/log.h"
#include "vantorel/user/profile_resolver.h"

namespace vantorel::ofx {
namespace {

constexpr char saved_profile[] = "selected_film_profile";
constexpr char profile_count[] = "number_of_profiles";
// Stands in the list while the database is empty. save_choice() refuses to store it as a stock.
constexpr char placeholder_id[] = "update_profiles";

Controls developer_controls(states::Developer& developer, const Edition& edition) {
  constexpr float step = 0.1f;
  return {
      group("developerGroup", {"Film Developer", "Developer", "Film Developer Preparation"},
            "Film Developer Preparation", /*open=*/false),
      slider("developerContrastGain", "Contrast Boost", "Contrast Boost", developer.contrast, step),
      slider("developerContrastBase", "Gamma Correction", "Gamma Correction", developer.midtone_point, step),
      slider("developerContrastColor", "Color Separation", "Color Separation", developer.color_contrast,
             step),
      slider("developerColorBoost", "Color Boost", "Color Boost", developer.color_boost, step),
      effect_switch("developerEnabled", developer.enabled, edition.starts_on(feature::developer)),
  };
}

}  // namespace

Controls FilmProfileContext::controls(State& state) {
  Controls rows{
      group("profilesGroup", "Film", "Vantorel Film Profiles"),
      saved_text(saved_profile, "Selected film profile", "Selected film profile, hidden param"),
      counter(profile_count, "Number of Profiles", "Number of Profiles")
          .with(trait::causes_no_render | trait::never_animated),
      selector(names::film_list, "Profile", "Choose Film Profile"),
      download_button(names::film_download_button),
      slider("indexISO", "Push/Pull (Ev)", "Apply Film Pull/Push Correction", state.film.iso_index, -2, 2,
             0.01),
      effect_switch("profileEnabled", state.film.enabled, edition().starts_on(feature::film_profile)),
  };
  append(rows, developer_controls(state.input.developer, edition()), only_with(feature::developer));
  return rows;
}

void FilmProfileContext::attach(const OFX::ImageEffect& effect) {
  EffectContext::attach(effect);
  auto* list = parameters().find<OFX::StringChoiceParam>(names::film_list);
  if (!list) return;
  list_profiles(*list, saved_id());
  // The user may never touch the list, and a position alone means another stock after the next download.
  save_choice(*list, /*by_user=*/false);
}

void FilmProfileContext::update_state(State& state, OfxTime time) {
  EffectContext::update_state(state, time);
  const auto* list = parameters().find<OFX::StringChoiceParam>(names::film_list);
  if (!list) return;
  const std::string saved = saved_id();
  // A stock that cannot be found leaves the frame without one.
  std::ignore =
      ProfileResolver::resolve_film(state, saved.empty() ? list->getValue() : saved, *edition().user);
}

void FilmProfileContext::changed_param(State& /*state*/, const OFX::InstanceChangedArgs& args,
                                       const std::string& name) {
  auto* list = parameters().find<OFX::StringChoiceParam>(names::film_list);
  if (!list) return;
  // List and saved id are each updated from the other, and this comes to rest because both sides
  // write only a differing value. When the user picks B over A, save_choice() stores B, and the
  // change of the saved id then finds the list already on B.
  if (name == names::film_list) {
    const bool by_user = args.reason == OFX::eChangeUserEdit;
    if (!default_id_.empty()) list->setDefault(default_id_);
    // A length that differs from the saved count calls for a rebuild. What the user has just
    // picked is carried through it, but after any other change the saved id has the say.
    if (list->getNOptions() != parameters().get<OFX::IntParam>(profile_count))
      list_profiles(*list, by_user ? list->getValue() : saved_id());
    save_choice(*list, by_user);
  } else if (name == saved_profile) {
    const std::string saved = saved_id();
    if (!saved.empty() && saved != list->getValue()) list->setValue(saved);
  }
}

void FilmProfileContext::refresh(State& /*state*/, const OFX::InstanceChangedArgs& /*args*/) {
  auto* list = parameters().find<OFX::StringChoiceParam>(names::film_list);
  if (!list) return;
  // The only stock on offer was no real choice, so it gives way to the default one.
  const std::string saved = saved_id();
  // Has to be read before the list is rebuilt. The placeholder does not count here, as its id is
  // not saved; list_profiles() handles that case through the count.
  const bool had_no_choice = list->getNOptions() == 1 && list->hasOption(saved);
  const bool has_default =
      edition().user->get_film_storage()->get_profile(platform::default_film_profile_id).has_value();
  list_profiles(*list, had_no_choice && has_default ? platform::default_film_profile_id : saved);
  save_choice(*list, /*by_user=*/false);
}

std::string FilmProfileContext::saved_id() { return parameters().get<OFX::StringParam>(saved_profile); }

void FilmProfileContext::list_profiles(OFX::StringChoiceParam& list, const std::string& wanted) {
  const platform::film::ProfileStorage& storage = *edition().user->get_film_storage();
  const std::vector<std::string> ids = storage.get_profiles();
  list.resetOptions();
  list.setEnabled(!ids.empty());
  parameters().set_hidden(names::film_download_button, !ids.empty());
  if (ids.empty()) {
    list_placeholder(list);
    return;
  }

  if (default_id_.empty() && storage.get_profile(platform::default_film_profile_id))
    default_id_ = platform::default_film_profile_id;
  for (const std::string& id : ids) {
    // An id without a loadable profile gets no option, so the count saved below is that of the
    // options, not of the ids.
    if (const auto profile = storage.get_profile(id)) list.appendOption(profile->id, profile->caption);
  }
  list.setDefault(default_id_);

  // Read before the next line overwrites it. A count of 1 is also what list_placeholder() leaves
  // behind, so the first download after it selects the default stock if the wanted one is missing.
  const bool had_no_choice = parameters().get<OFX::IntParam>(profile_count) == 1;
  parameters().set<OFX::IntParam>(profile_count, list.getNOptions());
  if (list.hasOption(wanted)) {
    list.setValue(wanted);
  } else if ((had_no_choice || list.getValue().empty()) && list.hasOption(default_id_)) {
    list.setValue(default_id_);
  }
}

void FilmProfileContext::list_placeholder(OFX::StringChoiceParam& list) {
  list.appendOption(placeholder_id, "Update Profiles");
  list.setHint("Check updates to download profiles");
  list.setDefault(placeholder_id);
  log_message("Profiles db is empty: user container path: %s", edition().user->film_folder().c_str());
  parameters().set<OFX::IntParam>(profile_count, 1);
}

// If a project asks for A and this machine offers only B, opening it leaves A saved, and
// update_state() goes on asking for A. Once the user picks B, B is stored.
void FilmProfileContext::save_choice(const OFX::StringChoiceParam& list, bool by_user) {
  const std::string saved = saved_id();
  const std::string chosen = list.getValue();
  if (chosen == saved || chosen.empty() || chosen == placeholder_id) return;
  // Only the user may give up a stock that this machine lacks.
  if (by_user || saved.empty() || list.hasOption(saved))
    parameters().set<OFX::StringParam>(saved_profile, chosen);
}

}  // namespace vantorel::ofx
