/*
 * Lets a clip be written as one chained expression and layered from timed parts. The setters of V
 * fill in a single Voice and return the same object, and a setting left out keeps the Voice
 * default. Its Render gives a Buffer, which Mix or Add then places at a time in seconds through
 * MixInto.
 */
#pragma once
// Shorthand for designing clips: a chainable voice description and a mixer of
// timed parts.
#include <initializer_list>

#include "synth.h"

namespace berrova::sound_synth {

class V {
public:
    V(Wave wave, double hz) {
        v_.wave = wave;
        v_.startHz = hz;
    }
    V& Slide(double toHz, double seconds = 0.0) {
        v_.endHz = toHz;
        v_.slideSeconds = seconds;
        return *this;
    }
    // Sets the whole envelope at once, so leaving out `curve` puts it back to 2.
    V& Env(double attack, double hold, double release, double curve = 2.0) {
        v_.attack = attack;
        v_.hold = hold;
        v_.release = release;
        v_.releaseCurve = curve;
        return *this;
    }
    V& Duty(double duty) { v_.duty = duty; return *this; }
    V& Vibrato(double hz, double depth) { v_.vibratoHz = hz; v_.vibratoDepth = depth; return *this; }
    V& Arp(double atSeconds, double ratio) { v_.arpSeconds = atSeconds; v_.arpRatio = ratio; return *this; }
    V& Tremolo(double hz, double depth) { v_.tremoloHz = hz; v_.tremoloDepth = depth; return *this; }
    V& Punch(double punch) { v_.punch = punch; return *this; }
    V& Lowpass(double hz, double endHz = 0.0) { v_.lowpassHz = hz; v_.lowpassEndHz = endHz; return *this; }
    V& Highpass(double hz) { v_.highpassHz = hz; return *this; }
    V& Volume(double volume) { v_.volume = volume; return *this; }
    V& Seed(uint32_t seed) { v_.seed = seed; return *this; }

    // The reference lasts only as long as this builder; copy the Voice when the builder is a
    // temporary.
    const Voice& Get() const { return v_; }
    // The qualified name is needed because this member hides the free function.
    Buffer Render() const { return sound_synth::Render(v_); }

private:
    Voice v_;
};

struct Part {
    double at;  // seconds
    Buffer sound;
    double gain = 1.0;
};

// Starts empty and grows to the end of the part that finishes last; gaps stay silent.
inline Buffer Mix(std::initializer_list<Part> parts) {
    Buffer out;
    for (const Part& p : parts) MixInto(out, p.sound, p.at, p.gain);
    return out;
}

inline void Add(Buffer& target, double at, const Buffer& sound, double gain = 1.0) {
    MixInto(target, sound, at, gain);
}

}  // namespace berrova::sound_synth
