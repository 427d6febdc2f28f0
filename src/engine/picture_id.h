#pragma once
// A picture's name, interned: each name is stored once for the whole program and a PictureId is
// its number, so sprites, images and each frame's draw list copy and compare four bytes instead
// of a string. Numbers are given in the order names are first seen; nothing may depend on them
// beyond equality (the same name always gives the same id within a run).
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace berrova::engine {

class PictureId {
public:
    PictureId() = default;  // no picture, as the empty name
    // Implicit, so game code names pictures by their ids as before ("balls/red_a").
    PictureId(std::string_view name);
    PictureId(const char* name) : PictureId(std::string_view(name)) {}
    PictureId(const std::string& name) : PictureId(std::string_view(name)) {}

    bool empty() const { return index_ == 0; }
    const std::string& name() const;
    // Read as its name where a string is wanted.
    operator const std::string&() const { return name(); }
    // 0 for no picture, then 1, 2... in the order names were first seen.
    std::uint32_t index() const { return index_; }
    // Ids handed out so far (indices run below this).
    static std::size_t Count();

    friend bool operator==(PictureId a, PictureId b) = default;
    friend bool operator==(PictureId a, std::string_view b) { return a.name() == b; }
    friend bool operator==(PictureId a, const char* b) { return a.name() == b; }
    friend bool operator==(PictureId a, const std::string& b) { return a.name() == b; }

private:
    std::uint32_t index_ = 0;
};

std::ostream& operator<<(std::ostream& out, PictureId id);

}  // namespace berrova::engine
