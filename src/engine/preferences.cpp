#include "engine/preferences.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "engine/log.h"
#include "engine/preferences_salvage.h"

namespace berrova::engine {
namespace {

using preference_rows::Kind;
using preference_rows::Row;
using preference_rows::Rows;

constexpr const char* kInMemory = ":memory:";

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " real_value REAL,"
    " text_value TEXT)";

constexpr std::array<const char*, 5> kColumns{"key", "kind", "int_value", "real_value", "text_value"};

enum Statement : size_t { kSelect, kUpsert, kHas, kDelete, kDeleteAll, kStatementCount };

constexpr std::array<const char*, kStatementCount> kStatementSql{
    "SELECT kind, int_value, real_value, text_value FROM preferences WHERE key = ?1",
    "INSERT INTO preferences (key, kind, int_value, real_value, text_value)"
    " VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, int_value = excluded.int_value,"
    " real_value = excluded.real_value, text_value = excluded.text_value",
    "SELECT 1 FROM preferences WHERE key = ?1",
    "DELETE FROM preferences WHERE key = ?1",
    "DELETE FROM preferences",
};

// The full check reads every page and compares each index with its rows: a quick check
// misses a key index that no longer matches the rows, which lets keys repeat.
constexpr const char* kIntegrityCheck = "PRAGMA integrity_check(20)";

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

bool IsDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool IsSuccess(int code) { return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE; }

// Outcome of checking an opened file.
struct Check {
    enum class Result { Ok, Damaged, Failed } result = Result::Ok;
    std::string reason;
};

}  // namespace

struct Preferences::Impl {
    std::string path;
    sqlite3* db = nullptr;
    std::array<sqlite3_stmt*, kStatementCount> statements{};
    bool inMemory = false;

    // What was set since the last Save(), so that a store started again after damage or a
    // failed write keeps showing it, still unsaved: key -> value, or nothing for a deletion.
    std::map<std::string, std::optional<Row>, std::less<>> pending;
    bool pendingDeleteAll = false;
    // Set while the store starts again; a failure meanwhile is only logged.
    bool restarting = false;

    ~Impl() { Close(); }

    void Close() {
        for (auto*& stmt : statements) {
            sqlite3_finalize(stmt);
            stmt = nullptr;
        }
        if (db) {
            // Nothing set since the last Save() survives, exactly as after a crash.
            if (InTransaction()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            db = nullptr;
        }
    }

    int Exec(const char* sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            Log().error("Preferences {}: '{}' failed: {}", path, sql, error ? error : sqlite3_errstr(rc));
        }
        sqlite3_free(error);
        return rc;
    }

    bool OpenConnection(const std::string& target) {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(target.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            Log().error("Preferences: cannot open {}: {}", target, db ? sqlite3_errmsg(db) : "out of memory");
            sqlite3_close(db);
            db = nullptr;
            return false;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 2000);
        return true;
    }

    Check Fail(int code) const {
        Check check;
        check.result = IsDamageCode(code) ? Check::Result::Damaged : Check::Result::Failed;
        check.reason = sqlite3_errmsg(db);
        return check;
    }

    // The integrity check, then the schema: either an empty database or our one table with our columns.
    Check Inspect() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, kIntegrityCheck, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return Fail(rc);
        }
        std::string verdict;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (!verdict.empty()) verdict += "; ";
            verdict += text ? text : "";
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) return Fail(rc);
        if (verdict != "ok") return {Check::Result::Damaged, "integrity check: " + verdict};

        int objects = 0;
        rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) objects = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return Fail(rc);
        if (objects == 0) return {};

        std::vector<std::string> columns;
        rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('preferences')", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return Fail(rc);
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            columns.emplace_back(text ? text : "");
        }
        sqlite3_finalize(stmt);
        if (!std::equal(columns.begin(), columns.end(), kColumns.begin(), kColumns.end())) {
            return {Check::Result::Damaged, "not a preference store (unexpected schema)"};
        }
        return {};
    }

    // Journal mode, the table and the statements. The first failing step's code, or SQLITE_OK.
    int Prepare() {
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
            if (const int rc = Exec(sql); rc != SQLITE_OK) return rc;
        }
        for (size_t i = 0; i < kStatementCount; ++i) {
            const int rc = sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i], nullptr);
            if (rc != SQLITE_OK) {
                Log().error("Preferences {}: cannot prepare statement: {}", path, sqlite3_errmsg(db));
                return rc;
            }
        }
        return SQLITE_OK;
    }

    // What this connection can still read of the committed store: its unsaved writes are
    // rolled back first (they come back from `pending`).
    Rows SalvageCommitted() {
        Rows rows;
        if (!db) return rows;
        if (InTransaction()) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        const int lost = preference_rows::SalvageRows(db, rows);
        if (lost < 0) Log().warn("Preferences {}: no stored value can be read back", path);
        if (lost > 0) Log().warn("Preferences {}: {} stored values (or stretches of them) cannot be read back", path, lost);
        return rows;
    }

    // Writes `rows` as the committed content of the open store, then `pending` on top, unsaved.
    bool Refill(const Rows& rows) {
        if (!IsSuccess(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))) return false;
        for (const auto& [key, row] : rows) {
            if (!Upsert(key, row)) return false;
        }
        if (Exec("COMMIT") != SQLITE_OK) return false;
        if (!pendingDeleteAll && pending.empty()) return true;
        if (!IsSuccess(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr))) return false;
        if (pendingDeleteAll && !IsSuccess(StepOnce(kDeleteAll))) return false;
        for (const auto& [key, row] : pending) {
            if (!(row ? Upsert(key, *row) : Remove(key))) return false;
        }
        return true;
    }

    // Opens the store again as an in-memory database holding `rows`: nothing more reaches the disk.
    void ToMemory(const Rows& rows, const std::string& why) {
        restarting = true;
        Close();
        inMemory = true;
        if (path != kInMemory && !path.empty()) {
            Log().error("Preferences {}: {}; keeping values in memory only for this run, so progress is not kept",
                        path, why);
        }
        if (OpenConnection(kInMemory)) {
            if (Prepare() != SQLITE_OK || !Refill(rows)) Close();
        }
        restarting = false;
    }

    // The file is damaged: moves it aside and starts a fresh file with what could still be
    // read from it. Falls back to memory when the fresh file cannot be made.
    void StartFresh(const std::string& reason) {
        restarting = true;
        const Rows rows = SalvageCommitted();
        Close();
        const std::string aside = preference_rows::FirstFreeAsideName(path);
        std::string error;
        if (!preference_rows::MoveAside(path, aside, error)) {
            Log().error("Preferences file {} is damaged ({}) and could not be moved to {}: {}", path, reason, aside,
                        error);
            return ToMemory(rows, "the damaged file stays where it is");
        }
        if (!OpenConnection(path) || Inspect().result != Check::Result::Ok || Prepare() != SQLITE_OK ||
            !Refill(rows)) {
            return ToMemory(rows, "cannot start a fresh file after moving the damaged one to " + aside);
        }
        Log().error("Preferences file {} is damaged ({}); moved it to {} and started a fresh store with the {} "
                    "values still readable from it",
                    path, reason, aside, rows.size());
        restarting = false;
    }

    void Open() {
        if (path.empty() || path == kInMemory) return ToMemory({}, {});
        std::error_code ec;
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);

        if (!OpenConnection(path)) return ToMemory(ReadOnlyRows(), "cannot open the file");
        const Check check = Inspect();
        if (check.result == Check::Result::Damaged) return StartFresh(check.reason);
        if (check.result == Check::Result::Failed) {
            Close();
            return ToMemory(ReadOnlyRows(), "cannot use the file: " + check.reason);
        }
        if (sqlite3_db_readonly(db, "main") == 1) return ToMemory(SalvageCommitted(), "the file cannot be written");
        if (const int rc = Prepare(); rc != SQLITE_OK) {
            if (IsDamageCode(rc)) return StartFresh(sqlite3_errstr(rc));
            return ToMemory(SalvageCommitted(), std::string("cannot write the file: ") + sqlite3_errstr(rc));
        }
    }

    Rows ReadOnlyRows() const {
        Rows rows;
        preference_rows::SalvageRowsReadOnly(path, rows);
        return rows;
    }

    // A failed step: damage starts a fresh file, a failed write moves the store into memory,
    // a failed read is only logged. True when the store started again (a read may retry).
    bool Failed(int rc, const char* what, bool writing) {
        Log().error("Preferences {}: '{}' failed: {}", path, what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        if (restarting || inMemory) return false;
        if (IsDamageCode(rc)) {
            StartFresh(std::string(what) + ": " + sqlite3_errstr(rc));
            return true;
        }
        if (!writing) return false;
        ToMemory(SalvageCommitted(), std::string("cannot write the file: ") + sqlite3_errstr(rc));
        return true;
    }

    sqlite3_stmt* Use(Statement which) {
        sqlite3_stmt* stmt = statements[which];
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        return stmt;
    }

    int StepOnce(Statement which) {
        sqlite3_stmt* stmt = statements[which];
        if (!stmt) return SQLITE_MISUSE;
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        return rc;
    }

    bool Upsert(std::string_view key, const Row& row) {
        sqlite3_stmt* stmt = Use(kUpsert);
        if (!stmt) return false;
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(row.kind));
        if (row.kind == Kind::Int) sqlite3_bind_int64(stmt, 3, row.intValue);
        if (row.kind == Kind::Float) sqlite3_bind_double(stmt, 4, row.realValue);
        if (row.kind == Kind::Text) BindText(stmt, 5, row.text);
        return IsSuccess(StepOnce(kUpsert));
    }

    bool Remove(std::string_view key) {
        sqlite3_stmt* stmt = Use(kDelete);
        if (!stmt) return false;
        BindText(stmt, 1, key);
        return IsSuccess(StepOnce(kDelete));
    }

    // SQLite itself says whether a transaction is open: a failed COMMIT may or may not end it.
    bool InTransaction() const { return db && !sqlite3_get_autocommit(db); }

    // Runs one write of the open transaction. The write is in `pending` already, so a store
    // that has to start again carries it over.
    template <typename Action>
    void RunWrite(const char* what, Action action) {
        if (!db) return;
        if (!InTransaction()) {
            const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                Failed(rc, "BEGIN IMMEDIATE", true);
                return;
            }
        }
        if (const int rc = action(); !IsSuccess(rc)) Failed(rc, what, true);
    }

    void Write(std::string_view key, Row row) {
        pending.insert_or_assign(std::string(key), row);
        RunWrite(kStatementSql[kUpsert], [&] { return Upsert(key, row) ? SQLITE_DONE : sqlite3_errcode(db); });
    }

    void Delete(std::string_view key) {
        pending.insert_or_assign(std::string(key), std::nullopt);
        RunWrite(kStatementSql[kDelete], [&] { return Remove(key) ? SQLITE_DONE : sqlite3_errcode(db); });
    }

    void DeleteEverything() {
        pending.clear();
        pendingDeleteAll = true;
        RunWrite(kStatementSql[kDeleteAll], [&] { return StepOnce(kDeleteAll); });
    }

    void Commit() {
        for (int attempt = 0; attempt < 2 && InTransaction(); ++attempt) {
            const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) break;
            // A store that starts again holds the unsaved writes in a new transaction: commit that.
            if (!Failed(rc, "COMMIT", true)) return;
        }
        if (InTransaction()) return;
        pending.clear();
        pendingDeleteAll = false;
    }

    // Runs `read` on the row of `key` when it exists; a damaged file is started again and the
    // read made once more on the fresh one.
    template <typename T, typename Read>
    T Lookup(Statement which, std::string_view key, T fallback, Read read) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            sqlite3_stmt* stmt = Use(which);
            if (!stmt) return fallback;
            BindText(stmt, 1, key);
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_ROW) {
                T result = read(stmt);
                sqlite3_reset(stmt);
                return result;
            }
            sqlite3_reset(stmt);
            if (rc == SQLITE_DONE || !Failed(rc, kStatementSql[which], false)) break;
        }
        return fallback;
    }

    template <typename T, typename Read>
    T Get(std::string_view key, Kind wanted, T fallback, Read read) {
        const auto found = Lookup<std::optional<T>>(kSelect, key, std::nullopt, [&](sqlite3_stmt* stmt) {
            return sqlite3_column_int(stmt, 0) == static_cast<int>(wanted) ? std::optional<T>(read(stmt)) : std::nullopt;
        });
        return found ? *found : std::move(fallback);
    }
};

Preferences::Preferences(std::string path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->Open();
}

Preferences::~Preferences() = default;

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    return impl_->Get<int>(key, Kind::Int, defaultValue, [](sqlite3_stmt* stmt) { return sqlite3_column_int(stmt, 1); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return impl_->Get<float>(key, Kind::Float, defaultValue, [](sqlite3_stmt* stmt) {
        return static_cast<float>(sqlite3_column_double(stmt, 2));
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return impl_->Get<std::string>(key, Kind::Text, std::string(defaultValue), [](sqlite3_stmt* stmt) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 3)));
    });
}

void Preferences::SetInt(std::string_view key, int value) {
    impl_->Write(key, Row{Kind::Int, value, 0.0, {}});
}

void Preferences::SetFloat(std::string_view key, float value) {
    impl_->Write(key, Row{Kind::Float, 0, static_cast<double>(value), {}});
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, Row{Kind::Text, 0, 0.0, std::string(value)});
}

bool Preferences::HasKey(std::string_view key) const {
    return impl_->Lookup<bool>(kHas, key, false, [](sqlite3_stmt*) { return true; });
}

void Preferences::DeleteKey(std::string_view key) { impl_->Delete(key); }

void Preferences::DeleteAll() { impl_->DeleteEverything(); }

void Preferences::Save() { impl_->Commit(); }

bool Preferences::KeepsValues() const { return !impl_->inMemory && impl_->db != nullptr; }

const std::string& Preferences::Path() const { return impl_->path; }

}  // namespace berrova::engine
