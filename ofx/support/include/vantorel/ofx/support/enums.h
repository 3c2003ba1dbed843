/*
 * Names as C++ enumerators the choices that the OpenFX interface spells as strings, which are in
 * `names.h`.
 */
#pragma once

namespace OFX {

enum ContextEnum { eContextNone, eContextFilter, eContextGeneral };
// "None" comes first, so a zero-initialised depth is no real format.
enum BitDepthEnum { eBitDepthNone, eBitDepthUByte, eBitDepthUShort, eBitDepthHalf, eBitDepthFloat };
enum PixelComponentEnum {
  ePixelComponentNone,
  ePixelComponentRGBA,
  ePixelComponentRGB,
  ePixelComponentAlpha
};
enum RenderSafetyEnum { eRenderUnsafe, eRenderInstanceSafe, eRenderFullySafe };
enum InstanceChangeReason { eChangePluginEdit, eChangeUserEdit, eChangeTime };
enum DoubleTypeEnum { eDoubleTypePlain, eDoubleTypeScale };

namespace Message {
enum MessageTypeEnum { eMessageError, eMessageWarning, eMessageMessage };
}  // namespace Message

}  // namespace OFX
