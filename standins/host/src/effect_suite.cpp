/*
 * Answers the plug-in's calls on an effect, its clips and its images. The functions state the kind
 * of handle they expect and do their work in a callback given to `serve`, where a thrown `Refusal`
 * carries the status. `get_image` lends an image from the buffer that a render has attached to the
 * clip, and `release_image` ends the loan.
 */
#include "image_buffer.h"
#include "protocol.h"
#include "schema.h"
#include "vantorel/host/host.h"

namespace vantorel::host {
namespace {

int get_properties(Handle* handle, Handle** result) {
  return serve<Effect>(handle, [&](Effect& effect) { *result = &effect.properties(); });
}

int get_parameter_set(Handle* handle, Handle** result) {
  return serve<Effect>(handle, [&](Effect& effect) { *result = &effect.parameter_set(); });
}

// A second definition of the same name gives the properties of the clip that is there, since
// `try_emplace` replaces nothing.
int define_clip(Handle* handle, const char* name, Handle** properties) {
  return serve<Effect>(handle, [&](Effect& effect) {
    if (!ActionScope::inside(describe_in_context_action))
      throw Refusal{status::failed, std::string(name) + " was defined outside a context's description"};
    *properties =
        &effect.clips().try_emplace(name, effect.journal(), schema::clip()).first->second.properties;
  });
}

int get_clip(Handle* handle, const char* name, Handle** result, Handle** properties) {
  return serve<Instance>(handle, [&](Instance& instance) {
    if (!instance.clips().contains(name))
      throw Refusal{status::unknown, std::string("there is no clip ") + name};
    Clip& clip = instance.clips().at(name);
    *result = &clip;
    // The properties are optional: a plug-in may pass null when it wants just the clip.
    if (properties) *properties = &clip.properties;
  });
}

int get_image(Handle* handle, double time, const void* /*region*/, Handle** result) {
  return serve<Clip>(handle, [&](Clip& clip) {
    if (!ActionScope::inside(render_action) || !clip.image)
      throw Refusal{status::failed, "an image was fetched outside a render"};
    *result = &clip.image->fetch(time);
  });
}

int release_image(Handle* handle) {
  return serve<ImageLoan>(handle, [](ImageLoan& image) {
    // The loan is marked before the test, so the first release passes and the second is refused.
    if (std::exchange(image.released, true)) throw Refusal{status::bad_handle, "an image was released twice"};
    image.expire();
  });
}

}  // namespace

// A function is known by its position, so the unserved places must stay filled: `get_image`
// belongs at index 5.
const Slot* effect_suite() {
  static const Slot none = slot(unserved);
  static const Slot slots[] = {slot(get_properties),
                               slot(get_parameter_set),
                               slot(define_clip),
                               slot(get_clip),  // 0 to 3
                               none,
                               slot(get_image),
                               slot(release_image),
                               none,  // 4 to 7
                               none,
                               none,
                               none,
                               none,
                               none};
  return slots;
}

}  // namespace vantorel::host
