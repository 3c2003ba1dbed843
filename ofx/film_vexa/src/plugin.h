#pragma once

#include "interaction.h"

namespace vantorel::ofx {

/// An instance that renders.
class Plugin final : public Interaction {
 public:
  Plugin(OfxImageEffectHandle handle, Edition edition);

  /// A frame that fails is left unwritten. The user gets a message, and the host the status that is thrown.
  void render(const OFX::RenderArguments& args) override;
  void changedParam(const OFX::InstanceChangedArgs& args, const std::string& name) override;
  void purgeCaches() override;
  ~Plugin() override;

 private:
  void render_frame(const OFX::RenderArguments& args);
  [[noreturn]] void fail(OfxStatus status, const std::string& text) const;

  OFX::Clip output_clip_;
  OFX::Clip source_clip_;
};

}  // namespace vantorel::ofx
