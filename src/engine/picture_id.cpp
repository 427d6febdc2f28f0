/*
 * Interns names in one program-wide table: a known name gets its existing number, a new one is
 * appended and numbered by its position.
 */
#include "engine/picture_id.h"

#include <deque>
#include <map>
#include <ostream>

namespace berrova::engine {
namespace {

struct NameTable {
    // The empty name takes slot 0 up front, so a default id resolves to it.
    std::deque<std::string> names{std::string()};                    // a deque keeps every name where it is
    std::map<std::string_view, std::uint32_t, std::less<>> numbers;  // keys view `names`
};

NameTable& Table() {
    static NameTable table;
    return table;
}

}  // namespace

PictureId::PictureId(std::string_view name) {
    if (name.empty()) return;
    NameTable& table = Table();
    if (const auto it = table.numbers.find(name); it != table.numbers.end()) {
        index_ = it->second;
        return;
    }
    index_ = static_cast<std::uint32_t>(table.names.size());
    // The key must view the stored copy, because the caller's text may not outlive this call.
    table.numbers.emplace(table.names.emplace_back(name), index_);
}

const std::string& PictureId::name() const { return Table().names[index_]; }

std::size_t PictureId::Count() { return Table().names.size(); }

std::ostream& operator<<(std::ostream& out, PictureId id) { return out << id.name(); }

}  // namespace berrova::engine
