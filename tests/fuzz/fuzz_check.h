#pragma once
// What the fuzz targets hold true for every input: a broken promise stops the run with the
// reason, and libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/log.h"

namespace berrova::fuzz {

inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// Messages about outside text quote it short and escaped: printable ASCII only.
inline bool IsShortPrintable(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) return false;
    for (const char c : text) {
        if (c < 0x20 || c > 0x7E) return false;
    }
    return true;
}

// The targets run millions of inputs: the log would only slow them down.
inline void SilenceLog() { engine::Log().set_level(spdlog::level::off); }

}  // namespace berrova::fuzz
