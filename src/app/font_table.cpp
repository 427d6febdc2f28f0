/*
 * Maps languages and scripts to font families, and families to font files on disk. For a text,
 * HanFamilyOf settles which CJK family its Han characters use, and FamilyOfScript takes that
 * answer when it places single characters. FontLocator turns a family and weight into a file by
 * walking the ranked names from FontCandidates through the known folders and then an index of the
 * search roots. The index and the results are kept for the locator's lifetime, so the disk is
 * walked at most once and later changes to it can go unnoticed.
 */
#include "app/font_table.h"

#include <algorithm>
#include <system_error>

#include "engine/log.h"

namespace berrova {

const char* FontFamilyName(FontFamily family) {
    switch (family) {
        case FontFamily::Latin: return "Latin";
        case FontFamily::Korean: return "Korean";
        case FontFamily::Japanese: return "Japanese";
        case FontFamily::ChineseSm: return "Simplified Chinese";
        case FontFamily::ChineseTr: return "Traditional Chinese";
        case FontFamily::Thai: return "Thai";
        case FontFamily::Arabic: return "Arabic";
    }
    return "Latin";
}

FontFamily FamilyOfLanguage(DataMaster::LanguageType language) {
    using L = DataMaster::LanguageType;
    switch (language) {
        case L::Korean: return FontFamily::Korean;
        case L::Japanese: return FontFamily::Japanese;
        case L::ChineseSm: return FontFamily::ChineseSm;
        case L::ChineseTr: return FontFamily::ChineseTr;
        case L::Thai: return FontFamily::Thai;
        case L::Arabic: return FontFamily::Arabic;
        // Languages not listed above end here without any message, so a new language with its own
        // script needs a case of its own.
        default: return FontFamily::Latin;
    }
}

const char* FamilyScriptTag(FontFamily family) {
    switch (family) {
        case FontFamily::Korean: return ScriptTag(Script::Hangul);
        case FontFamily::Japanese: return ScriptTag(Script::Kana);
        case FontFamily::ChineseSm:
        // Both Chinese families share one tag, since Hani does not tell simplified from
        // traditional; the difference lies in the font face chosen.
        case FontFamily::ChineseTr: return ScriptTag(Script::Han);
        case FontFamily::Thai: return ScriptTag(Script::Thai);
        case FontFamily::Arabic: return ScriptTag(Script::Arabic);
        case FontFamily::Latin: return ScriptTag(Script::Latin);
    }
    return ScriptTag(Script::Latin);
}

bool IsRightToLeft(DataMaster::LanguageType language) { return language == DataMaster::LanguageType::Arabic; }

std::optional<FontFamily> FamilyOfScript(Script script, FontFamily hanFamily) {
    switch (script) {
        case Script::Latin: return FontFamily::Latin;
        case Script::Hangul: return FontFamily::Korean;
        case Script::Kana: return FontFamily::Japanese;
        // A Han code point is shared by several languages that draw it differently, so the
        // character alone cannot decide and the caller passes in the family found for the whole
        // text.
        case Script::Han: return hanFamily;
        case Script::Thai: return FontFamily::Thai;
        case Script::Arabic: return FontFamily::Arabic;
        case Script::Common: return std::nullopt;
    }
    return std::nullopt;
}

FontFamily HanFamilyOf(std::u32string_view text, DataMaster::LanguageType language) {
    bool kana = false;
    bool hangul = false;
    // The whole text is read before deciding, because Kana wins over Hangul wherever it stands: a
    // text with Hangul first and one Kana at the end is still Japanese.
    for (char32_t c : text) {
        const Script script = ScriptOf(c);
        kana = kana || script == Script::Kana;
        hangul = hangul || script == Script::Hangul;
    }
    if (kana) return FontFamily::Japanese;
    if (hangul) return FontFamily::Korean;
    // The player's language counts only when its family has Han glyphs of its own. A text of Han
    // characters alone gives ChineseTr for a Traditional Chinese player, but ChineseSm for a Thai
    // or English one.
    switch (const FontFamily own = FamilyOfLanguage(language)) {
        case FontFamily::Korean:
        case FontFamily::Japanese:
        case FontFamily::ChineseSm:
        case FontFamily::ChineseTr: return own;
        default: return FontFamily::ChineseSm;
    }
}

// The order is the ranking: Search takes the first name it can find and warns when that is not the
// first entry. The names are string literals, so the pointers stay valid after the vector is gone.
std::vector<FontCandidate> FontCandidates(FontFamily family, bool bold) {
    // Face order inside the Noto CJK collections: JP, KR, SC, TC, HK.
    const char* cjk = bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc";
    const char* cjkOther = bold ? "NotoSerifCJK-Bold.ttc" : "NotoSerifCJK-Regular.ttc";
    // One index serves both files, which holds only while the sans and serif collections list
    // their faces in the same order.
    auto cjkFace = [&](long index) { return std::vector<FontCandidate>{{cjk, index}, {cjkOther, index}}; };
    switch (family) {
        case FontFamily::Latin:
            // The bold lists for Latin, Thai and Arabic include regular files, so text can still
            // be drawn where no bold file is installed.
            return bold ? std::vector<FontCandidate>{{"NotoSans-Bold.ttf", 0},
                                                     {"DejaVuSans-Bold.ttf", 0},
                                                     {"NotoSans-Regular.ttf", 0},
                                                     {"DejaVuSans.ttf", 0}}
                        : std::vector<FontCandidate>{{"NotoSans-Regular.ttf", 0}, {"DejaVuSans.ttf", 0}};
        case FontFamily::Japanese: return cjkFace(0);
        case FontFamily::Korean: return cjkFace(1);
        case FontFamily::ChineseSm: return cjkFace(2);
        case FontFamily::ChineseTr: return cjkFace(3);
        case FontFamily::Thai:
            return bold ? std::vector<FontCandidate>{{"NotoSansThai-Bold.ttf", 0},
                                                     {"NotoLoopedThai-Bold.ttf", 0},
                                                     {"NotoSansThai-Regular.ttf", 0},
                                                     {"NotoSerifThai-Bold.ttf", 0}}
                        : std::vector<FontCandidate>{{"NotoSansThai-Regular.ttf", 0},
                                                     {"NotoLoopedThai-Regular.ttf", 0},
                                                     {"NotoSerifThai-Regular.ttf", 0}};
        case FontFamily::Arabic:
            return bold ? std::vector<FontCandidate>{{"NotoSansArabic-Bold.ttf", 0},
                                                     {"NotoNaskhArabic-Bold.ttf", 0},
                                                     {"NotoSansArabic-Regular.ttf", 0},
                                                     {"NotoKufiArabic-Bold.ttf", 0}}
                        : std::vector<FontCandidate>{{"NotoSansArabic-Regular.ttf", 0},
                                                     {"NotoNaskhArabic-Regular.ttf", 0},
                                                     {"NotoKufiArabic-Regular.ttf", 0}};
    }
    // Reached only by a value outside the enum; Search copes with the empty list and reports that
    // it tried nothing.
    return {};
}

FontLocator::FontLocator()
    : FontLocator(
          {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/dejavu"},
          {"/usr/share/fonts"}) {}

FontLocator::FontLocator(std::vector<std::filesystem::path> knownFolders,
                         std::vector<std::filesystem::path> searchRoots)
    : knownFolders_(std::move(knownFolders)), searchRoots_(std::move(searchRoots)) {}

// A failed search is remembered as well, as an empty optional, so a missing family costs one
// search and one log line for each weight instead of one per call.
std::optional<FontFace> FontLocator::Find(FontFamily family, bool bold) {
    const auto key = std::make_pair(family, bold);
    if (const auto it = found_.find(key); it != found_.end()) return it->second;
    return found_[key] = Search(family, bold);
}

// Each name is looked for everywhere before the next one is tried. A NotoSansThai-Regular.ttf deep
// under a search root therefore beats a NotoLoopedThai-Regular.ttf in a known folder.
std::optional<FontFace> FontLocator::Search(FontFamily family, bool bold) {
    const std::vector<FontCandidate> candidates = FontCandidates(family, bold);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::optional<std::filesystem::path> file;
        for (const std::filesystem::path& folder : knownFolders_) {
            std::error_code error;
            // With the error code argument a missing or unreadable folder counts as no match
            // instead of throwing.
            if (std::filesystem::is_regular_file(folder / candidates[i].fileName, error)) {
                file = folder / candidates[i].fileName;
                break;
            }
        }
        if (!file) file = SearchByName(candidates[i].fileName);
        if (!file) continue;
        // The first entry is the wanted file, so any later index is a fallback. Bold Latin served
        // by NotoSans-Regular.ttf has i == 2 and is reported as NotoSans-Bold.ttf missing.
        if (i > 0) {
            engine::Log().warn("font {} for {} text is missing; using {}", candidates[0].fileName,
                               FontFamilyName(family), file->string());
        }
        return FontFace{*file, candidates[i].faceIndex};
    }
    engine::Log().error("no font for {} text{}: tried {} and others", FontFamilyName(family), bold ? " (bold)" : "",
                        candidates.empty() ? "nothing" : candidates[0].fileName);
    return std::nullopt;
}

std::optional<std::filesystem::path> FontLocator::SearchByName(const std::string& fileName) {
    if (!indexed_) {
        // Set before the walk, so roots that are missing or hold no files are not walked again for
        // every name.
        indexed_ = true;
        for (const std::filesystem::path& root : searchRoots_) {
            std::error_code error;
            std::filesystem::recursive_directory_iterator it(
                root, std::filesystem::directory_options::skip_permission_denied, error);
            // A root that cannot be opened sets the error and is skipped. An error during the walk
            // ends that root only, and the files listed so far stay in the index.
            for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
                std::error_code fileError;
                // Follows symbolic links to files, so a linked font is indexed, while linked
                // folders are not entered.
                if (it->is_regular_file(fileError)) indexedFiles_.push_back(it->path());
            }
        }
        // Sorts the files of all roots together, so the order of the roots gives no priority. Of
        // two files with the same name, the one whose full path sorts first is taken.
        std::sort(indexedFiles_.begin(), indexedFiles_.end());
    }
    for (const std::filesystem::path& file : indexedFiles_) {
        // The whole file name must match, extension included.
        if (file.filename() == fileName) return file;
    }
    return std::nullopt;
}

}  // namespace berrova
