#pragma once
// A tiny sequencer for the music loops and jingles: tracks of notes on one
// instrument voice each, timed in beats.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "synth.h"

namespace berrova::sound_synth {

struct Note {
    double beat = 0.0;   // start
    double beats = 1.0;  // length
    double midi = 60.0;
    double velocity = 1.0;
};

// Notes one after another from `startBeat`: "C5:1 E5:.5 -:.5 G#4:2 Bb3:1".
// A token is a note name (A-G, optional # or b, octave) or "-" for a rest, then ':'
// and its length in beats. False with a message naming the token on a bad one.
bool ParseMelody(std::string_view text, double startBeat, std::vector<Note>& out, std::string& error);

// Hits from a step pattern: one character per step of `stepBeats`, 'x' full, 'o' soft,
// anything else silent; the pattern repeats `repeats` times.
std::vector<Note> Hits(std::string_view pattern, double stepBeats, int repeats, double midi = 60.0);

// The same notes shifted by `beats` and `semitones`.
std::vector<Note> Shifted(const std::vector<Note>& notes, double beats, double semitones = 0.0);

// Notes sounding together.
std::vector<Note> Chord(double beat, double beats, std::initializer_list<double> midis, double velocity = 1.0);

struct Track {
    Voice instrument;       // attack, release, filters; pitch is set per note
    std::vector<Note> notes;
    double gain = 1.0;
    double gate = 0.85;     // share of a note's length held before its release
    bool fixedPitch = false;  // drums: keep the instrument's own pitch
};

// Mixes every track. With `loop`, the result is exactly `lengthBeats` long and
// release tails past the end wrap round to the start; otherwise it runs on until
// the last tail ends.
Buffer RenderTracks(const std::vector<Track>& tracks, double bpm, double lengthBeats, bool loop);

}  // namespace berrova::sound_synth
