#pragma once
// Key-value preference store (integers, floats, strings) kept in one SQLite file.
// Setters write at once into an open transaction; Save() commits it durably.
// Getters never fail: a missing key (or one stored with another type) yields the default.
// Getters see what was set, committed or not. Save() is the only commit: whatever was
// set after the last Save() is rolled back when the store closes, exactly as a crash
// would lose it.
// A file that cannot be opened at all leaves the store working in memory for the run
// (logged); nothing on disk is touched then.
#include <memory>
#include <string>
#include <string_view>

namespace berrova::engine {

class Preferences {
public:
    // Opens (or creates) the store at `path`. A damaged file is moved aside to
    // "<path>.damaged-<n>" with a log line, and a fresh store begins.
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

    const std::string& Path() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace berrova::engine
