/*
 * Builds the short sounds from a few synthesised layers and pairs each one with its clip id. Small
 * helpers render plucks, bells, clicks and whooshes into buffers, and the recipes place these,
 * along with voices of their own, at offsets in seconds through Mix and Add. EffectRecipes returns
 * only a table of functions, so nothing is rendered until MakeClip finds the id and calls its
 * entry. MakeClip then normalises the whole clip to a peak, so the volumes here mainly set the
 * balance between layers, not the final level. The recipes share no changing state and can be made
 * in any order.
 */
#include <array>
#include <cmath>

#include "recipes.h"
#include "services/sound_clips.h"
#include "voice_builder.h"

namespace berrova::sound_synth {

namespace clips = sound_clips;

namespace {

using W = Wave;

// A plucked note: the body of most chimes and arpeggios.
Buffer Pluck(double midi, double release = 0.18, double volume = 1.0, Wave wave = W::Triangle) {
    // The square layer sits at 0.3 of the volume and releases in 0.6 of the time, so it brightens
    // the start of the note and the chosen wave carries the rest. With the default release of 0.18
    // the square gets 0.108.
    const double hz = NoteHz(midi);
    return Mix({{0.0, V(wave, hz).Env(0.002, 0.02, release, 2.5).Volume(volume).Render()},
                {0.0, V(W::Square, hz).Duty(0.25).Env(0.002, 0.01, release * 0.6, 3.0).Lowpass(4000).Volume(volume * 0.3).Render()}});
}

// A bell: a pure tone with a quiet inharmonic overtone.
Buffer Bell(double midi, double release = 0.5, double volume = 1.0) {
    // The factors 2.76 and 4.07 are deliberately not whole numbers: whole multiples would blend
    // into one richer tone instead of sounding like struck metal. The higher a partial, the
    // quieter it is and the sooner it fades, so the end of the note is almost pure.
    const double hz = NoteHz(midi);
    return Mix({{0.0, V(W::Sine, hz).Env(0.001, 0.0, release, 2.0).Volume(volume).Render()},
                {0.0, V(W::Sine, hz * 2.76).Env(0.001, 0.0, release * 0.4, 2.0).Volume(volume * 0.35).Render()},
                {0.0, V(W::Sine, hz * 4.07).Env(0.001, 0.0, release * 0.2, 2.0).Volume(volume * 0.15).Render()}});
}

// Notes `step` seconds apart.
Buffer Arpeggio(std::initializer_list<double> midis, double step, double release = 0.18,
                Wave wave = W::Triangle, double rise = 0.0) {
    // Notes overlap wherever the release outlasts the step. Three notes at a step of 0.05 start at
    // 0, 0.05 and 0.1, and the first is still fading when the last begins.
    Buffer out;
    double at = 0.0;
    double gain = 1.0;
    for (double m : midis) {
        Add(out, at, Pluck(m, release, 1.0, wave), gain);
        at += step;
        gain += rise;
    }
    return out;
}

// The seed picks where to start in the offset table, not a random sequence, so the same arguments
// give the same notes. A count of 6 with seed 3 reads entries 3 to 7 and then wraps to 0, giving
// offsets 12, 9, 16, 14, 19 and 0. More than 8 notes would repeat the pattern.
Buffer Sparkle(double baseMidi, int count, double step, uint32_t seed) {
    // A fixed scatter of high bell notes.
    static constexpr std::array<double, 8> kOffsets{0, 7, 4, 12, 9, 16, 14, 19};
    Buffer out;
    for (int i = 0; i < count; ++i) {
        Add(out, i * step, Bell(baseMidi + kOffsets[static_cast<std::size_t>((i + static_cast<int>(seed)) % 8)], 0.25, 0.5));
    }
    return out;
}

// The highpass takes the low end out of the noise, which leaves a dry tick that can sit on top of
// a thump or a tone without muddying it.
Buffer Click(double hz = 3000.0, double seconds = 0.02, double volume = 0.3) {
    return V(W::Noise, hz).Env(0.0005, 0.0, seconds, 2.0).Highpass(1500).Volume(volume).Render();
}

// The rise takes 0.4 of the length and the fall 0.6, so together they fill `seconds` whatever it
// is: 0.5 splits into 0.2 and 0.3. The direction comes from the lowpass, which opens when toHz is
// above fromHz and closes when it is below, as in Reaper.
Buffer Whoosh(double seconds, double fromHz, double toHz, double volume = 0.5) {
    return V(W::Noise, 2000).Env(seconds * 0.4, 0.0, seconds * 0.6, 1.5).Lowpass(fromHz, toHz).Volume(volume).Render();
}

// --- Balls, combos and bombs ---------------------------------------------------

// The pop of the n-th ball of a chain: pitch climbs a major pentatonic scale.
Buffer BallPop(int n) {
    // The table bounds n: the index is unchecked, so n must stay in 0 to 11, and clips::ballSE may
    // not outgrow these twelve steps. Ball 0 plays note 67, ball 5 plays 79, an octave higher, and
    // ball 11 plays 93.
    static constexpr std::array<int, 12> kSteps{0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26};
    const double hz = NoteHz(67 + kSteps[static_cast<std::size_t>(n)]);
    // The square starts at 0.6 of its pitch and reaches it within 0.025 s, and that quick upward
    // jump is what reads as a pop. For ball 0 it runs from about 235 Hz to 392 Hz.
    return Mix({
        {0.0, V(W::Square, hz * 0.6).Slide(hz, 0.025).Duty(0.35).Env(0.002, 0.02, 0.12, 2.5).Lowpass(6000).Volume(0.6).Render()},
        {0.0, V(W::Sine, hz * 2.0).Slide(hz * 2.04).Env(0.001, 0.0, 0.08).Volume(0.3).Render()},
        {0.0, Click(4000, 0.015, 0.35)},
    });
}

// A combo's arpeggio: its root climbs a major scale, longer combos add notes and sparkle.
Buffer ComboArpeggio(int n) {
    // Fifteen steps cover two octaves, and the unchecked index means n must stay in 0 to 14.
    // Lengthening clips::comboSE needs more steps here first.
    static constexpr std::array<int, 15> kSteps{0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
    const double root = 60 + kSteps[static_cast<std::size_t>(n)];
    Buffer out;
    // The tier sets the number of notes and the scale step sets the root. Combo 0 plays 60, 64,
    // 67; combo 5 has root 69 and plays 69, 73, 76, 81; combo 10 has root 77 and plays five notes
    // up to 93. The chord is major on every root.
    if (n < 5) {
        out = Arpeggio({root, root + 4, root + 7}, 0.05);
    } else if (n < 10) {
        out = Arpeggio({root, root + 4, root + 7, root + 12}, 0.045);
    } else {
        out = Arpeggio({root, root + 4, root + 7, root + 12, root + 16}, 0.04, 0.2, W::Square);
        // Five notes 0.04 s apart end their steps at 0.2, so the sparkle enters where a sixth note
        // would. Using n as the seed gives neighbouring combos different scatters.
        Add(out, 0.2, Sparkle(root + 24, 3, 0.05, static_cast<uint32_t>(n)), 0.6);
    }
    return out;
}

// Bombs from a small thump (0) to a big boom (3).
Buffer BombBlast(int size) {
    // Size is turned into a factor that scales pitch, length and loudness together. From size 0 to
    // 3 the thump starts at 110 to 170 Hz and slides for 0.15 to 0.45 s, while the noise grows
    // from volume 0.5 to 0.95 and its lowpass opens at 3000 to 4500 before closing to 180.
    const double k = size;
    Buffer out = Mix({
        {0.0, V(W::Sine, 110 + 20 * k).Slide(38, 0.15 + 0.1 * k).Env(0.002, 0.02 + 0.04 * k, 0.2 + 0.18 * k, 2.0).Punch(0.5).Render()},
        {0.0, V(W::Noise, 1200 - 200 * k).Env(0.002, 0.02 + 0.05 * k, 0.15 + 0.22 * k, 2.0)
                  .Lowpass(3000 + 500 * k, 180).Volume(0.5 + 0.15 * k).Seed(11).Render()},
    });
    // From size 2 on, a fluttering high crackle and a low saw rumble are added, so big bombs
    // differ in character and not just in length.
    if (size >= 2) {
        Add(out, 0.02, V(W::Noise, 4000).Env(0.005, 0.05, 0.3 + 0.1 * k, 1.5).Highpass(1800).Tremolo(28, 0.8).Volume(0.25).Seed(12).Render());
        Add(out, 0.0, V(W::Saw, 55).Slide(32).Env(0.01, 0.08 * k, 0.35 + 0.1 * k, 2.0).Lowpass(220).Volume(0.6).Render());
    }
    // The largest bomb alone gets a second, deeper thump, delayed by 0.08 s so that it follows the
    // first hit instead of merging with it.
    if (size == 3) {
        Add(out, 0.08, V(W::Sine, 70).Slide(30).Env(0.005, 0.1, 0.5, 2.0).Volume(0.7).Render());
    }
    return out;
}

// --- Everything else, one recipe each ------------------------------------------

Buffer BombBorn() {
    // The bells enter as the rising sine finishes its slide at 0.15 s, and they are seven
    // semitones apart, an open fifth.
    return Mix({{0.0, V(W::Sine, 300).Slide(1200, 0.15).Env(0.005, 0.1, 0.1).Vibrato(18, 0.03).Volume(0.6).Render()},
                {0.15, Bell(84, 0.5)}, {0.2, Bell(91, 0.4, 0.5)}});
}

// The last of the six notes starts at 0.4, so the held chord at 0.5 lands just after the run and
// the sparkle decorates the chord, not the run.
Buffer RankBestMark() {
    Buffer out = Arpeggio({72, 76, 79, 84, 88, 91}, 0.08, 0.3, W::Square);
    Add(out, 0.5, Mix({{0.0, Bell(84, 1.2)}, {0.0, Bell(88, 1.2, 0.7)}, {0.0, Bell(91, 1.2, 0.6)}}));
    Add(out, 0.55, Sparkle(96, 6, 0.07, 3), 0.5);
    return out;
}

Buffer TumboBar() {
    return Mix({{0.0, V(W::Square, 400).Slide(1600).Duty(0.3).Env(0.005, 0.25, 0.1).Vibrato(30, 0.02).Lowpass(5000).Volume(0.5).Render()},
                {0.3, Bell(96, 0.3, 0.6)}});
}

Buffer BlackJelly() {
    return Mix({{0.0, V(W::Saw, 220).Slide(70).Env(0.01, 0.1, 0.22).Vibrato(14, 0.12).Lowpass(900, 300).Volume(0.9).Render()},
                {0.0, V(W::Noise, 600).Env(0.005, 0.05, 0.15).Lowpass(1200).Volume(0.4).Seed(21).Render()}});
}

Buffer RedStar() {
    return Mix({{0.0, Bell(88, 0.3)}, {0.07, Bell(95, 0.45)}, {0.05, Sparkle(100, 3, 0.06, 5)}});
}

Buffer IceShield() {
    return Mix({{0.0, V(W::Noise, 9000).Env(0.001, 0.01, 0.12, 3.0).Highpass(3000).Volume(0.6).Seed(31).Render()},
                {0.0, V(W::Sine, 2637).Env(0.001, 0.0, 0.3).Volume(0.4).Render()},
                {0.03, V(W::Sine, 3520 * 1.07).Env(0.001, 0.0, 0.25).Volume(0.3).Render()},
                {0.07, V(W::Sine, 4186 * 0.97).Env(0.001, 0.0, 0.2).Volume(0.25).Render()}});
}

Buffer LevelUp() { return Arpeggio({72, 76, 79, 84}, 0.07, 0.25, W::Square); }

// Six notes 0.09 s apart put the last one at 0.45, so the chord at 0.55 arrives one step late as a
// small breath. Eight sparkle notes use every offset in the table once.
Buffer RankGradeUp() {
    Buffer out = Arpeggio({67, 72, 76, 79, 84, 88}, 0.09, 0.25, W::Square);
    Add(out, 0.55, Mix({{0.0, Pluck(72, 0.9)}, {0.0, Pluck(76, 0.9, 0.8)}, {0.0, Pluck(79, 0.9, 0.8)}, {0.0, Bell(96, 1.0, 0.5)}}));
    Add(out, 0.6, Sparkle(96, 8, 0.08, 1), 0.4);
    return out;
}

// The arpeggio starts at 0.4, the moment the saw ends its slide, so the rise seems to burst into
// notes. Move both times together.
Buffer Tumbo() {
    return Mix({{0.0, V(W::Saw, 150).Slide(900, 0.4).Env(0.01, 0.35, 0.2).Lowpass(1500, 6000).Volume(0.5).Render()},
                {0.0, Whoosh(0.55, 400, 5000, 0.5)},
                {0.4, Arpeggio({84, 88, 91}, 0.04, 0.15)}});
}

Buffer Line() {
    return V(W::Square, 1500).Slide(300).Duty(0.25).Env(0.002, 0.05, 0.18).Lowpass(7000).Volume(0.6).Render();
}

Buffer Button() {
    return Mix({{0.0, V(W::Square, 880).Duty(0.5).Env(0.001, 0.015, 0.04).Lowpass(4000).Volume(0.5).Render()},
                {0.0, V(W::Sine, 1760).Env(0.001, 0.0, 0.05).Volume(0.3).Render()}});
}

Buffer BossHit() {
    return Mix({{0.0, V(W::Noise, 1500).Env(0.001, 0.03, 0.15).Lowpass(4000, 500).Volume(0.8).Seed(41).Render()},
                {0.0, V(W::Square, 200).Slide(60).Duty(0.4).Env(0.002, 0.05, 0.2).Lowpass(1200).Volume(0.6).Punch(0.6).Render()}});
}

Buffer StageStart() { return Mix({{0.0, Bell(79, 0.3)}, {0.15, Bell(84, 0.5)}}); }

// The closing arpeggio lists its notes from high to low, because Arpeggio plays them in the order
// given and does not sort them.
Buffer FeverOver() {
    return Mix({{0.0, V(W::Square, 1200).Slide(200, 1.0).Duty(0.3).Env(0.01, 0.7, 0.4).Vibrato(8, 0.04).Lowpass(3000, 600).Volume(0.4).Render()},
                {0.6, Arpeggio({79, 76, 72, 67}, 0.12, 0.3)}});
}

Buffer TimeUp() {
    Buffer out;
    // The envelope's three times add up to 0.163 s against a step of 0.18, which leaves a short
    // gap and keeps the four beeps apart. A longer envelope would run them into one warble.
    for (int i = 0; i < 4; ++i) {
        Add(out, i * 0.18, V(W::Square, i % 2 == 0 ? 988 : 784).Duty(0.5).Env(0.003, 0.12, 0.04).Lowpass(3000).Volume(0.45).Render());
    }
    return out;
}

Buffer Bubble() {
    return V(W::Sine, 400).Slide(1400, 0.08).Env(0.002, 0.04, 0.06).Volume(0.8).Render();
}

Buffer ScoreUp() {
    return Mix({{0.0, Pluck(84, 0.08, 0.8, W::Square)}, {0.05, Pluck(88, 0.08, 0.8, W::Square)}, {0.1, Pluck(91, 0.15, 0.8, W::Square)}});
}

Buffer Rock() {
    return Mix({{0.0, V(W::Noise, 800).Env(0.002, 0.05, 0.22).Lowpass(2500, 300).Tremolo(35, 0.6).Volume(0.8).Seed(51).Render()},
                {0.0, V(W::Sine, 90).Slide(45).Env(0.002, 0.03, 0.15).Volume(0.8).Render()}});
}

Buffer Seed() { return V(W::Triangle, 900).Slide(1500, 0.04).Env(0.001, 0.02, 0.08).Volume(0.7).Render(); }

Buffer Bat() {
    return Mix({{0.0, V(W::Noise, 1200).Env(0.01, 0.25, 0.1).Lowpass(1800).Tremolo(14, 0.9).Volume(0.7).Seed(61).Render()},
                {0.05, V(W::Sine, 2400).Slide(1800).Env(0.002, 0.03, 0.06).Vibrato(40, 0.05).Volume(0.25).Render()}});
}

Buffer RankPopup() { return Mix({{0.0, Whoosh(0.22, 600, 4000, 0.45)}, {0.15, Bell(86, 0.35)}}); }

// Eight notes at 0.1 s make a bar of 0.8 s, the figure used for the bar offset. The second bar is
// the same riff two semitones up, and the final bells at 1.6 s, 86 and 90, are 84 and 88 raised by
// the same two. Changing the tempo means changing 0.1, 0.8 and 1.6 together.
Buffer TumboTime() {
    Buffer out;
    static constexpr std::array<double, 8> kRiff{72, 76, 79, 84, 79, 76, 79, 84};
    for (int bar = 0; bar < 2; ++bar) {
        for (std::size_t i = 0; i < kRiff.size(); ++i) {
            Add(out, bar * 0.8 + static_cast<double>(i) * 0.1, Pluck(kRiff[i] + bar * 2, 0.1, 0.8, W::Square));
        }
    }
    Add(out, 1.6, Mix({{0.0, Bell(86, 0.6)}, {0.0, Bell(90, 0.6, 0.6)}}));
    return out;
}

// Praise chimes, each a step brighter than the last.
Buffer Good() { return Arpeggio({76, 79}, 0.08, 0.25); }
Buffer Nice() { return Arpeggio({76, 79, 84}, 0.07, 0.25); }
Buffer Perfect() {
    // Four notes at 0.06 s fill 0.24 s, which is where the sparkle takes over.
    Buffer out = Arpeggio({79, 84, 88, 91}, 0.06, 0.28, W::Square);
    Add(out, 0.24, Sparkle(96, 3, 0.05, 2), 0.5);
    return out;
}
Buffer Amazing() {
    Buffer out = Arpeggio({72, 76, 79, 84, 88}, 0.055, 0.25, W::Square);
    Add(out, 0.3, Mix({{0.0, Bell(84, 0.6)}, {0.0, Bell(88, 0.6, 0.7)}, {0.0, Bell(91, 0.6, 0.7)}}));
    Add(out, 0.3, Sparkle(100, 5, 0.06, 4), 0.5);
    return out;
}

Buffer TouchScreen() { return V(W::Sine, 660).Slide(720).Env(0.002, 0.01, 0.06).Volume(0.6).Render(); }

Buffer UfoGetScore() {
    return Mix({{0.0, V(W::Sine, 500).Slide(1500, 0.35).Env(0.01, 0.3, 0.12).Vibrato(16, 0.06).Volume(0.6).Render()},
                {0.3, Bell(91, 0.3, 0.6)}});
}

Buffer UfoClear() {
    return Mix({{0.0, V(W::Sine, 1400).Slide(300, 0.5).Env(0.01, 0.45, 0.15).Vibrato(10, 0.08).Volume(0.55).Render()},
                {0.45, Arpeggio({79, 84, 88}, 0.06, 0.25)}});
}

// The notes start 0.05 s apart but each lasts far longer, so the last enters at 0.2 s while the
// first is still sounding and the run melts into one soft chord.
Buffer ColorLight() {
    Buffer out;
    static constexpr std::array<double, 5> kNotes{84, 88, 91, 95, 96};
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        Add(out, static_cast<double>(i) * 0.05, V(W::Sine, NoteHz(kNotes[i])).Env(0.02, 0.1, 0.35).Vibrato(6, 0.01).Volume(0.4).Render());
    }
    Add(out, 0.0, Whoosh(0.5, 2000, 8000, 0.15));
    return out;
}

// The classic two-step coin.
Buffer Coin(double midi = 83) {
    // The second step is five semitones up, a frequency ratio of 2^(5/12), about 1.335. From the
    // default note 83 that is a jump to 88 after 0.06 s.
    return V(W::Square, NoteHz(midi)).Arp(0.06, std::pow(2.0, 5.0 / 12.0)).Duty(0.5).Env(0.001, 0.08, 0.22).Lowpass(6000).Volume(0.5).Render();
}

// Coin takes a parameter, and a default argument is not part of a function's type, so Coin itself
// cannot be stored in Recipe's std::function<Buffer()>. This wrapper can.
Buffer GetCoin() { return Coin(); }

Buffer GetStar() {
    return Mix({{0.0, Arpeggio({84, 91, 96}, 0.05, 0.2)}, {0.1, Sparkle(100, 4, 0.05, 6), 0.5}});
}

// Uneven gaps make the coins sound spilled rather than counted. The pitches cycle through 83, 85,
// 87, 83, 85, so neighbouring coins differ.
Buffer GetGold() {
    Buffer out;
    static constexpr std::array<double, 5> kAt{0.0, 0.09, 0.16, 0.25, 0.31};
    for (std::size_t i = 0; i < kAt.size(); ++i) Add(out, kAt[i], Coin(83 + static_cast<double>(i % 3) * 2), 0.8);
    return out;
}

Buffer Hammer() {
    return Mix({{0.0, V(W::Noise, 2500).Env(0.001, 0.01, 0.08).Volume(0.7).Seed(71).Render()},
                {0.0, V(W::Sine, 523).Env(0.001, 0.0, 0.35).Volume(0.4).Render()},
                {0.0, V(W::Sine, 523 * 2.41).Env(0.001, 0.0, 0.25).Volume(0.3).Render()},
                {0.0, V(W::Sine, 523 * 3.93).Env(0.001, 0.0, 0.15).Volume(0.2).Render()},
                {0.0, V(W::Sine, 120).Slide(60).Env(0.001, 0.02, 0.1).Volume(0.7).Render()}});
}

Buffer Reaper() {
    // Two saws slightly apart in pitch beat against each other: 330 and about 350 Hz at the start,
    // 110 and 116 at the end, so the beating slows as they sink. Their vibrato rates differ too,
    // which keeps them from moving in step.
    return Mix({{0.0, V(W::Saw, 330).Slide(110, 0.6).Env(0.05, 0.3, 0.3).Vibrato(5, 0.05).Lowpass(1400, 400).Volume(0.5).Render()},
                {0.0, V(W::Saw, 330 * 1.06).Slide(116, 0.6).Env(0.05, 0.3, 0.3).Vibrato(5.5, 0.05).Lowpass(1400, 400).Volume(0.35).Render()},
                {0.1, Whoosh(0.5, 3000, 500, 0.4)}});
}

Buffer Completed() {
    Buffer out = Arpeggio({72, 76, 79}, 0.08, 0.2);
    Add(out, 0.24, Mix({{0.0, Pluck(84, 0.5)}, {0.0, Pluck(79, 0.5, 0.6)}, {0.0, Pluck(76, 0.5, 0.6)}, {0.0, Bell(96, 0.5, 0.4)}}));
    return out;
}

Buffer Ready() { return Mix({{0.0, Pluck(72, 0.2)}, {0.2, Pluck(72, 0.3)}}); }

Buffer Go() {
    return Mix({{0.0, V(W::Square, NoteHz(79)).Slide(NoteHz(84), 0.05).Duty(0.3).Env(0.003, 0.25, 0.2).Vibrato(6, 0.01).Lowpass(5000).Volume(0.5).Render()},
                {0.0, Bell(96, 0.4, 0.5)}});
}

Buffer GiftBoxIn() {
    return Mix({{0.0, V(W::Sine, 140).Slide(60).Env(0.002, 0.03, 0.12).Volume(0.9).Render()},
                {0.0, V(W::Noise, 900).Env(0.002, 0.02, 0.08).Lowpass(2000).Volume(0.5).Seed(81).Render()},
                {0.12, Click(2500, 0.04, 0.3)}, {0.2, Click(2800, 0.03, 0.2)}});
}

// The pop comes first and the arpeggio waits 0.08 s for it. Its fifth note starts at 0.32, so the
// sparkle at 0.3 overlaps the top of the run.
Buffer GiftBoxOpen() {
    Buffer out = Mix({{0.0, V(W::Sine, 300).Slide(900, 0.05).Env(0.001, 0.02, 0.08).Volume(0.8).Render()}, {0.0, Click(5000, 0.03, 0.4)}});
    Add(out, 0.08, Arpeggio({79, 84, 88, 91, 96}, 0.06, 0.25));
    Add(out, 0.3, Sparkle(100, 5, 0.06, 7), 0.5);
    return out;
}

Buffer GiftStarIn() { return Mix({{0.0, Bell(93, 0.2)}, {0.06, Bell(98, 0.25, 0.7)}}); }

Buffer Smash() {
    return Mix({{0.0, V(W::Noise, 1800).Env(0.001, 0.04, 0.2).Lowpass(5000, 600).Volume(0.8).Seed(91).Render()},
                {0.0, V(W::Square, 160).Slide(50).Duty(0.5).Env(0.002, 0.04, 0.15).Lowpass(900).Volume(0.5).Render()}});
}

Buffer FruitSmash() {
    return Mix({{0.0, V(W::Noise, 1000).Env(0.002, 0.03, 0.2).Lowpass(3500, 250).Volume(0.8).Seed(101).Render()},
                {0.03, V(W::Sine, 700).Slide(250).Env(0.002, 0.03, 0.12).Volume(0.5).Render()}});
}

// --- Music-channel effects and the warning bar ----------------------------------

Buffer StageClear() {
    Buffer out = Arpeggio({72, 76, 79, 84}, 0.1, 0.25, W::Square);
    // The chord falls on 0.4, where a fifth note of the run would start. Note 60 lies two octaves
    // below 84 and gives the chord a floor.
    Add(out, 0.4, Mix({{0.0, Pluck(84, 1.0)}, {0.0, Pluck(88, 1.0, 0.7)}, {0.0, Pluck(91, 1.0, 0.7)}, {0.0, Pluck(60, 1.0, 0.6)}}));
    Add(out, 0.45, Sparkle(96, 8, 0.08, 0), 0.4);
    return out;
}

Buffer OpenStage() {
    return Mix({{0.0, Click(3000, 0.03, 0.4)}, {0.05, Bell(84, 0.5)}, {0.15, Bell(91, 0.6, 0.8)}});
}

Buffer LinkBall() { return V(W::Triangle, 1320).Slide(1500).Env(0.001, 0.015, 0.05).Volume(0.6).Render(); }

Buffer OpenMode() { return Mix({{0.0, Whoosh(0.35, 500, 6000, 0.5)}, {0.25, Arpeggio({79, 86, 91}, 0.06, 0.3)}}); }

// One bar of the countdown: tick on the beat, a lower tock half a bar later.
Buffer WarningBar() {
    // Both strokes share one shape and differ only in pitch and noise seed. The tock at 0.5 s is
    // half of a one-second bar; MakeClip fits a warning loop to the length set for its use, so
    // that length and this offset have to agree or the beat limps when the bar repeats.
    auto tick = [](double hz, uint32_t seed) {
        return Mix({{0.0, V(W::Sine, hz).Slide(hz * 0.8).Env(0.001, 0.005, 0.05).Volume(0.8).Render()},
                    {0.0, V(W::Noise, 5000).Env(0.0005, 0.0, 0.01).Highpass(2000).Volume(0.3).Seed(seed).Render()}});
    };
    return Mix({{0.0, tick(1400, 111)}, {0.5, tick(1000, 112)}});
}

}  // namespace

// A new effect needs a function above and a row here; an id with no row makes MakeClip return
// false. MakeClip takes the first row that matches, so a repeated id would leave the later one
// unheard. It also rebuilds this table on every call, so keep rendering inside the functions.
std::vector<Recipe> EffectRecipes() {
    std::vector<Recipe> r = {
        {clips::bombBornSE, BombBorn},       {clips::rankBestMarkSE, RankBestMark},
        {clips::tumboBarSE, TumboBar},       {clips::blackJellySE, BlackJelly},
        {clips::redStarSE, RedStar},         {clips::iceShieldSE, IceShield},
        {clips::levelUpSE, LevelUp},         {clips::rankGradeUpSE, RankGradeUp},
        {clips::tumboSE, Tumbo},             {clips::lineSE, Line},
        {clips::buttonSE, Button},           {clips::bossHitSE, BossHit},
        {clips::stageStartSE, StageStart},   {clips::feverOverSE, FeverOver},
        {clips::timeUpSE, TimeUp},           {clips::bubbleSE, Bubble},
        {clips::scoreUpSE, ScoreUp},         {clips::rockSE, Rock},
        {clips::seedSE, Seed},               {clips::batSE, Bat},
        {clips::rankPopupSE, RankPopup},     {clips::tumboTimeSE, TumboTime},
        {clips::goodSE, Good},               {clips::niceSE, Nice},
        {clips::perfectSE, Perfect},         {clips::amagingSE, Amazing},
        {clips::touchScreenSE, TouchScreen}, {clips::ufoGetScoreSE, UfoGetScore},
        {clips::ufoClearSE, UfoClear},       {clips::colorLightSE, ColorLight},
        {clips::getCoinSE, GetCoin},         {clips::getStarSE, GetStar},
        {clips::getGoldSE, GetGold},         {clips::hammerSE, Hammer},
        {clips::reaperSE, Reaper},           {clips::compleatedSE, Completed},
        {clips::readySE, Ready},             {clips::goSE, Go},
        {clips::giftBoxIn, GiftBoxIn},       {clips::giftBoxOpen, GiftBoxOpen},
        {clips::giftStarIn, GiftStarIn},     {clips::smashSE, Smash},
        {clips::fruitsSE, FruitSmash},       {clips::bgmStageClear, StageClear},
        {clips::openStageSE, OpenStage},     {clips::linkBallSE, LinkBall},
        {clips::openModeSE, OpenMode},       {clips::warningSE, WarningBar},
    };
    // The index is captured by value because the function runs long after the loop has ended; a
    // reference would dangle. The same holds for the two loops below.
    for (std::size_t i = 0; i < clips::ballSE.size(); ++i) {
        r.push_back({clips::ballSE[i], [i] { return BallPop(static_cast<int>(i)); }});
    }
    for (std::size_t i = 0; i < clips::comboSE.size(); ++i) {
        r.push_back({clips::comboSE[i], [i] { return ComboArpeggio(static_cast<int>(i)); }});
    }
    for (std::size_t i = 0; i < clips::bombSE.size(); ++i) {
        r.push_back({clips::bombSE[i], [i] { return BombBlast(static_cast<int>(i)); }});
    }
    return r;
}

}  // namespace berrova::sound_synth
