/*
 * MakeWordSvg letters the words once at the origin to measure them, shrinks them if they are too
 * wide, works out canvas and offsets, and letters them again in place and once more lower down for
 * the shade. SpaceFor gives the margins that both the canvas size and the plate are built from.
 * Gradients collect in defs and shapes in body, and the order in body is the painting order:
 * plate, shade, outline, fill.
 */
#include "svg_picture.h"

#include <algorithm>
#include <cmath>

namespace berrova::text_art {
namespace {

const Rgb kInk{0x2A, 0x1B, 0x2E};
constexpr double kPlateStroke = 6.0;

std::string N(double value) { return FormatNumber(value); }

// A vertical gradient between two heights of the canvas. With userSpaceOnUse the colours stay at
// these heights whatever the bounds of the shape that uses them. Each id must be unique within the
// picture.
std::string Gradient(const std::string& id, double y1, double y2, const std::vector<std::pair<double, Rgb>>& stops) {
    std::string s = "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"" + N(y1) +
                    "\" x2=\"0\" y2=\"" + N(y2) + "\">";
    for (const auto& [offset, colour] : stops) {
        s += "<stop offset=\"" + N(offset) + "\" stop-color=\"" + ToHex(colour) + "\"/>";
    }
    return s + "</linearGradient>";
}

// Space the plate adds around the letters' ink, and beyond the plate for its tails and stroke.
struct PlateSpace {
    double padX = 0.0, padY = 0.0;    // plate body around the ink
    double outX = 0.0, outY = 0.0;    // canvas around the plate body
};

// For an outline of 10 and size 100 the ring is 14: a pill gets padY 30, padX 59 and 8 outside, a
// bare word 20 on each side.
PlateSpace SpaceFor(const WordPicture& p, double size) {
    PlateSpace s;
    const double ring = p.outlineWidth + 4.0;
    switch (p.plate) {
        case Plate::None:
            s.outX = s.outY = ring + std::max(2.0, p.outlineWidth * 0.6);
            break;
        case Plate::Pill:
            s.padY = ring + size * 0.16;
            s.padX = ring + size * 0.45;
            s.outX = s.outY = kPlateStroke + 2.0;
            break;
        case Plate::Ribbon:
            s.padY = ring + size * 0.14;
            s.padX = ring + size * 0.35;
            // The height of the band is not known here, so the tails scale with size and padding.
            // With outline 10 and size 100, padY is 28 and the tails reach 43 out and 25.8 down,
            // plus 6 for the stroke.
            s.outX = (size * 0.3 + 2.0 * s.padY) * 0.5 + kPlateStroke;  // the folded tails
            s.outY = (size * 0.3 + 2.0 * s.padY) * 0.3 + kPlateStroke;
            break;
    }
    return s;
}

void PillPlate(double x0, double y0, double x1, double y1, std::string& defs, std::string& body) {
    // Half the height as corner radius makes the ends full half circles.
    const double r = (y1 - y0) / 2.0;
    defs += Gradient("plate", y0, y1, {{0.0, {0x6A, 0x4F, 0x86}}, {1.0, {0x2E, 0x23, 0x50}}});
    // The shade lies 5 lower and comes first, so the plate covers all but its lower edge.
    body += "<rect x=\"" + N(x0) + "\" y=\"" + N(y0 + 5.0) + "\" width=\"" + N(x1 - x0) + "\" height=\"" + N(y1 - y0) +
            "\" rx=\"" + N(r) + "\" fill=\"#1A1020\" fill-opacity=\"0.6\"/>\n";
    body += "<rect x=\"" + N(x0) + "\" y=\"" + N(y0) + "\" width=\"" + N(x1 - x0) + "\" height=\"" + N(y1 - y0) +
            "\" rx=\"" + N(r) + "\" fill=\"url(#plate)\" stroke=\"" + ToHex(kInk) + "\" stroke-width=\"" + N(kPlateStroke) + "\"/>\n";
    body += "<path d=\"M " + N(x0 + r) + " " + N(y0 + 9.0) + " L " + N(x1 - r) + " " + N(y0 + 9.0) +
            "\" stroke=\"#FFFFFF\" stroke-width=\"5\" stroke-opacity=\"0.3\" stroke-linecap=\"round\"/>\n";
}

// A rose band with folded tails behind its lower corners, like hud/ribbon.
void RibbonPlate(double x0, double y0, double x1, double y1, double tailOut, double drop, std::string& defs,
                 std::string& body) {
    const double h = y1 - y0;
    const double tailIn = h * 0.25;
    const std::string ink = ToHex(kInk);
    defs += Gradient("plate", y0, y1, {{0.0, {0xFF, 0x8F, 0xA0}}, {0.5, {0xF0, 0x50, 0x6A}}, {1.0, {0xB8, 0x30, 0x4A}}});
    // The tails are as high as the band but moved down by drop; tm is the height of the notch in
    // their outer ends.
    const double ty0 = y0 + drop, ty1 = y1 + drop, tm = (ty0 + ty1) / 2.0;
    // Drawn before the band, which hides their inner parts. The notch cuts in by 0.4 of the tail:
    // with x0 100 and tailOut 40 the outer edge is at 60 and the notch at 76.
    body += "<path d=\"M " + N(x0 - tailOut) + " " + N(ty0) + " L " + N(x0 + tailIn) + " " + N(ty0) + " L " +
            N(x0 + tailIn) + " " + N(ty1) + " L " + N(x0 - tailOut) + " " + N(ty1) + " L " + N(x0 - tailOut + tailOut * 0.4) +
            " " + N(tm) + " Z M " + N(x1 + tailOut) + " " + N(ty0) + " L " + N(x1 - tailIn) + " " + N(ty0) + " L " +
            N(x1 - tailIn) + " " + N(ty1) + " L " + N(x1 + tailOut) + " " + N(ty1) + " L " + N(x1 + tailOut - tailOut * 0.4) +
            " " + N(tm) + " Z\" fill=\"#A0263A\" stroke=\"" + ink + "\" stroke-width=\"" + N(kPlateStroke) +
            "\" stroke-linejoin=\"round\"/>\n";
    body += "<path d=\"M " + N(x0) + " " + N(y0) + " L " + N(x1) + " " + N(y0) + " L " + N(x1) + " " + N(y1) + " L " +
            N(x0) + " " + N(y1) + " Z\" fill=\"url(#plate)\" stroke=\"" + ink + "\" stroke-width=\"" + N(kPlateStroke + 1.0) +
            "\" stroke-linejoin=\"round\"/>\n";
    // The dark triangles join the band's lower corners to the lower inner corners of the tails, so
    // the ribbon looks folded.
    body += "<path d=\"M " + N(x0) + " " + N(y1) + " L " + N(x0 + tailIn) + " " + N(ty1) + " L " + N(x0 + tailIn) + " " +
            N(y1) + " Z M " + N(x1) + " " + N(y1) + " L " + N(x1 - tailIn) + " " + N(ty1) + " L " + N(x1 - tailIn) + " " +
            N(y1) + " Z\" fill=\"#5A1420\" stroke=\"" + ink + "\" stroke-width=\"4\" stroke-linejoin=\"round\"/>\n";
    body += "<path d=\"M " + N(x0 + 14.0) + " " + N(y0 + 12.0) + " L " + N(x1 - 14.0) + " " + N(y0 + 12.0) +
            "\" stroke=\"#FFFFFF\" stroke-width=\"5\" stroke-opacity=\"0.4\" stroke-linecap=\"round\"/>\n";
}

}  // namespace

// Takes the letters by value because their size may be reduced here. svg is written only at the
// end, so a failure leaves it as it was.
bool MakeWordSvg(const WordPicture& p, Letters letters, FontShelf& fonts, std::string& svg, std::string& error) {
    // First pass at the origin for the ink bounds, then again at the place on the canvas. Letters
    // wider than the picture may be are set smaller, to the size that just fits.
    Lettering probe;
    if (!fonts.Letter(letters, 0.0, 0.0, probe, error)) return false;
    if (probe.ink.empty) {
        error = "\"" + p.id + "\" has no visible letters";
        return false;
    }
    // A widest of 0 means no limit. The limit applies to the letters' ink alone, without outline
    // or plate.
    if (p.widest > 0.0 && probe.ink.Width() > p.widest) {
        // Rounded down so that the rounding adds no width: size 100 with ink 650 wide and a limit
        // of 500 gives 76.92.
        letters.size = std::floor(letters.size * p.widest / probe.ink.Width() * 100.0) / 100.0;
        if (!fonts.Letter(letters, 0.0, 0.0, probe, error)) return false;
    }
    const PlateSpace space = SpaceFor(p, letters.size);
    // How far the shade falls: for an outline of 10 it is 6 without a plate and 4 on one, and at
    // least 2.
    const double shadow = p.plate == Plate::None ? std::max(2.0, p.outlineWidth * 0.6) : std::max(2.0, p.outlineWidth * 0.4);
    const double bodyW = probe.ink.Width() + 2.0 * space.padX;
    const double bodyH = probe.ink.Height() + 2.0 * space.padY;
    // Even sizes: the centre falls on a whole unit and half-scale textures keep exact sizes.
    auto even = [](double v) { return 2.0 * std::ceil(v / 2.0); };
    // The shift counts twice because the canvas grows on both sides: letters moved by 10 need 20
    // more to keep their margin on the side they move to.
    const double width = even(bodyW + 2.0 * space.outX + 2.0 * std::abs(p.shiftX));
    const double height = even(bodyH + 2.0 * space.outY);
    // Whole-unit offsets keep the letters on the same sub-pixel grid whatever the canvas.
    const double dx = std::round(width / 2.0 + p.shiftX - (probe.ink.minX + probe.ink.maxX) / 2.0);
    // Half the shade's fall is taken off so that letters and shade are centred together. Ink from
    // -70 to 10 on a height of 200 with a shade of 6 gives 100 + 30 - 3 = 127, the first baseline.
    const double dy = std::round(height / 2.0 - (probe.ink.minY + probe.ink.maxY) / 2.0 - shadow / 2.0);

    Lettering placed, shade;
    // The paths hold absolute coordinates, so the shade is lettered anew at its own height.
    if (!fonts.Letter(letters, dx, dy, placed, error) || !fonts.Letter(letters, dx, dy + shadow, shade, error)) return false;

    std::string defs, body;
    const double px0 = placed.ink.minX - space.padX, px1 = placed.ink.maxX + space.padX;
    const double py0 = placed.ink.minY - space.padY, py1 = placed.ink.maxY + space.padY;
    if (p.plate == Plate::Pill) PillPlate(px0, py0, px1, py1, defs, body);
    // Takes off the stroke margin that SpaceFor added, which leaves the reach and the drop of the
    // tails.
    if (p.plate == Plate::Ribbon) RibbonPlate(px0, py0, px1, py1, space.outX - kPlateStroke, (space.outY - kPlateStroke), defs, body);

    const std::string ink = ToHex(p.outline);
    // SVG centres a stroke on its path and the fill later covers the inner half, so twice the
    // width leaves outlineWidth visible outside.
    const std::string stroke = N(2.0 * p.outlineWidth);
    for (const LetteredLine& line : shade.lines) {
        body += "<path d=\"" + line.path + "\" fill=\"" + ToHex(kInk) + "\" fill-opacity=\"0.45\" stroke=\"" + ToHex(kInk) +
                "\" stroke-opacity=\"0.45\" stroke-width=\"" + stroke + "\" stroke-linejoin=\"round\"/>\n";
    }
    for (const LetteredLine& line : placed.lines) {
        body.append("<path d=\"").append(line.path).append("\" fill=\"").append(ink).append("\" stroke=\"").append(ink);
        body.append("\" stroke-width=\"").append(stroke).append("\" stroke-linejoin=\"round\"/>\n");
    }
    // The fills come after the outlines of all lines, so the outline of one line cannot cover the
    // letters of its neighbour.
    for (std::size_t i = 0; i < placed.lines.size(); ++i) {
        // Must match the baselines used by Letter. With size 100 and a baseline of 200 the colours
        // run from 125 to 205, and beyond these heights the end colours continue.
        const double base = dy + LineHeight(letters.size) * static_cast<double>(i);
        const std::string id = "fill" + std::to_string(i);
        defs += Gradient(id, base - letters.size * 0.75, base + letters.size * 0.05, {{0.0, p.fillTop}, {1.0, p.fillBottom}});
        body += "<path d=\"" + placed.lines[i].path + "\" fill=\"url(#" + id + ")\"/>\n";
    }

    svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + N(width) + "\" height=\"" + N(height) +
          "\" viewBox=\"0 0 " + N(width) + " " + N(height) + "\">\n";
    svg += "<defs>" + defs + "</defs>\n" + body + "</svg>\n";
    return true;
}

}  // namespace berrova::text_art
