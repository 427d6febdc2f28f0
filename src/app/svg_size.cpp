/*
 * Reads the natural size of an SVG from its root tag and rewrites that tag so the drawing fills a
 * given size. This is a light text scan, not an XML parser: FindRootTag cuts out the tag, and
 * Attribute looks up values inside it. ReadSvgSize prefers width and height and falls back to the
 * viewBox; SvgStretchedTo needs that size to succeed before it edits anything.
 */
#include "app/svg_size.h"

#include <charconv>
#include <cctype>
#include <string>
#include <vector>

namespace berrova {
namespace {

// Value of attribute `name` inside the tag text, or nothing.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // Whitespace must come before the name, so "width" does not match inside "stroke-width";
        // the '=' test below rules out longer names that merely begin with it.
        const bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        std::size_t p = pos + name.size();
        while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                const char quote = tag[p];
                const std::size_t end = tag.find(quote, p + 1);
                if (end == std::string_view::npos) return std::nullopt;
                // The result is a view into the tag, not a copy; WithoutAttribute relies on this
                // to work out where the value lies.
                return tag.substr(p + 1, end - p - 1);
            }
            return std::nullopt;
        }
        pos += name.size();
    }
    return std::nullopt;
}

// Accepts a bare number or one in px: "12px" gives 12. "100%" and "5em" give nothing, because the
// number must reach the end of the text.
std::optional<float> PlainLength(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.ends_with("px")) text.remove_suffix(2);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (error != std::errc{} || end != text.data() + text.size() || !(value > 0.0f)) return std::nullopt;
    return value;
}

std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    while (p < end) {
        if (std::isspace(static_cast<unsigned char>(*p)) || *p == ',') {
            ++p;
            continue;
        }
        float value = 0.0f;
        const auto [next, error] = std::from_chars(p, end, value);
        // One unreadable part empties the whole list, so the caller's test for four numbers fails
        // instead of using half a viewBox.
        if (error != std::errc{}) return {};
        numbers.push_back(value);
        p = next;
    }
    return numbers;
}

// Where the root <svg ...> tag's text runs: from its '<' to before its '>'.
bool FindRootTag(std::string_view svgText, std::size_t& start, std::size_t& close) {
    start = svgText.find("<svg");
    // Skips longer tag names that start with "svg": the next character must be whitespace or '>'.
    while (start != std::string_view::npos && start + 4 < svgText.size() &&
           !std::isspace(static_cast<unsigned char>(svgText[start + 4])) && svgText[start + 4] != '>') {
        start = svgText.find("<svg", start + 4);
    }
    if (start == std::string_view::npos) return false;
    close = svgText.find('>', start);
    // For a self-closing tag the end moves before the slash, so added attributes stay inside. In
    // <svg width="8"/> the '>' is at 15 and close becomes 14.
    if (close != std::string_view::npos && close > start && svgText[close - 1] == '/') --close;
    return close != std::string_view::npos;
}

// The tag without attribute `name` (and the space before it).
std::string WithoutAttribute(std::string tag, std::string_view name) {
    for (;;) {
        const auto value = Attribute(tag, name);
        if (!value) return tag;
        // Offsets are worked out before the erase, which invalidates the view. In <svg width="8"
        // id="a" the value is at 12 and the name at 5, the space moves from to 4, and 10
        // characters go, leaving <svg id="a".
        const std::size_t valueAt = static_cast<std::size_t>(value->data() - tag.data());
        std::size_t from = tag.rfind(name, valueAt);
        while (from > 0 && std::isspace(static_cast<unsigned char>(tag[from - 1]))) --from;
        tag.erase(from, valueAt + value->size() + 1 - from);  // through the closing quote
    }
}

}  // namespace

std::optional<engine::Vec2> ReadSvgSize(std::string_view svgText) {
    std::size_t start = 0, close = 0;
    if (!FindRootTag(svgText, start, close)) return std::nullopt;
    const std::string_view tag = svgText.substr(start, close - start);

    const auto width = Attribute(tag, "width");
    const auto height = Attribute(tag, "height");
    if (width && height) {
        const auto w = PlainLength(*width);
        const auto h = PlainLength(*height);
        // Both lengths must be plain. With width="100%" and a viewBox of "0 0 48 24" the size
        // comes from the viewBox, as 48 by 24.
        if (w && h) return engine::Vec2{*w, *h};
    }
    if (const auto viewBox = Attribute(tag, "viewBox")) {
        const std::vector<float> box = Numbers(*viewBox);
        if (box.size() == 4 && box[2] > 0.0f && box[3] > 0.0f) return engine::Vec2{box[2], box[3]};
    }
    return std::nullopt;
}

std::optional<std::string> SvgStretchedTo(std::string_view svgText, int width, int height) {
    const auto size = ReadSvgSize(svgText);
    std::size_t start = 0, close = 0;
    if (!size || !FindRootTag(svgText, start, close)) return std::nullopt;
    std::string tag(svgText.substr(start, close - start));
    const bool hasViewBox = Attribute(tag, "viewBox").has_value();
    // The old attributes go first, because XML does not allow the same attribute twice in a tag.
    for (const char* name : {"width", "height", "preserveAspectRatio"}) tag = WithoutAttribute(std::move(tag), name);
    tag += " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
    // Without a viewBox a new width and height would change the canvas but not scale the drawing.
    // An 8 by 8 image stretched to 32 by 16 gets a viewBox of 8 by 8, and so scales by 4 across
    // and 2 down.
    if (!hasViewBox) tag += " viewBox=\"0 0 " + std::to_string(size->x) + " " + std::to_string(size->y) + "\"";
    // "none" lets the two directions scale separately; the default would keep the proportions and
    // leave empty margins.
    tag += " preserveAspectRatio=\"none\"";
    std::string text(svgText.substr(0, start));
    text += tag;
    // Starts at the '>' or "/>" that FindRootTag left out, so the tag is closed again as it was.
    text += svgText.substr(close);
    return text;
}

}  // namespace berrova
