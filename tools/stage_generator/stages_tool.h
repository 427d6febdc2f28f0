#pragma once
// The berrova-stages command line: `generate [--seed S] [FILE]` writes the stage
// table, `check FILE` lists every problem of a table. Exit codes: 0 fine, 1 the
// table has problems, 2 bad command line or a file that cannot be read or written.
#include <ostream>

namespace berrova::stagegen {

int RunStagesTool(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace berrova::stagegen
