#pragma once
// Which font file shows which language, and where those files are on this machine.
//
// Every text is drawn in the font family of the player's language; a character that family has no
// glyph for (or that belongs to another script: Hangul, Kana, Han, Thai, Arabic) is drawn in the
// family of its own script. Han characters take the CJK family of the text: Japanese when the
// text holds Kana, Korean when it holds Hangul, otherwise the player's CJK language, otherwise
// Simplified Chinese.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/font_script.h"
#include "definitions/data_master.h"

namespace berrova {

enum class FontFamily { Latin, Korean, Japanese, ChineseSm, ChineseTr, Thai, Arabic };
inline constexpr int fontFamilyCount = 7;

const char* FontFamilyName(FontFamily family);

// The family a language's texts are set in (an unknown language value reads as English).
FontFamily FamilyOfLanguage(DataMaster::LanguageType language);
// The script HarfBuzz shapes the common characters of a run in this family's font with.
const char* FamilyScriptTag(FontFamily family);
// Whether texts of the language run right to left.
bool IsRightToLeft(DataMaster::LanguageType language);

// The family that must draw a character of `script` in a text whose Han characters use
// `hanFamily`; nothing for the common characters (they follow the text around them).
std::optional<FontFamily> FamilyOfScript(Script script, FontFamily hanFamily);
// The CJK family of the Han characters in `text` under the rule above.
FontFamily HanFamilyOf(std::u32string_view text, DataMaster::LanguageType language);

// One face of a font file (collections such as the CJK .ttc hold several).
struct FontFace {
    std::filesystem::path file;
    long faceIndex = 0;
    bool operator==(const FontFace&) const = default;
};

// The file names tried for a family, best first.
struct FontCandidate {
    const char* fileName;
    long faceIndex;
};
std::vector<FontCandidate> FontCandidates(FontFamily family, bool bold);

// Finds font files: first in the known Debian folders, then anywhere under the search roots
// (in name order, so the choice does not depend on the file system). Results are remembered.
// A family found only in a fallback file, or not at all, is reported by one log line.
class FontLocator {
public:
    FontLocator();  // the Debian font folders, searching /usr/share/fonts
    FontLocator(std::vector<std::filesystem::path> knownFolders, std::vector<std::filesystem::path> searchRoots);

    std::optional<FontFace> Find(FontFamily family, bool bold);

private:
    std::optional<FontFace> Search(FontFamily family, bool bold);
    std::optional<std::filesystem::path> SearchByName(const std::string& fileName);

    std::vector<std::filesystem::path> knownFolders_;
    std::vector<std::filesystem::path> searchRoots_;
    std::vector<std::filesystem::path> indexedFiles_;  // every file under the roots, listed once
    bool indexed_ = false;
    std::map<std::pair<FontFamily, bool>, std::optional<FontFace>> found_;
};

}  // namespace berrova
