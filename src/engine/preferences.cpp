#include "engine/preferences.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "engine/log.h"

namespace berrova::engine {
namespace {

constexpr const char* kInMemory = ":memory:";

enum class Kind : int { Int = 1, Float = 2, Text = 3 };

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

// An empty string_view may carry a null pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

bool IsDamageCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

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

    bool Exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
        Log().error("Preferences {}: '{}' failed: {}", path, sql, error ? error : "unknown error");
        sqlite3_free(error);
        return false;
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

    // quick_check, then the schema: either an empty database or our one table with our columns.
    Check Inspect() {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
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

    bool Prepare() {
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") || !Exec(kCreateTable)) {
            return false;
        }
        for (size_t i = 0; i < kStatementCount; ++i) {
            if (sqlite3_prepare_v3(db, kStatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements[i],
                                   nullptr) != SQLITE_OK) {
                Log().error("Preferences {}: cannot prepare statement: {}", path, sqlite3_errmsg(db));
                return false;
            }
        }
        return true;
    }

    static std::string FirstFreeAsideName(const std::string& base) {
        std::error_code ec;
        for (int n = 1;; ++n) {
            std::string candidate = base + ".damaged-" + std::to_string(n);
            if (!std::filesystem::exists(candidate, ec) && !std::filesystem::exists(candidate + "-wal", ec)) {
                return candidate;
            }
        }
    }

    // The damaged file and its write-ahead log move together, so the copy stays whole
    // and a stale log cannot be replayed into the fresh store.
    bool MoveAside(const std::string& reason) {
        const std::string aside = FirstFreeAsideName(path);
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            Log().error("Preferences file {} is damaged ({}) and could not be moved to {}: {}", path, reason,
                        aside, ec.message());
            return false;
        }
        if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", aside + "-wal", ec);
        std::filesystem::remove(path + "-shm", ec);
        Log().error("Preferences file {} is damaged ({}); moved it to {} and started a fresh store", path,
                    reason, aside);
        return true;
    }

    void FallBackToMemory() {
        Close();
        Log().error("Preferences {}: keeping values in memory only for this run", path);
        if (OpenConnection(kInMemory)) {
            if (!Prepare()) Close();
        }
    }

    void Open() {
        if (path.empty() || path == kInMemory) {
            if (OpenConnection(kInMemory) && !Prepare()) Close();
            return;
        }
        std::error_code ec;
        const auto folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);

        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!OpenConnection(path)) return FallBackToMemory();
            const Check check = Inspect();
            if (check.result == Check::Result::Ok) {
                if (!Prepare()) return FallBackToMemory();
                return;
            }
            Close();
            if (check.result == Check::Result::Failed) {
                Log().error("Preferences {}: cannot read the store: {}", path, check.reason);
                return FallBackToMemory();
            }
            if (attempt > 0 || !MoveAside(check.reason)) return FallBackToMemory();
        }
    }

    sqlite3_stmt* Use(Statement which) {
        sqlite3_stmt* stmt = statements[which];
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
        return stmt;
    }

    // SQLite itself says whether a transaction is open: a failed COMMIT may or may not end it.
    bool InTransaction() const { return db && !sqlite3_get_autocommit(db); }

    bool BeginIfNeeded() {
        if (!db) return false;
        if (!InTransaction()) Exec("BEGIN IMMEDIATE");
        return InTransaction();
    }

    void Write(std::string_view key, Kind kind, sqlite3_int64 intValue, double realValue, std::string_view text) {
        if (!BeginIfNeeded()) return;
        sqlite3_stmt* stmt = Use(kUpsert);
        BindText(stmt, 1, key);
        sqlite3_bind_int(stmt, 2, static_cast<int>(kind));
        if (kind == Kind::Int) sqlite3_bind_int64(stmt, 3, intValue);
        if (kind == Kind::Float) sqlite3_bind_double(stmt, 4, realValue);
        if (kind == Kind::Text) BindText(stmt, 5, text);
        Step(stmt, kUpsert);
    }

    void Step(sqlite3_stmt* stmt, Statement which) {
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            Log().error("Preferences {}: '{}' failed: {}", path, kStatementSql[which], sqlite3_errmsg(db));
        }
        sqlite3_reset(stmt);
    }

    // Runs `read` on the row of `key` when it exists with the wanted kind.
    template <typename T, typename Read>
    T Lookup(std::string_view key, Kind wanted, T fallback, Read read) {
        sqlite3_stmt* stmt = Use(kSelect);
        if (!stmt) return fallback;
        BindText(stmt, 1, key);
        T result = std::move(fallback);
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == static_cast<int>(wanted)) {
            result = read(stmt);
        }
        sqlite3_reset(stmt);
        return result;
    }
};

Preferences::Preferences(std::string path) : impl_(std::make_unique<Impl>()) {
    impl_->path = std::move(path);
    impl_->Open();
}

Preferences::~Preferences() = default;

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    return impl_->Lookup<int>(key, Kind::Int, defaultValue,
                              [](sqlite3_stmt* stmt) { return sqlite3_column_int(stmt, 1); });
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
    return impl_->Lookup<float>(key, Kind::Float, defaultValue, [](sqlite3_stmt* stmt) {
        return static_cast<float>(sqlite3_column_double(stmt, 2));
    });
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return impl_->Lookup<std::string>(key, Kind::Text, std::string(defaultValue), [](sqlite3_stmt* stmt) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 3)));
    });
}

void Preferences::SetInt(std::string_view key, int value) {
    impl_->Write(key, Kind::Int, value, 0.0, {});
}

void Preferences::SetFloat(std::string_view key, float value) {
    impl_->Write(key, Kind::Float, 0, static_cast<double>(value), {});
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, Kind::Text, 0, 0.0, value);
}

bool Preferences::HasKey(std::string_view key) const {
    sqlite3_stmt* stmt = impl_->Use(kHas);
    if (!stmt) return false;
    BindText(stmt, 1, key);
    const bool found = sqlite3_step(stmt) == SQLITE_ROW;
    sqlite3_reset(stmt);
    return found;
}

void Preferences::DeleteKey(std::string_view key) {
    if (!impl_->BeginIfNeeded()) return;
    sqlite3_stmt* stmt = impl_->Use(kDelete);
    BindText(stmt, 1, key);
    impl_->Step(stmt, kDelete);
}

void Preferences::DeleteAll() {
    if (!impl_->BeginIfNeeded()) return;
    impl_->Step(impl_->Use(kDeleteAll), kDeleteAll);
}

void Preferences::Save() {
    if (impl_->InTransaction()) impl_->Exec("COMMIT");
}

const std::string& Preferences::Path() const {
    return impl_->path;
}

}  // namespace berrova::engine
