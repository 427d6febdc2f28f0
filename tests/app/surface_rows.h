#pragma once
// Reading the pixels of an SDL surface in tests: the bytes of row `y` (rows are `pitch` apart).
#include <cstddef>
#include <cstdint>

#include <SDL.h>

namespace berrova::test {

inline const Uint8* RowBytes(const SDL_Surface& surface, int y) {
    return static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
}

// Row `y` of a 32-bit surface, one Uint32 per pixel.
inline const Uint32* RowPixels(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint32*>(RowBytes(surface, y));
}

}  // namespace berrova::test
