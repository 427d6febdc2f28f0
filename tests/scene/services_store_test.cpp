// The local game services' own store beside the profile: a damaged file is set aside for a fresh
// one, but a file that is only busy (another window of the game writing it) is left as it is.
#include "sdk/local_services_store.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/temporary_folder.h"

namespace berrova {
namespace {

namespace fs = std::filesystem;

class ServicesStoreTest : public testing::Test {
protected:
    const engine::TemporaryFolder folder{"berrova-services-store"};
    const fs::path file = folder.Path() / "services.sqlite";
    const fs::path aside = folder.Path() / "services.sqlite.damaged";
};

TEST_F(ServicesStoreTest, AFileThatIsNoDatabaseIsSetAsideAndAFreshOneBegun) {
    std::ofstream(file) << "not a database, though long enough to look like a header at first";
    sdk::LocalServicesStore store(file);
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_FALSE(store.PlayerName());
    ASSERT_TRUE(store.SetPlayerName("Ann"));
    EXPECT_EQ(sdk::LocalServicesStore(file).PlayerName(), "Ann") << "the fresh file is the store's";
}

TEST_F(ServicesStoreTest, AFileBusyInAnotherWindowIsLeftAsItIsWithItsAccount) {
    { sdk::LocalServicesStore(file).SetPlayerName("Ann"); }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        sdk::LocalServicesStore store(file);
        EXPECT_FALSE(fs::exists(aside)) << "a busy file is not damaged";
        EXPECT_TRUE(store.SetPlayerName("Bo")) << "the run goes on in memory";
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(sdk::LocalServicesStore(file).PlayerName(), "Ann");
}

}  // namespace
}  // namespace berrova
