// berrova-text-art: the committed word pictures are what the table makes, bad table rows are
// reported without losing the good ones, and the letters stay inside their canvas.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lettering.h"
#include "svg_picture.h"
#include "text_art_tool.h"
#include "word_table.h"

namespace berrova::text_art {
namespace {

namespace fs = std::filesystem;

const std::string kFonts = "/usr/share/fonts";
const std::string kTable = std::string(BERROVA_ASSETS_DIR) + "/../tools/text_art/word_pictures.tsv";
const std::string kLatin = "truetype/noto/NotoSans-Bold.ttf";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

WordTable CommittedTable() { return ParseWordTable(ReadAll(kTable)); }

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("berrova_text_art_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

WordPicture Picture(const std::string& id, const std::string& text, const std::string& font = kLatin) {
    WordPicture p;
    p.id = id;
    p.lines = {text};
    p.fontFile = font;
    p.size = 60.0;
    p.fillTop = {255, 255, 255};
    p.outline = {0x2A, 0x1B, 0x2E};
    p.outlineWidth = 5.0;
    return p;
}

using TextArtRun = TempFolder;

TEST_F(TextArtRun, RegeneratesTheCommittedPicturesByteForByte) {
    const WordTable table = CommittedTable();
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_FALSE(table.pictures.empty());
    const RunReport report = RunTextArt(RunMode::Write, kTable, kFonts, folder_.string());
    ASSERT_TRUE(report.problems.empty()) << report.problems.front();
    EXPECT_EQ(report.pictures, static_cast<int>(table.pictures.size()));
    for (const WordPicture& p : table.pictures) {
        const std::string made = ReadAll(folder_ / (p.id + ".svg"));
        const std::string committed = ReadAll(fs::path(BERROVA_ASSETS_DIR) / (p.id + ".svg"));
        ASSERT_FALSE(made.empty()) << p.id;
        EXPECT_TRUE(made == committed) << p.id << ".svg differs from the table; run berrova-text-art write";
    }
    EXPECT_TRUE(RunTextArt(RunMode::Check, kTable, kFonts, folder_.string()).problems.empty());
}

TEST_F(TextArtRun, CheckFindsAChangedAndAMissingPicture) {
    const std::string table = (folder_ / "table.tsv").string();
    std::ofstream(table) << "hud/one\tOne\t" << kLatin << "\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\n"
                         << "hud/two\tTwo\t" << kLatin << "\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tpill\n";
    ASSERT_TRUE(RunTextArt(RunMode::Write, table, kFonts, folder_.string()).problems.empty());
    std::ofstream(folder_ / "hud/one.svg", std::ios::app) << " ";
    fs::remove(folder_ / "hud/two.svg");
    const RunReport report = RunTextArt(RunMode::Check, table, kFonts, folder_.string());
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_NE(report.problems[0].find("one.svg differs"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[1].find("two.svg is missing"), std::string::npos) << report.problems[1];
}

TEST_F(TextArtRun, APictureThatCannotBeLetteredIsReportedAndTheOthersAreWritten) {
    const std::string table = (folder_ / "table.tsv").string();
    std::ofstream(table) << "hud/kr\t미션\t" << kLatin << "\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\n"
                         << "hud/nofont\tHi\ttruetype/none/Missing.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\n"
                         << "hud/ok\tOK\t" << kLatin << "\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\n";
    const RunReport report = RunTextArt(RunMode::Write, table, kFonts, folder_.string());
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_NE(report.problems[0].find("no glyph"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[1].find("cannot open font"), std::string::npos) << report.problems[1];
    EXPECT_EQ(report.pictures, 1);
    EXPECT_FALSE(fs::exists(folder_ / "hud/kr.svg"));
    EXPECT_FALSE(fs::exists(folder_ / "hud/nofont.svg"));
    EXPECT_TRUE(fs::exists(folder_ / "hud/ok.svg"));
    EXPECT_FALSE(RunTextArt(RunMode::Write, (folder_ / "absent.tsv").string(), kFonts, folder_.string()).problems.empty());
}

struct BadRow {
    const char* name;
    const char* row;
    const char* message;
};

void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class WordTableBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(WordTableBadRow, IsReportedWithItsLineAndTheGoodRowsKept) {
    const std::string good = "hud/good\tGood\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\n";
    const WordTable table = ParseWordTable("# comment\n" + good + GetParam().row + "\n");
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0].rfind("line 3: ", 0), 0u) << table.errors[0];
    EXPECT_NE(table.errors[0].find(GetParam().message), std::string::npos) << table.errors[0];
    ASSERT_EQ(table.pictures.size(), 1u);
    EXPECT_EQ(table.pictures[0].id, "hud/good");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WordTableBadRow,
    ::testing::Values(
        BadRow{"TooFewColumns", "hud/a\tA\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4", "columns"},
        BadRow{"ShortColour", "hud/a\tA\tf.ttf\t40\t#FFF\t#000000\t#2A1B2E\t4\tnone", "fill top colour"},
        BadRow{"NotHex", "hud/a\tA\tf.ttf\t40\t#FFFFFF\t#00GG00\t#2A1B2E\t4\tnone", "fill bottom colour"},
        BadRow{"SizeTooBig", "hud/a\tA\tf.ttf\t4000\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "bad size"},
        BadRow{"SizeNotANumber", "hud/a\tA\tf.ttf\tbig\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "bad size"},
        BadRow{"NegativeOutline", "hud/a\tA\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t-1\tnone", "outline width"},
        BadRow{"UnknownPlate", "hud/a\tA\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tbox", "bad plate"},
        BadRow{"BadShift", "hud/a\tA\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone\tleft", "bad shift"},
        BadRow{"UnknownEscape", "hud/a\tA\\tB\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "bad text"},
        BadRow{"EmptyLine", "hud/a\tA\\n\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "bad text"},
        BadRow{"IdLeavesTheAssets", "../a\tA\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "bad picture id"},
        BadRow{"UpperCaseId", "hud/Ready\tA\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "bad picture id"},
        BadRow{"BadFace", "hud/a\tA\tf.ttc#x\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "face index"},
        BadRow{"FontOutsideTheFolder", "hud/a\tA\t../f.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "font file"},
        BadRow{"ListedTwice", "hud/good\tAgain\tf.ttf\t40\t#FFFFFF\t#000000\t#2A1B2E\t4\tnone", "twice"}),
    [](const ::testing::TestParamInfo<BadRow>& row) { return std::string(row.param.name); });

TEST(WordTable, ReadsEscapesFacesShiftsAndWindowsLineEnds) {
    const WordTable table = ParseWordTable(
        "hud/a\tOne\\nTwo \\\\ 3\tcjk.ttc#1\t40.5\t#FF8000\t#0A0B0C\t#2A1B2E\t4.5\tribbon\t-90\r\n");
    ASSERT_TRUE(table.errors.empty()) << table.errors.front();
    ASSERT_EQ(table.pictures.size(), 1u);
    const WordPicture& p = table.pictures[0];
    EXPECT_EQ(p.lines, (std::vector<std::string>{"One", "Two \\ 3"}));
    EXPECT_EQ(p.fontFile, "cjk.ttc");
    EXPECT_EQ(p.faceIndex, 1);
    EXPECT_DOUBLE_EQ(p.size, 40.5);
    EXPECT_EQ(ToHex(p.fillTop), "#FF8000");
    EXPECT_EQ(ToHex(p.fillBottom), "#0A0B0C");
    EXPECT_DOUBLE_EQ(p.outlineWidth, 4.5);
    EXPECT_EQ(p.plate, Plate::Ribbon);
    EXPECT_DOUBLE_EQ(p.shiftX, -90.0);
    EXPECT_EQ(p.row, 1);
}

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

Drawn ReadDrawn(const std::string& svg) {
    Drawn d;
    d.width = std::stod(svg.substr(svg.find("width=\"") + 7));
    d.height = std::stod(svg.substr(svg.find("height=\"") + 8));
    std::size_t at = 0;
    while ((at = svg.find("<path d=\"", at)) != std::string::npos) {
        const std::size_t start = at + 9;
        const std::size_t end = svg.find('"', start);
        const std::size_t tagEnd = svg.find("/>", end);
        at = end;
        if (svg.substr(end, tagEnd - end).find("url(#fill") == std::string::npos) continue;
        std::istringstream in(svg.substr(start, end - start));
        std::string token;
        std::vector<double> numbers;
        while (in >> token) {
            if (token.size() > 1 && std::isalpha(static_cast<unsigned char>(token[0]))) token = token.substr(1);
            if (std::isalpha(static_cast<unsigned char>(token[0]))) continue;
            numbers.push_back(std::stod(token));
        }
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) d.letters.Add(numbers[i], numbers[i + 1]);
    }
    return d;
}

TEST(WordPictures, LettersAndTheirOutlineStayInsideTheCanvas) {
    const WordTable table = CommittedTable();
    FontShelf fonts(kFonts);
    for (const WordPicture& p : table.pictures) {
        std::string svg, error;
        ASSERT_TRUE(MakeWordSvg(p, fonts, svg, error)) << p.id << ": " << error;
        const Drawn d = ReadDrawn(svg);
        ASSERT_FALSE(d.letters.empty) << p.id;
        EXPECT_GE(d.letters.minX, p.outlineWidth) << p.id;
        EXPECT_GE(d.letters.minY, p.outlineWidth) << p.id;
        EXPECT_LE(d.letters.maxX, d.width - p.outlineWidth) << p.id;
        EXPECT_LE(d.letters.maxY, d.height - p.outlineWidth) << p.id;
        // Every picture is made for the 720-wide reference screen.
        EXPECT_LE(d.width, 700.0) << p.id;
    }
}

TEST(WordPictures, ShiftedLettersKeepThePictureCentreWhereTheGameAnchorsIt) {
    FontShelf fonts(kFonts);
    WordPicture p = Picture("hud/x", "Combo");
    std::string centred, shifted, error;
    ASSERT_TRUE(MakeWordSvg(p, fonts, centred, error)) << error;
    p.shiftX = -80.0;
    ASSERT_TRUE(MakeWordSvg(p, fonts, shifted, error)) << error;
    const Drawn a = ReadDrawn(centred), b = ReadDrawn(shifted);
    EXPECT_NEAR((a.letters.minX + a.letters.maxX) / 2.0, a.width / 2.0, 1.0);
    EXPECT_NEAR((b.letters.minX + b.letters.maxX) / 2.0, b.width / 2.0 - 80.0, 1.0);
    EXPECT_GE(b.letters.minX, p.outlineWidth);
}

TEST(Lettering, KernsPairsFromTheFontsPositioningTable) {
    // Noto Sans keeps its kerning only in GPOS; "AV" unkerned would not overlap its letters.
    FontShelf fonts(kFonts);
    auto width = [&](const std::string& text) {
        Lettering l;
        std::string error;
        EXPECT_TRUE(fonts.Letter(Picture("hud/x", text), 0.0, 0.0, l, error)) << error;
        return l.ink.Width();
    };
    EXPECT_LT(width("AV"), width("A") + width("V") - 0.02 * 60.0);
}

TEST(Lettering, LinesAreCentredAndStackedOneLineHeightApart) {
    FontShelf fonts(kFonts);
    WordPicture p = Picture("hud/x", "");
    p.lines = {"Wide line here", "I"};
    Lettering l;
    std::string error;
    ASSERT_TRUE(fonts.Letter(p, 100.0, 50.0, l, error)) << error;
    ASSERT_EQ(l.lines.size(), 2u);
    for (const LetteredLine& line : l.lines) EXPECT_NEAR((line.ink.minX + line.ink.maxX) / 2.0, 100.0, 3.0);
    EXPECT_NEAR(l.lines[1].ink.maxY - l.lines[0].ink.maxY, LineHeight(p), 1.0);
    EXPECT_LE(l.lines[0].ink.maxY, 50.0 + 1.0);  // "Wide line here" has no descender
}

TEST(Lettering, KoreanAndJapaneseComeFromTheirFacesOfTheCollection) {
    FontShelf fonts(kFonts);
    for (int face : {0, 1}) {
        Lettering l;
        std::string error;
        WordPicture p = Picture("hud/x", face == 0 ? "ミッション" : "미션 실패", "opentype/noto/NotoSansCJK-Bold.ttc");
        p.faceIndex = face;
        ASSERT_TRUE(fonts.Letter(p, 0.0, 0.0, l, error)) << error;
        EXPECT_GT(l.ink.Width(), 2.0 * p.size) << face;
    }
    Lettering l;
    std::string error;
    WordPicture p = Picture("hud/x", "A", "opentype/noto/NotoSansCJK-Bold.ttc");
    p.faceIndex = 99;
    EXPECT_FALSE(fonts.Letter(p, 0.0, 0.0, l, error));
    EXPECT_NE(error.find("face 99"), std::string::npos) << error;
}

}  // namespace
}  // namespace berrova::text_art
