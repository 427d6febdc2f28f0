/*
 * Works out every picture id play can show, then makes sure a catalog has a picture for each.
 * WithPlayPictures sorts the catalog it is given and walks the id list from PlayPictureIds. An id
 * already present is kept; otherwise it gets a drawn SVG, a copy of the art that PlayPictureArt
 * names, or a white disc, in that order. New entries gather in a separate list and join the
 * catalog after the walk, because the binary search in FindFile needs a sorted vector that does
 * not change.
 */
#include "app/play_pictures.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <map>

#include "engine/log.h"
#include "play/ball_pictures.h"
#include "scene/field_art.h"

namespace berrova {
namespace {

using BallType = DataMaster::BallType;
using BombType = DataMaster::BombType;
using BossType = DataMaster::BossType;

constexpr std::array<BallType, 5> kColours{BallType::Yellow, BallType::Green, BallType::Blue, BallType::Puple,
                                           BallType::White};
constexpr std::array<BombType, 4> kBombs{BombType::BombS, BombType::BombM, BombType::BombL, BombType::BombXL};

// Ids whose art is filed under another name.
const std::map<std::string, std::string, std::less<>>& ArtElsewhere() {
    // Built on the first call and kept for the rest of the run, so the reference handed out stays
    // valid. The values are catalog ids, followed for one step: a value is not looked up here
    // again.
    static const std::map<std::string, std::string, std::less<>> kTable{
        {pictures::kMark, "obstacles/mark"},
        {pictures::kMarkBack, "obstacles/mark_back"},
        {pictures::kRainbow, "obstacles/link_ball"},
        {pictures::kBurst, "effects/burst"},
        // The pooled effects of the play scene show the picture named after their pool.
        {"TouchEffect", "effects/touch_ring"},
        {"BombSEffect", "effects/explosion_s"},
        {"BombMEffect", "effects/explosion_m"},
        {"BombLEffect", "effects/explosion_l"},
        {"BombXLEffect", "effects/explosion_xl"},
        {"RockHitEffect", "effects/rock_shards"},
        {"SeedHitEffect", "effects/seed_hit"},
    };
    return kTable;
}

// Masks to 24 bits and pads to six digits, so 0x0000FF gives "#0000FF". Without the mask, a set
// top byte would give eight digits.
std::string Hex(unsigned rgb) { return fmt::format("#{:06X}", rgb & 0xFFFFFFu); }

// The link line, one world unit long before its scale: a rounded bar with a dark edge, a bright
// core and a pale centre stripe, readable over every fruit colour.
std::string LinkLineSvg() {
    // Later shapes paint over earlier ones, so the edge bar comes first and shows as a rim. The
    // 128 by 32 here must match the size WithPlayPictures gives this entry.
    return fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"128\" height=\"32\" viewBox=\"0 0 128 32\">"
        "<rect x=\"0\" y=\"2\" width=\"128\" height=\"28\" rx=\"14\" fill=\"{}\"/>"
        "<rect x=\"3\" y=\"6\" width=\"122\" height=\"20\" rx=\"10\" fill=\"{}\"/>"
        "<rect x=\"10\" y=\"13\" width=\"108\" height=\"5\" rx=\"2.5\" fill=\"#FFE3F0\"/></svg>",
        Hex(kLinkLineEdge), Hex(kLinkLineCore));
}

// The field dimmer: a black sheet over the whole reference screen; its alpha is animated.
constexpr const char* kSelectBlackSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"1280\" viewBox=\"0 0 720 1280\">"
    "<rect width=\"720\" height=\"1280\" fill=\"#000000\"/></svg>";

// Stand-in for art not drawn yet: a ball-sized white disc with a soft rim, so the sprite's tint
// shows as its colour.
constexpr const char* kPlainCircleSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160\" height=\"160\" viewBox=\"0 0 160 160\">"
    "<circle cx=\"80\" cy=\"84\" r=\"60\" fill=\"#FFFFFF\" stroke=\"#B8B0BC\" stroke-width=\"6\"/></svg>";

const PictureFile* FindFile(const std::vector<PictureFile>& files, std::string_view id) {
    // Binary search: `files` must be sorted by id. The pointer returned points into the vector and
    // lasts until that vector is changed.
    const auto it = std::lower_bound(files.begin(), files.end(), id,
                                     [](const PictureFile& f, std::string_view key) { return f.id < key; });
    return it != files.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

std::vector<std::string> PlayPictureIds() {
    std::vector<std::string> ids;
    auto add = [&ids](std::string id) { ids.push_back(std::move(id)); };
    for (const char* id : {pictures::kEyesOpen, pictures::kEyesClosed, pictures::kBallGlow, pictures::kMark,
                           pictures::kMarkBack, pictures::kLinkLine, pictures::kBurst, pictures::kBombGlow,
                           pictures::kBombSparkle, pictures::kBombAreaCircle, pictures::kBombAreaCross,
                           pictures::kBombAreaAll, pictures::kBossGlow, pictures::kRockGlow, pictures::kGhostBoxGlow,
                           pictures::kSnowGlow, pictures::kIceGlow, pictures::kRainbow, pictures::kReaper,
                           pictures::kReaperGlow, pictures::kUfoGlow, pictures::kJailGlow, pictures::kTimeBombGlow,
                           pictures::kTimeWarn, pictures::kJellyGlow, pictures::kFrogGlow, pictures::kWallBall,
                           pictures::kWallSkull, pictures::kWallGear, art::kFieldBackground, art::kFieldFrame,
                           art::kFieldWall, art::kFieldFloor}) {
        add(id);
    }
    for (const char* id : {"select_black", "TouchEffect", "BombSEffect", "BombMEffect", "BombLEffect", "BombXLEffect",
                           "RockHitEffect", "SeedHitEffect"}) {
        add(id);
    }
    for (BombType size : kBombs) {
        add(pictures::Bomb(size));
        add(pictures::BombFuse(size));
    }
    for (BossType boss : {BossType::Normal, BossType::Water, BossType::Ice}) {
        add(pictures::BossBody(boss));
        add(pictures::BossHurt(boss));
        add(pictures::BossReady(boss));
    }
    add(pictures::JellyAlone(1));
    add(pictures::JellyAlone(2));
    // One loop serves ranges of different length: shields and snow use 0 to 2, ice layers 1 and 2,
    // and rocks, ghost boxes and seeds 0 to 3.
    for (int i = 0; i < 4; ++i) {
        if (i < 3) add(pictures::BossShield(i));
        if (i < 3) add(pictures::Snow(i));
        if (i >= 1 && i <= 2) add(pictures::IceLayers(i));
        add(pictures::Rock(i));
        add(pictures::GhostBox(i));
        add(pictures::Seed(i));
    }
    for (int i = 0; i < pictures::kSparkCount; ++i) add(pictures::Spark(i));
    // Each colour adds 29 names: 3 of its own, then 13 for each of two skins (3 single ones, 4 for
    // jelly and web, 6 for frogs).
    for (BallType colour : kColours) {
        add(pictures::Ufo(colour));
        add(pictures::TimeBomb(colour));
        add(pictures::TimeBombFront(colour));
        for (int skin = 0; skin < 2; ++skin) {
            add(pictures::BallBody(colour, skin));
            add(pictures::IceBall(colour, skin));
            add(pictures::JailBall(colour, skin));
            for (int layers = 1; layers <= 2; ++layers) {
                add(pictures::Jelly(colour, skin, layers));
                add(pictures::Web(colour, skin, layers));
            }
            for (int frog = 1; frog <= 3; ++frog) {
                // A higher `frog` has fewer looks: 1 has looks 0 to 2, 2 has 0 and 1, 3 has look 0
                // alone.
                for (int look = 0; look <= 3 - frog; ++look) add(pictures::Frog(frog, colour, skin, look));
            }
        }
    }
    // Sorting must come first, since std::unique drops equal neighbours and nothing else.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::string PlayPictureArt(const std::string& id) {
    const auto& table = ArtElsewhere();
    const auto it = table.find(id);
    return it != table.end() ? it->second : std::string();
}

std::vector<PictureFile> WithPlayPictures(std::vector<PictureFile> pictures) {
    std::sort(pictures.begin(), pictures.end(), [](const PictureFile& a, const PictureFile& b) { return a.id < b.id; });
    std::vector<PictureFile> added;
    std::vector<std::string> plain;
    for (const std::string& id : PlayPictureIds()) {
        // Tested before the drawn pictures, so a catalog file named like the link line or the
        // dimmer wins over the SVG built here.
        if (FindFile(pictures, id)) continue;
        if (id == pictures::kLinkLine) {
            added.push_back({id, LinkLineSvg(), {128.0f, 32.0f}});
        } else if (id == "select_black") {
            added.push_back({id, kSelectBlackSvg, {720.0f, 1280.0f}, {}, true});
        } else if (const PictureFile* art = FindFile(pictures, PlayPictureArt(id))) {
            // The whole entry is copied and just its id changed, so size and other settings follow
            // the source art, which stays in the catalog under its own id.
            PictureFile copy = *art;
            copy.id = id;
            added.push_back(std::move(copy));
        } else {
            added.push_back({id, kPlainCircleSvg, {160.0f, 160.0f}});
            plain.push_back(id);
        }
    }
    if (!plain.empty()) {
        engine::Log().warn("no art yet for {} picture(s), drawn as plain circles: {}", plain.size(),
                           fmt::join(plain, ", "));
    }
    // Inserting inside the loop could reallocate `pictures` under the `art` pointer and would
    // break the sorted order FindFile relies on. The second sort restores that order for the
    // caller.
    pictures.insert(pictures.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    std::sort(pictures.begin(), pictures.end(), [](const PictureFile& a, const PictureFile& b) { return a.id < b.id; });
    return pictures;
}

}  // namespace berrova
