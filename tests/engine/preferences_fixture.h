/*
 * Gives each test a folder and a store path that no other running test uses, and clears both away
 * even if the test left the folder read-only.
 */
#pragma once
// A fresh folder per preference-store test, with small file helpers.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace berrova::engine {

namespace fs = std::filesystem;

// Each test gets its own empty folder, removed afterwards.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            // Names of parameterized tests contain slashes, as in Damage/PreferencesDamageTest,
            // which would turn into nested folders.
            if (c == '/') c = '-';
        }
        // The process id keeps test processes running at the same time apart.
        folder_ = fs::temp_directory_path() / ("berrova-prefs-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        path_ = (folder_ / "prefs.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        // Entries of a read-only folder can't be removed, so the owner's rights come back first.
        // The error code keeps a failed cleanup from throwing.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(folder_, ec);
    }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    fs::path folder_;
    std::string path_;
};

}  // namespace berrova::engine
