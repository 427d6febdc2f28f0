#pragma once
// A saved game as a file in the cloud folder ("<name>.save"), which the player's own sync tool
// carries between machines. The file is JSON: the description, the commit's own time (UTC
// seconds) and the data. It is written beside itself, flushed and renamed over the old one, so
// a crash or a sync mid-write never leaves half a save.
#include <cstdint>
#include <filesystem>
#include <string>

namespace berrova::sdk {

struct CloudSlotContents {
    enum class State { Missing, Read, Damaged };
    State state = State::Missing;
    std::string description;
    int64_t modifiedUtcSeconds = 0;
    std::string data;
};

std::filesystem::path CloudSlotPath(const std::filesystem::path& folder, const std::string& name);

// False (and the old slot left as it was) when the folder or the file cannot be written.
bool WriteCloudSlot(const std::filesystem::path& folder, const std::string& name, const std::string& description,
                    const std::string& data, int64_t modifiedUtcSeconds);

CloudSlotContents ReadCloudSlot(const std::filesystem::path& folder, const std::string& name);

}  // namespace berrova::sdk
