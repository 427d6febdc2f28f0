/*
 * Stores one named saved game on disk and reads it back. Both directions get the file from the
 * same path helper, so a name leads to the same slot each way. Writing gives plain success or
 * failure and logs the reason, while reading gives a state, so a caller can tell an absent slot
 * from an unusable one.
 */
#include "sdk/cloud_slot.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace berrova::sdk {
namespace {

namespace fs = std::filesystem;

// Larger than any progress record; a bigger file is not a save of this game.
constexpr std::uintmax_t kMaxSlotBytes = std::uintmax_t{4} * 1024 * 1024;

}  // namespace

fs::path CloudSlotPath(const fs::path& folder, const std::string& name) { return folder / (name + ".save"); }

bool WriteCloudSlot(const fs::path& folder, const std::string& name, const std::string& description,
                    const std::string& data, int64_t modifiedUtcSeconds) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        engine::Log().warn("cloud save: cannot make {}: {}", folder.string(), error.message());
        return false;
    }
    // Pairs that start with a string make the library build a JSON object here, not an array, and
    // ReadCloudSlot accepts nothing but an object.
    const nlohmann::json slot{{"description", description}, {"modified", modifiedUtcSeconds}, {"data", data}};
    const std::string text = slot.dump();
    const fs::path file = CloudSlotPath(folder, name);
    fs::path beside = file;
    // Appends to the file name, so "a.save" becomes "a.save.writing" in the same folder and the
    // later rename stays within one directory.
    beside += ".writing";
    // C stdio and its descriptor, so the text is on the disk (not only handed to the system)
    // before the rename puts it in place.
    std::FILE* out = std::fopen(beside.string().c_str(), "wb");
    if (out == nullptr) {
        engine::Log().warn("cloud save: cannot write {}", beside.string());
        return false;
    }
    // The order matters: fsync covers only what fflush has already passed to the system. A short
    // write ends the chain at once.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         fsync(fileno(out)) == 0;
    // Closed apart from the checks above, so the descriptor is released after a failed write too.
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        fs::remove(beside, error);
        engine::Log().warn("cloud save: cannot write {}", beside.string());
        return false;
    }
    fs::rename(beside, file, error);
    if (error) {
        fs::remove(beside, error);
        engine::Log().warn("cloud save: cannot put {} in place: {}", file.string(), error.message());
        return false;
    }
    return true;
}

CloudSlotContents ReadCloudSlot(const fs::path& folder, const std::string& name) {
    CloudSlotContents contents;
    const fs::path file = CloudSlotPath(folder, name);
    std::error_code error;
    if (!fs::exists(file, error)) return contents;
    // Set before the checks, so each early return below reports Damaged; only a slot that passes
    // them becomes Read.
    contents.state = CloudSlotContents::State::Damaged;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > kMaxSlotBytes) return contents;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // With exceptions switched off, broken text gives a discarded value instead of a throw.
    const nlohmann::json slot = nlohmann::json::parse(buffer.str(), nullptr, false);
    if (slot.is_discarded() || !slot.is_object()) return contents;
    const auto data = slot.find("data");
    const auto modified = slot.find("modified");
    if (data == slot.end() || !data->is_string() || modified == slot.end() || !modified->is_number_integer()) {
        return contents;
    }
    contents.data = data->get<std::string>();
    contents.modifiedUtcSeconds = modified->get<int64_t>();
    // The description is optional: without it the slot still counts as read.
    if (const auto description = slot.find("description"); description != slot.end() && description->is_string()) {
        contents.description = description->get<std::string>();
    }
    contents.state = CloudSlotContents::State::Read;
    return contents;
}

}  // namespace berrova::sdk
