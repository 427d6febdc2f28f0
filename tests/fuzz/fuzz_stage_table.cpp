// The stage table as the game reads it and as berrova-stages checks it: any text is read
// without a crash, every problem is reported short and printable, and every line read as a
// record is written back as a line that reads to the same record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "stage_data/db_manager.h"
#include "stage_data/stage_table_checks.h"
#include "stage_data/stage_table_text.h"

using namespace berrova;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    DBManager db;
    db.InputDBData(text);
    fuzz::Check(db.StageInfosTwo().Size() <= db.StageInfos().Size(), "a second mission step only beside a first");

    for (const StageTableProblem& problem : FindAllStageTableProblems(text, StageCheckRules::Strict)) {
        fuzz::Check(!problem.check.empty(), "every problem names its check");
        fuzz::Check(fuzz::IsShortPrintable(problem.key, 100), "the stage of a problem is quoted short and printable");
        fuzz::Check(fuzz::IsShortPrintable(problem.detail, 400), "a problem's detail is short and printable");
    }

    StageCells cells;
    StageCells again;
    ForEachTableLine(text, [&](int, std::string_view line) {
        StageInfo record;
        StageLineError error;
        if (ReadTableLine(line, cells, record, error) != StageLineKind::Record) {
            fuzz::Check(fuzz::IsShortPrintable(DescribeLineError(error), 400), "a line's error is short and printable");
            return;
        }
        const std::string written = WriteStageLine(record);
        StageInfo back;
        fuzz::Check(ReadTableLine(written, again, back, error) == StageLineKind::Record, "a written line reads back");
        fuzz::Check(!FindLooseCell(again).has_value(), "a written line is in the written form");
        fuzz::Check(WriteStageLine(back) == written, "a written line reads back to the same record");
        fuzz::Check(back.goalTypes == record.goalTypes, "the goals of a record read back");
    });
    return 0;
}
