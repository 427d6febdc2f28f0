#pragma once
// Outside text quoted in a message: cut short and with every byte that is not printable
// ASCII written as an escape, so a damaged file or a garbage argument can neither flood a
// log nor put control bytes into a terminal.
#include <cstddef>
#include <string>
#include <string_view>

namespace berrova::engine {

// At most `maxBytes` bytes of `text`, printable ASCII as it is, a backslash as "\\", tab,
// carriage return and newline as "\t", "\r", "\n", any other byte as "\xNN"; a text that
// was cut ends with "... (N bytes)".
std::string Printable(std::string_view text, std::size_t maxBytes = 80);

}  // namespace berrova::engine
