/*
 * Finds a stage's fixed opening colours by walking a small table built at compile time.
 */
#include "content/colour_list.h"

namespace berrova::colour_list {

namespace {

struct FixedOpening {
    int stage;
    std::string_view colours;
};

constexpr FixedOpening kFixedOpenings[] = {
    {1, "00000004444444111111122222224444444"},
    {2, "1111111000222222233333332222222000022211133331111"},
    {11, "0000000111111122222223333333000000011111112222222"},
    {22, "0000000111111022222223333333000000011111112222222"},
    {23, "0000002322422334444432200022044044002202200333330"},
    {26, "1110000222442224020042414020240402200022411212411"},
    {31, "1111444444222233333331111222222444433333331114444"},
    {42, "4444444222222233333332222222444444422222223333333"},
    {70, "0003111111311122212224444444000300011131112223222"},
};

}  // namespace

// The view points at a string literal, so it stays valid for the whole run and the caller owns
// nothing. The first matching row wins, so a second row for the same stage would have no effect.
std::optional<std::string_view> FixedColours(int stage) {
    for (const FixedOpening& opening : kFixedOpenings) {
        if (opening.stage == stage) return opening.colours;
    }
    return std::nullopt;
}

}  // namespace berrova::colour_list
