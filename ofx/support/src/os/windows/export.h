/*
 * Exports a function from the DLL with C linkage.
 */
#pragma once

#define VANTOREL_OFX_EXPORT extern "C" __declspec(dllexport)
