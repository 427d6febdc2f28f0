// The game program: the window, a headless screenshot run, or a scripted headless stage run.
#include <iostream>

#include "app/app.h"
#include "app/app_options.h"
#include "app/gallery.h"
#include "app/headless/headless_main.h"

int main(int argc, char** argv) {
    // Asked before ParseAppOptions, so a headless command line is never parsed as the window's
    // options and creates no App.
    if (berrova::headless::IsHeadlessCommandLine(argc, argv)) return berrova::headless::RunHeadlessMain(argc, argv);
    const berrova::ParsedOptions parsed = berrova::ParseAppOptions(argc, argv, std::cout, std::cerr);
    // Without options the run ends here, with the exit code the parser chose.
    if (!parsed.options) return parsed.exitCode;
    // A gallery folder takes precedence over the game: RunGallery's result ends the program.
    if (parsed.options->galleryDir) {
        return berrova::RunGallery({*parsed.options->galleryDir, parsed.options->assetsDir, parsed.options->seed,
                                    parsed.options->language},
                                   std::cout, std::cerr);
    }
    berrova::App app(*parsed.options);
    return app.Run();
}
