#pragma once
// Reads the natural size of an SVG picture (its width and height attributes, or its viewBox)
// without rasterising it.
#include <optional>
#include <string_view>

#include "engine/vec2.h"

namespace berrova {

// Size in picture units from the root <svg> element: width and height when both are plain
// numbers (optionally with "px"), otherwise the viewBox's width and height. Nothing when
// neither gives a positive size or there is no <svg> element.
std::optional<engine::Vec2> ReadSvgSize(std::string_view svgText);

}  // namespace berrova
