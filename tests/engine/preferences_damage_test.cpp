// Damaged and unusable store files: what each gives when the store opens, and damage that
// shows up while the game runs.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/preferences_fixture.h"

namespace berrova::engine {
namespace {

// Enough rows that the table spreads over many pages, which ClearOneRecordPage relies on when it
// asserts more than eight leaf pages.
constexpr int kStages = 2000;
// SQLite gives this name to the index it makes itself for a UNIQUE or PRIMARY KEY constraint on
// the table preferences. If the table is renamed, Pages finds nothing under this name and
// ClearKeyIndex stops at its assertion.
constexpr const char* kIndex = "sqlite_autoindex_preferences_1";

std::string StarKey(int stage) { return "Stage_" + std::to_string(stage) + "_Star"; }
// Values run from 0 to 3: stage 7 gives 3 and stage 2000 gives 0. Readers pass -1 as the default,
// so a stored 0 can't be mistaken for a missing record.
int StarsOf(int stage) { return stage % 4; }

// A store like a player's after many stages: stars per stage and a few other values.
void WritePlayerStore(const std::string& path) {
    // The store closes when this function returns, so the damage functions called next work on a
    // file that no store holds open.
    Preferences prefs(path);
    for (int n = 1; n <= kStages; ++n) prefs.SetInt(StarKey(n), StarsOf(n));
    prefs.SetInt("Gold", 1250);
    prefs.SetString("LastSaveDay", "2024-05-01");
    prefs.SetFloat("MusicOn", 1.0f);
    // Needed, since values set without a save are lost on close.
    prefs.Save();
}

// How many star records the store gives back; each one it gives must be the one written.
int StarsGivenBack(const Preferences& prefs) {
    int back = 0;
    for (int n = 1; n <= kStages; ++n) {
        // A missing record is not a failure here; callers compare the count with what their kind
        // of damage allows.
        if (!prefs.HasKey(StarKey(n))) continue;
        ++back;
        EXPECT_EQ(prefs.GetInt(StarKey(n), -1), StarsOf(n)) << StarKey(n);
    }
    return back;
}

// Root passes every permission check. This thread gives that up while the object lives, so
// a read-only folder stops it as it stops a player (capabilities belong to each thread).
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        // If the capabilities can't be read, dropped_ stays false and the destructor has nothing
        // to put back.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, saved_, sizeof reduced);
        // Only the effective set is reduced. The permitted set keeps the three bits, which is what
        // lets the destructor raise them again. All three capability numbers are below 32, so they
        // sit in the first of the two structs.
        reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH) | CAP_TO_MASK(CAP_FOWNER));
        dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~WithoutPermissionOverride() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    // A copy would restore the capabilities when it is destroyed, while the first object still
    // counts on them being dropped.
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    // Version 3 of the interface passes 64 capability bits as two structs of 32, hence the arrays
    // of two. The pid 0 means the calling thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Raw access to the file, beside the store.
struct RawFile {
    explicit RawFile(const std::string& path) { sqlite3_open(path.c_str(), &db); }
    ~RawFile() { sqlite3_close(db); }
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    // Page numbers of one table or index, from the dbstat table.
    std::vector<int64_t> Pages(const char* name, const char* pageType) const {
        std::vector<int64_t> pages;
        sqlite3_stmt* stmt = nullptr;
        // dbstat exists only in SQLite builds that enable it. Without it stmt stays null, stepping
        // yields no row and the list comes back empty, which the asserts on page counts in
        // ClearKeyIndex and ClearOneRecordPage catch.
        sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = ?1 AND pagetype = ?2 ORDER BY pageno", -1,
                           &stmt, nullptr);
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. Both strings outlive the
        // statement, which is finalized before this method returns.
        sqlite3_bind_text(stmt, 1, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 2, pageType, -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) pages.push_back(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        return pages;
    }
    int PageSize() const {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &stmt, nullptr);
        const int size = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 4096;
        sqlite3_finalize(stmt);
        return size;
    }
    // Folds the write-ahead log into the file, so every page is read from the file next.
    void Checkpoint() const { sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr); }

    sqlite3* db = nullptr;
};

// Pages are numbered from 1, so with 4096-byte pages page 3 starts at byte 8192.
void ZeroPages(const std::string& path, const std::vector<int64_t>& pages, int pageSize) {
    // Opening for both reading and writing keeps the existing contents; out alone would truncate
    // the file and destroy every page.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const std::string zeros(static_cast<size_t>(pageSize), '\0');
    for (const int64_t page : pages) {
        file.seekp((page - 1) * pageSize);
        file.write(zeros.data(), pageSize);
    }
}

// Every page of the key index cleared: the rows are all there, the index says nothing.
void ClearKeyIndex(const std::string& path) {
    std::vector<int64_t> pages;
    int pageSize = 0;
    {
        // The block closes this connection before the pages are overwritten; only the page list
        // and page size leave it.
        RawFile raw(path);
        // Must come before the overwrite: a newer copy of a page still in the log would be read in
        // place of the zeros, and the damage would not show.
        raw.Checkpoint();
        pages = raw.Pages(kIndex, "leaf");
        // Internal pages are cleared as well as leaves, so no level of the index tree can still
        // lead a lookup to a row.
        const auto inner = raw.Pages(kIndex, "internal");
        pages.insert(pages.end(), inner.begin(), inner.end());
        pageSize = raw.PageSize();
    }
    // A fatal assertion returns only from this helper, and it needs a void function, which also
    // fits the damage pointer in DamageCase.
    ASSERT_FALSE(pages.empty());
    ZeroPages(path, pages, pageSize);
}

// One page of rows cleared, a few pages into the table.
void ClearOneRecordPage(const std::string& path) {
    std::vector<int64_t> leaves;
    int pageSize = 0;
    {
        RawFile raw(path);
        leaves = raw.Pages("preferences", "leaf");
        pageSize = raw.PageSize();
    }
    ASSERT_GT(leaves.size(), 8u);
    // Takes the middle leaf in page order, for example leaves[20] of 40. Only the rows on that
    // page are lost, which is why the case expects Back::Most.
    ZeroPages(path, {leaves[leaves.size() / 2]}, pageSize);
}

// The generator starts from a constant, so each run writes the same bytes and a failure can be
// repeated. The unsigned arithmetic wraps by definition, and the top byte is taken because the low
// bits of such a generator repeat in short cycles.
void WriteNoise(const std::string& path, size_t size) {
    std::string bytes;
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1664525u + 1013904223u;
        bytes.push_back(static_cast<char>(x >> 24));
    }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// In star records out of 2000: All is exactly 2000, Most is 1800 to 1999, None is 0. All also
// requires the gold and the last save day.
enum class Back { All, Most, None };

// movedAside and keepsValues together tell the outcomes apart: false and true is a file used where
// it stands, true and true a fresh file beside the damaged one, false and false a store that works
// without keeping anything.
struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);  // applied to a healthy player store
    bool movedAside;                          // the file goes to .damaged-1, whole
    Back back;                                // which star records come back
    bool keepsValues;                         // later saves reach the disk
    bool readOnlyFolder = false;              // the test runs without permission to write the folder
};

// PreferencesTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PreferencesDamageTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

// Each case runs in two rounds. The first opens the damaged store, checks what came back and saves
// a new value; the second reopens the path and expects the same star count, with the new value
// there only if the store keeps values.
TEST_P(PreferencesDamageTest, OpeningGivesBackWhatIsReadableAndNeverTouchesItWhenItCannotWrite) {
    const DamageCase& c = GetParam();
    WritePlayerStore(path_);
    c.damage(path_);
    const bool isFile = fs::is_regular_file(path_);
    // One case puts a folder at path_, which has no bytes to read or compare.
    const std::string before = isFile ? ReadFile(path_) : std::string();
    const std::string aside = path_ + ".damaged-1";
    const auto filesBefore = std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
    // Read and execute still let the folder be listed and the store file be opened, but no file
    // can be added, renamed or removed in it.
    if (c.readOnlyFolder) fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // Lives to the end of the test, so it covers the reopening too, and is undone before TearDown
    // removes the folder.
    WithoutPermissionOverride guard;

    int back = 0;
    {
        // Declared before the store so that messages logged while it opens are captured.
        LogCapture capture;
        Preferences prefs(path_);
        back = StarsGivenBack(prefs);
        switch (c.back) {
            case Back::All:
                EXPECT_EQ(back, kStages);
                EXPECT_EQ(prefs.GetInt("Gold"), 1250);
                EXPECT_EQ(prefs.GetString("LastSaveDay"), "2024-05-01");
                break;
            case Back::Most:
                EXPECT_GE(back, kStages * 9 / 10);
                EXPECT_LT(back, kStages);
                break;
            case Back::None:
                EXPECT_EQ(back, 0);
                break;
        }
        EXPECT_EQ(fs::exists(aside), c.movedAside);
        if (c.movedAside) {
            // The moved file must match byte for byte: recovery may read the damaged file but not
            // alter it.
            EXPECT_EQ(ReadFile(aside), before);
            EXPECT_TRUE(capture.Contains(aside));
        }
        EXPECT_EQ(prefs.KeepsValues(), c.keepsValues);
        if (!c.keepsValues) { EXPECT_TRUE(capture.Contains("progress is not kept")); }
        if (c.keepsValues && !c.movedAside) { EXPECT_EQ(capture.Count(spdlog::level::err), 0); }
        // Setting, saving and reading back must work even in a store that keeps nothing.
        prefs.SetInt("Fresh", 1);
        prefs.Save();
        EXPECT_EQ(prefs.GetInt("Fresh"), 1);
    }

    // A new capture, so errors logged during the first opening don't count against the second.
    LogCapture capture;
    Preferences reopened(path_);
    EXPECT_EQ(reopened.HasKey("Fresh"), c.keepsValues);
    EXPECT_EQ(StarsGivenBack(reopened), back);
    // If the first opening left a sound file, the second has no reason to move anything aside.
    EXPECT_FALSE(fs::exists(path_ + ".damaged-2"));
    if (c.keepsValues) { EXPECT_EQ(capture.Count(spdlog::level::err), 0); }
    if (!c.keepsValues) {
        // Nothing on disk changed: no file added, the store file as it was.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), filesBefore);
        if (isFile) { EXPECT_EQ(ReadFile(path_), before); }
    }
}

// SQLite takes a file of zero length for an empty database, so ZeroBytes needs no move. It also
// ignores a write-ahead log whose header is not valid, so StrayLogOfNoise loses nothing.
INSTANTIATE_TEST_SUITE_P(
    Damage, PreferencesDamageTest,
    ::testing::Values(
        DamageCase{"ZeroBytes", [](const std::string& path) { fs::resize_file(path, 0); }, false, Back::None, true},
        DamageCase{"DamagedHeader",
                   [](const std::string& path) {
                       // The 16 bytes written cover exactly the signature that starts an SQLite
                       // file; the rest of the file stays as it was.
                       std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
                       file.write("not a store file", 16);
                   },
                   true, Back::None, true},
        DamageCase{"HalfAFile", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); }, true,
                   Back::None, true},
        DamageCase{"DamagedRecordPage", ClearOneRecordPage, true, Back::Most, true},
        DamageCase{"DamagedKeyIndex", ClearKeyIndex, true, Back::All, true},
        DamageCase{"StrayLogOfNoise", [](const std::string& path) { WriteNoise(path + "-wal", 40000); }, false,
                   Back::All, true},
        DamageCase{"RandomBytes", [](const std::string& path) { WriteNoise(path, 8192); }, true, Back::None, true},
        DamageCase{"TextFile", [](const std::string& path) { std::ofstream(path) << "Gold=100\nItem1=3\n"; }, true,
                   Back::None, true},
        DamageCase{"OtherSchema",
                   [](const std::string& path) {
                       // The replacement is a sound database without the preferences table, so
                       // this case tests the check of the schema and not of damaged pages.
                       fs::remove(path);
                       sqlite3* db = nullptr;
                       sqlite3_open(path.c_str(), &db);
                       sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);",
                                    nullptr, nullptr, nullptr);
                       sqlite3_close(db);
                   },
                   true, Back::None, true},
        DamageCase{"FolderInItsPlace",
                   [](const std::string& path) {
                       // The file has to go first, as a folder can't be created over it.
                       fs::remove(path);
                       fs::create_directories(path);
                   },
                   false, Back::None, false},
        DamageCase{"ReadOnlyFolder", [](const std::string&) {}, false, Back::All, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PreferencesTest, DamageFoundByALaterReadStartsAFreshFileWithEveryReadableValue) {
    WritePlayerStore(path_);
    Preferences prefs(path_);
    // Shows that the store is open and reading properly before its file is damaged underneath it.
    EXPECT_EQ(prefs.GetInt("Gold"), 1250);
    ClearKeyIndex(path_);

    LogCapture capture;
    // The first lookup by key after the damage. It must return the right value itself, not only
    // start the recovery for later calls.
    EXPECT_EQ(prefs.GetInt(StarKey(7)), StarsOf(7));
    EXPECT_TRUE(fs::exists(path_ + ".damaged-1"));
    EXPECT_TRUE(capture.Contains(path_ + ".damaged-1"));
    EXPECT_TRUE(prefs.KeepsValues());
    EXPECT_EQ(StarsGivenBack(prefs), kStages);
    EXPECT_EQ(prefs.GetInt("Gold"), 1250);
}

TEST_F(PreferencesTest, DamageFoundByALaterWriteKeepsTheWriteUnsavedUntilSave) {
    WritePlayerStore(path_);
    {
        Preferences prefs(path_);
        EXPECT_EQ(prefs.GetInt("Gold"), 1250);
        ClearKeyIndex(path_);
        // The first write after the damage must not be dropped when the store changes to a fresh
        // file; both writes are read back below.
        prefs.SetInt("Gold", 40);
        prefs.SetInt(StarKey(1), 3);
        EXPECT_TRUE(fs::exists(path_ + ".damaged-1"));
        EXPECT_EQ(prefs.GetInt("Gold"), 40);
        EXPECT_EQ(prefs.GetInt(StarKey(1)), 3);
    }  // closed without a save: the two writes are lost, as after a crash
    {
        Preferences prefs(path_);
        EXPECT_EQ(prefs.GetInt("Gold"), 1250);
        // Stage 1 is back to 1, not the unsaved 3. The recovered values themselves were kept
        // without a call to Save.
        EXPECT_EQ(prefs.GetInt(StarKey(1)), StarsOf(1));
        EXPECT_EQ(StarsGivenBack(prefs), kStages);
        ClearKeyIndex(path_);
        // The same write after a second round of damage, this time saved, so 40 is expected after
        // the reopening.
        prefs.SetInt("Gold", 40);
        prefs.Save();
    }
    LogCapture capture;
    Preferences prefs(path_);
    EXPECT_EQ(prefs.GetInt("Gold"), 40);
    // The first damaged copy is still there, so the second one takes the next number.
    EXPECT_TRUE(fs::exists(path_ + ".damaged-2"));
    EXPECT_EQ(capture.Count(spdlog::level::err), 0);
}

}  // namespace
}  // namespace berrova::engine
