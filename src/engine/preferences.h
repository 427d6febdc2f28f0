#pragma once
// Key-value preference store (integers, floats, strings) kept in one SQLite file.
// Setters write at once into an open transaction; Save() commits it durably.
// Getters never fail: a missing key (or one stored with another type) yields the default.
// Getters see what was set, committed or not. Save() is the only commit: whatever was
// set after the last Save() is rolled back when the store closes, exactly as a crash
// would lose it.
//
// Damage and failures never stop the game:
// - A damaged file (found by the full integrity check when the store opens, or by a
//   corruption error on any later read or write) is moved aside to "<path>.damaged-<n>"
//   and a fresh file begins with every value that could still be read from the old one
//   (and whatever was set but not yet saved). Logged.
// - A file that cannot be opened or written at all (a read-only folder, a folder in its
//   place, a failing disk) leaves the store working in memory for the rest of the run,
//   starting from the values the file still gives; nothing on disk is touched then.
//   Logged, and KeepsValues() turns false so the game can tell the player.
#include <memory>
#include <string>
#include <string_view>

namespace berrova::engine {

class Preferences {
public:
    // Opens (or creates) the store at `path`; an empty path or ":memory:" keeps it in memory.
    explicit Preferences(std::string path);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Durable commit of everything set since the last Save().
    void Save();

    // False when what is saved does not reach a file: the store works in memory for this run.
    bool KeepsValues() const;

    const std::string& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace berrova::engine
