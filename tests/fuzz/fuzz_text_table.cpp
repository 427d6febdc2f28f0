// The translation files: any content is read for any column without a crash; what is taken
// is a known code with a non-empty text, and problems name their line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "services/text_table_format.h"

using namespace berrova;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int column = data[0] % text_table::columnCount;
    const std::string_view content(reinterpret_cast<const char*>(data + 1), size - 1);
    const text_table::ParsedTable table = text_table::ParseTextTable(content, column);
    int lines = 1;
    for (const char c : content) lines += c == '\n' ? 1 : 0;
    for (const text_table::Entry& entry : table.entries) {
        fuzz::Check(FindTextCode(static_cast<int32_t>(entry.code)) != nullptr, "a taken line is a known code");
        fuzz::Check(!entry.text.empty(), "a taken text is not empty");
        fuzz::Check(entry.lineNumber >= 1 && entry.lineNumber <= lines, "an entry names its line");
    }
    for (const text_table::Problem& problem : table.problems) {
        fuzz::Check(problem.lineNumber >= 0 && problem.lineNumber <= lines, "a problem names its line");
        fuzz::Check(!problem.message.empty(), "a problem says what is wrong");
    }
    return 0;
}
