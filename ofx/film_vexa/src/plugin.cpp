#include "plugin.h"

#include <atomic>

#include "names.h"
#include "processor.h"
#include "vantorel/core/log.h"
#include "vantorel/framework/damage/patch_caches.h"
#include "vantorel/framework/overscan/gate_cache.h"
#include "vantorel/gpu/scratch_pool.h"
#include "vantorel/user/profile_cache.h"
#include "warning_throttle.h"

namespace vantorel::ofx {
namespace {

constexpr char out_of_memory_text[] = "bad allocation";

/// Windows of exactly these sizes are left as the host delivered them.
bool is_skipped(const OfxRectI& window) {
  const int width = window.x2 - window.x1;
  const int height = window.y2 - window.y1;
  return (width == 200 && height == 180) || (width == 550 && height == 500);
}

void require_supported_format(const OFX::Clip& clip) {
  const OFX::BitDepthEnum depth = clip.getPixelDepth();
  const OFX::PixelComponentEnum components = clip.getPixelComponents();
  const bool has_depth = depth == OFX::eBitDepthFloat || depth == OFX::eBitDepthUByte;
  if (has_depth && components == OFX::ePixelComponentRGBA) return;
  log_message(" *** Plugin::render: depth = %i, component = %i", depth, components);
  OFX::throwSuiteStatusException(kOfxStatErrUnsupported);
}

std::atomic<int> live_instances = 0;

/// Everything that the next frame can make again: the idle scratch, film damage's patches and the gates. A
/// host purges when it is short, and without an instance nothing renders, while the device is the host's and
/// the other plug-ins'.
void give_back_what_frames_make_again() noexcept {
  try {
    PatchCache::instance().clear();
    GateCache::instance().reset();
  } catch (...) {
    // What could not be let go of is kept until the next purge.
  }
  ScratchPool::give_back_idle();
}

/// One for every instance of the process.
bool claim_memory_warning() {
  static WarningThrottle memory_warnings;
  return memory_warnings.claim();
}

}  // namespace

Plugin::Plugin(OfxImageEffectHandle handle, Edition edition)
    : Interaction(handle, std::move(edition)),
      output_clip_(fetchClip(names::output_clip)),
      source_clip_(fetchClip(names::source_clip)) {
  ++live_instances;
}

Plugin::~Plugin() {
  if (--live_instances != 0) return;
  // Nothing renders now, so the stocks' tables can go too, dear as they are to make again: the queues of
  // their context keep them for as long as it lives, not only while they render.
  try {
    clear_profile_caches();
  } catch (...) {
    // They are kept until the next instance's last one goes.
  }
  give_back_what_frames_make_again();
}

void Plugin::changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) {
  ScratchPool::release_stale_everywhere();
  Interaction::changedParam(args, name);
}

void Plugin::purgeCaches() { give_back_what_frames_make_again(); }

void Plugin::render(const OFX::RenderArguments& args) {
  if (is_skipped(args.renderWindow)) return;
  try {
    render_frame(args);
  } catch (const TextureShortage& shortage) {
    log_message("Processing [%s] error: TEXTURE MEMORY ERROR %s",
                shortage.in_film_chain() ? "processImagesCUDA" : "process", shortage.what());
    const bool warned = claim_memory_warning();
    if (warned) sendMessage(OFX::Message::eMessageWarning, shortage.what(), shortage.what());
    if (warned || shortage.in_film_chain()) fail(kOfxStatErrMemory, out_of_memory_text);
    throw OFX::Exception::Suite(kOfxStatErrMemory);
  } catch (const std::bad_alloc&) {
    fail(kOfxStatErrMemory, out_of_memory_text);
  } catch (const OFX::Exception::Suite& refusal) {
    fail(refusal.status() == kOfxStatErrUnsupported ? kOfxStatErrUnsupported : kOfxStatFailed,
         refusal.what());
  } catch (const std::exception& exception) {
    log_message("Processing error: %s", exception.what());
    fail(kOfxStatFailed, exception.what());
  } catch (...) {
    fail(kOfxStatFailed, {});
  }
}

void Plugin::render_frame(const OFX::RenderArguments& args) {
  require_supported_format(output_clip_);
  const State state = update_state(args);
  if (state.enabled) Processor(source_clip_, output_clip_, selected_device(), args).process(state);
}

void Plugin::fail(OfxStatus status, const std::string& text) const {
  log_message(" *** Plugin::render error:  %s", text.c_str());
  sendMessage(OFX::Message::eMessageError, text, text);
  throw OFX::Exception::Suite(status);
}

}  // namespace vantorel::ofx
