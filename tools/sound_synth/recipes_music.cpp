/*
 * Composes the longer pieces: two loops and four jingles, written as note text, chord tables and
 * drum patterns. Each piece gathers its notes in beats, joins them with a voice, a gain and a gate
 * into tracks, and hands these to RenderTracks with a tempo, a length in beats and a flag for
 * looping. As in the effects table, MusicRecipes only lists functions, and MakeClip runs one when
 * its id is asked for. Beats are the shared clock, so the parts of a piece must be kept in step by
 * hand.
 */
#include <stdexcept>
#include <string>
#include <string_view>

#include "recipes.h"
#include "sequencer.h"
#include "services/sound_clips.h"
#include "voice_builder.h"

namespace berrova::sound_synth {

namespace clips = sound_clips;

namespace {

using W = Wave;

// The tunes are written in this file, so a bad one is a slip of ours: stop the tool.
std::vector<Note> Melody(std::string_view text, double startBeat = 0.0) {
    // Notes are written as name:beats, with - for a rest, and follow one another from startBeat.
    // The throw happens when a piece is made, not when the table is built, so a typo shows up only
    // once that clip is rendered.
    std::vector<Note> notes;
    std::string error;
    if (!ParseMelody(text, startBeat, notes, error)) throw std::invalid_argument("melody: " + error);
    return notes;
}

// The two vectors must be different objects, since inserting a vector's own range into itself is
// undefined.
void Append(std::vector<Note>& to, const std::vector<Note>& notes) { to.insert(to.end(), notes.begin(), notes.end()); }

// --- Instruments ------------------------------------------------------------------

Voice Lead() { return V(W::Square, 440).Duty(0.5).Env(0.01, 0.0, 0.12).Vibrato(5.5, 0.006).Lowpass(3200).Get(); }
Voice Pulse() { return V(W::Square, 440).Duty(0.25).Env(0.003, 0.0, 0.08).Lowpass(2400).Get(); }
Voice Bass() { return V(W::Triangle, 110).Env(0.004, 0.0, 0.07).Get(); }
Voice Bell() { return V(W::Sine, 880).Env(0.002, 0.0, 0.35, 2.5).Get(); }
Voice Kick() { return V(W::Sine, 130).Slide(42, 0.1).Env(0.001, 0.02, 0.12).Punch(0.4).Get(); }
Voice Snare() { return V(W::Noise, 3500).Env(0.001, 0.01, 0.11).Lowpass(7000).Highpass(400).Get(); }
Voice Hat() { return V(W::Noise, 9000).Env(0.0005, 0.0, 0.03).Highpass(5000).Get(); }

Track Drum(Voice v, std::vector<Note> hits, double gain) {
    // A hit pattern holds no pitches, so fixedPitch tells the track to keep the frequency set in
    // the drum's own voice.
    Track t{v, std::move(hits), gain};
    t.fixedPitch = true;
    t.gate = 0.0;
    return t;
}

// One chord of an accompaniment: the bass root and the three tones of the arpeggio.
struct Harmony {
    // Times are in beats and pitches are MIDI numbers. The bass root is kept apart from the tones
    // so that the chord can be voiced freely: the F chord of the lobby has root 41 under 57, 60,
    // 65.
    double beat;
    double beats;
    double root;  // bass note
    double a, b, c;
};

// Eighth-note arpeggio up and down the chord, and a bass line that walks root,
// octave and fifth on the beats (or bounces on eighths).
void Accompany(const std::vector<Harmony>& chords, bool bouncyBass, std::vector<Note>& arp, std::vector<Note>& bass) {
    // The lobby's first chord, 4 beats on root 48 with 60, 64, 67, gives eight arpeggio notes 60,
    // 64, 67, 64 twice over, the offbeats at 0.75, and the bass 48, 60, 55, 60. Counts are cut to
    // whole notes, so a chord of 1.5 beats would get just one walking bass note. Notes are
    // appended; the caller's vectors are not cleared.
    for (const Harmony& h : chords) {
        const double tones[4] = {h.a, h.b, h.c, h.b};
        for (int i = 0; i < static_cast<int>(h.beats * 2); ++i) {
            arp.push_back({h.beat + i * 0.5, 0.5, tones[i % 4], i % 2 == 0 ? 1.0 : 0.75});
        }
        if (bouncyBass) {
            for (int i = 0; i < static_cast<int>(h.beats * 2); ++i) {
                bass.push_back({h.beat + i * 0.5, 0.35, h.root + (i % 2 == 0 ? 0.0 : 12.0), 1.0});
            }
        } else {
            const double walk[4] = {0.0, 12.0, 7.0, 12.0};
            for (int i = 0; i < static_cast<int>(h.beats); ++i) bass.push_back({h.beat + i, 0.9, h.root + walk[i % 4], 1.0});
        }
    }
}

// --- Loops --------------------------------------------------------------------------

// The lobby: a cheerful, easy-going tune in C major.
Buffer LobbyMusic() {
    const std::vector<Harmony> chords = {
        {0, 4, 48, 60, 64, 67},  {4, 4, 45, 57, 60, 64},  {8, 4, 41, 57, 60, 65},  {12, 4, 43, 59, 62, 67},
        {16, 4, 48, 60, 64, 67}, {20, 4, 45, 57, 60, 64}, {24, 2, 41, 57, 60, 65}, {26, 2, 43, 59, 62, 67},
        {28, 4, 48, 60, 64, 67},
    };
    std::vector<Note> arp;
    std::vector<Note> bass;
    Accompany(chords, false, arp, bass);
    // The melody, the chords, the bells and eight repeats of each drum pattern all add up to 32
    // beats, the length given to RenderTracks, which is 16 s at 120 beats a minute. An edit that
    // changes one total puts that part out of step at the loop point.
    const std::vector<Note> melody = Melody(
        "E5:1 G5:.5 E5:.5 C5:1 D5:1  E5:1.5 D5:.5 C5:1 A4:1  F5:1 A5:.5 F5:.5 C5:1 F5:1  G5:1.5 F5:.5 E5:1 D5:1 "
        "E5:1 G5:.5 E5:.5 C6:1 B5:.5 A5:.5  G5:1 E5:1 A5:1 G5:1  F5:.5 E5:.5 D5:1 G5:.5 F5:.5 D5:1  C5:2 G4:1 -:1");
    std::vector<Note> bells = Melody("C6:4 -:12 C6:4 -:8 G5:4", 0.0);
    std::vector<Track> tracks = {
        {Lead(), melody, 0.42, 0.8},
        {Pulse(), arp, 0.16, 0.6},
        {Bass(), bass, 0.6, 0.8},
        {Bell(), bells, 0.12, 0.2},
        Drum(Kick(), Hits("x...x...", 0.5, 8), 0.55),
        Drum(Hat(), Hits("..o...o.", 0.5, 8), 0.14),
    };
    return RenderTracks(tracks, 120.0, 32.0, true);
}

// Play: bouncier and quicker, in G major, with a snare backbeat.
Buffer PlayMusic() {
    const std::vector<Harmony> chords = {
        {0, 4, 43, 62, 67, 71},  {4, 4, 40, 59, 64, 67},  {8, 4, 36, 60, 64, 67},  {12, 4, 38, 62, 66, 69},
        {16, 4, 43, 62, 67, 71}, {20, 4, 40, 59, 64, 67}, {24, 2, 36, 60, 64, 67}, {26, 2, 38, 62, 66, 69},
        {28, 4, 43, 62, 67, 71},
    };
    std::vector<Note> arp;
    std::vector<Note> bass;
    Accompany(chords, true, arp, bass);
    // Each bar adds up to 4 beats, again 32 in all, or about 13.7 s at 140. The chords at beats 24
    // and 26 last 2 beats each, so the harmony moves twice as fast just before the close.
    const std::vector<Note> melody = Melody(
        "D5:.5 G5:.5 -:.5 B5:.5 A5:.5 G5:.5 D5:1  E5:.5 G5:.5 -:.5 B5:.5 A5:1 G5:1 "
        "C5:.5 E5:.5 G5:.5 C6:.5 B5:.5 A5:.5 G5:1  F#5:.5 A5:.5 -:.5 D6:.5 C6:.5 A5:.5 F#5:1 "
        "D5:.5 G5:.5 -:.5 B5:.5 D6:.5 B5:.5 G5:1  E5:.5 G5:.5 B5:.5 E6:.5 D6:1 B5:1 "
        "C6:.5 B5:.5 A5:.5 G5:.5 F#5:.5 G5:.5 A5:1  G5:1.5 D5:.5 G4:1 -:1");
    std::vector<Track> tracks = {
        {Lead(), melody, 0.4, 0.7},
        {Pulse(), arp, 0.13, 0.5},
        {Bass(), bass, 0.6, 0.8},
        Drum(Kick(), Hits("x..xx...", 0.5, 8), 0.6),
        Drum(Snare(), Hits("..x...x.", 0.5, 8), 0.28),
        Drum(Hat(), Hits("oxoxoxox", 0.5, 8), 0.1),
    };
    return RenderTracks(tracks, 140.0, 32.0, true);
}

// --- Jingles ------------------------------------------------------------------------

Buffer WinJingle() {
    // The first three chords last 1.5 of their 2 beats, which leaves a gap before the next one;
    // the last is held for 3 and ends on beat 9 with the bass.
    std::vector<Note> chords;
    Append(chords, Chord(0, 1.5, {60, 64, 67}));
    Append(chords, Chord(2, 1.5, {65, 69, 72}));
    Append(chords, Chord(4, 1.5, {67, 71, 74}));
    Append(chords, Chord(6, 3, {72, 76, 79}));
    std::vector<Track> tracks = {
        {Lead(), Melody("C5:.5 E5:.5 G5:.5 C6:1.5 -:.5 A5:.5 B5:.5 C6:3"), 0.45, 0.9},
        {Pulse(), chords, 0.14, 0.9},
        {Bass(), Melody("C3:2 F3:2 G3:2 C3:3"), 0.6, 0.9},
        Drum(Kick(), Hits("x...x...x...x...", 0.5, 1), 0.45),
    };
    return RenderTracks(tracks, 150.0, 9.0, false);
}

Buffer RankWinJingle() {
    std::vector<Note> chords;
    Append(chords, Chord(0, 1, {55, 60, 64}));
    Append(chords, Chord(1, 2, {60, 64, 67}));
    Append(chords, Chord(3, 1.5, {65, 69, 72}));
    Append(chords, Chord(4.5, 1.5, {67, 71, 74}));
    Append(chords, Chord(6, 3, {72, 76, 79, 84}));
    // The start beat of 6 places this run on the final chord. The bass lengths 1, 2, 1.5, 1.5 and
    // 3 mirror the chord starts 0, 1, 3, 4.5 and 6, so move them together.
    std::vector<Note> sparkle = Melody("C7:.25 G6:.25 E7:.25 C7:.25 G7:1", 6.0);
    std::vector<Track> tracks = {
        {Lead(), Melody("G4:.33 C5:.33 E5:.34 G5:1 E5:.5 G5:.5 C6:1 D6:.5 -:.25 D6:.25 E6:3"), 0.45, 0.9},
        {Pulse(), chords, 0.13, 0.9},
        {Bass(), Melody("C3:1 C3:2 F3:1.5 G3:1.5 C3:3"), 0.6, 0.9},
        {Bell(), sparkle, 0.2, 0.3},
        Drum(Kick(), Hits("x.x.x.x.xxx.x...", 0.5, 1), 0.45),
        Drum(Snare(), Hits("..x...x...xxx...", 0.5, 1), 0.22),
    };
    return RenderTracks(tracks, 140.0, 9.0, false);
}

// A question: minor, ending on the dominant.
Buffer ContinueJingle() {
    // Lead, chords, bass and hat each fill exactly 6 beats, 3.6 s at this tempo.
    std::vector<Note> chords;
    Append(chords, Chord(0, 2, {57, 60, 64}));
    Append(chords, Chord(2, 2, {53, 57, 62}));
    Append(chords, Chord(4, 2, {56, 59, 64}));
    std::vector<Track> tracks = {
        {Lead(), Melody("E5:.5 D#5:.5 E5:.5 A5:.5 F5:1 D5:1 B4:.5 D5:.5 E5:1"), 0.42, 0.85},
        {Pulse(), chords, 0.16, 0.95},
        {Bass(), Melody("A2:2 D3:2 E3:2"), 0.6, 0.9},
        Drum(Hat(), Hits("xoxoxoxoxoxo", 0.5, 1), 0.14),
    };
    return RenderTracks(tracks, 100.0, 6.0, false);
}

// The sad trombone, in square waves.
Buffer FailJingle() {
    // A track has one voice, so the last note gets a track of its own with a longer release, a
    // wider vibrato and a closing filter. It starts at 2.25, the sum of the three 0.75 notes
    // before it, and ends at 4.75 with the bass.
    Voice wah = V(W::Saw, 440).Env(0.02, 0.0, 0.15).Vibrato(5, 0.012).Lowpass(1400).Get();
    Voice longWah = V(W::Saw, 440).Env(0.02, 0.0, 0.6).Vibrato(6, 0.03).Lowpass(1200, 400).Get();
    std::vector<Track> tracks = {
        {wah, Melody("G4:.75 F#4:.75 F4:.75"), 0.5, 0.85},
        {longWah, Melody("E4:2.5", 2.25), 0.5, 0.9},
        {Bass(), Melody("C3:.75 B2:.75 Bb2:.75 A2:2.5"), 0.5, 0.9},
    };
    return RenderTracks(tracks, 90.0, 4.75, false);
}

}  // namespace

// MakeClip skips the soft edges for clips used as music loops, as those wrap their own tails. A
// recipe that passes true to RenderTracks therefore belongs with an id of that use, and one that
// passes false with a one-shot id.
std::vector<Recipe> MusicRecipes() {
    return {
        {clips::mainMusic, LobbyMusic},      {clips::menuMusic, PlayMusic},
        {clips::bgmWin, WinJingle},          {clips::bgmRankWin, RankWinJingle},
        {clips::bgmContinue, ContinueJingle}, {clips::bgmFail, FailJingle},
    };
}

}  // namespace berrova::sound_synth
