/*
 * Checks how a folder of SVG files becomes a sorted list of pictures, each with an id and a size.
 * Every test fills a fresh temporary folder, runs the search on it and looks at the list and at
 * what was logged.
 */
#include "app/picture_catalog.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

class PictureCatalogTest : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir / "sub"); }
    void Write(const fs::path& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

    // folder must stay above dir: members are initialised in declaration order, and dir is taken
    // from folder.
    const engine::TemporaryFolder folder{"berrova-pictures"};
    const fs::path dir = folder.Path();
};

TEST_F(PictureCatalogTest, FindsSvgFilesByPathSortedAndSkipsTheRest) {
    // Written before a.svg, so the expected order cannot come from the order of creation.
    Write("sub/b.svg", R"(<svg width="10" height="20"></svg>)");
    Write("a.svg", R"(<svg viewBox="0 0 3 4"></svg>)");
    Write("notes.txt", "not a picture");
    // Without a width, height or viewBox there is no size: the file is left out and named in the
    // log.
    Write("broken.svg", "<svg></svg>");
    engine::LogCapture log;

    const std::vector<PictureFile> pictures = FindPictures(dir);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].id, "a");
    EXPECT_EQ(pictures[0].size, (engine::Vec2{3, 4}));
    EXPECT_EQ(pictures[1].id, "sub/b");
    EXPECT_EQ(pictures[1].size, (engine::Vec2{10, 20}));
    EXPECT_NE(SvgTextOf(pictures[1]).find("<svg"), std::string::npos);
    EXPECT_TRUE(log.Contains("broken.svg"));
}

// Only the head of a file is read at first; a root element further in is still found.
TEST_F(PictureCatalogTest, ReadsTheSizeOfARootElementPastTheHead) {
    Write("late.svg", "<?xml version=\"1.0\"?><!--" + std::string(3000, '-') + "-->\n<svg width=\"7\" height=\"9\"></svg>");
    const std::vector<PictureFile> pictures = FindPictures(dir);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].size, (engine::Vec2{7, 9}));
}

TEST_F(PictureCatalogTest, AMissingFolderGivesNothingAndIsLogged) {
    engine::LogCapture log;
    EXPECT_TRUE(FindPictures(dir / "absent").empty());
    EXPECT_TRUE(log.Contains("no picture folder"));
}

}  // namespace
}  // namespace berrova
