/*
 * Declares the print and colour head controls and keeps the list of print media in step with the
 * profile database. Most of the work is in list_media(): it takes the media from the process-wide
 * list, which install_media() updates under a lock, refills the choice and restores the selection,
 * if need be from the hash or the count saved with the project. update_state() then resolves the
 * chosen id into the state.
 */
#include "panels/film_print.h"

#include <algorithm>
#include <climits>
#include <mutex>

#include "names.h"
#include "vantorel/core/log.h"
#include "vantorel/user/profile_resolver.h"

namespace vantorel::ofx {
namespace {

constexpr char media_list[] = "printProfileList";
constexpr char media_count[] = "number_of_print_profiles";
constexpr char medium_hash[] = "printProfileHash";
constexpr char target_white[] = "printIndexISO";
constexpr char gang_switch[] = "colorHeadGang";

// The list is declared without options, which list_media() adds later. The count and the hash are
// there to be saved: from them saved_medium() finds the medium again when the list yields no id.
Controls medium_controls(states::FilmProfile& medium) {
  return {
      selector(media_list, "Profile", "Choose Print Profile"),
      counter(media_count, "Number of Print Profiles", "Number of Print Profiles")
          .with(trait::causes_no_render),
      download_button(names::print_download_button),
      slider(target_white, "Target White", "Target White", medium.iso_index, -2, 2, 0.01),
      counter(medium_hash, "Current Print Hash").with(trait::never_animated),
  };
}

Controls correction_controls(states::Print& print) {
  return {
      slider("printCorrectionExposure", "Exposure (Ev)", "Apply film positive slide Exposure correction",
             print.exposure, -3, 3, 0.01),
      slider("printCorrectionContrast", "Tonal Contrast", "Apply film positive slide Contrast correction",
             print.tonal_contrast),
      slider("printCorrectionColorDensity", "Color Density",
             "Apply film positive slide Color Density correction", print.color_density),
      slider("printCorrectionSaturation", "Saturation", "Apply film saturation correction", print.saturation),
      toggle("printCorrectionFilmEmulation", "Analogue Range Limiter", print.print_film_emulation)
          .with(trait::off_when_absent),
      effect_switch("printCorrectionEnabled", print.enabled).with(trait::off_when_absent),
  };
}

// The tone sliders write to the toning state, which has no switch here. update_state() gives it
// the colour head's.
Controls color_head_controls(states::ColorHead& head, states::SplitToning& toning, const Edition& edition) {
  using namespace trait;
  return {
      slider("slideColorHeadYellow", "Yellow - Blue", "Apply Yellow Filter", head.yellow).with(ganged),
      slider("slideColorHeadMagenta", "Magenta - Green", "Apply Magenta Filter", head.magenta).with(ganged),
      slider("slideColorHeadCyan", "Cyan - Red", "Apply Cyan Filter", head.cyan).with(ganged),
      toggle(gang_switch, {"Gang", "Gang", "Gang Filters"}, head.colors_gang),
      slider("colorHeadShadowsHue", "Shadows Tone", "Shadow Tone", toning.shadows),
      slider("colorHeadMidtonesHue", "Midtones Tone", "Midtones Tone", toning.midtones),
      slider("colorHeadHighlightsHue", "Highlights Tone", "Highlight Tone", toning.highlights),
      slider("colorHeadPreserveExposure", "Preserve Exposure", "Preserve Exposure", head.preserve_exposure),
      slider("colorHeadImpact", "Impact", "CH Impact", head.blending.opacity),
      effect_switch("colorHeadEnabled", head.enabled, edition.starts_on(feature::color_head),
                    {"Enabled", "Enabled", "Enable Color Head"})
          .with(may_animate | read_at_cursor | off_when_absent),
  };
}

/// What fits into an integer parameter.
int short_hash(const PrintMediaEntry& medium) { return static_cast<int>(medium.id_hash & INT_MAX); }

struct InstalledMedia {
  std::vector<PrintMediaEntry> entries;
  bool has_profiles;
};

/// Brings the process-wide list up to date. Other instances render from it meanwhile, so neither an older
/// reading of the database nor one that the fetcher has interrupted may replace it.
InstalledMedia install_media(const platform::print::ProfileStorage& storage) {
  // The lock spans the reading as well as the reset, so that a slower instance cannot put back
  // what it read before another one's update.
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const std::vector<std::string> ids = storage.get_profiles();
  std::vector<platform::film::Profile> profiles;
  for (const std::string& id : ids) {
    if (auto profile = storage.get_profile(id)) profiles.push_back(std::move(*profile));
  }
  // Fewer profiles than ids means either an unreadable profile or a fetcher at work, and a second
  // listing tells them apart. With 5 ids and 4 profiles, the same 5 ids again let the 4 replace
  // the list, while a changed listing keeps the old one.
  const bool was_interrupted = profiles.size() < ids.size() && storage.get_profiles() != ids;
  if (!ids.empty() && !was_interrupted) PrintMediaList::instance().reset(profiles);
  return {PrintMediaList::instance().entries(), !profiles.empty()};
}

}  // namespace

// An edition with film breath declares both groups, as breath acts through them, but shows only its own.
Controls FilmPrintContext::controls(State& state) {
  const auto shown_with = [&](FeatureMask bit) { return edition().has(bit) ? trait::none : trait::hidden; };
  states::Print& print = state.print_options;

  Controls print_rows{
      group("printCorrectionGroup", "Print", "Print Options").with(shown_with(feature::print))};
  append(print_rows, medium_controls(print.print_media), only_with(feature::print_media));
  append(print_rows, correction_controls(print));

  Controls head_rows{
      group("colorHeadGroup", {"Color Head", "YMC CH", "Color Head"}, "YMC Color Head", /*open=*/false)
          .with(shown_with(feature::color_head))};
  append(head_rows, color_head_controls(print.color_head, print.toning, edition()));

  Controls rows;
  append(rows, std::move(print_rows), only_with(feature::print | feature::film_breath));
  append(rows, std::move(head_rows), only_with(feature::color_head | feature::film_breath));
  return rows;
}

void FilmPrintContext::attach(const OFX::ImageEffect& effect) {
  EffectContext::attach(effect);
  list_media();
}

void FilmPrintContext::update_state(State& state, OfxTime time) {
  EffectContext::update_state(state, time);
  state.print_options.toning.enabled = state.print_options.color_head.enabled;
  if (const auto* list = parameters().find<OFX::StringChoiceParam>(media_list)) {
    std::ignore = ProfileResolver::resolve_print(state, list->getValue(), *edition().user);
  }
}

void FilmPrintContext::changed_param(State& /*state*/, const OFX::InstanceChangedArgs& args,
                                     const std::string& name) {
  // Writes made by this class, such as those in list_media(), come back from the host as plug-in
  // edits and must not count as a choice by the user.
  if (args.reason != OFX::eChangeUserEdit) return;
  if (parameters().get<OFX::BooleanParam>(gang_switch)) {
    for (const Control& control : default_controls()) {
      // Switching the gang on puts the ganged sliders back to their defaults before move_gang()
      // runs. Switching it off leaves them where they are.
      if (name == gang_switch && control.is(trait::ganged)) parameters().write(control);
    }
    move_gang(name, args.time);
  }

  auto* list = parameters().find<OFX::StringChoiceParam>(media_list);
  if (!list) return;
  if (name == media_list) {
    const std::string id = list->getValue();
    log_message("Print Film profile[%s] is changed", id.c_str());
    follow_medium(id);
    if (has_target_white(id))
      parameters().set<OFX::DoubleParam>(target_white, default_state().print_options.print_media.iso_index);
  } else if (name == names::film_list) {
    // Only the lengths are compared. With 12 media saved and 14 options listed, the list is
    // rebuilt and the count is brought up to date.
    const int listed = list->getNOptions();
    const int saved = parameters().get<OFX::IntParam>(media_count);
    log_message("getNOption %d, print_profile_count %d", listed, saved);
    if (listed != saved) list_media();
  }
}

void FilmPrintContext::disable(State& state) {
  EffectContext::disable(state);
  // update_state() derives this flag from the colour head's, and it has no control of its own, so
  // it is cleared by hand.
  state.print_options.toning.enabled = false;
}

void FilmPrintContext::refresh(State& /*state*/, const OFX::InstanceChangedArgs& /*args*/) { list_media(); }

void FilmPrintContext::list_media() {
  auto* list = parameters().find<OFX::StringChoiceParam>(media_list);
  if (!list) return;
  // Position and value are both read before resetOptions() empties the list.
  const int position = list->getIndex();
  std::string chosen = list->getValue();

  InstalledMedia installed = install_media(*edition().user->get_print_storage());
  media_ = std::move(installed.entries);
  parameters().set_hidden(names::print_download_button, installed.has_profiles);
  // saved_medium() searches the new media_, but needs the count and the hash as the project saved
  // them. So it has to run after media_ is replaced and before the two parameters are written
  // below.
  if (chosen.empty()) chosen = saved_medium(position);

  list->resetOptions();
  for (const PrintMediaEntry& medium : media_) list->appendOption(medium.id, medium.caption);
  list->setDefault(media_.front().id);
  list->setValue(chosen);
  parameters().set<OFX::IntParam>(media_count, list->getNOptions());
  follow_medium(list->getValue());
}

void FilmPrintContext::follow_medium(const std::string& id) {
  parameters().set_enabled(target_white, has_target_white(id));
  const auto medium = std::ranges::find(media_, id, &PrintMediaEntry::id);
  // An id that is not in media_ leaves the saved hash as it was, although the target white has
  // been disabled for it.
  if (medium != media_.end()) parameters().set<OFX::IntParam>(medium_hash, short_hash(*medium));
}

std::string FilmPrintContext::saved_medium(int position) {
  // A download moves the media, so a position alone may mean another one than it did.
  if (const int hash = parameters().get<OFX::IntParam>(medium_hash); hash != 0) {
    // Hashes are compared in their shortened form, the one in which they are saved. A medium that
    // is gone is replaced by the first.
    const auto medium = std::ranges::find(media_, hash, short_hash);
    return medium != media_.end() ? medium->id : media_.front().id;
  }
  // Without a hash there is still the length of the list. Profiles come and go before the last medium.
  const int saved_count = parameters().get<OFX::IntParam>(media_count);
  // With 5 saved media, position 4 was the last one and stays the last: in a list of 8 it becomes
  // index 7.
  if (saved_count > 0 && position == saved_count - 1) return media_.back().id;
  // Once the list has shrunk, its last index belongs to the last medium, which is ruled out by
  // now. With 8 saved and 5 present, positions 0 to 3 keep their index, while position 4 falls
  // back to 0.
  const std::ptrdiff_t end = std::ssize(media_) - (saved_count > std::ssize(media_) ? 1 : 0);
  return media_[position >= 0 && position < end ? position : 0].id;
}

bool FilmPrintContext::has_target_white(const std::string& id) const {
  const auto medium = std::ranges::find(media_, id, &PrintMediaEntry::id);
  return medium != media_.end() && medium->target_white;
}

}  // namespace vantorel::ofx
