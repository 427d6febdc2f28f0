// berrova-text-art: the committed word pictures are what the table and the text tables make in
// every language, bad table rows and missing texts are reported without losing the good rows,
// the letters stay inside their canvas, and each script is set the way it is read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/localized_pictures.h"
#include "lettering.h"
#include "svg_picture.h"
#include "text_art_tool.h"
#include "word_table.h"
#include "word_texts.h"

namespace berrova::text_art {
namespace {

namespace fs = std::filesystem;
using Language = DataMaster::LanguageType;

// The letter shapes come from the fonts installed here, so the byte-for-byte comparison below
// depends on the machine having the same fonts that made the committed pictures.
const std::string kFonts = "/usr/share/fonts";
const std::string kTable = std::string(BERROVA_ASSETS_DIR) + "/../tools/text_art/word_pictures.tsv";
const std::string kTexts = std::string(BERROVA_DATA_DIR) + "/text";
// Language values run from 0 to 14 and are made by casting a loop counter. A new language needs
// this number raised, or the loops below skip it.
constexpr int kLanguages = 15;

// Binary mode keeps line ends as they are, which the byte comparison needs. A file that can't be
// opened gives an empty string and no error, so callers must check for emptiness where it matters.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

WordTable CommittedTable() { return ParseWordTable(ReadAll(kTable)); }

// Gives each test an empty output folder. The process id and the test's name keep tests that run
// at the same time in separate processes out of each other's files.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("berrova_text_art_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; a stray picture
        // would be reported by the check mode.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The order is table, texts, fonts, output. Only the table varies between most callers.
    RunFolders Folders(const std::string& table) const { return {table, kTexts, kFonts, folder_.string()}; }
    // The unnamed stream is destroyed at the end of its statement, so the rows are flushed and
    // closed before the path is returned. The table lies in the output folder itself, and the
    // check does not count it as a left-over picture.
    std::string WriteTable(const std::string& rows) const {
        std::string table = (folder_ / "table.tsv").string();
        std::ofstream(table) << rows;
        return table;
    }
    fs::path folder_;
};

// A plain picture style with no plate, width limit or shift set; tests change the one field they
// are about. The size equals the default in In, so keep the two in step.
WordPicture Style(const std::string& id) {
    WordPicture p;
    p.id = id;
    p.size = 60.0;
    p.fillTop = {255, 255, 255};
    p.outline = {0x2A, 0x1B, 0x2E};
    p.outlineWidth = 5.0;
    return p;
}

Letters In(Language language, const std::string& text, double size = 60.0) { return {{text}, language, size}; }

// Measures the drawn shapes, not the advance widths, so the empty space at either side of the text
// is left out. It uses EXPECT because a function that returns a value can't use ASSERT; after a
// failure the width means nothing.
double InkWidth(FontShelf& fonts, const Letters& letters) {
    Lettering l;
    std::string error;
    EXPECT_TRUE(fonts.Letter(letters, 0.0, 0.0, l, error)) << error;
    return l.ink.Width();
}

using TextArtRun = TempFolder;

TEST_F(TextArtRun, RegeneratesTheCommittedPicturesOfEveryLanguageByteForByte) {
    // The table is parsed here as well as inside RunTextArt, to know which pictures to expect and
    // to stop early on a bad row.
    const WordTable table = CommittedTable();
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_FALSE(table.pictures.empty());
    const RunReport report = RunTextArt(RunMode::Write, Folders(kTable));
    ASSERT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.pictures, static_cast<int>(table.pictures.size()) * kLanguages);
    for (const WordPicture& p : table.pictures) {
        for (int l = 0; l < kLanguages; ++l) {
            const std::string id = LocalizedPictureId(p.id, static_cast<Language>(l));
            const std::string made = ReadAll(folder_ / (id + ".svg"));
            const std::string committed = ReadAll(fs::path(BERROVA_ASSETS_DIR) / (id + ".svg"));
            // Without this, a picture absent on both sides would read as two empty strings and
            // pass as equal.
            ASSERT_FALSE(made.empty()) << id;
            // Compared inside EXPECT_TRUE so that a failure prints the picture's name and not two
            // whole SVG files.
            EXPECT_TRUE(made == committed) << id << ".svg differs from the table; run berrova-text-art write";
        }
    }
    EXPECT_TRUE(RunTextArt(RunMode::Check, Folders(kTable)).problems.empty());
}

TEST_F(TextArtRun, CheckFindsAChangedAMissingAndALeftOverPicture) {
    // The tab-separated columns are id, words, size, fill top, fill bottom, outline colour,
    // outline width, plate and widest, with an optional shift as the tenth.
    const std::string table = WriteTable("hud/one\tReady\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0\n"
                                         "hud/two\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tpill\t0\n");
    ASSERT_TRUE(RunTextArt(RunMode::Write, Folders(table)).problems.empty());
    ASSERT_TRUE(fs::exists(folder_ / "hud/th/one.svg"));
    ASSERT_TRUE(fs::exists(folder_ / "hud/ar/two.svg"));
    // One trailing space draws the same picture, yet must be found: the check compares bytes, not
    // looks.
    std::ofstream(folder_ / "hud/one.svg", std::ios::app) << " ";
    fs::remove(folder_ / "hud/th/two.svg");
    std::ofstream(folder_ / "hud/ja/three.svg") << "<svg/>";
    const RunReport report = RunTextArt(RunMode::Check, Folders(table));
    // Exactly three: none of the untouched pictures may be reported as well.
    ASSERT_EQ(report.problems.size(), 3u);
    std::string all;
    for (const std::string& problem : report.problems) all += problem + "\n";
    EXPECT_NE(all.find("hud/one.svg differs"), std::string::npos) << all;
    EXPECT_NE(all.find("hud/th/two.svg is missing"), std::string::npos) << all;
    EXPECT_NE(all.find("hud/ja/three.svg is made by no row"), std::string::npos) << all;
    // Writing again mends all three.
    ASSERT_TRUE(RunTextArt(RunMode::Write, Folders(table)).problems.empty());
    // Write mode also deletes pictures that no row makes, not just rewrites those that have one.
    EXPECT_FALSE(fs::exists(folder_ / "hud/ja/three.svg"));
    EXPECT_TRUE(RunTextArt(RunMode::Check, Folders(table)).problems.empty());
}

TEST_F(TextArtRun, APictureWithoutItsWordsInALanguageIsReportedAndTheOthersAreWritten) {
    // Login has its own words in English, Korean and Japanese only.
    const std::string table = WriteTable("hud/login\tLogin\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0\n"
                                         "hud/nowords\tNoSuchWords\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0\n"
                                         "hud/ok\tConfirm\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0\n");
    const RunReport report = RunTextArt(RunMode::Write, Folders(table));
    // Login lacks words in 12 of the 15 languages, and the unknown name fails in all 15. What is
    // left to write is 3 Login pictures and 15 for Confirm, 18 in all.
    ASSERT_EQ(report.problems.size(), 12u + 15u);
    // Problems follow the order of the table rows, so the first one belongs to Login and the last
    // to the unknown name.
    EXPECT_NE(report.problems.front().find("\"Login\" has no ChineseSm text"), std::string::npos) << report.problems.front();
    EXPECT_NE(report.problems.back().find("no name of the text tables"), std::string::npos) << report.problems.back();
    EXPECT_EQ(report.pictures, 3 + 15);
    EXPECT_TRUE(fs::exists(folder_ / "hud/ko/login.svg"));
    EXPECT_FALSE(fs::exists(folder_ / "hud/th/login.svg"));
    // A code showing another code's text letters that one (Confirm shows OK).
    EXPECT_TRUE(fs::exists(folder_ / "hud/ar/ok.svg"));

    // The font folder is never created. The words are still found, so the last problem, from the
    // Confirm row, is about the font.
    const RunFolders noFonts{table, kTexts, (folder_ / "nofonts").string(), folder_.string()};
    const RunReport lettered = RunTextArt(RunMode::Write, noFonts);
    ASSERT_FALSE(lettered.problems.empty());
    EXPECT_NE(lettered.problems.back().find("no font"), std::string::npos) << lettered.problems.back();
    // A table that can't be read has to be a problem; treated as an empty one, it would look like
    // a run with nothing to do.
    EXPECT_FALSE(RunTextArt(RunMode::Write, Folders((folder_ / "absent.tsv").string())).problems.empty());
}

struct BadRow {
    const char* name;
    const char* row;
    const char* message;
};

// Prints the case's name in failure messages in place of the raw bytes of its pointers.
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class WordTableBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(WordTableBadRow, IsReportedWithItsLineAndTheGoodRowsKept) {
    const std::string good = "hud/good\tGradeGood\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0\n";
    const WordTable table = ParseWordTable("# comment\n" + good + GetParam().row + "\n");
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0].rfind("line 3: ", 0), 0u) << table.errors[0];
    EXPECT_NE(table.errors[0].find(GetParam().message), std::string::npos) << table.errors[0];
    ASSERT_EQ(table.pictures.size(), 1u);
    EXPECT_EQ(table.pictures[0].id, "hud/good");
}

// Each row breaks one rule and is otherwise valid, so exactly one error is expected and the
// message must name the right column. "ListedTwice" is well formed by itself and clashes only with
// the good row's id. "BadShift" fills the optional tenth column.
INSTANTIATE_TEST_SUITE_P(
    Rows, WordTableBadRow,
    ::testing::Values(
        BadRow{"TooFewColumns", "hud/a\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "columns"},
        BadRow{"ShortColour", "hud/a\tGo\t40\t#FFF\t#000000\t#2A1B2E\t4\tnone\t0", "fill top colour"},
        BadRow{"NotHex", "hud/a\tGo\t40\t#FFFFFF\t#00GG00\t#2A1B2E\t4\tnone\t0", "fill bottom colour"},
        BadRow{"SizeTooBig", "hud/a\tGo\t4000\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "bad size"},
        BadRow{"SizeNotANumber", "hud/a\tGo\tbig\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "bad size"},
        BadRow{"NegativeOutline", "hud/a\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t-1\tnone\t0", "outline width"},
        BadRow{"UnknownPlate", "hud/a\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tbox\t0", "bad plate"},
        BadRow{"WidestTooLarge", "hud/a\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t900", "bad widest"},
        BadRow{"BadShift", "hud/a\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0\tleft", "bad shift"},
        BadRow{"WordsAreText", "hud/a\tGo now\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "bad words"},
        BadRow{"NoWords", "hud/a\t\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "bad words"},
        BadRow{"IdLeavesTheAssets", "../a\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "bad picture id"},
        BadRow{"UpperCaseId", "hud/Ready\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "bad picture id"},
        BadRow{"ListedTwice", "hud/good\tGo\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\t0", "twice"}),
    [](const ::testing::TestParamInfo<BadRow>& row) { return std::string(row.param.name); });

TEST(WordTable, ReadsEveryColumnAndWindowsLineEnds) {
    // The shift is the last column, so a carriage return that was not stripped would cling to
    // "-90".
    const WordTable table =
        ParseWordTable("hud/a\tTipCard0\t40.5\t#FF8000\t#0A0B0C\t#2A1B2E\t4.5\tribbon\t320\t-90\r\n");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.pictures.size(), 1u);
    const WordPicture& p = table.pictures[0];
    EXPECT_EQ(p.words, "TipCard0");
    EXPECT_DOUBLE_EQ(p.size, 40.5);
    EXPECT_EQ(ToHex(p.fillTop), "#FF8000");
    EXPECT_EQ(ToHex(p.fillBottom), "#0A0B0C");
    EXPECT_DOUBLE_EQ(p.outlineWidth, 4.5);
    EXPECT_EQ(p.plate, Plate::Ribbon);
    EXPECT_DOUBLE_EQ(p.widest, 320.0);
    EXPECT_DOUBLE_EQ(p.shiftX, -90.0);
    // Rows are numbered from 1, as in the error messages.
    EXPECT_EQ(p.row, 1);
}

TEST(WordTexts, GiveTheLinesOfAWordInEachLanguage) {
    const WordTexts texts(kTexts);
    ASSERT_TRUE(texts.problems().empty()) << texts.problems().front();
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(texts.Lines("TipCard0", Language::Japanese, lines, error)) << error;
    // TipCard0 is set on two lines in Japanese, so one word code can yield more than one line.
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_TRUE(texts.Lines("Ready", Language::English, lines, error)) << error;
    EXPECT_EQ(lines, std::vector<std::string>{"Ready"});
    // 15 is one past the last language and must be refused, not used as an index.
    EXPECT_FALSE(texts.Lines("Ready", static_cast<Language>(15), lines, error));
}

// Two decimals at most, with trailing zeros removed: 0.996 rounds to 1.00 and is written "1".
// -0.001 rounds to a negative zero, whose sign must go too.
TEST(Numbers, AreWrittenShortAndWithoutANegativeZero) {
    EXPECT_EQ(FormatNumber(12.0), "12");
    EXPECT_EQ(FormatNumber(12.5), "12.5");
    EXPECT_EQ(FormatNumber(-3.14159), "-3.14");
    EXPECT_EQ(FormatNumber(-0.001), "0");
    EXPECT_EQ(FormatNumber(0.996), "1");
}

// Reads the width and height of the svg element and every coordinate pair of the letters'
// own path (the last path of each line, the one filled with the line's gradient).
struct Drawn {
    double width = 0.0, height = 0.0;
    Box letters;
};

// Pulls just enough out of the SVG text for these tests and is no general parser. It expects the
// root's width and height to be the first such attributes in the text; the 7 and 8 skip past the
// opening quotes, and stod stops at the closing one.
Drawn ReadDrawn(const std::string& svg) {
    Drawn d;
    d.width = std::stod(svg.substr(svg.find("width=\"") + 7));
    d.height = std::stod(svg.substr(svg.find("height=\"") + 8));
    std::size_t at = 0;
    while ((at = svg.find("<path d=\"", at)) != std::string::npos) {
        const std::size_t start = at + 9;
        const std::size_t end = svg.find('"', start);
        const std::size_t tagEnd = svg.find("/>", end);
        // Moved on before the continue below, otherwise a path that is skipped would be found
        // again forever.
        at = end;
        // Keeps only paths filled with a line's gradient, which leaves outlines and plates out of
        // the measured box.
        if (svg.substr(end, tagEnd - end).find("url(#fill") == std::string::npos) continue;
        std::istringstream in(svg.substr(start, end - start));
        std::string token;
        std::vector<double> numbers;
        while (in >> token) {
            // "M12.5" loses its command letter and becomes 12.5, while a lone letter such as "Z"
            // stays as it is and is skipped by the next line.
            if (token.size() > 1 && std::isalpha(static_cast<unsigned char>(token[0]))) token = token.substr(1);
            if (std::isalpha(static_cast<unsigned char>(token[0]))) continue;
            numbers.push_back(std::stod(token));
        }
        // Takes the numbers two by two as x and y, so the path may hold only commands with
        // absolute coordinate pairs. Control points of curves count too; a curve lies within their
        // bounds, so the box may be too large but not too small.
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) d.letters.Add(numbers[i], numbers[i + 1]);
    }
    return d;
}

TEST(WordPictures, LettersStayInsideTheCanvasAndNoWiderThanThePictureMayBe) {
    const WordTable table = CommittedTable();
    const WordTexts texts(kTexts);
    FontShelf fonts(kFonts);
    for (const WordPicture& p : table.pictures) {
        for (int l = 0; l < kLanguages; ++l) {
            const auto language = static_cast<Language>(l);
            const std::string id = LocalizedPictureId(p.id, language);
            // The lines start empty and are filled by texts.Lines below, which has to run before
            // MakeWordSvg.
            Letters letters{{}, language, p.size};
            std::string svg, error;
            ASSERT_TRUE(texts.Lines(p.words, language, letters.lines, error)) << id << ": " << error;
            ASSERT_TRUE(MakeWordSvg(p, letters, fonts, svg, error)) << id << ": " << error;
            const Drawn d = ReadDrawn(svg);
            ASSERT_FALSE(d.letters.empty) << id;
            // The letters stay at least one outline width away from each edge, which leaves the
            // outline room inside the canvas.
            EXPECT_GE(d.letters.minX, p.outlineWidth) << id;
            EXPECT_GE(d.letters.minY, p.outlineWidth) << id;
            EXPECT_LE(d.letters.maxX, d.width - p.outlineWidth) << id;
            EXPECT_LE(d.letters.maxY, d.height - p.outlineWidth) << id;
            // A widest of 0 means no limit. The half unit allows for coordinates being rounded
            // when written.
            if (p.widest > 0.0) {
                EXPECT_LE(d.letters.Width(), p.widest + 0.5) << id;
            }
            // Every picture is made for the 720-wide reference screen.
            EXPECT_LE(d.width, 700.0) << id;
        }
    }
}

TEST(WordPictures, ShiftedLettersKeepThePictureCentreWhereTheGameAnchorsIt) {
    FontShelf fonts(kFonts);
    WordPicture p = Style("hud/x");
    std::string centred, shifted, error;
    ASSERT_TRUE(MakeWordSvg(p, In(Language::English, "Combo"), fonts, centred, error)) << error;
    // Only the shift differs between the two pictures, so the first serves as the reference for
    // the second.
    p.shiftX = -80.0;
    ASSERT_TRUE(MakeWordSvg(p, In(Language::English, "Combo"), fonts, shifted, error)) << error;
    const Drawn a = ReadDrawn(centred), b = ReadDrawn(shifted);
    EXPECT_NEAR((a.letters.minX + a.letters.maxX) / 2.0, a.width / 2.0, 1.0);
    // The canvas has to grow with the shift so that its middle stays the anchor: on one 400 wide,
    // the letters would be centred at 120.
    EXPECT_NEAR((b.letters.minX + b.letters.maxX) / 2.0, b.width / 2.0 - 80.0, 1.0);
    EXPECT_GE(b.letters.minX, p.outlineWidth);
}

TEST(WordPictures, ALongTranslationIsSetSmallerToFit) {
    FontShelf fonts(kFonts);
    WordPicture p = Style("hud/x");
    const Letters letters = In(Language::German, "Ranglistenmodus freigeschaltet!");
    const double natural = InkWidth(fonts, letters);
    // Half the natural width forces a reduction whatever the font's exact measurements are.
    p.widest = natural / 2.0;
    std::string svg, error;
    ASSERT_TRUE(MakeWordSvg(p, letters, fonts, svg, error)) << error;
    const Drawn d = ReadDrawn(svg);
    EXPECT_LE(d.letters.Width(), p.widest + 0.5);
    // The lower bound matters as much as the upper: the text must fill at least 95 percent of the
    // allowed width, so shrinking far more than needed fails as well.
    EXPECT_GT(d.letters.Width(), p.widest * 0.95);
}

TEST(Lettering, KernsPairsFromTheFontsPositioningTable) {
    // Noto Sans keeps its kerning only in GPOS; "AV" unkerned would not overlap its letters.
    FontShelf fonts(kFonts);
    const auto width = [&](const std::string& text) { return InkWidth(fonts, In(Language::English, text)); };
    // The two single widths leave out the space around the letters, so the pair comes out narrower
    // only if V moves in over A. The margin is 2 percent of the size, 1.2 units at 60.
    EXPECT_LT(width("AV"), width("A") + width("V") - 0.02 * 60.0);
}

TEST(Lettering, LinesAreCentredAndStackedOneLineHeightApart) {
    FontShelf fonts(kFonts);
    const Letters letters{{"Wide line here", "I"}, Language::English, 60.0};
    Lettering l;
    std::string error;
    // The two numbers are the centre of the lines and the baseline of the first one.
    ASSERT_TRUE(fonts.Letter(letters, 100.0, 50.0, l, error)) << error;
    ASSERT_EQ(l.lines.size(), 2u);
    // The ink need not sit exactly in the middle of a line, because letters have unequal space at
    // their sides; hence the 3 units.
    for (const LetteredLine& line : l.lines) EXPECT_NEAR((line.ink.minX + line.ink.maxX) / 2.0, 100.0, 3.0);
    // Neither line has a descender, so the bottom of the ink stands for the baseline in both.
    EXPECT_NEAR(l.lines[1].ink.maxY - l.lines[0].ink.maxY, LineHeight(60.0), 1.0);
    EXPECT_LE(l.lines[0].ink.maxY, 50.0 + 1.0);  // "Wide line here" has no descender
}

TEST(Lettering, ThaiMarksSitOnTheirLetterAndArabicLettersJoin) {
    FontShelf fonts(kFonts);
    // Tone mark and vowel over tho thahan take no room of their own.
    const double base = InkWidth(fonts, In(Language::Thai, "ท"));
    // A tenth of the size, 6 units, is allowed for marks that reach slightly past the letter; a
    // mark set beside it would need more.
    EXPECT_LT(InkWidth(fonts, In(Language::Thai, "ที่")), base + 0.1 * 60.0);
    Lettering marked, plain;
    std::string error;
    ASSERT_TRUE(fonts.Letter(In(Language::Thai, "ที่"), 0.0, 0.0, marked, error)) << error;
    ASSERT_TRUE(fonts.Letter(In(Language::Thai, "ท"), 0.0, 0.0, plain, error)) << error;
    // Y grows downwards, so a smaller minY is higher. The marks must rise at least 12 units above
    // the bare letter.
    EXPECT_LT(marked.ink.minY, plain.ink.minY - 0.2 * 60.0);  // the marks stand above the letter
    // Four beh joined into one word are narrower than four standing alone.
    EXPECT_LT(InkWidth(fonts, In(Language::Arabic, "بببب")), 0.7 * InkWidth(fonts, In(Language::Arabic, "ب ب ب ب")));
}

TEST(Lettering, EveryLanguageTakesTheFaceOfItsOwnScript) {
    FontShelf fonts(kFonts);
    // The same Han character is drawn differently in the faces of the languages that write it.
    const auto path = [&](Language language, const std::string& text) {
        // Returns the outline path of the first line so that two faces can be compared by shape.
        // On failure it returns an empty string, and two failures would compare equal and fail the
        // tests below as well.
        Lettering l;
        std::string error;
        EXPECT_TRUE(fonts.Letter(In(language, text), 0.0, 0.0, l, error)) << error;
        return l.lines.empty() ? std::string() : l.lines[0].path;
    };
    EXPECT_NE(path(Language::Japanese, "直"), path(Language::ChineseSm, "直"));
    EXPECT_NE(path(Language::ChineseSm, "骨"), path(Language::ChineseTr, "骨"));
    // Digits and Latin letters in a Thai or Arabic text come from a face that has them.
    for (Language language : {Language::Thai, Language::Arabic, Language::Korean}) {
        // Success is all that is asked here: each character of the mixed text has to be found in
        // some face, and which one is left open.
        Lettering l;
        std::string error;
        EXPECT_TRUE(fonts.Letter(In(language, "+15 OK!"), 0.0, 0.0, l, error)) << error;
    }
}

}  // namespace
}  // namespace berrova::text_art
