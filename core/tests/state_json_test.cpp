/*
 * Saves a state as JSON and compares it with a short outline of the expected text. expand() turns
 * the outline's marks into full members, and bare() strips both sides of quotes and blanks, so the
 * layout is checked apart, at the start and the end of the text. Further tests cover values that
 * differ from the defaults and streams that fail.
 */
#include "vantorel/core/state_json.h"

#include <gmock/gmock.h>

#include <regex>
#include <sstream>

#include "preset_text.h"

namespace vantorel {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The default state without quotes or blanks. `#7` is a class version, `(a,b,c)` a slider's value, min and
// max, and `@` a reference to no profile.
constexpr char default_outline[] = R"({state:{#7,enabled:true,
  input:{#8,enabled:false,space.type:0,space.id:rec_709_g22,space.name:Rec.709,space.expandable:false,
    space.transform_func.is_identity:true,space.transform_lut.is_identity:true,
    camera:{#2,enabled:true,profile:@,exposure:{#0,enabled:true,compensation:0.0,min:-3.0,max:3.0,delim:4.0}},
    ca_reduction:{#1,enabled:false,basic_size:720.0,amount:(50,0,100),details:(50,0,100)},
    wb:{#1,temperature:(0,-100,100),tint:(0,-100,100)},precision_half:true,space_active:true,
    developer:{#2,enabled:false,contrast:(0,-100,100),midtone_point:(0,-50,50),color_contrast:(100,0,100),
      color_boost:(0,-100,100)}},
  film:{#3,enabled:true,iso_index:0.0,compression_impact:(100,0,100),compression_enabled:true,profile:@,
    compensate_paper:false},
  expand:{#2,enabled:true,auto_enabled:false,blacks:{#1,value:0.0,min:-20.0,max:30.0},whites:(100,30,120),
    value.mode:0,value.impact:1.0,clipping:{low:0.0010000000474974514,high:0.0010000000474974514}},
  print_options:{#5,enabled:true,print_density:4.0,exposure:0.0,tonal_contrast:(0,-50,50),
    color_density:(0,-100,100),saturation:(100,0,100),print_film_emulation:false,print_model:200,
    color_head:{#2,enabled:false,yellow:(0,-50,50),magenta:(0,-50,50),cyan:(0,-50,50),
      preserve_exposure:(100,0,100),blending:{#0,mode:0,opacity:(100,0,100)},preserve_density:false,
      colors_gang:false},
    cineon_print_space:false,
    print_media:{enabled:true,iso_index:0.0,compression_impact:(100,0,100),compression_enabled:false,profile:@,
      compensate_paper:false},
    toning:{#2,enabled:false,shadows:(0,-100,100),midtones:(0,-100,100),highlights:(0,-100,100)}},
  grain_options:{#5,scale:(1,1,48),enabled:true,canvas_size:{width:5200.0,height:3100.0},amount:(20,0,100),
    shadows:(50,0,100),midtones:(75,0,100),highlights:(50,0,100),color:(50,0,100),cluster_size:1.600000023841858,
    rotation:1.0,is_colored:true,is_clustered:true,resolution_factor:(75,100,0),resolution_type:0,type:0},
  bloom_options:{#2,enabled:false,mask_view:{mode:false,level:1.0},basic_size:1080.0,lights_mask_level:(100,0,100),
    edges_mask:{edge_radius:5.0,edge_width:4.0,edge_strength:2.0,details_radius:(50,0,100)},
    bloom:{thresholds:{upper_value:80.0,min:0.0,max:100.0},diffusion_amount:(70,0,100),
      brightness_amplify:(50,0,100),inverse_mask:{edge_radius:32.0}},
    falloff:(30,0,100),saturation:(100,0,100),impact:(60,0,100)},
  halation_options:{#3,enabled:false,basic_size:1080.0,mask_view:{mode:false,level:1.0},
    exposure:{threshold:(80,0,100),low:(0,0,100),high:(80,0,100)},local_diffusion:(15,0,100),hue:(50,0,100),
    power:(40,0,100),blue_compensation:(0,0,100),global_diffusion:(15,0,100),opacity:(80,0,100),
    smoothness:(0,0,100)},
  vignette_options:{#2,enabled:false,mask_view:{mode:false,level:1.0},
    gradient:{value0:(50,0,100),value1:(100,0,100)},exposure:{value:-0.25,min:-2.0,max:2.0},
    position:{coord:{value0:0.0,value1:0.0},in_progress:false},ratio:(0,-100,100),opacity:(100,0,100)},
  film_breath:{#2,enabled:false,period:3,length:24,exposure:{#0,impact:(10,0,100)},contrast:{impact:(10,0,100)},
    color:{impact:(10,0,100)},impact:(100,0,100)},
  gate_weave:{#2,enabled:false,auto_zoom:true,period:3,length:24,scale:1.0,translate_x:0.0,translate_y:0.0,
    angle:0.0,translate_curve_x:{impact:(10,0,100)},translate_curve_y:{impact:(10,0,100)},
    rotate:{impact:(5,0,100)},impact:(100,0,100)},
  output:{#4,false_colors:{#3,enabled:false,scale_enabled:true},opacity:(100,0,100),space_active:true,
    clipping_colors:{#1,enabled:false}},
  export_options:{#4,options.resolution:1,enabled.grain:false,enabled.bloom:false,enabled.halation:false,
    enabled.vignette:false,enabled.auto_expand:false,enabled.film_breath:false,enabled.gate_weave:false,
    enabled.camera_profile:true,enabled.film_damage:false,enabled.film_compression:true,enabled.developer:true,
    enabled.overscan:false},
  film_compression:{#1,enabled:false,impact:(60,0,100),white_point:(100,50,120),range:(30,0,100),
    color_density:(50,0,100)},
  film_damage:{#3,enabled:false,opacity:(100,0,100),chromaticity:(100,0,100),total_amount:(0,-50,50),period:1,
    length:120,period_jitter:true,damage_types:[
      {#2,enabled:true,id:dust,name:Dust,amount:(4,0,128),opacity:(100,0,100),scale:(50,0,100),
        size_balance:(50,0,100),negative_balance:(0,0,100),chromaticity:(100,0,100)},
      {enabled:true,id:hairs,name:Hairs,amount:(4,0,128),opacity:(100,0,100),scale:(50,0,100),
        size_balance:(50,0,100),negative_balance:(0,0,100),chromaticity:(100,0,100)},
      {enabled:true,id:scratches,name:Scratches,amount:(2,0,128),opacity:(100,0,100),scale:(20,0,100),
        size_balance:(25,0,100),negative_balance:(0,0,100),chromaticity:(100,0,100)}],
    amount_jitter:true,freeze:false},
  overscan:{#2,enabled:false,id:film_gates_academy_super_35mm_137,gate_shape_id:film_gate_neat_normal,
    scale:(0,0,100),gate_defocus:(0,0,100),exposure:0.0,static_gate:true,perforation_mode:0,flip:false,
    lens_zoom:(100,0,100),offset_x:(0,-100,100),offset_y:(0,-100,100),film_orientation:0}}})";

std::string replace_all(const std::string& text, const char* pattern, const char* replacement) {
  return std::regex_replace(text, std::regex(pattern), replacement);
}

/// Drops quotes and blanks, and puts each member on a line, so that a failure shows as a short difference.
std::string bare(const std::string& text) {
  // The blanks go first, as a break put in before that would be removed again. Blanks inside
  // strings go too, so both sides of a comparison have to pass through here.
  return replace_all(replace_all(text, "[\"\\s]", ""), ",", ",\n");
}

// Turns an outline into the text that bare() gives for the saved state. For example, #7 becomes
// cereal_class_version:7 and (4,0,128) becomes {value:4.0,min:0.0,max:128.0}.
std::string expand(const std::string& outline) {
  std::string text = replace_all(outline, "#", "cereal_class_version:");
  // The sliders are matched while each still stands on one line: bare() puts a break after each
  // comma, and the dot does not match a break.
  text = replace_all(text, R"(\((.+?),(.+?),(.+?)\))", "{value:$1.0,min:$2.0,max:$3.0}");
  return bare(replace_all(text, "@",
                          "{id:,is_exist:false,normalize:true,id_hash:18446744073709551615,local_path:,"
                          "cache_dir_path:,storage_dir_path:,path_hash:14695981039346656037,"
                          "cache_dir_hash:14695981039346656037,storage_dir_hash:14695981039346656037}"));
}

TEST(StateJson, HoldsEverySavedDefaultInOrder) {
  const std::string text = to_json({});
  // A class version appears where its type first occurs in the document. In the outline dust
  // carries #2, while hairs and scratches, which follow in the same list, carry none.
  EXPECT_EQ(bare(text), expand(default_outline));
  // bare() drops the layout, so the indent of four spaces is checked here, and after it that no
  // line break follows the last brace.
  EXPECT_THAT(text, StartsWith("{\n    \"state\": {\n        \"cereal_class_version\": 7,\n"));
  EXPECT_THAT(text, EndsWith("\"film_orientation\": 0\n        }\n    }\n}"));
  // Had the record of versions already written outlived the first document, the second would lack
  // them.
  EXPECT_EQ(to_json({}), text) << "each document carries the versions anew";
}

TEST(StateJson, WritesWhatTheStateHolds) {
  State state;
  state.film.iso_index = 0.8f;
  // The id holds quotes, a backslash and a line break, which JSON must escape, and an é, which
  // stays as its two UTF-8 bytes.
  state.film.profile.set_id("a \"b\"\\\n\xc3\xa9", "foobar");
  state.film.profile.set_storage_dir_path("a");
  state.vignette_options.position.coord = {0.5f, -2};
  state.film_damage.damage_types().clear();

  const std::string text = to_json(state);
  // The nearest float to 0.8 is written with enough digits to give the same float back.
  EXPECT_THAT(text, HasSubstr("\"iso_index\": 0.800000011920929,"));
  EXPECT_THAT(text, HasSubstr(R"("id": "a \"b\"\\\n)"
                              "\xc3\xa9\","));
  // The setters renew the hashes as well: 9625390261332436968 is 0x85944171f73967e8, the FNV-1a
  // hash of "foobar", and the storage hash is that of "a". The cache folder was not set, so its
  // hash keeps the default.
  EXPECT_THAT(bare(text), HasSubstr(bare("path_hash:9625390261332436968,cache_dir_hash:14695981039346656037,"
                                         "storage_dir_hash:12638187200555641996")));
  EXPECT_THAT(bare(text), HasSubstr(bare("coord:{value0:0.5,value1:-2.0}")));
  // An empty list stays in the file as [] and is not left out.
  EXPECT_THAT(text, HasSubstr("\"damage_types\": [],"));
}

TEST(StateJson, ReportsAStreamThatFails) {
  // A plain streambuf has no room and its overflow() fails, so already the first character is
  // lost.
  struct FullDisk : std::streambuf {
  } full_disk;
  // Here the text is accepted and the failure shows only when the stream is flushed, so an error
  // has to be looked for after the flush.
  struct FailsAtFlush : std::stringbuf {
    int sync() override { return -1; }
  } fails_at_flush;

  for (std::streambuf* buffer : std::initializer_list<std::streambuf*>{&full_disk, &fails_at_flush}) {
    // With badbit in the mask the stream throws instead of only setting its state; in both cases
    // the caller must get the error 400 back.
    for (const auto exceptions : {std::ios::goodbit, std::ios::badbit}) {
      std::ostream stream(buffer);
      stream.exceptions(exceptions);
      EXPECT_EQ(serialize_state({}, stream).value(), 400);
    }
  }
}

}  // namespace
}  // namespace vantorel
