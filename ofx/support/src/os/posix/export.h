/*
 * Exports a function under its C name, even where symbols are hidden by default.
 */
#pragma once

#define VANTOREL_OFX_EXPORT extern "C" [[gnu::visibility("default")]]
