// Marks the C entry points that leave the shared library; everything else stays hidden.
#pragma once

#ifdef _WIN32
#define NIFB_EXPORT extern "C" __declspec(dllexport)
#else
#define NIFB_EXPORT extern "C" __attribute__((visibility("default")))
#endif
