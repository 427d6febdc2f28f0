// The game program: the window, or a headless screenshot run.
#include <iostream>

#include "app/app.h"
#include "app/app_options.h"

int main(int argc, char** argv) {
    const berrova::ParsedOptions parsed = berrova::ParseAppOptions(argc, argv, std::cout, std::cerr);
    if (!parsed.options) return parsed.exitCode;
    berrova::App app(*parsed.options);
    return app.Run();
}
