/*
 * Fills a ".partial" sibling and renames it over the target as the last step, removing the sibling
 * if either step fails.
 */
#include "stage_data/whole_file.h"

#include <fstream>
#include <system_error>

namespace berrova {

bool WriteWholeFile(const std::filesystem::path& target, std::string_view text, std::string& error) {
    std::filesystem::path partial = target;
    partial += ".partial";
    std::error_code ignored;
    {
        // The inner scope closes the stream before the rename, which Windows can refuse for an
        // open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Flushing first lets the check below see errors of buffered bytes; a failed open shows
        // there too.
        out.flush();
        if (!out) {
            std::filesystem::remove(partial, ignored);
            error = "cannot write " + target.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        std::filesystem::remove(partial, ignored);
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace berrova
