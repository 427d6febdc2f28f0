/*
 * Walks the assets folder for SVG files and lists each with its id and natural size, keeping the
 * path instead of the text. The text is read from that path whenever it is asked for, and not
 * stored, so each request for a file's picture reads the file again. A file that fails is logged
 * and skipped, and the walk goes on.
 */
#include "app/picture_catalog.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/svg_size.h"
#include "engine/log.h"

namespace berrova {
namespace {

// Enough of a file for its root element, which names the size, in every picture we draw.
constexpr std::size_t kHeadBytes = 1024;

bool ReadWhole(const std::filesystem::path& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << file.rdbuf();
    // A failed open sets the fail bit and leaves `text` untouched; an empty file succeeds with
    // empty text.
    if (!file && !file.eof()) return false;
    text = std::move(buffer).str();
    return static_cast<bool>(file) || file.eof();
}

// The size from the head of the file, or from the whole file when its root element runs past
// the head.
std::optional<engine::Vec2> ReadSize(const std::filesystem::path& path, bool& readable) {
    std::ifstream file(path, std::ios::binary);
    std::string head(kHeadBytes, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A 300-byte file ends the read early with gcount 300 and eof set, which still counts as
    // readable; a failed open gives neither.
    readable = file.gcount() > 0 || file.eof();
    if (!readable) return std::nullopt;
    head.resize(static_cast<std::size_t>(file.gcount()));
    if (const auto size = ReadSvgSize(head)) return size;
    // At eof the head was already the whole file, so a second read could find nothing more.
    if (file.eof()) return std::nullopt;
    std::string whole;
    readable = ReadWhole(path, whole);
    return readable ? ReadSvgSize(whole) : std::nullopt;
}

}  // namespace

std::vector<PictureFile> FindPictures(const std::filesystem::path& assetsDir) {
    namespace fs = std::filesystem;
    std::vector<PictureFile> pictures;
    std::error_code error;
    if (!fs::is_directory(assetsDir, error)) {
        engine::Log().error("no picture folder at {}", assetsDir.string());
        return pictures;
    }
    for (fs::recursive_directory_iterator it(assetsDir, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error) || it->path().extension() != ".svg") continue;
        bool readable = false;
        const auto size = ReadSize(it->path(), readable);
        if (!readable) {
            engine::Log().error("cannot read picture {}", it->path().string());
            continue;
        }
        if (!size) {
            engine::Log().error("picture {} has no width and height or viewBox", it->path().string());
            continue;
        }
        // With assets as the folder, assets/hud/th/ready.svg becomes "hud/th/ready", the form
        // LocalizedPictureId builds.
        fs::path relative = it->path().lexically_relative(assetsDir);
        relative.replace_extension();
        pictures.push_back({relative.generic_string(), {}, *size, it->path()});
    }
    // Pictures found before the walk stopped are still returned.
    if (error) engine::Log().error("reading the picture folder {} stopped: {}", assetsDir.string(), error.message());
    // Directory iteration has no specified order.
    std::sort(pictures.begin(), pictures.end(),
              [](const PictureFile& a, const PictureFile& b) { return a.id < b.id; });
    return pictures;
}

std::string SvgTextOf(const PictureFile& picture) {
    if (!picture.svgText.empty() || picture.path.empty()) return picture.svgText;
    std::string text;
    if (!ReadWhole(picture.path, text)) engine::Log().error("cannot read picture {}", picture.path.string());
    return text;
}

}  // namespace berrova
