#pragma once
// What the preference store does with a file it can no longer trust: read back every
// value that is still readable, and move the file out of the way. Used only by
// preferences.cpp.
#include <cstdint>
#include <map>
#include <string>

struct sqlite3;

namespace berrova::engine::preference_rows {

enum class Kind : int { Int = 1, Float = 2, Text = 3 };

struct Row {
    Kind kind = Kind::Int;
    int64_t intValue = 0;
    double realValue = 0.0;
    std::string text;
};

// Key -> value, in key order.
using Rows = std::map<std::string, Row>;

// Every well-formed row of the store's table on an open connection, read through the
// table itself in rowid order rather than through the key index (the index is what
// damage most often breaks). When a key appears twice (a broken index lets a write
// add a second row), the later row, the later write, wins. Rows on pages that cannot
// be read are skipped and the scan goes on further along. Returns how many rows (or
// unreadable stretches) were lost: 0 when everything came back, -1 when the table
// cannot be read at all.
int SalvageRows(sqlite3* db, Rows& rows);

// The same from a file opened read-only as it stands (no journal replayed, nothing
// written beside it): for a file the store may read but not write.
void SalvageRowsReadOnly(const std::string& path, Rows& rows);

// "<path>.damaged-<n>" with the lowest n not taken yet.
std::string FirstFreeAsideName(const std::string& path);

// Moves the file and its write-ahead log to `aside` together, so the copy stays whole
// and a stale log cannot be replayed into a fresh store; drops the shared-memory index.
// False with a reason when the file itself cannot be moved.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error);

}  // namespace berrova::engine::preference_rows
