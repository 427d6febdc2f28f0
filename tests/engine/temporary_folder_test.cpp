/*
 * Checks that a temporary folder starts empty and unique, disappears with its contents at the end
 * of its scope, and follows TMPDIR. One parameterized test runs for both backings; a separate test
 * redirects TMPDIR and puts it back afterwards.
 */
#include "engine/temporary_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace berrova::engine {
namespace {

namespace fs = std::filesystem;

class TemporaryFolderTest : public ::testing::TestWithParam<TemporaryFolder::Backing> {};

TEST_P(TemporaryFolderTest, IsFreshWritableAndGoesWithEverythingInIt) {
    fs::path kept;
    {
        TemporaryFolder a("berrova-test", GetParam());
        TemporaryFolder b("berrova-test", GetParam());
        ASSERT_FALSE(a.Path().empty());
        ASSERT_FALSE(b.Path().empty());
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(fs::is_empty(a.Path()));
        fs::create_directories(a.Path() / "inner");
        std::ofstream(a.Path() / "inner" / "store.sqlite") << "x";
        // The path is copied out because the folder object is gone by the time the disappearance
        // is checked.
        kept = a.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

INSTANTIATE_TEST_SUITE_P(Backings, TemporaryFolderTest,
                         ::testing::Values(TemporaryFolder::Backing::Disk, TemporaryFolder::Backing::Memory));

// A TMPDIR the user names is where every temporary folder goes, memory-backed ones too.
TEST(TemporaryFolderPlace, AMemoryFolderGoesWhereTmpdirSays) {
    TemporaryFolder place("berrova-tmpdir");
    ASSERT_FALSE(place.Path().empty());
    const char* before = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer getenv returned; nullopt
    // records that TMPDIR was unset, which differs from empty.
    const std::optional<std::string> saved = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    setenv("TMPDIR", place.Path().c_str(), 1);
    {
        // The inner scope removes this folder before its parent goes.
        TemporaryFolder inside("berrova-test", TemporaryFolder::Backing::Memory);
        EXPECT_EQ(inside.Path().parent_path(), place.Path());
    }
    if (saved) {
        setenv("TMPDIR", saved->c_str(), 1);
    } else {
        unsetenv("TMPDIR");
    }
}

}  // namespace
}  // namespace berrova::engine
