/*
 * Escapes text byte by byte for messages. The cut comes before the escaping, so maxBytes counts
 * input bytes and the result can be longer.
 */
#include "engine/printable.h"

namespace berrova::engine {

std::string Printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const std::string_view shown = text.substr(0, maxBytes);
    out.reserve(shown.size() + 16);
    for (const char c : shown) {
        // Unsigned, so 0xE9 gives "\xE9"; a negative char would index outside kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    // The note gives the full length: 100 bytes cut at 80 end with "... (100 bytes)".
    if (shown.size() < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace berrova::engine
