/*
 * Hands the arguments and standard streams to RunPlaytestTool, returning its result.
 */
#include <iostream>

#include "playtest/playtest_tool.h"

int main(int argc, char** argv) { return berrova::playtest::RunPlaytestTool(argc, argv, std::cin, std::cout, std::cerr); }
