/*
 * Opens the services' SQLite database and runs the statements that read and change it. The
 * constructor acts on Open's result: a good file is used, a damaged one is renamed and begun
 * again, and otherwise an in-memory database takes its place. The query methods then prepare a
 * Statement on db_, bind what it needs and step it. Table keys and conflict clauses, not C++
 * checks, keep one account, one score per player and board, and the highest progress. SQLite
 * errors reach callers as false, a missing name or an empty or shortened result, not as
 * exceptions.
 */
#include "sdk/local_services_store.h"

#include <string_view>
#include <system_error>

#include <sqlite3.h>

#include "engine/log.h"

namespace berrova::sdk {
namespace {

// Runs at every successful open, hence IF NOT EXISTS. CHECK (id = 1) limits the account table to
// one row, and the primary keys are what the ON CONFLICT clauses below match against.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS account (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, player TEXT NOT NULL, score INTEGER NOT NULL,"
    " time INTEGER NOT NULL, PRIMARY KEY (board, player));"
    "CREATE TABLE IF NOT EXISTS achievements (id TEXT PRIMARY KEY NOT NULL, percent REAL NOT NULL,"
    " time INTEGER NOT NULL);";

// How long a statement waits for another connection (another window of the game) to finish.
constexpr int kBusyMilliseconds = 1000;

// The answers that say the file is damaged or not a database at all.
bool IsDamageCode(int code) {
    // An extended SQLite code keeps its primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves stmt_ null; Step and Run then answer false, and finalising null
        // does nothing.
        if (db != nullptr) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not live until the
        // statement runs.
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int64_t value) {
        sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    Statement& Bind(int index, double value) {
        sqlite3_bind_double(stmt_, index, value);
        return *this;
    }
    // Step is for queries and is true while there is a row to read; Run is for writes and is true
    // only when the statement has finished. An error or a busy database gives false in both.
    bool Step() { return stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_ROW; }
    bool Run() { return stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_DONE; }
    std::string Text(int column) const {
        const unsigned char* text = sqlite3_column_text(stmt_, column);
        return text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

LocalServicesStore::LocalServicesStore(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    const std::string path = file.string();
    const OpenResult opened = Open(path);
    if (opened == OpenResult::Open) return;
    // Only a file found damaged (or not a database) is set aside for a fresh one. One that is
    // busy (another window of the game writing it) or cannot be read now is left as it is.
    if (opened == OpenResult::Damaged) {
        // The handle goes first, as some systems refuse to rename an open file. The rename
        // replaces an earlier file of the same name.
        Close();
        const std::string aside = path + ".damaged";
        std::filesystem::rename(path, aside, error);
        if (!error && Open(path) == OpenResult::Open) {
            engine::Log().error("game services: {} was damaged; moved it to {} and began a fresh one", path, aside);
            return;
        }
    }
    // sqlite3_open can leave a handle in db_ even when it fails, and the next Open would overwrite
    // it. After a failed rename db_ is already null, which Close accepts.
    Close();
    engine::Log().error("game services: cannot open {}; the account and boards are kept for this run only", path);
    Open(":memory:");
}

LocalServicesStore::~LocalServicesStore() { Close(); }

void LocalServicesStore::Close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

LocalServicesStore::OpenResult LocalServicesStore::Open(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) return OpenResult::Failed;
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    sqlite3_stmt* check = nullptr;
    // Opening alone does not read the file's content, so this check is what finds damage, and it
    // comes before the schema writes anything.
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    const unsigned char* verdict = code == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    // Compared before the finalize, which frees the text that verdict points at.
    const bool isOk = verdict != nullptr && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(check);
    // A row with any other text describes damage. With no row the code decides, so a busy file
    // counts as Failed and is not renamed.
    if (code == SQLITE_ROW && !isOk) return OpenResult::Damaged;
    if (code != SQLITE_ROW) return IsDamageCode(code) ? OpenResult::Damaged : OpenResult::Failed;
    return Execute(kSchema) ? OpenResult::Open : OpenResult::Failed;
}

bool LocalServicesStore::Execute(const char* sql) const {
    char* message = nullptr;
    const bool ok = sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) engine::Log().error("game services: {}", message != nullptr ? message : "unknown error");
    sqlite3_free(message);
    return ok;
}

std::optional<std::string> LocalServicesStore::PlayerName() const {
    Statement select(db_, "SELECT name FROM account WHERE id = 1");
    if (!select.Step()) return std::nullopt;
    return select.Text(0);
}

bool LocalServicesStore::SetPlayerName(const std::string& name) {
    return Statement(db_, "INSERT INTO account (id, name) VALUES (1, ?1) ON CONFLICT(id) DO UPDATE SET name = ?1")
        .Bind(1, name)
        .Run();
}

bool LocalServicesStore::PostScore(const std::string& board, const std::string& player, int64_t score,
                                   int64_t utcSeconds) {
    // A lower or equal score updates nothing yet still finishes, so the result is true: with 500
    // stored, posting 300 keeps 500 and its time. The strict comparison also keeps the earlier
    // time of an equal score, which Board uses to break ties.
    return Statement(db_,
                     "INSERT INTO scores (board, player, score, time) VALUES (?1, ?2, ?3, ?4)"
                     " ON CONFLICT(board, player) DO UPDATE SET score = excluded.score, time = excluded.time"
                     " WHERE excluded.score > scores.score")
        .Bind(1, board)
        .Bind(2, player)
        .Bind(3, score)
        .Bind(4, utcSeconds)
        .Run();
}

std::vector<LeaderboardRow> LocalServicesStore::Board(const std::string& board) const {
    Statement select(db_,
                     "SELECT player, score FROM scores WHERE board = ?1 ORDER BY score DESC, time ASC, player ASC");
    select.Bind(1, board);
    // The rank is the number of rows already taken plus one, so ties get ranks of their own:
    // scores 900, 900, 500 become 1, 2, 3.
    std::vector<LeaderboardRow> rows;
    while (select.Step()) rows.push_back({static_cast<int>(rows.size()) + 1, select.Text(0), select.Int(1)});
    return rows;
}

bool LocalServicesStore::ReportProgress(const std::string& achievement, double percent, int64_t utcSeconds) {
    // Stored progress only rises: with 60 kept, a report of 40 changes nothing and still returns
    // true.
    return Statement(db_,
                     "INSERT INTO achievements (id, percent, time) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT(id) DO UPDATE SET percent = excluded.percent WHERE excluded.percent > percent")
        .Bind(1, achievement)
        .Bind(2, percent)
        .Bind(3, utcSeconds)
        .Run();
}

std::map<std::string, int64_t> LocalServicesStore::Unlocked() const {
    Statement select(db_, "SELECT id, time FROM achievements WHERE percent >= 100");
    std::map<std::string, int64_t> unlocked;
    while (select.Step()) unlocked[select.Text(0)] = select.Int(1);
    return unlocked;
}

}  // namespace berrova::sdk
