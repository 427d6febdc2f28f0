/*
 * Reads preference rows back out of a SQLite file and renames such a file out of the way.
 * SalvageRows steps one prepared scan whose only parameter is the rowid to start after; ReadRow
 * accepts or rejects each row, and ReadableFrom reuses the same statement to find where reading
 * can resume after an error. SalvageRowsReadOnly runs that scan on a connection of its own. Both
 * add to the caller's map without clearing it.
 */
#include "engine/preferences_salvage.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include <sqlite3.h>

namespace berrova::engine::preference_rows {
namespace {

constexpr const char* kScanFrom =
    "SELECT rowid, key, kind, int_value, real_value, text_value FROM preferences"
    " WHERE rowid > ?1 ORDER BY rowid";

// Rowids start at 1. After an unreadable stretch the scan tries again further along,
// doubling the jump, at most this many times before it gives up.
constexpr int kMaxJumps = 62;

// The text is fetched before its size: sqlite3_column_text may convert the value, and the byte
// count must describe the converted form. The explicit length keeps embedded NULs.
std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// A row is taken only when its key is text and its value sits in the column its kind names.
std::optional<std::pair<std::string, Row>> ReadRow(sqlite3_stmt* stmt) {
    if (sqlite3_column_type(stmt, 1) != SQLITE_TEXT || sqlite3_column_type(stmt, 2) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    Row row;
    switch (sqlite3_column_int64(stmt, 2)) {
        case static_cast<int>(Kind::Int):
            if (sqlite3_column_type(stmt, 3) != SQLITE_INTEGER) return std::nullopt;
            row.kind = Kind::Int;
            row.intValue = sqlite3_column_int64(stmt, 3);
            break;
        case static_cast<int>(Kind::Float):
            if (sqlite3_column_type(stmt, 4) != SQLITE_FLOAT) return std::nullopt;
            row.kind = Kind::Float;
            row.realValue = sqlite3_column_double(stmt, 4);
            break;
        case static_cast<int>(Kind::Text):
            if (sqlite3_column_type(stmt, 5) != SQLITE_TEXT) return std::nullopt;
            row.kind = Kind::Text;
            row.text = ColumnText(stmt, 5);
            break;
        default:
            return std::nullopt;
    }
    return std::make_pair(ColumnText(stmt, 1), std::move(row));
}

// Percent-encodes a path for a "file:" URI.
std::string UriPath(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, so bytes from 0x80 up give a valid kHex index. A '?' (0x3F) becomes "%3F";
        // left bare it would end the path and begin the URI's query.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Whether a scan of the rows after `after` can read its first row (or finds none).
bool ReadableFrom(sqlite3_stmt* stmt, int64_t after) {
    sqlite3_bind_int64(stmt, 1, after);
    const int rc = sqlite3_step(stmt);
    // The statement must be reset before its parameter can be bound again, here or in SalvageRows.
    sqlite3_reset(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

}  // namespace

int SalvageRows(sqlite3* db, Rows& rows) {
    sqlite3_stmt* stmt = nullptr;
    // Preparing fails when the table is missing or the schema cannot be read; the map is then left
    // as it was.
    if (sqlite3_prepare_v2(db, kScanFrom, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return -1;
    }
    int lost = 0;
    int64_t after = 0;
    for (;;) {
        sqlite3_bind_int64(stmt, 1, after);
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            after = sqlite3_column_int64(stmt, 0);
            if (auto row = ReadRow(stmt)) {
                // Rowids ascend, so a repeated key ends with its highest row. This also replaces a
                // value the caller had already put in the map.
                rows.insert_or_assign(std::move(row->first), std::move(row->second));
            } else {
                ++lost;
            }
        }
        sqlite3_reset(stmt);
        if (rc == SQLITE_DONE) break;
        ++lost;
        // An unreadable stretch of rows: jump further and further until the scan reads
        // again, then narrow down to where the readable rows begin.
        int64_t bad = after;
        int64_t jump = 1;
        int jumps = 0;
        // Worked example: after 10, with reading possible again from 15, the probes are 11, 13 and
        // 17. That leaves bad = 13 and good = 17, and halving tries 15, then 14, and settles on
        // 15. The limit is tested by subtraction, before bad + jump could overflow.
        while (jumps < kMaxJumps && bad <= std::numeric_limits<int64_t>::max() - jump &&
               !ReadableFrom(stmt, bad + jump)) {
            bad += jump;
            jump *= 2;
            ++jumps;
        }
        if (jumps == kMaxJumps || bad > std::numeric_limits<int64_t>::max() - jump) break;
        int64_t good = bad + jump;
        while (good - bad > 1) {
            const int64_t middle = bad + (good - bad) / 2;
            (ReadableFrom(stmt, middle) ? good : bad) = middle;
        }
        // Greater than the old value, since good stays above bad, so each pass moves forward and
        // the loop ends.
        after = good;
    }
    sqlite3_finalize(stmt);
    return lost;
}

void SalvageRowsReadOnly(const std::string& path, Rows& rows) {
    sqlite3* db = nullptr;
    const std::string uri = "file:" + UriPath(path) + "?mode=ro&immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        SalvageRows(db, rows);
    }
    // Closed even when opening failed, since SQLite usually hands back a handle then too.
    sqlite3_close(db);
}

std::string FirstFreeAsideName(const std::string& path) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        // A leftover "-wal" also makes a name taken, or moving the log later could overwrite it.
        if (!std::filesystem::exists(candidate, ec) && !std::filesystem::exists(candidate + "-wal", ec)) {
            return candidate;
        }
    }
}

bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
    std::error_code ec;
    // The main file goes first: if this fails, the log has not been touched and the pair stays
    // together.
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::rename(path + "-wal", aside + "-wal", ec);
    std::filesystem::remove(path + "-shm", ec);
    return true;
}

}  // namespace berrova::engine::preference_rows
