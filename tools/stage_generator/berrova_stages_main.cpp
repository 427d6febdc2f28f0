/*
 * Passes the arguments and standard streams to RunStagesTool, whose result becomes the exit code.
 */
#include <iostream>

#include "stage_generator/stages_tool.h"

int main(int argc, char** argv) {
    return berrova::stagegen::RunStagesTool(argc, argv, std::cout, std::cerr);
}
