/*
 * Holds the expected parameters of the plugin as data and flattens them into one list for an
 * edition. The rows are grouped in sections that share an edition flag and a state path;
 * parameter_table drops the sections that an edition lacks, joins each remaining row's field to
 * its section's path and keeps the order in which everything is written here. Nothing in it asks
 * the plugin, so a parameter that is added, renamed or given another default has to be changed
 * here by hand as well.
 */
#include "parameter_table.h"

namespace vantorel::testing {
namespace {

// A run of neighbouring rows that agree on edition and state path. It need not match a group of
// the panel: the Print group takes three sections, because its heading is in both editions, its
// print profiles are left out of the standard one, and the remaining controls are in both again.
// Splitting it this way keeps the rows in panel order, which sorting them by edition would lose.
struct Section {
  // Applies to the section as a whole, so a single row that differs in edition needs a section of
  // its own. False leaves the rows out of the standard edition only; no flag exists for rows that
  // the standard edition has and the full one lacks.
  bool in_standard_edition;
  // Starts with a slash and ends without one, since each field brings its own leading slash. It
  // may be empty where no row of the section has a field, as for the Blur rows or the heading of
  // Film Damage.
  std::string record;  ///< What the rows' fields continue.
  // Kept in panel order, with a group's heading row ahead of its controls. A row gives the name,
  // the label, the hint, a description of kind, default and range, and last the field, which is
  // left out when no single state entry is claimed for the parameter.
  std::vector<ParameterRow> rows;
};

// clang-format off
Section damage_type(const std::string& name, int position, const std::string& amount, const std::string& scale, const std::string& size) {
  // The name serves both as part of the parameter names and as visible text, so "Dust" gives
  // filmDamageGroupDust_amount as well as the label "Dust Amount". Changing its spelling for the
  // panel would therefore rename the parameters too.
  const std::string prefix = "filmDamageGroup" + name;
  // The position becomes a step of the state path, in the way flattened JSON numbers the elements
  // of an array: Scratches at 2 has its amount in /film_damage/damage_types/2/amount/value. The
  // numbers must follow the order in the state, whatever the order of the rows. Defaults are
  // passed as text because they are pasted into the descriptions, so "2" yields "integer 2 in
  // 0..128", while "2.0" would yield a different description. White-Black starts at 0 and the
  // switch starts on for each type, hence neither is an argument. All these rows belong to
  // sections outside the standard edition.
  return {false, "/film_damage/damage_types/" + std::to_string(position), {
    {prefix + "_amount", name + " Amount", name + " Amount", "integer " + amount + " in 0..128", "/amount/value"},
    {prefix + "_scale", "Scale", name + " Scale", "slider " + scale + " in 0..100 by 0.1", "/scale/value"},
    {prefix + "_size_balance", "Size Balance", name + " Size Balance", "slider " + size + " in 0..100 by 0.1", "/size_balance/value"},
    {prefix + "_negative_balance", "White-Black", name + " White-Black", "slider 0 in 0..100 by 0.1", "/negative_balance/value"},
    {prefix + "_enabled", name + " Enabled", "", "switch on", "/enabled"}}};
}

// Descriptions are plain text with a fixed wording: "slider 0 in -3..3 by 0.25" gives default,
// range and step, and remarks such as "hidden" or "no render" follow after commas. A choice lists
// its options between bars, or stands alone when no options are stated here. Options can hold
// commas themselves, as those of cc_Selector do, so a description cannot simply be split at
// commas. Steps written 0.1000000015 are the float nearest to 0.1 shown with ten digits, and
// 1.600000024 is 1.6 in the same way; shortening them would change the text, and other sliders do
// use a plain 0.1.
std::vector<Section> sections() {
  // A label is one text, or three parted by bars where the variants differ. A dot in a field
  // belongs to the key, so /options.resolution adds one step to the path and not two. Two
  // parameters reach the state without having a field here: vignettePosition fills two entries and
  // turns with horizontal film, and exportDisableInputTransform arrives inverted. Some defaults
  // are relied on elsewhere, such as 80 for halationExposureThresholdHigh and 4 for the blur
  // radii, which the LinkedControls tests expect too. The list does not mark where a group ends;
  // Color Head simply follows the print controls.
  return {
  {true, "/input", {
    {"inputGroup", "Input|Input|Processing Input Timeline", "Input", "group open"},
    {"inputSource", "Source", "Choose Source Stream", "choice Rec.709|Rec.2020|Apple Gamma 2.0|Choose Camera"},
    {"inputVendor", "Vendor", "Choose Camera Vendor", "choice"},
    {"inputModel", "Camera", "Choose Camera Model", "choice"},
    {"inputFormat", "Format", "Choose Model Stream Format", "choice"},
    {"cameraDownloadButton", "Download Profiles", "", "button, hidden"},
    {"cameraExposureComp", "Exposure Comp.", "Camera Exposure Compensation", "slider 0 in -3..3 by 0.25"},
    {"inputTemperature", "Temperature Comp.", "Source Temperature Compensation", "slider 0 in -100..100 by 1", "/wb/temperature/value"},
    {"inputTint", "Tint Comp.", "Source Tint Compensation", "slider 0 in -100..100 by 1", "/wb/tint/value"},
    {"cameraCAReductionAmount", "Defringe", "Apply Purple Defringe (Chromatic Aberrations Reduction)", "slider 50 in 0..100 by 1", "/ca_reduction/amount/value"},
    {"cameraCAReductionDetails", "Defringe Radius", "Apply Purple Defringe (Chromatic Aberrations Details)", "slider 50 in 0..100 by 1", "/ca_reduction/details/value"},
    {"inputEnabled", "Defringe Enabled", "", "switch off", "/ca_reduction/enabled"},
    {"inputVendorId", "inputVendorId", "", "text, hidden"},
    {"inputModelId", "inputModelId", "", "text, hidden"},
    {"inputFormatId", "inputFormatId", "", "text, hidden"}}},
  {true, "/film", {
    {"profilesGroup", "Film", "Vantorel Film Profiles", "group open"},
    {"selected_film_profile", "Selected film profile", "Selected film profile, hidden param", "text, hidden"},
    {"number_of_profiles", "Number of Profiles", "Number of Profiles", "integer 0, hidden, no render, not animated"},
    {"profileList", "Profile", "Choose Film Profile", "choice"},
    {"filmDownloadButton", "Download Profiles", "", "button, hidden"},
    {"indexISO", "Push/Pull (Ev)", "Apply Film Pull/Push Correction", "slider 0 in -2..2 by 0.01", "/iso_index"},
    {"profileEnabled", "Enabled", "", "switch on", "/enabled"}}},
  {false, "/input/developer", {
    {"developerGroup", "Film Developer|Developer|Film Developer Preparation", "Film Developer Preparation", "group closed"},
    {"developerContrastGain", "Contrast Boost", "Contrast Boost", "slider 0 in -100..100 by 0.1000000015", "/contrast/value"},
    {"developerContrastBase", "Gamma Correction", "Gamma Correction", "slider 0 in -50..50 by 0.1000000015", "/midtone_point/value"},
    {"developerContrastColor", "Color Separation", "Color Separation", "slider 100 in 0..100 by 0.1000000015", "/color_contrast/value"},
    {"developerColorBoost", "Color Boost", "Color Boost", "slider 0 in -100..100 by 0.1000000015", "/color_boost/value"},
    {"developerEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {false, "/film_compression", {
    {"filmCompressionGroup", "Film Compression|Film Compression|Processing Film Compression", "Film Compression", "group closed"},
    {"compressionLevel", "Impact", "Impact", "slider 60 in 0..100 by 0.1000000015", "/impact/value"},
    {"compressionWhitePoint", "White Point", "White Point", "slider 100 in 50..120 by 0.1000000015", "/white_point/value"},
    {"compressionToneRange", "Tonal Range", "Tonal Range", "slider 30 in 0..100 by 0.1000000015", "/range/value"},
    {"compressionPreserveSaturation", "Color Density", "Color Density", "slider 50 in 0..100 by 0.1000000015", "/color_density/value"},
    {"filmCompressionGroupEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {true, "/expand", {
    {"expandGroup", "Expand", "Expand", "group open"},
    {"blackPoint", "Black Point", "Apply black point correction", "slider 0 in -20..30 by 1", "/blacks/value"},
    {"whitePoint", "White Point", "Apply white point correction", "slider 100 in 30..120 by 1", "/whites/value"},
    {"colorMode", "Color Mode", "Choose Expanding Color Mode\n\nNormal: Normal\nLuma: Luma", "choice Normal|Luma", "/value.mode"},
    {"expandEnabled", "Enabled", "", "switch on", "/enabled"}}},
  {true, "", {
    {"printCorrectionGroup", "Print", "Print Options", "group open"}}},
  {false, "/print_options/print_media", {
    {"printProfileList", "Profile", "Choose Print Profile", "choice"},
    {"number_of_print_profiles", "Number of Print Profiles", "Number of Print Profiles", "integer 0, hidden, no render"},
    {"printDownloadButton", "Download Profiles", "", "button, hidden"},
    {"printIndexISO", "Target White", "Target White", "slider 0 in -2..2 by 0.01", "/iso_index"},
    {"printProfileHash", "Current Print Hash", "", "integer 0, hidden, not animated"}}},
  {true, "/print_options", {
    {"printCorrectionExposure", "Exposure (Ev)", "Apply film positive slide Exposure correction", "slider 0 in -3..3 by 0.01", "/exposure"},
    {"printCorrectionContrast", "Tonal Contrast", "Apply film positive slide Contrast correction", "slider 0 in -50..50 by 1", "/tonal_contrast/value"},
    {"printCorrectionColorDensity", "Color Density", "Apply film positive slide Color Density correction", "slider 0 in -100..100 by 1", "/color_density/value"},
    {"printCorrectionSaturation", "Saturation", "Apply film saturation correction", "slider 100 in 0..100 by 1", "/saturation/value"},
    {"printCorrectionFilmEmulation", "Analogue Range Limiter", "", "switch off", "/print_film_emulation"},
    {"printCorrectionEnabled", "Enabled", "", "switch on", "/enabled"},
    {"colorHeadGroup", "Color Head|YMC CH|Color Head", "YMC Color Head", "group closed"},
    {"slideColorHeadYellow", "Yellow - Blue", "Apply Yellow Filter", "slider 0 in -50..50 by 1", "/color_head/yellow/value"},
    {"slideColorHeadMagenta", "Magenta - Green", "Apply Magenta Filter", "slider 0 in -50..50 by 1", "/color_head/magenta/value"},
    {"slideColorHeadCyan", "Cyan - Red", "Apply Cyan Filter", "slider 0 in -50..50 by 1", "/color_head/cyan/value"},
    {"colorHeadGang", "Gang|Gang|Gang Filters", "", "switch off", "/color_head/colors_gang"},
    {"colorHeadShadowsHue", "Shadows Tone", "Shadow Tone", "slider 0 in -100..100 by 1", "/toning/shadows/value"},
    {"colorHeadMidtonesHue", "Midtones Tone", "Midtones Tone", "slider 0 in -100..100 by 1", "/toning/midtones/value"},
    {"colorHeadHighlightsHue", "Highlights Tone", "Highlight Tone", "slider 0 in -100..100 by 1", "/toning/highlights/value"},
    {"colorHeadPreserveExposure", "Preserve Exposure", "Preserve Exposure", "slider 100 in 0..100 by 1", "/color_head/preserve_exposure/value"},
    {"colorHeadImpact", "Impact", "CH Impact", "slider 100 in 0..100 by 1", "/color_head/blending/opacity/value"},
    {"colorHeadEnabled", "Enabled|Enabled|Enable Color Head", "", "switch off", "/color_head/enabled"}}},
  {true, "/grain_options", {
    {"grainGroup", "Film Grain|Film Grain Emulation|Film Grain Emulation", "Film Grain", "group open"},
    {"grainProfileSelector", "Profile", "Choose Film Grain Profile", "choice"},
    {"grainSizeScale", "Size", "Apply Grain Size", "slider 1 in 1..48 by 0.01", "/scale/value"},
    {"grainAmount", "Amount", "Apply Total Grain Amount", "slider 20 in 0..100 by 1", "/amount/value"},
    {"grainResolutionFactor", "Film Resolution", "Apply Total Film Resolution", "slider 75 in 0..100 by 0.1", "/resolution_factor/value"},
    {"grainShadows", "Shadows", "Apply Grain Shadows Amount", "slider 50 in 0..100 by 1", "/shadows/value"},
    {"grainMidtones", "Midtones", "Apply Grain Midtones Amount", "slider 75 in 0..100 by 1", "/midtones/value"},
    {"grainHighlights", "Highlights", "Apply Grain Highlights Amount", "slider 50 in 0..100 by 1", "/highlights/value"},
    {"grainColorAmount", "Chroma", "Apply Grain Chroma Amount", "slider 50 in 0..100 by 1", "/color/value"},
    {"grainResolutionType", "Film Type", "Film Type\n\nNegative: Negative\nPositive: Positive", "choice Negative|Positive", "/resolution_type"},
    {"grainTypeGenerator", "Mode", "Generator Mode\n\nAnalogue: Analogue Grain\nNoise: Noise Grain", "choice Analogue|Noise", "/type"},
    {"grainClusterSize", "Uniformity", "Apply Grain Uniformity Amount", "slider 1.600000024 in 0.4..3 by 0.001, hidden", "/cluster_size"},
    {"grainIsClustered", "Clustered", "", "switch on, hidden", "/is_clustered"},
    {"grainEnabled", "Enabled", "", "switch on", "/enabled"}}},
  {false, "/halation_options", {
    {"halationGroup", "Halation|Halation|Processing Halation From Red Wave Components", "Halation", "group open"},
    {"halationProfileSelector", "Profile", "Choose Halation Profile", "choice"},
    {"halationExposureThresholdLow", "Source Limiter", "Set Source Brightness Limiter", "slider 0 in 0..100 by 1", "/exposure/low/value"},
    {"halationExposureThresholdHigh", "Background Gain", "Set Background Gain Level", "slider 80 in 0..100 by 1", "/exposure/high/value"},
    {"halationEdgeBlending", "Smoothness", "Set Halation Smoothness", "slider 0 in 0..100 by 1", "/smoothness/value"},
    {"halationDiffusion", "Local Diffusion", "Apply Local Halation Diffusion", "slider 15 in 0..100 by 1", "/local_diffusion/value"},
    {"halationSaveLights", "Global Diffusion", "Apply Global Halation and Scattering", "slider 15 in 0..100 by 1", "/global_diffusion/value"},
    {"halationPower", "Amplify", "Apply Halation Amplify", "slider 40 in 0..100 by 1", "/power/value"},
    {"halationHue", "Hue", "Apply Halation Hue", "slider 50 in 0..100 by 1", "/hue/value"},
    {"halationDefringe", "Blue Comp.", "Set Blue Compensation under Halation", "slider 0 in 0..100 by 1", "/blue_compensation/value"},
    {"halationOpacity", "Impact", "Apply Halation Impact", "slider 80 in 0..100 by 1", "/opacity/value"},
    {"halationMaskMode", "Mask Mode", "", "switch off", "/mask_view/mode"},
    {"halationEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {true, "/bloom_options", {
    {"bloomGroup", "Bloom", "Bloom", "group open"},
    {"bloomProfileSelector", "Profile", "Choose Bloom Profile", "choice"},
    {"bloomHighlightsThreshold", "Highlights", "Apply Highlights Threshold", "slider 80 in 0..100 by 1", "/bloom/thresholds/upper_value"},
    {"bloomFalloff", "Source Limiter", "Apply Source Limiter Level", "slider 30 in 0..100 by 1", "/falloff/value"},
    {"bloomDetails", "Details", "Apply Details Filter", "slider 50 in 0..100 by 1", "/edges_mask/details_radius/value"},
    {"bloomDiffusionDepth", "Diffusion", "Apply Diffusion Depth", "slider 70 in 0..100 by 1", "/bloom/diffusion_amount/value"},
    {"bloomAmplifyBrightness", "Amplify", "Apply Amplify Emitter Brightness", "slider 50 in 0..100 by 1", "/bloom/brightness_amplify/value"},
    {"bloomLightsMaskLevel", "Save Lights", "Apply Save Lights Level", "slider 100 in 0..100 by 1", "/lights_mask_level/value"},
    {"bloomSaturation", "Saturation", "Apply Bloom Saturation Level", "slider 100 in 0..100 by 1", "/saturation/value"},
    {"bloomImpact", "Impact", "Apply Bloom Impact", "slider 60 in 0..100 by 1", "/impact/value"},
    {"bloomMaskMode", "Mask Mode", "", "switch off", "/mask_view/mode"},
    {"bloomCorrectionEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {false, "", {
    {"filmDamageGroup", "Film Damage", "Film Damage", "group open"},
    {"filmDamageGlobalPresetSelector", "Profile", "Choose Film Damage Profile", "choice"}}},
  damage_type("Dust", 0, "4", "50", "50"),
  damage_type("Hairs", 1, "4", "50", "50"),
  damage_type("Scratches", 2, "2", "20", "25"),
  {false, "/film_damage", {
    {"amountImpactDamageGroup", "Total Amount", "Total Amount", "slider 0 in -50..50 by 0.1", "/total_amount/value"},
    {"filmDamageGlobalPeriod", "Global Period", "The Frequency of Amount Changing in Frames", "integer 1 in 1..120", "/period"},
    {"filmDamageGlobalOpacity", "Global Opacity", "Global Opacity", "slider 100 in 0..100 by 0.1", "/opacity/value"},
    {"filmDamageGlobalChromaticity", "Global Chromaticity", "Global Chromaticity", "slider 100 in 0..100 by 0.1", "/chromaticity/value"},
    {"filmDamageAmountJitter", "Amount Jitter|Amount Jitter|Amount Jitter Enabled", "", "switch on", "/amount_jitter"},
    {"filmDamageEnabled", "Enabled|All Damage Enabled|All Damage Enabled", "", "switch off", "/enabled"}}},
  {false, "/film_breath", {
    {"filmBreath", "Film Breath", "Film Breath", "group open"},
    {"filmBreathProfileSelector", "Profile", "Choose Film Breath profile", "choice"},
    {"filmBreathPeriod", "Period", "Breath Duration In Frames", "integer 3 in 1..120", "/period"},
    {"filmBreathExposure", "Exposure", "Exposure Breath", "slider 10 in 0..100 by 1", "/exposure/impact/value"},
    {"filmBreathContrast", "Tonal Contrast", "Tonal Contrast Breath", "slider 10 in 0..100 by 1", "/contrast/impact/value"},
    {"filmBreathColor", "Color", "Color Breath", "slider 10 in 0..100 by 1", "/color/impact/value"},
    {"filmBreathImpact", "Impact", "Total Impact Breath", "slider 100 in 0..100 by 1", "/impact/value"},
    {"filmBreathEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {false, "/gate_weave", {
    {"gateWeave", "Gate Weave", "Gate Weave", "group open"},
    {"gateWeaveProfileSelector", "Profile", "Choose Gate Weave profile", "choice"},
    {"gateWeavePeriod", "Period", "Gate Weave Duration In Frames", "integer 3 in 1..120", "/period"},
    {"gateWeaveOffset_x", "Translation X", "Horizontal translation Gate Weave Impact", "slider 10 in 0..100 by 1", "/translate_curve_x/impact/value"},
    {"gateWeaveOffset_y", "Translation Y", "Vertical translation Gate Weave Impact", "slider 10 in 0..100 by 1", "/translate_curve_y/impact/value"},
    {"gateWeaveRotate", "Rotation", "Rotation Gate Weave Impact", "slider 5 in 0..100 by 1", "/rotate/impact/value"},
    {"gateWeaveImpact", "Impact", "Total Impact Gate Weave", "slider 100 in 0..100 by 1", "/impact/value"},
    {"gateWeaveKeepSize", "Auto Zoom|Zoom and Keep Source Size|Zoom and Keep Source Size", "", "switch on", "/auto_zoom"},
    {"gateWeaveEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {false, "/overscan", {
    {"overscanName", "Overscan", "Overscan", "group open"},
    {"overscanGateSelector", "Gate Type", "Choose Film Gate Type", "choice"},
    {"overscanGateShapeShapeSelector", "Gate Shape", "Choose Film Gate Shape", "choice"},
    {"overscanPerforationType", "Perforation Mode", "Perforation Mode\n\nNegative: Negative\nPositive: Positive\nOFF: OFF", "choice Negative|Positive|OFF", "/perforation_mode"},
    {"overscanOrientation", "Film Orientation", "Film Orientation\n\nVertical: Vertical\nHorizontal: Horizontal", "choice Vertical|Horizontal", "/film_orientation"},
    {"overscanExposure", "Exposure", "Scanner Exposure", "slider 0 in -2..2 by 0.01", "/exposure"},
    {"overscanScale", "Scale", "Film Gate Scale Factor", "slider 0 in 0..100 by 0.1", "/scale/value"},
    {"overscanLensZoom", "Lens Zoom", "Film Overscan Lens Zoom", "slider 100 in 0..100 by 0.1", "/lens_zoom/value"},
    {"overscanLensOffsetX", "Offset X", "Film Overscan Offset X", "slider 0 in -100..100 by 0.1", "/offset_x/value"},
    {"overscanLensOffsetY", "Offset Y", "Film Overscan Offset Y", "slider 0 in -100..100 by 0.1", "/offset_y/value"},
    {"overscanGateDefocus", "Gate Defocus", "Film Gate Defocus", "slider 0 in 0..100 by 0.1", "/gate_defocus/value"},
    {"overscanGateChangingOn", "Static Gate", "", "switch on", "/static_gate"},
    {"overscanFlip", "Flip", "", "switch off", "/flip"},
    {"overscanEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {true, "/vignette_options", {
    {"vignetteGroup", "Vignette", "Vignette", "group open"},
    {"vignetteExposure", "Exposure", "Apply Vignette Exposure", "slider -0.25 in -2..2 by 1", "/exposure/value"},
    {"vignetteGradientSize", "Size", "Apply Vignette Size", "slider 50 in 0..100 by 1", "/gradient/value0/value"},
    {"vignetteGradientFeather", "Feather", "Apply Vignette Feather", "slider 100 in 0..100 by 1", "/gradient/value1/value"},
    {"vignettePositionInteraction", "Interaction", "", "switch off, hidden", "/position/in_progress"},
    {"vignetteRatio", "Aspect Ratio", "Apply Vignette Aspect Ratio", "slider 0 in -100..100 by 1", "/ratio/value"},
    {"vignettePosition", "Center", "Position of Vignette Center", "point 0,0 in -1,-1..1,1 by 0.01, with handle"},
    {"vignetteMaskMode", "Mask Mode", "", "switch off", "/mask_view/mode"},
    {"vignetteEnabled", "Enabled", "", "switch off", "/enabled"}}},
  {true, "/output", {
    {"falseColorGroup", "Monitor", "Monitor Group", "group closed"},
    {"falseColorEnabled", "False Color IRE, 16 zones|Check False Colors|Check False Colors", "", "switch off", "/false_colors/enabled"},
    {"clippingColorsEnabled", "Clipping Indication", "", "switch off", "/clipping_colors/enabled"},
    {"outputGroup", "Output", "Output Group", "group closed"},
    {"outputImpact", "Total Impact", "Apply global film impact correction", "slider 100 in 0..100 by 1", "/opacity/value"}}},
  {false, "/export_options", {
    {"exportGroup", "LUT Generator", "LUT Generator Group", "group closed"},
    {"exportDisableInputTransform", "Disable Input Transform", "", "switch off, no render"},
    {"sizeSelector", "LUT Size", "LUT Size\n\nSmall (17x17x17): Small (17x17x17)\nNormal (33x33x33): Normal (33x33x33)", "choice Small (17x17x17)|Normal (33x33x33), no render", "/options.resolution"},
    {"exportButton", "Export LUT", "LUT includes all currently enabled plugin settings (except Grain, Bloom, Halation and Vignette effects).", "button"}}},
  {false, "", {
    {"blurGroup", "Blur", "Blur", "group open"},
    {"blurRRadius", "Red Radius", "Apply Blur Red Channel", "slider 4 in 0..120 by 1"},
    {"blurGRadius", "Green Radius", "Apply Blur Green Channel", "slider 4 in 0..120 by 1"},
    {"blurBRadius", "Blue Radius", "Apply Blur Blue Channel", "slider 4 in 0..120 by 1"},
    {"blurGang", "Gang", "", "switch on"},
    {"blurEnabled", "Enabled", "", "switch off"},
    {"blurLegacy", "Legacy", "", "switch off"},
    {"cc_Group", "Color Checker Generator", "Color Checker Group", "group open"},
    {"cc_Selector", "CC Type", "CC Type\n\nSG140, R0 (Ostrel Lab): SG140, R0 (Ostrel Lab)\nSG96, R0 (Ostrel Lab): SG96, R0 (Ostrel Lab)\nCC24 Passport: CC24 Passport",
     "choice SG140, R0 (Ostrel Lab)|SG96, R0 (Ostrel Lab)|CC24 Passport"},
    {"cc_Enabled", "Enabled", "", "switch off"}}},
  };
}
// clang-format on

}  // namespace

// Gives the rows for one edition with complete state paths. For "full", the row of inputTint comes
// out with /input/wb/tint/value, and the Blur rows close the list with their fields empty,
// followed only by those of the Color Checker. For "standard", the list ends with outputImpact,
// because the sections after it are left out. Duplicate names are not looked for, so a row entered
// twice is returned twice. The result is built afresh on each call and belongs to the caller, who
// may change it without touching later results.
std::vector<ParameterRow> parameter_table(const std::string& edition) {
  std::vector<ParameterRow> table;
  // The vector returned by sections() is a temporary, but the range-based loop keeps it alive
  // until the last pass, so the reference to each section stays valid throughout.
  for (const Section& section : sections()) {
    // Only the exact text "standard" filters anything; another spelling gets the same full list as
    // "full". A dropped section takes its heading row along, so Halation vanishes completely,
    // while Print keeps its heading and loses just the profile rows between that and the exposure
    // slider. The test comes before the inner loop because the flag holds for all rows alike.
    if (edition == "standard" && !section.in_standard_edition) continue;
    // Taken by value on purpose: the section is const, and the copy can have its field rewritten
    // and then be moved from.
    for (ParameterRow row : section.rows) {
      // An empty field has to stay empty. Without this test, inputGroup would come out with the
      // bare path /input, which names a whole part of the state and not a value, and a reader
      // could no longer tell which rows have no entry of their own. The two parts are joined as
      // they stand, with no slash added: /film and /iso_index give /film/iso_index, the form of
      // key that PanelTest's flattened state uses.
      if (!row.field.empty()) row.field = section.record + row.field;
      // Comes last in the pass, since the move leaves the strings of the copy unspecified.
      table.push_back(std::move(row));
    }
  }
  // Rows are in the order of the sections and, inside each, in the order written; leaving sections
  // out does not reorder the others.
  return table;
}

}  // namespace vantorel::testing
