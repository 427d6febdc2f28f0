#pragma once
// Reads the natural size of an SVG picture (its width and height attributes, or its viewBox)
// without rasterising it.
#include <optional>
#include <string>
#include <string_view>

#include "engine/vec2.h"

namespace berrova {

// Size in picture units from the root <svg> element: width and height when both are plain
// numbers (optionally with "px"), otherwise the viewBox's width and height. Nothing when
// neither gives a positive size or there is no <svg> element.
std::optional<engine::Vec2> ReadSvgSize(std::string_view svgText);

// The same picture made to fill exactly width x height pixels, stretched if its own size has
// other proportions: its root element says that size, keeps (or gains) a viewBox of its own
// size and drops the proportions. Nothing when the root size cannot be read.
std::optional<std::string> SvgStretchedTo(std::string_view svgText, int width, int height);

}  // namespace berrova
