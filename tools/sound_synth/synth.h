#pragma once
// A small sfxr-style synthesiser: one voice is an oscillator with a pitch slide,
// vibrato, an arpeggio step, tremolo, an attack/hold/release envelope and one-pole
// filters. Clips are built by mixing voices into a mono buffer at 22050 Hz.
// Everything is deterministic: noise comes from a seeded generator.
#include <cstdint>
#include <vector>

namespace berrova::sound_synth {

inline constexpr int kSampleRate = 22050;

using Buffer = std::vector<float>;

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct Voice {
    Wave wave = Wave::Square;
    double startHz = 440.0;
    double endHz = 0.0;          // 0: no slide; else an exponential slide to it over the voice
    double slideSeconds = 0.0;   // 0: the slide lasts the whole voice
    double duty = 0.5;           // square pulse width
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;   // fraction of the pitch
    double arpSeconds = 0.0;     // 0: none; else the pitch is multiplied by arpRatio from then
    double arpRatio = 1.0;
    double tremoloHz = 0.0;
    double tremoloDepth = 0.0;   // 0...1
    double attack = 0.005;       // seconds
    double hold = 0.0;
    double release = 0.1;
    double releaseCurve = 2.0;   // >1 falls off fast, then lingers
    double punch = 0.0;          // extra loudness at the start of the hold, fading over it
    double lowpassHz = 0.0;      // 0: off
    double lowpassEndHz = 0.0;   // 0: fixed cutoff; else swept to it over the voice
    double highpassHz = 0.0;     // 0: off
    double volume = 1.0;
    uint32_t seed = 1;           // noise

    double Seconds() const { return attack + hold + release; }
};

// Renders one voice from its start to the end of its release.
Buffer Render(const Voice& voice);

// Adds `source` × gain into `target` starting at `atSeconds`, growing target as needed.
void MixInto(Buffer& target, const Buffer& source, double atSeconds, double gain = 1.0);
// Same, but what runs past `target`'s end wraps round to its start (seamless loops).
void MixWrapped(Buffer& target, const Buffer& source, double atSeconds, double gain = 1.0);

// Scales so the loudest sample is `peak` (a silent buffer stays silent).
void Normalize(Buffer& buffer, double peak);
// Scales down (never up) so the root-mean-square level is at most `rms`.
void LimitLoudness(Buffer& buffer, double rms);
// Pads with silence or cuts to exactly `seconds`.
void FitLength(Buffer& buffer, double seconds);
// Short fades at both ends so a clip starts and stops without a click.
void Declick(Buffer& buffer, double seconds = 0.003);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

}  // namespace berrova::sound_synth
