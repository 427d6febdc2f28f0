// The gallery of stage states: every picture written from a real session, each a full,
// non-blank 720 x 1280 frame and each different from the others; bad folders and flags refused.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_options.h"
#include "app/gallery.h"
#include "app/surface_pixels.h"
#include "engine/temporary_folder.h"
#include "hud/ui_manager.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRankedResult = "11_ranked_result.png";

// Whether this build's HUD can show the ranked result at all.
template <typename Ui>
constexpr bool HudHasRankedResult() {
    return requires(Ui& ui) { ui.ShowRankStageClearUI(DataMaster::RankGameType::TimeScore, true, 0, 0); };
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Uint8> rgba;
};

Picture Load(const fs::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return picture;
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!surface) return picture;
    picture.width = surface->w;
    picture.height = surface->h;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = RowBytes(*surface, y);
        picture.rgba.insert(picture.rgba.end(), row, row + static_cast<std::ptrdiff_t>(surface->w) * 4);
    }
    SDL_FreeSurface(surface);
    return picture;
}

// Distinct colours among every 7th pixel: a blank or single-colour frame has a handful.
std::size_t Colours(const Picture& p) {
    std::set<Uint32> seen;
    for (std::size_t i = 0; i + 3 < p.rgba.size(); i += std::size_t{4} * 7) {
        seen.insert(static_cast<Uint32>(p.rgba[i]) << 16 | static_cast<Uint32>(p.rgba[i + 1]) << 8 | p.rgba[i + 2]);
    }
    return seen.size();
}

// Pixels (of every 3rd) that differ clearly between two pictures of one size.
int Differing(const Picture& a, const Picture& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += std::size_t{4} * 3) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}) > 24) {
                ++count;
                break;
            }
        }
    }
    return count;
}

class GalleryTest : public testing::Test {
protected:
    // One run for the whole suite: it plays a dozen stages to their states.
    static void SetUpTestSuite() {
        // A folder of this process alone: other builds may run the same test at the same time.
        folder_ = new engine::TemporaryFolder();
        dir_ = new fs::path(folder_->Path());
        GalleryOptions options;
        options.dir = *dir_ / "pictures";  // made by the run
        options.assetsDir = BERROVA_ASSETS_DIR;
        std::ostringstream out, err;
        exitCode_ = RunGallery(options, out, err);
        out_ = new std::string(out.str());
        err_ = new std::string(err.str());
    }
    static void TearDownTestSuite() {
        delete folder_;
        delete dir_;
        delete out_;
        delete err_;
    }

    static engine::TemporaryFolder* folder_;
    static fs::path* dir_;
    static std::string* out_;
    static std::string* err_;
    static int exitCode_;
};

engine::TemporaryFolder* GalleryTest::folder_ = nullptr;
fs::path* GalleryTest::dir_ = nullptr;
std::string* GalleryTest::out_ = nullptr;
std::string* GalleryTest::err_ = nullptr;
int GalleryTest::exitCode_ = -1;

TEST_F(GalleryTest, WritesEveryStateAsAFullDistinctFrame) {
    const std::vector<std::string> names = GalleryPictureNames();
    std::map<std::string, Picture> pictures;
    for (const std::string& name : names) {
        const fs::path file = *dir_ / "pictures" / name;
        if (!fs::exists(file)) {
            // Until the HUD has a ranked result the gallery must say so, not pass quietly.
            if (name == kRankedResult && !HudHasRankedResult<UIManager>()) {
                EXPECT_NE(err_->find(name + " not reached"), std::string::npos) << *err_;
                EXPECT_EQ(exitCode_, 1);
                continue;
            }
            ADD_FAILURE() << name << " was not written; the run said:\n" << *err_;
            continue;
        }
        EXPECT_NE(out_->find(file.string()), std::string::npos) << "one line per picture written";
        Picture picture = Load(file);
        EXPECT_EQ(picture.width, 720) << name;
        EXPECT_EQ(picture.height, 1280) << name;
        EXPECT_GT(Colours(picture), 200u) << name << " is blank";
        pictures.emplace(name, std::move(picture));
    }
    if (pictures.size() == names.size()) {
        EXPECT_EQ(exitCode_, 0) << *err_;
    }

    // Each state looks different from every other: a popup that draws nothing, or a state that
    // was never reached, leaves two pictures the same. A HUD without its popups yet (no ranked
    // result either) draws neither the continue nor the game-over popup over the same field.
    const std::set<std::string> popupsOverOneField{"07_continue.png", "09_game_over.png"};
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        for (auto b = std::next(a); b != pictures.end(); ++b) {
            if (!HudHasRankedResult<UIManager>() && popupsOverOneField.count(a->first) > 0 &&
                popupsOverOneField.count(b->first) > 0) {
                continue;
            }
            EXPECT_GT(Differing(a->second, b->second), 500) << a->first << " and " << b->first << " look the same";
        }
    }
}

TEST_F(GalleryTest, TheHeldChainDimsTheFieldThatTheOpeningStageShowsBright) {
    const Picture chain = Load(*dir_ / "pictures" / "02_mid_chain.png");
    // The opening frame has no popup over the field (the pause popup dims it too).
    const Picture open = Load(*dir_ / "pictures" / "01_ready_go.png");
    ASSERT_FALSE(chain.rgba.empty());
    ASSERT_FALSE(open.rgba.empty());
    // The empty sky of the field, above the fruit: darker under the dimmer.
    auto brightness = [](const Picture& p) {
        long sum = 0;
        for (int y = 230; y < 270; ++y) {
            for (int x = 560; x < 640; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * 720 + x) * 4;
                sum += p.rgba[i] + p.rgba[i + 1] + p.rgba[i + 2];
            }
        }
        return sum;
    };
    EXPECT_LT(brightness(chain) * 10, brightness(open) * 7);
}

struct BadFolder {
    const char* name;
    // Makes the folder argument inside a scratch folder.
    fs::path (*make)(const fs::path& scratch);
};

class GalleryFolderTest : public testing::TestWithParam<BadFolder> {};

TEST_P(GalleryFolderTest, IsRefusedWithTwo) {
    const engine::TemporaryFolder folder;
    const fs::path& scratch = folder.Path();
    ASSERT_FALSE(scratch.empty());
    GalleryOptions options;
    options.dir = GetParam().make(scratch);
    options.assetsDir = BERROVA_ASSETS_DIR;
    std::ostringstream out, err;
    EXPECT_EQ(RunGallery(options, out, err), 2);
    EXPECT_NE(err.str().find("--gallery"), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty()) << "no picture is claimed";
}

INSTANTIATE_TEST_SUITE_P(Folders, GalleryFolderTest,
                         testing::Values(BadFolder{"AFileInItsPlace",
                                                   [](const fs::path& s) {
                                                       std::ofstream(s / "file") << "x";
                                                       return s / "file";
                                                   }},
                                         BadFolder{"UnderAFile",
                                                   [](const fs::path& s) {
                                                       std::ofstream(s / "file") << "x";
                                                       return s / "file" / "pictures";
                                                   }},
                                         BadFolder{"Empty", [](const fs::path&) { return fs::path(); }}),
                         [](const testing::TestParamInfo<BadFolder>& param) { return std::string(param.param.name); });

TEST(GalleryOptions, TheFlagTakesAFolderAndKeepsTheOtherOptions) {
    std::ostringstream out, err;
    const std::vector<const char*> good{"berrova", "--gallery", "shots", "--seed", "7"};
    ParsedOptions parsed = ParseAppOptions(static_cast<int>(good.size()), good.data(), out, err);
    ASSERT_TRUE(parsed.options) << err.str();
    EXPECT_EQ(parsed.options->galleryDir, "shots");
    EXPECT_EQ(parsed.options->seed, 7u);

    const std::vector<const char*> empty{"berrova", "--gallery", ""};
    parsed = ParseAppOptions(static_cast<int>(empty.size()), empty.data(), out, err);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_NE(err.str().find("--gallery"), std::string::npos);
}

}  // namespace
}  // namespace berrova
