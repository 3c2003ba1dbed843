/*
 * Lays out the C structs and status codes through which host and plug-in call each other. The host
 * passes an `OfxHost` to `setHost`, its `fetchSuite` hands out tables of function pointers by name
 * and version, and the host drives the plug-in through `mainEntry`. Suite calls take opaque
 * handles, return a status and deliver their results through pointer arguments. The assertions at
 * the end pin the layout at compile time.
 */
#pragma once

#include <cstddef>

// The records, numbers and suites of the OpenFX binary interface. Hosts share no code with us, so nothing
// here can be renumbered or reordered. The strings are in `names.h`.

using OfxStatus = int;
using OfxTime = double;  ///< In frames.

using OfxPropertySetHandle = struct OfxPropertySetStruct*;
using OfxImageEffectHandle = struct OfxImageEffectStruct*;
using OfxImageClipHandle = struct OfxImageClipStruct*;
using OfxParamSetHandle = struct OfxParamSetStruct*;
using OfxParamHandle = struct OfxParamStruct*;

// A test for `!= kOfxStatOK` would take the replies, 12 to 14, for failures.
constexpr OfxStatus kOfxStatOK = 0;
constexpr OfxStatus kOfxStatFailed = 1;
constexpr OfxStatus kOfxStatErrFatal = 2;
constexpr OfxStatus kOfxStatErrUnknown = 3;
constexpr OfxStatus kOfxStatErrMissingHostFeature = 4;
constexpr OfxStatus kOfxStatErrUnsupported = 5;
constexpr OfxStatus kOfxStatErrExists = 6;
constexpr OfxStatus kOfxStatErrFormat = 7;
constexpr OfxStatus kOfxStatErrMemory = 8;
constexpr OfxStatus kOfxStatErrBadHandle = 9;
constexpr OfxStatus kOfxStatErrBadIndex = 10;
constexpr OfxStatus kOfxStatErrValue = 11;
constexpr OfxStatus kOfxStatReplyYes = 12;
constexpr OfxStatus kOfxStatReplyNo = 13;
constexpr OfxStatus kOfxStatReplyDefault = 14;
constexpr OfxStatus kOfxStatUnlicensed = 15;
// The numbers jump from 15 to 1000 here, because the image-effect API keeps its own codes apart
// from the general ones.
constexpr OfxStatus kOfxStatErrImageFormat = 1000;
constexpr OfxStatus kOfxStatGPUOutOfMemory = 1001;
constexpr OfxStatus kOfxStatGPURenderFailed = 1002;

struct OfxPointD {
  double x, y;
};

/// `x2` and `y2` are exclusive, and y grows upwards.
struct OfxRectI {
  int x1, y1, x2, y2;
};

// The region for `clipGetImage`, in canonical coordinates rather than pixels.
struct OfxRectD {
  double x1, y1, x2, y2;
};

// `fetchSuite` returns an untyped pointer, null when the host lacks that suite or version. The
// struct it is cast to must match both the name and the version asked for.
struct OfxHost {
  OfxPropertySetHandle host;
  const void* (*fetchSuite)(OfxPropertySetHandle host, const char* name, int version);
};

// The host reads this record through a pointer, so the record and its strings must live as long as
// the binary is loaded.
struct OfxPlugin {
  const char* pluginApi;
  int apiVersion;
  const char* pluginIdentifier;
  unsigned pluginVersionMajor;
  unsigned pluginVersionMinor;
  void (*setHost)(OfxHost* host);
  // What `handle` points to depends on the action: null for load and unload, an effect handle for
  // the actions on an effect.
  OfxStatus (*mainEntry)(const char* action, const void* handle, OfxPropertySetHandle in,
                         OfxPropertySetHandle out);
};

/// Holds the place of a suite function that we never call.
using OfxUnusedSlot = void (*)();

// Calls go by position: setters fill slots 0 to 7, getters 8 to 15, then come `propReset` at 16
// and `propGetDimension` at 17. `index` picks one value of a multi-valued property, counted from
// zero.
struct OfxPropertySuiteV1 {
  OfxStatus (*propSetPointer)(OfxPropertySetHandle, const char* name, int index, void* value);
  OfxStatus (*propSetString)(OfxPropertySetHandle, const char* name, int index, const char* value);
  OfxStatus (*propSetDouble)(OfxPropertySetHandle, const char* name, int index, double value);
  OfxStatus (*propSetInt)(OfxPropertySetHandle, const char* name, int index, int value);
  OfxUnusedSlot propSetPointerN, propSetStringN, propSetDoubleN, propSetIntN;
  OfxStatus (*propGetPointer)(OfxPropertySetHandle, const char* name, int index, void** value);
  // The string remains the host's: copy it to keep it, and do not free it.
  OfxStatus (*propGetString)(OfxPropertySetHandle, const char* name, int index, char** value);
  OfxStatus (*propGetDouble)(OfxPropertySetHandle, const char* name, int index, double* value);
  OfxStatus (*propGetInt)(OfxPropertySetHandle, const char* name, int index, int* value);
  OfxUnusedSlot propGetPointerN, propGetStringN, propGetDoubleN, propGetIntN;
  OfxStatus (*propReset)(OfxPropertySetHandle, const char* name);
  OfxStatus (*propGetDimension)(OfxPropertySetHandle, const char* name, int* count);
};

struct OfxImageEffectSuiteV1 {
  OfxStatus (*getPropertySet)(OfxImageEffectHandle, OfxPropertySetHandle*);
  OfxStatus (*getParamSet)(OfxImageEffectHandle, OfxParamSetHandle*);
  OfxStatus (*clipDefine)(OfxImageEffectHandle, const char* name, OfxPropertySetHandle*);
  OfxStatus (*clipGetHandle)(OfxImageEffectHandle, const char* name, OfxImageClipHandle*,
                             OfxPropertySetHandle*);
  OfxUnusedSlot clipGetPropertySet;
  // An image obtained here is on loan and has to go back through `clipReleaseImage`.
  OfxStatus (*clipGetImage)(OfxImageClipHandle, OfxTime, const OfxRectD* region, OfxPropertySetHandle* image);
  OfxStatus (*clipReleaseImage)(OfxPropertySetHandle image);
  OfxUnusedSlot clipGetRegionOfDefinition, abort;
  OfxUnusedSlot imageMemoryAlloc, imageMemoryFree, imageMemoryLock, imageMemoryUnlock;
};

struct OfxParameterSuiteV1 {
  OfxStatus (*paramDefine)(OfxParamSetHandle, const char* type, const char* name, OfxPropertySetHandle*);
  OfxStatus (*paramGetHandle)(OfxParamSetHandle, const char* name, OfxParamHandle*, OfxPropertySetHandle*);
  OfxUnusedSlot paramSetGetPropertySet, paramGetPropertySet;
  // The compiler cannot check the variadic arguments. They are pointers that must fit the
  // parameter's type: `int*` for boolean, integer and choice, `double*` for a double, two of those
  // for a 2D double, `char**` for a string.
  OfxStatus (*paramGetValue)(OfxParamHandle, ...);
  OfxStatus (*paramGetValueAtTime)(OfxParamHandle, OfxTime, ...);
  OfxUnusedSlot paramGetDerivative, paramGetIntegral;
  // Takes the values themselves, not pointers. An `int` passed for a double parameter is not
  // converted, so the host would read garbage.
  OfxStatus (*paramSetValue)(OfxParamHandle, ...);
  OfxUnusedSlot paramSetValueAtTime, paramGetNumKeys, paramGetKeyTime, paramGetKeyIndex, paramDeleteKey;
  OfxStatus (*paramDeleteAllKeys)(OfxParamHandle);
  OfxUnusedSlot paramCopy, paramEditBegin, paramEditEnd;
};

struct OfxMessageSuiteV1 {
  // `format` is a printf format. Text that may hold a percent sign has to be passed as an argument
  // to "%s".
  OfxStatus (*message)(void* effect, const char* type, const char* id, const char* format, ...);
};

// The offsets below assume 64-bit pointers, so a 32-bit build stops here.
static_assert(sizeof(int) == 4 && sizeof(OfxUnusedSlot) == 8);
static_assert(offsetof(OfxHost, fetchSuite) == 8);
// `apiVersion` takes bytes 8 to 11, and four bytes of padding bring the next pointer to 16.
static_assert(offsetof(OfxPlugin, apiVersion) == 8 && offsetof(OfxPlugin, pluginIdentifier) == 16);
static_assert(offsetof(OfxPlugin, pluginVersionMajor) == 24 && offsetof(OfxPlugin, pluginVersionMinor) == 28);
static_assert(offsetof(OfxPlugin, setHost) == 32 && offsetof(OfxPlugin, mainEntry) == 40);
// These count slots. With one placeholder dropped, `propGetPointer` would slide from slot 8 to 7,
// and calls would reach the wrong host function.
static_assert(offsetof(OfxPropertySuiteV1, propGetPointer) == 8 * sizeof(OfxUnusedSlot));
static_assert(offsetof(OfxPropertySuiteV1, propReset) == 16 * sizeof(OfxUnusedSlot));
static_assert(sizeof(OfxPropertySuiteV1) == 18 * sizeof(OfxUnusedSlot));
static_assert(offsetof(OfxImageEffectSuiteV1, clipGetImage) == 5 * sizeof(OfxUnusedSlot));
static_assert(sizeof(OfxImageEffectSuiteV1) == 13 * sizeof(OfxUnusedSlot));
static_assert(offsetof(OfxParameterSuiteV1, paramGetValue) == 4 * sizeof(OfxUnusedSlot));
static_assert(offsetof(OfxParameterSuiteV1, paramSetValue) == 8 * sizeof(OfxUnusedSlot));
static_assert(offsetof(OfxParameterSuiteV1, paramDeleteAllKeys) == 14 * sizeof(OfxUnusedSlot));
static_assert(sizeof(OfxParameterSuiteV1) == 18 * sizeof(OfxUnusedSlot));
