// A small plug-in that uses every piece of the layer, and misbehaves on request.

#include <cstddef>
#include <cstring>

#include "vantorel/ofx/support/plugin_factory.h"

namespace {

using namespace OFX;

// An effect that copies the source to the output and multiplies float colours by `gain`. The
// `note` doubles as an order: `render` reads it and, once the copy is done, hands it to
// `misbehave`. The parameters are fetched as the members are initialised, so the constructor's
// body can already use them.
class Probe : public ImageEffect {
 public:
  explicit Probe(OfxImageEffectHandle handle) : ImageEffect(handle) {
    stock_.deleteAllKeys();
    // The first string is the value the plug-in reads and sets, the second the label the host
    // shows.
    stock_.appendOption("slow", "Slow Stock");
    stock_.appendOption("fast", "Fast Stock");
    gain_.setDefault(3);
    if (stock_.getValue().empty()) stock_.setValue("no such stock");
  }

  // Setting a parameter here can call this method again before `setValue` returns. The nesting
  // ends because only `reset` and `stock` set others: `reset` changes the stock, the stock changes
  // the note, and the note changes nothing.
  void changedParam(const InstanceChangedArgs& args, const std::string& name) override {
    const bool by_user = args.reason == eChangeUserEdit;
    say(name + (by_user ? " by user" : " by plug-in"));
    if (name == "stock") note_.setValue(stock_.getValue());
    // The gain is defined as a double, so this fetch throws and the action fails.
    if (name == "mistake") fetchParam<IntParam>("gain");
    if (name != "reset") return;
    // The keys go first, so that the gain ends as the constant 1 with no animation left.
    gain_.deleteAllKeys();
    gain_.setValue(1);
    gain_.setIsSecret(true);
    const auto centre = fetchParam<Double2DParam>("centre");
    // Both coordinates are read before the write, so 0.25,-0.5 becomes -0.5,0.25.
    centre.setValue({centre.getValue().y, centre.getValueAtTime(args.time).x});
    const auto flag = fetchParam<BooleanParam>("flag");
    flag.setValue(!flag.getValue());
    stock_.setValue("fast");
  }

  void render(const RenderArguments& args) override {
    const std::string order = note_.getValue();
    // The images are released by their destructors, also when a later line throws.
    const std::optional<Image> source = fetchClip(clip_name::source).fetchImage(args.time);
    std::optional<Image> output = fetchClip(clip_name::output).fetchImage(args.time);
    if (!source || !output) throw std::runtime_error("no image");
    // `copy` counts four samples to a pixel, so other layouts have to stop here.
    if (source->getPixelComponents() != ePixelComponentRGBA)
      throwSuiteStatusException(kOfxStatErrUnsupported);
    // This holds only for a host that passes a zero-terminated text as its queue, as the test host
    // does.
    if (args.openCLCommandQueue) say(static_cast<const char*>(args.openCLCommandQueue));
    copy(*source, *output, args);
    misbehave(order, *source, output);
  }

 private:
  void say(const std::string& text) const { sendMessage(Message::eMessageMessage, "probe", text); }

  template <class Sample>
  static Sample* row_of(const Image& image, int y) {
    // The bounds need not start at 0: with y1 at 9 and 92 bytes to a row, y 11 lies 184 bytes in.
    // The signed offset also allows a negative row size, for images stored from the top down. The
    // result points at the left edge of the bounds, not of a render window.
    const std::ptrdiff_t offset = std::ptrdiff_t{y - image.getBounds().y1} * image.getRowBytes();
    return reinterpret_cast<Sample*>(static_cast<char*>(image.getPixelData()) + offset);
  }

  // The gain applies to the colours of float images only.
  void copy(const Image& source, const Image& output, const RenderArguments& args) const {
    const OfxRectI& window = args.renderWindow;
    // For a window 5 pixels wide this is 20, which at 8 bits is the byte count too. The window has
    // to start at the left edge of both images, and the output has to share the source's depth, as
    // only that is looked at.
    const int samples = 4 * (window.x2 - window.x1);
    const auto gain = static_cast<float>(gain_.getValueAtTime(args.time));
    for (int y = window.y1; y < window.y2; ++y) {
      if (source.getPixelDepth() == eBitDepthUByte) {
        std::memcpy(row_of<char>(output, y), row_of<char>(source, y), samples);
        continue;
      }
      const float* from = row_of<float>(source, y);
      float* to = row_of<float>(output, y);
      // Every fourth sample is alpha, which the gain leaves alone.
      for (int i = 0; i < samples; ++i) to[i] = from[i] * (i % 4 == 3 ? 1 : gain);
    }
  }

  // A note that matches none of these orders leaves the render as it is.
  void misbehave(const std::string& order, const Image& source, std::optional<Image>& output) const {
    if (order == "memory") throwSuiteStatusException(kOfxStatErrMemory);
    if (order == "odd exception") throw 7;
    if (order == "set") gain_.setValue(2);
    if (order == "hide") gain_.setIsSecret(true);
    // The byte just before a row belongs to the padding only if the rows have some, so the test
    // asks for it.
    if (order == "padding") row_of<char>(*output, 1)[-1] = 0;
    if (order == "source") *row_of<float>(source, 0) = -1;
    if (order == "leak") {
      // The image moves into raw storage whose destructor is not run, so nothing releases it. The
      // emptied `output` no longer owns it.
      alignas(Image) std::byte grave[sizeof(Image)];
      new (grave) Image(std::move(*output));
    }
  }

  DoubleParam gain_ = fetchParam<DoubleParam>("gain");
  StringParam note_ = fetchParam<StringParam>("note");
  StringChoiceParam stock_ = fetchParam<StringChoiceParam>("stock");
};

// `load` can refuse a host, `describe` states what holds for both contexts, `describeInContext`
// defines the clips and parameters, and `createInstance` builds the `Probe`, which fetches its
// parameters by the same names.
class ProbeFactory : public PluginFactory {
 public:
  ProbeFactory() : PluginFactory("com.vantorel.probe", 2, 3) {}

  void load() override {
    if (getImageEffectHostDescription().hostName == "foreign") throw Exception::HostInadequate("not here");
  }

  void describe(ImageEffectDescriptor& effect) override {
    effect.setLabels("Probe", "P", "The Probe");
    effect.setVersion(2, 3, 4, 5, "label");
    effect.setPluginGrouping("Tests");
    effect.setPluginDescription("Probes");
    for (const ContextEnum context : {eContextFilter, eContextGeneral}) effect.addSupportedContext(context);
    for (const BitDepthEnum depth : {eBitDepthFloat, eBitDepthUByte}) effect.addSupportedBitDepth(depth);
    effect.setSingleInstance(false);
    effect.setHostFrameThreading(true);
    effect.setTemporalClipAccess(false);
    effect.setRenderTwiceAlways(false);
    effect.setSupportsMultipleClipPARs(false);
    effect.setSupportsMultiResolution(false);
    effect.setSupportsTiles(false);
    // Renders of one instance may not overlap, though different instances may render at once.
    effect.setRenderThreadSafety(eRenderInstanceSafe);
  }

  void describeInContext(ImageEffectDescriptor& effect, ContextEnum context) override {
    for (const char* name : {clip_name::source, clip_name::output}) {
      const ClipDescriptor clip = effect.defineClip(name);
      clip.addSupportedComponent(ePixelComponentRGBA);
      clip.setTemporalClipAccess(false);
      clip.setSupportsTiles(false);
      clip.setIsMask(false);
    }
    describe_numbers(effect);
    effect.defineParam<BooleanParamDescriptor>("flag").setAnimates(true);
    effect.defineParam<StringParamDescriptor>("note").setIsPersistent(true);
    // Its options are added by the `Probe` constructor, which fetches this choice as a string
    // choice.
    effect.defineParam<ChoiceParamDescriptor>("stock").setEvaluateOnChange(true);
    effect.defineParam<PushButtonParamDescriptor>("reset").setEnabled(true);
    effect.defineParam<PushButtonParamDescriptor>("mistake");
    if (context != eContextGeneral) return;
    const auto size = effect.defineParam<ChoiceParamDescriptor>("size");
    size.setHint("Size");
    size.appendOption("Small", "17");
    size.appendOption("Large");
  }

  std::unique_ptr<ImageEffect> createInstance(OfxImageEffectHandle handle, ContextEnum) override {
    return std::make_unique<Probe>(handle);
  }

 private:
  static void describe_numbers(const ImageEffectDescriptor& effect) {
    const auto page = effect.defineParam<PageParamDescriptor>("page");
    const auto group = effect.defineParam<GroupParamDescriptor>("group");
    group.setOpen(false);

    const auto gain = effect.defineParam<DoubleParamDescriptor>("gain");
    gain.setLabels("Gain", "G", "The Gain");
    // At this gain the render is an exact copy, which the tests compare with their input.
    gain.setDefault(1);
    // This is the hard limit. The display range below does not bind, so a gain of 7 is accepted
    // and 9 is refused.
    gain.setRange(0, 8);
    gain.setDisplayRange(0, 4);
    gain.setIncrement(0.5);
    gain.setDoubleType(eDoubleTypeScale);
    gain.setParent(group);
    page.addChild(gain);

    const auto centre = effect.defineParam<Double2DParamDescriptor>("centre");
    centre.setDefault({0.25, -0.5});
    centre.setRange({-1, -1}, {1, 1});
    if (centre.hasHostOverlayHandle()) centre.setUseHostOverlayHandle(true);
    page.addChild(centre);
  }
};

}  // namespace

// The layer learns here which plug-ins the bundle has, and the array takes over the factory.
void OFX::Plugin::getPluginIDs(PluginFactoryArray& factories) {
  factories.push_back(std::make_unique<ProbeFactory>());
}
