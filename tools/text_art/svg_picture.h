// Composes the SVG file of one word picture: an optional plate, a soft shadow, the thick
// outline as a stroked copy of the letters, and the letters with a top-lit gradient.
#pragma once

#include <string>

#include "lettering.h"
#include "word_table.h"

namespace berrova::text_art {

// The whole file text of `picture` lettered with `letters`, or false with a message when it
// cannot be lettered. Letters wider than the picture's widest are set smaller.
bool MakeWordSvg(const WordPicture& picture, Letters letters, FontShelf& fonts, std::string& svg, std::string& error);

}  // namespace berrova::text_art
