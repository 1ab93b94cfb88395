// Marks the C entry points that leave the shared library; everything else stays hidden.
#pragma once

#define NIFB_EXPORT extern "C" __attribute__((visibility("default")))
