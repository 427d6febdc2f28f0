#include "app/baked_looks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/surface_pixels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace berrova {
namespace {

constexpr int kStepsPerTurn = 360 * kAngleStepsPerDegree;
constexpr Uint32 kUntinted = 0xFFFFFF;

int StepsOf(float degrees) {
    const int steps = static_cast<int>(std::lround(static_cast<double>(degrees) * kAngleStepsPerDegree)) % kStepsPerTurn;
    return steps < 0 ? steps + kStepsPerTurn : steps;
}

double RadiansOf(int steps) { return steps * std::numbers::pi / (180.0 * kAngleStepsPerDegree); }

// The smallest size of the same evenness as `base` that holds `extent` and a pixel on each side.
int SameEvenness(double extent, int base) {
    int size = static_cast<int>(std::ceil(extent - 1e-4)) + 2;
    if ((size - base) % 2 != 0) ++size;
    return size;
}

// The pixel between four neighbours, upper[0], upper[1] above lower[0], lower[1]: each row mixed
// by ax (the weight of [1], 0 to 255), then the two rows by ay (the weight of the lower), every
// channel as (a * (256 - f) + b * f) >> 8. False, with nothing written, when all four are clear.
#if defined(__SSE2__)
// Two pixels' channels side by side in 16-bit lanes, one multiplication weighing all eight.
bool MixFour(const Uint32* upper, const Uint32* lower, unsigned ax, unsigned ay, Uint32& out) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper));
    const __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower));
    // Bytes 3 and 7 hold the alphas.
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bottom), zero)) & 0x88) == 0x88) return false;
    const auto weights = [](unsigned f) {
        return _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - f)), _mm_set1_epi16(static_cast<short>(f)));
    };
    const __m128i wx = weights(ax);
    // Lanes 0-3 of each row: its two pixels mixed.
    const auto mixRow = [&](__m128i row) {
        const __m128i weighed = _mm_mullo_epi16(_mm_unpacklo_epi8(row, zero), wx);
        return _mm_srli_epi16(_mm_add_epi16(weighed, _mm_srli_si128(weighed, 8)), 8);
    };
    const __m128i rows = _mm_mullo_epi16(_mm_unpacklo_epi64(mixRow(top), mixRow(bottom)), weights(ay));
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(rows, _mm_srli_si128(rows, 8)), 8);
    out = static_cast<Uint32>(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
    return true;
}
#else
// The four channels of a pixel spread over 16-bit lanes (blue, red, green, alpha), so that one
// multiplication weighs all of them.
constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFull;

std::uint64_t Spread(Uint32 p) { return (p & 0x00FF00FFu) | (std::uint64_t{(p >> 8) & 0x00FF00FFu} << 32); }

Uint32 Gather(std::uint64_t lanes) {
    return static_cast<Uint32>(lanes & 0x00FF00FFu) | (static_cast<Uint32>((lanes >> 32) & 0x00FF00FFu) << 8);
}

// f of b and 256 - f of a, f from 0 to 255, in every lane.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b, std::uint64_t f) { return ((a * (256 - f) + b * f) >> 8) & kLanes; }

bool MixFour(const Uint32* upper, const Uint32* lower, unsigned ax, unsigned ay, Uint32& out) {
    if ((upper[0] | upper[1] | lower[0] | lower[1]) >> 24 == 0) return false;
    out = Gather(Mix(Mix(Spread(upper[0]), Spread(upper[1]), ax), Mix(Spread(lower[0]), Spread(lower[1]), ax), ay));
    return true;
}
#endif

// The first and last steps i of `start + i * step` (16.16 fixed point) that fall in [low, high).
void StepsWithin(std::int64_t start, std::int64_t step, double low, double high, double& first, double& last) {
    if (step == 0) {
        const bool inside = static_cast<double>(start) >= low && static_cast<double>(start) < high;
        first = inside ? -1e9 : 1e9;
        last = inside ? 1e9 : -1e9;
        return;
    }
    const double a = (low - static_cast<double>(start)) / static_cast<double>(step);
    const double b = (high - static_cast<double>(start)) / static_cast<double>(step);
    first = std::min(a, b);
    last = std::max(a, b);
}

Uint32 Tinted(Uint32 p, SDL_Color tint) {
    const Uint32 r = ((p >> 16) & 0xFF) * (tint.r + 1u) >> 8;
    const Uint32 g = ((p >> 8) & 0xFF) * (tint.g + 1u) >> 8;
    const Uint32 b = (p & 0xFF) * (tint.b + 1u) >> 8;
    return (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

}  // namespace

void BakedSize(int w, int h, const Look& look, int& width, int& height) {
    const int steps = StepsOf(look.angleDegrees);
    if (steps % (90 * kAngleStepsPerDegree) == 0) {
        const bool across = (steps / (90 * kAngleStepsPerDegree)) % 2 == 1;
        width = across ? h : w;
        height = across ? w : h;
        return;
    }
    const double radians = RadiansOf(steps);
    const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
    width = SameEvenness(w * c + h * s, w);
    height = SameEvenness(w * s + h * c, h);
}

SDL_Surface* StackPixels(const SDL_Surface& under, const SDL_Surface& over) {
    if (under.w != over.w || under.h != over.h) return nullptr;
    SDL_Surface* stacked = SDL_CreateRGBSurfaceWithFormat(0, under.w, under.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!stacked) return nullptr;
    for (int y = 0; y < under.h; ++y) {
        const Uint32* below = PixelRow(under, y);
        const Uint32* above = PixelRow(over, y);
        Uint32* out = PixelRow(*stacked, y);
        for (int x = 0; x < under.w; ++x) {
            const Uint32 d = below[x], t = above[x];
            const Uint32 top = t >> 24, bottom = d >> 24;
            if (top == 0xFF || bottom == 0) {
                out[x] = t;
                continue;
            }
            if (top == 0) {
                out[x] = d;
                continue;
            }
            // Straight alpha: the colours weighed by how much of each shows.
            const Uint32 weightTop = top * 255, weightBottom = bottom * (255 - top);
            const Uint32 total = weightTop + weightBottom;
            auto channel = [&](int shift) {
                return (((t >> shift) & 0xFF) * weightTop + ((d >> shift) & 0xFF) * weightBottom + total / 2) / total;
            };
            out[x] = ((total + 127) / 255) << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
    return stacked;
}

SDL_Rect BakeLook(const SDL_Surface& source, const Look& look, void* out, int pitch, int width, int height,
                  const SDL_Rect* content) {
    const int w = source.w, h = source.h;
    // Samples whose four taps all lie outside the part that shows are clear: not looked at.
    const SDL_Rect shows = content && content->w > 0 && content->h > 0 ? *content : SDL_Rect{0, 0, w, h};
    const int sourceStride = source.pitch / 4;
    const auto* pixels = static_cast<const Uint32*>(source.pixels);
    const int steps = StepsOf(look.angleDegrees);
    const double radians = RadiansOf(steps);
    double c = std::cos(radians), s = std::sin(radians);
    if (steps % (90 * kAngleStepsPerDegree) == 0) {  // exactly: a quarter turn moves whole pixels
        c = std::round(c);
        s = std::round(s);
    }
    // A step right in the copy moves (c, -s) in the source, a step down (s, c); mirroring turns
    // the source's direction round.
    const double fx = look.flipX ? -1.0 : 1.0, fy = look.flipY ? -1.0 : 1.0;
    const double du = c * fx, dv = -s * fy;
    const bool tinted = look.tint.r != 255 || look.tint.g != 255 || look.tint.b != 255;
    constexpr double kOne = 65536.0;

    int left = width, right = -1, top = height, bottom = -1;
    auto tap = [&](int x, int y) -> Uint32 {
        return x >= 0 && y >= 0 && x < w && y < h ? pixels[y * sourceStride + x] : 0u;
    };
    const auto stepU = static_cast<std::int64_t>(std::llround(du * kOne));
    const auto stepV = static_cast<std::int64_t>(std::llround(dv * kOne));
    for (int j = 0; j < height; ++j) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out) + static_cast<std::ptrdiff_t>(j) * pitch);
        std::fill(row, row + width, 0u);
        // Pixel centres, from the copy's centre to the source's, in the source's pixel-centre grid.
        const double x = 0.5 - width * 0.5, y = j + 0.5 - height * 0.5;
        const double u = (x * c + y * s) * fx, v = (-x * s + y * c) * fy;
        const auto u0 = static_cast<std::int64_t>(std::floor((u + w * 0.5 - 0.5) * kOne));
        const auto v0 = static_cast<std::int64_t>(std::floor((v + h * 0.5 - 0.5) * kOne));
        // Only the stretch of the row whose samples touch the source needs looking at.
        double firstU = 0, lastU = 0, firstV = 0, lastV = 0;
        StepsWithin(u0, stepU, (shows.x - 1) * kOne, (shows.x + shows.w) * kOne, firstU, lastU);
        StepsWithin(v0, stepV, (shows.y - 1) * kOne, (shows.y + shows.h) * kOne, firstV, lastV);
        const int from = std::max(0, static_cast<int>(std::floor(std::max(firstU, firstV))) - 1);
        const int to = std::min(width - 1, static_cast<int>(std::ceil(std::min(lastU, lastV))) + 1);
        // The stretch whose four taps surely all lie inside the source, with a step to spare at
        // each end: it needs no bounds checked.
        StepsWithin(u0, stepU, 0.0, (w - 1) * kOne, firstU, lastU);
        StepsWithin(v0, stepV, 0.0, (h - 1) * kOne, firstV, lastV);
        const double insideFrom = std::ceil(std::max(firstU, firstV)) + 1.0;
        const double insideTo = std::floor(std::min(lastU, lastV)) - 1.0;
        const int inFrom = static_cast<int>(std::clamp(insideFrom, 0.0, static_cast<double>(width)));
        const int inTo = static_cast<int>(std::clamp(insideTo, -1.0, static_cast<double>(width) - 1.0));
        std::int64_t su = u0 + from * stepU, sv = v0 + from * stepV;
        int rowLeft = width, rowRight = -1;
        for (int i = from; i <= to; ++i, su += stepU, sv += stepV) {
            const auto x0 = static_cast<int>(su >> 16), y0 = static_cast<int>(sv >> 16);
            const auto ax = static_cast<unsigned>((su >> 8) & 0xFF), ay = static_cast<unsigned>((sv >> 8) & 0xFF);
            Uint32 p = 0;
            const bool inside = i >= inFrom && i <= inTo;
            if (!inside && (x0 < shows.x - 1 || y0 < shows.y - 1 || x0 >= shows.x + shows.w || y0 >= shows.y + shows.h)) {
                continue;
            }
            if (inside || (x0 >= 0 && y0 >= 0 && x0 + 1 < w && y0 + 1 < h)) {
                const Uint32* at = pixels + static_cast<std::ptrdiff_t>(y0) * sourceStride + x0;
                if (!MixFour(at, at + sourceStride, ax, ay, p)) continue;  // all clear
            } else {
                const Uint32 upper[2] = {tap(x0, y0), tap(x0 + 1, y0)};
                const Uint32 lower[2] = {tap(x0, y0 + 1), tap(x0 + 1, y0 + 1)};
                if (!MixFour(upper, lower, ax, ay, p)) continue;
            }
            if (p >> 24 == 0) continue;
            if (tinted) p = Tinted(p, look.tint);
            row[i] = p;
            rowLeft = std::min(rowLeft, i);
            rowRight = i;
        }
        if (rowRight >= 0) {
            left = std::min(left, rowLeft);
            right = std::max(right, rowRight);
            top = std::min(top, j);
            bottom = j;
        }
    }
    return right < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

BakedLooks::~BakedLooks() {
    for (auto& [key, look] : looks_) {
        if (look.texture) SDL_DestroyTexture(look.texture);
    }
    for (auto& [key, stack] : stacks_) ReleaseRaster(stack.raster);
}

const BakedLook* BakedLooks::Get(const PictureRaster& raster, const Look& look) {
    const bool upright = StepsOf(look.angleDegrees) == 0 && !look.flipX && !look.flipY;
    if (!raster.pixels && !(upright && raster.texture)) return nullptr;
    const Key key{raster.serial, StepsOf(look.angleDegrees), look.flipX, look.flipY,
                  (Uint32{look.tint.r} << 16) | (Uint32{look.tint.g} << 8) | look.tint.b};
    BakedLook* near = Near(key, kNearSteps);
    // Past this frame's share of new copies, a turned picture shows the held copy nearest its
    // angle for now, when one is near enough. A tint not baked yet (the field dimmed under a
    // popup) is drawn from the untinted copy, tinted as it is copied, and an upright picture
    // from its raster, tinted so (null).
    if (!near && madeThisFrame_ >= kBakesPerFrame) {
        near = Near(key, kFarSteps);
        if (!near && key.tint != kUntinted) {
            Key untinted = key;
            untinted.tint = kUntinted;
            near = Near(untinted, kFarSteps);
            if (!near && upright) return nullptr;
        }
    }
    if (near) {
        near->lastUsed = frame_;
        return near->texture ? near : nullptr;
    }
    ++madeThisFrame_;
    auto [it, made] = looks_.try_emplace(key);
    BakedLook& baked = it->second;
    baked.lastUsed = frame_;
    if (!made) return baked.texture ? &baked : nullptr;
    ++made_;
    baked.tint = look.tint;
    baked.texture = raster.pixels ? BakeOnCpu(raster, look, baked) : TintWithRenderer(raster, look.tint, baked);
    if (baked.texture) SDL_SetTextureBlendMode(baked.texture, SDL_BLENDMODE_BLEND);
    return baked.texture ? &baked : nullptr;
}

BakedLook* BakedLooks::Near(const Key& key, int steps) {
    // The raster's copies lie together in the map, ordered by angle.
    BakedLook* nearest = nullptr;
    int nearestSteps = steps + 1;
    for (auto it = looks_.lower_bound(Key{key.raster, 0, false, false, 0}); it != looks_.end() && it->first.raster == key.raster;
         ++it) {
        const Key& held = it->first;
        if (held.flipX != key.flipX || held.flipY != key.flipY || held.tint != key.tint) continue;
        const int apart = std::abs(held.steps - key.steps);
        const int distance = std::min(apart, kStepsPerTurn - apart);
        if (distance < nearestSteps) {
            nearest = &it->second;
            nearestSteps = distance;
        }
    }
    return nearest;
}

SDL_Texture* BakedLooks::BakeOnCpu(const PictureRaster& raster, const Look& look, BakedLook& baked) const {
    const SDL_Surface& source = *raster.pixels;
    BakedSize(source.w, source.h, look, baked.width, baked.height);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             baked.width, baked.height);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    baked.content = BakeLook(source, look, pixels, pitch, baked.width, baked.height, &raster.content);
    SDL_UnlockTexture(texture);
    return texture;
}

SDL_Texture* BakedLooks::TintWithRenderer(const PictureRaster& raster, SDL_Color tint, BakedLook& baked) const {
    // A large raster keeps no pixels: the renderer copies it, tinted, into a texture of its own.
    baked.width = raster.pixelWidth;
    baked.height = raster.pixelHeight;
    baked.content = raster.content;
    // In the raster's own format: an opaque one's copy stays without alpha, copied as plain memory.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(raster.texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, baked.width, baked.height);
    if (!texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureColorMod(raster.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(raster.texture, 255);
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, raster.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, target);
    return texture;
}

const BakedLook* BakedLooks::GetStacked(const PictureRaster& under, const PictureRaster& over, const Look& look) {
    if (!under.pixels || !over.pixels) return nullptr;
    auto [it, made] = stacks_.try_emplace({under.serial, over.serial});
    Stack& stack = it->second;
    stack.lastUsed = frame_;
    if (made) {
        stack.raster.pixels = StackPixels(*under.pixels, *over.pixels);
        stack.raster.serial = NewRasterSerial();
        if (stack.raster.pixels) {
            stack.raster.pixelWidth = stack.raster.pixels->w;
            stack.raster.pixelHeight = stack.raster.pixels->h;
            SDL_UnionRect(&under.content, &over.content, &stack.raster.content);
        }
    }
    return stack.raster.pixels ? Get(stack.raster, look) : nullptr;
}

void BakedLooks::EndFrame() {
    std::erase_if(looks_, [this](const auto& pair) {
        const BakedLook& look = pair.second;
        if (look.lastUsed + 1 >= frame_) return false;
        if (look.texture) SDL_DestroyTexture(look.texture);
        return true;
    });
    for (auto it = stacks_.begin(); it != stacks_.end();) {
        if (it->second.lastUsed + 1 >= frame_) {
            ++it;
            continue;
        }
        ReleaseRaster(it->second.raster);
        it = stacks_.erase(it);
    }
    ++frame_;
    madeThisFrame_ = 0;
}

std::size_t BakedLooks::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, look] : looks_) bytes += static_cast<std::size_t>(look.width * look.height) * 4;
    for (const auto& [key, stack] : stacks_) bytes += stack.raster.Bytes();
    return bytes;
}

}  // namespace berrova
