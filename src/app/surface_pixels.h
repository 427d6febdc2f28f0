#pragma once
// The rows of an SDL surface's pixels: row `y` starts `y * pitch` bytes into them.
#include <cstddef>

#include <SDL.h>

namespace berrova {

inline const Uint8* RowBytes(const SDL_Surface& surface, int y) {
    return static_cast<const Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
}

// Row `y` of a 32-bit surface, one Uint32 per pixel.
inline const Uint32* PixelRow(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Uint32*>(RowBytes(surface, y));
}
inline Uint32* PixelRow(SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch);
}

}  // namespace berrova
