#include "app/picture_catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/svg_size.h"
#include "engine/log.h"

namespace berrova {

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
        std::ifstream file(it->path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file) {
            engine::Log().error("cannot read picture {}", it->path().string());
            continue;
        }
        const auto size = ReadSvgSize(text.view());
        if (!size) {
            engine::Log().error("picture {} has no width and height or viewBox", it->path().string());
            continue;
        }
        fs::path relative = fs::relative(it->path(), assetsDir, error);
        relative.replace_extension();
        pictures.push_back({relative.generic_string(), std::move(text).str(), *size});
    }
    if (error) engine::Log().error("reading the picture folder {} stopped: {}", assetsDir.string(), error.message());
    std::sort(pictures.begin(), pictures.end(),
              [](const PictureFile& a, const PictureFile& b) { return a.id < b.id; });
    return pictures;
}

}  // namespace berrova
