#pragma once
// Completes the picture catalog with every picture id the play scene can show. Some ids name
// art filed under another folder (the chain mark, the link ball, the burst, the pooled effects);
// those get a copy of that file under the id play uses. The link line and the field dimmer are
// drawn here. Any other id without art gets a plain white circle, tinted by its sprite, and is
// logged once at start-up, so a missing file never leaves a hole or stops play.
#include <string>
#include <vector>

#include "app/picture_catalog.h"

namespace berrova {

// Every picture id the play code and the play scene use, sorted, without duplicates.
std::vector<std::string> PlayPictureIds();

// Where an id without a file of its own finds its art, or "" when it has none.
std::string PlayPictureArt(const std::string& id);

// The catalog plus copies, the drawn pictures and plain circles for every id of
// PlayPictureIds() that `pictures` lacks. Sorted by id, as FindPictures returns them.
std::vector<PictureFile> WithPlayPictures(std::vector<PictureFile> pictures);

// Colours of the drawn link line, for checking that a chain is on screen.
inline constexpr unsigned kLinkLineCore = 0xFF7AB8;
inline constexpr unsigned kLinkLineEdge = 0x6A1F4B;

}  // namespace berrova
