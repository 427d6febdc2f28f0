// berrova-sound-synth: writes every clip of the game as a WAV file, or checks that
// a folder holds exactly what it would write.
//   berrova-sound-synth write <folder>
//   berrova-sound-synth check <folder>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "recipes.h"
#include "services/sound_clips.h"
#include "wav_file.h"

namespace {

using namespace berrova;

// Both modes build and encode each clip afresh; a mode other than "write" compares, so main must
// check the word first. A failing clip is counted and the loop goes on, so one run reports the
// problems of the whole list.
int Run(std::string_view mode, const std::string& folder) {
    int failures = 0;
    for (const sound_clips::ClipInfo& clip : sound_clips::kAllClips) {
        const std::string path = folder + "/" + std::string(clip.id) + ".wav";
        sound_synth::Buffer samples;
        if (!sound_synth::MakeClip(clip.id, samples)) {
            // Printed by length, so the id need not end in a null character.
            std::fprintf(stderr, "%.*s: no recipe\n", static_cast<int>(clip.id.size()), clip.id.data());
            ++failures;
            continue;
        }
        const std::vector<uint8_t> bytes = sound_synth::EncodeWav(samples);
        std::string error;
        if (mode == "write") {
            if (!sound_synth::WriteBytes(path, bytes, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failures;
            }
            continue;
        }
        std::vector<uint8_t> stored;
        if (!sound_synth::ReadBytes(path, stored, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            // Byte-for-byte comparison works because noise is seeded: an unchanged recipe is
            // expected to give the same samples again.
            ++failures;
        } else if (stored != bytes) {
            std::fprintf(stderr, "%s differs from what the synthesiser makes; run write\n", path.c_str());
            ++failures;
        }
    }
    if (failures == 0) std::printf("%s: %zu clips in %s\n", std::string(mode).c_str(), sound_clips::kAllClips.size(), folder.c_str());
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 0 when each clip succeeded, 1 when a clip failed or an exception arrived here, 2 for
// wrong arguments.
int main(int argc, char** argv) {
    if (argc != 3 || (std::string_view(argv[1]) != "write" && std::string_view(argv[1]) != "check")) {
        std::fprintf(stderr, "usage: berrova-sound-synth write|check <folder>\n");
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "berrova-sound-synth: %s\n", e.what());
        return 1;
    }
}
