/*
 * Turns short text melodies and step patterns into lists of timed notes, then plays those lists
 * through synthesiser voices into one mono buffer. ParseMelody, Hits and Chord produce notes timed
 * in beats, and Shifted makes moved copies of them. Only RenderTracks turns beats into seconds, so
 * the tempo can change without touching the notes. There each note gets its own copy of the
 * track's instrument, with pitch, hold and seed filled in before it is rendered.
 */
#include "sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace berrova::sound_synth {

namespace {

// Writes `midi` only on success. "G#4" gives 7 + 1 + 12 * 5 = 68. A flat on C or a sharp on B
// crosses the octave by plain arithmetic: "Cb4" is 59, the same as "B3".
bool ParseNoteName(std::string_view name, double& midi) {
    static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSteps[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#' || name[pos] == 'b') {
        semitone += name[pos] == '#' ? 1 : -1;
        ++pos;
    }
    int octave = 0;
    auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
    if (ec != std::errc() || end != name.data() + name.size()) return false;
    midi = 12.0 * (octave + 1) + semitone;
    return true;
}

bool ParseBeats(std::string_view text, double& beats) {
    std::string copy(text);
    if (!copy.empty() && copy[0] == '.') copy.insert(copy.begin(), '0');
    auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), beats);
    // The comparison refuses zero, negative and NaN lengths; the end check refuses trailing text
    // such as "1x".
    return ec == std::errc() && end == copy.data() + copy.size() && beats > 0.0;
}

}  // namespace

// Appends to `out`, so several calls can build one list; after a failure the notes of earlier
// tokens are still in it.
bool ParseMelody(std::string_view text, double startBeat, std::vector<Note>& out, std::string& error) {
    double beat = startBeat;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(i, end - i);
        i = end;
        std::size_t colon = token.find(':');
        double beats = 0.0;
        double midi = 0.0;
        if (colon == std::string_view::npos || !ParseBeats(token.substr(colon + 1), beats)) {
            error = "bad length in \"" + std::string(token) + "\"";
            return false;
        }
        std::string_view name = token.substr(0, colon);
        if (name != "-") {
            if (!ParseNoteName(name, midi)) {
                error = "bad note in \"" + std::string(token) + "\"";
                return false;
            }
            out.push_back({beat, beats, midi, 1.0});
        }
        // Rests move the time on as well: from beat 4, "C5:1 -:.5 E5:2" puts notes at 4 and 5.5.
        beat += beats;
    }
    return true;
}

std::vector<Note> Hits(std::string_view pattern, double stepBeats, int repeats, double midi) {
    std::vector<Note> notes;
    for (int r = 0; r < repeats; ++r) {
        for (std::size_t s = 0; s < pattern.size(); ++s) {
            // Worked out from the indices rather than summed, so rounding errors do not build up
            // over many repeats.
            const double beat =
                (static_cast<double>(r) * static_cast<double>(pattern.size()) + static_cast<double>(s)) * stepBeats;
            if (pattern[s] == 'x') notes.push_back({beat, stepBeats, midi, 1.0});
            if (pattern[s] == 'o') notes.push_back({beat, stepBeats, midi, 0.5});
        }
    }
    return notes;
}

std::vector<Note> Shifted(const std::vector<Note>& notes, double beats, double semitones) {
    std::vector<Note> out = notes;
    for (Note& n : out) {
        n.beat += beats;
        n.midi += semitones;
    }
    return out;
}

std::vector<Note> Chord(double beat, double beats, std::initializer_list<double> midis, double velocity) {
    std::vector<Note> notes;
    for (double m : midis) notes.push_back({beat, beats, m, velocity});
    return notes;
}

Buffer RenderTracks(const std::vector<Track>& tracks, double bpm, double lengthBeats, bool loop) {
    const double beatSeconds = 60.0 / bpm;
    Buffer out(static_cast<std::size_t>(std::lround(lengthBeats * beatSeconds * kSampleRate)), 0.0f);
    for (const Track& track : tracks) {
        // Counting up from the instrument's seed gives successive noise hits different grain, yet
        // the same on each run.
        uint32_t seed = track.instrument.seed;
        for (const Note& note : track.notes) {
            Voice v = track.instrument;
            if (!track.fixedPitch) {
                const double hz = NoteHz(note.midi);
                // Keeps the slide's ratio, so this must come before startHz is replaced: a 440 to
                // 220 slide on an 880 Hz note ends at 440.
                if (v.endHz > 0.0) v.endHz *= hz / v.startHz;
                v.startHz = hz;
            }
            // At 120 bpm, one beat with gate 0.85 and attack 0.005 holds for 0.425 - 0.005 = 0.42
            // s; the release follows on top.
            v.hold = std::max(0.0, note.beats * beatSeconds * track.gate - v.attack);
            v.seed = seed++;
            const Buffer sound = Render(v);
            const double at = note.beat * beatSeconds;
            if (loop) {
                MixWrapped(out, sound, at, track.gain * note.velocity);
            } else {
                MixInto(out, sound, at, track.gain * note.velocity);
            }
        }
    }
    return out;
}

}  // namespace berrova::sound_synth
