/*
 * Renders voices to mono float samples and provides the buffer operations that combine and finish
 * them. For each sample, Render settles the pitch, reads the oscillator, runs the lowpass and then
 * the highpass, and applies the envelope, volume and tremolo last. Phase, filter memory and noise
 * state live inside one call, so voices do not affect each other. Mixing only adds, so a sum can
 * go beyond 1 in size unless a later step scales it down.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace berrova::sound_synth {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Band-limiting correction for the jumps of the square and saw (polyBLEP), which
// keeps high notes from sounding harsh at this low sample rate.
double Blep(double t, double dt) {
    // Just after the jump the correction climbs from -1 to 0 over one sample step; just before it,
    // from 0 to 1. Subtracted from the saw, both sides meet at 0. Expects t in [0, 1).
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Noise {
public:
    // A zero state would stay zero through the shifts and xors, so seed 0 is replaced.
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
    // Uniform in [-1, 1).
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Moves by equal ratios in equal times: 800 to 200 passes 400 halfway. After `seconds` it stays at
// `to`.
double SweptHz(double from, double to, double t, double seconds) {
    if (to <= 0.0 || seconds <= 0.0) return from;
    double f = std::min(t / seconds, 1.0);
    return from * std::pow(to / from, f);
}

// Each stage subtracts its length from t before the next one looks at it. With punch 0.5 the hold
// starts at 1.5 and falls to 1; with curve 2 the release is at 0.25 halfway. A zero hold is
// skipped, so it is not divided by.
double Envelope(const Voice& v, double t) {
    if (t < v.attack) return v.attack > 0.0 ? t / v.attack : 1.0;
    t -= v.attack;
    if (t < v.hold) return 1.0 + v.punch * (1.0 - t / v.hold);
    t -= v.hold;
    if (v.release <= 0.0 || t >= v.release) return 0.0;
    return std::pow(1.0 - t / v.release, v.releaseCurve);
}

}  // namespace

Buffer Render(const Voice& v) {
    const double seconds = v.Seconds();
    const auto count = static_cast<std::size_t>(std::ceil(seconds * kSampleRate));
    Buffer out(count, 0.0f);
    Noise noise(v.seed);
    const double slideSeconds = v.slideSeconds > 0.0 ? v.slideSeconds : seconds;
    double phase = 0.0;
    double noiseCycles = 0.0;
    double noiseValue = noise.Next();
    double low = 0.0;
    double highIn = 0.0;
    double highOut = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double hz = SweptHz(v.startHz, v.endHz, t, slideSeconds);
        if (v.arpSeconds > 0.0 && t >= v.arpSeconds) hz *= v.arpRatio;
        if (v.vibratoDepth > 0.0) hz *= 1.0 + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
        // Cycles per sample: 441 Hz gives 0.02. The upper bound is half the sample rate, and the
        // lower one keeps Blep's divisor above zero.
        const double dt = std::clamp(hz / kSampleRate, 1e-6, 0.5);

        double x = 0.0;
        switch (v.wave) {
            case Wave::Square: {
                // The square jumps up at phase 0 and down at `duty`, so it needs two corrections;
                // the second phase is shifted to read 0 at the falling edge.
                x = (phase < v.duty ? 1.0 : -1.0) + Blep(phase, dt) - Blep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
                break;
            }
            case Wave::Saw: x = 2.0 * phase - 1.0 - Blep(phase, dt); break;
            case Wave::Triangle: x = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case Wave::Sine: x = std::sin(kTwoPi * phase); break;
            case Wave::Noise: {
                // A new random level sixteen times per cycle: the pitch sets the brightness.
                double next = noiseCycles + dt * 16.0;
                // At 441 Hz this advances 0.32 a sample, a new level about every third one. From
                // about 1378 Hz each sample gets its own, and a higher pitch changes nothing more.
                if (std::floor(next) != std::floor(noiseCycles)) noiseValue = noise.Next();
                noiseCycles = next;
                x = noiseValue;
                break;
            }
        }
        phase += dt;
        // Blep and the duty comparison rely on phase staying in [0, 1).
        phase -= std::floor(phase);

        if (v.lowpassHz > 0.0) {
            double cutoff = SweptHz(v.lowpassHz, v.lowpassEndHz, t, seconds);
            // The share of the gap to the input closed in each sample; for a positive cutoff it
            // stays between 0 and 1, so the filter cannot run away.
            double alpha = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
            low += alpha * (x - low);
            x = low;
        }
        if (v.highpassHz > 0.0) {
            double rc = 1.0 / (kTwoPi * v.highpassHz);
            double a = rc / (rc + 1.0 / kSampleRate);
            // Passes changes in the input while a steady level dies away; highIn must still hold
            // the previous input here.
            highOut = a * (highOut + x - highIn);
            highIn = x;
            x = highOut;
        }
        double amp = Envelope(v, t) * v.volume;
        if (v.tremoloDepth > 0.0) {
            // Tremolo only lowers the level: depth 0.4 swings between 0.6 and 1.
            amp *= 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(kTwoPi * v.tremoloHz * t));
        }
        out[i] = static_cast<float>(x * amp);
    }
    return out;
}

void MixInto(Buffer& target, const Buffer& source, double atSeconds, double gain) {
    const auto start = static_cast<std::size_t>(std::lround(std::max(atSeconds, 0.0) * kSampleRate));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[start + i] += static_cast<float>(source[i] * gain);
    }
}

void MixWrapped(Buffer& target, const Buffer& source, double atSeconds, double gain) {
    if (target.empty()) return;
    const auto start = static_cast<std::size_t>(std::lround(std::max(atSeconds, 0.0) * kSampleRate));
    for (std::size_t i = 0; i < source.size(); ++i) {
        // The modulo also copes with a source longer than the target, which then wraps several
        // times.
        target[(start + i) % target.size()] += static_cast<float>(source[i] * gain);
    }
}

void Normalize(Buffer& buffer, double peak) {
    float loudest = 0.0f;
    for (float s : buffer) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0.0f) return;
    const double scale = peak / loudest;
    for (float& s : buffer) s = static_cast<float>(s * scale);
}

void LimitLoudness(Buffer& buffer, double rms) {
    if (buffer.empty()) return;
    double sum = 0.0;
    for (float s : buffer) sum += static_cast<double>(s) * s;
    const double level = std::sqrt(sum / static_cast<double>(buffer.size()));
    if (level <= rms) return;
    const double scale = rms / level;
    for (float& s : buffer) s = static_cast<float>(s * scale);
}

void FitLength(Buffer& buffer, double seconds) {
    buffer.resize(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0f);
}

void Declick(Buffer& buffer, double seconds) {
    // Capped at half the buffer so the two fades never overlap. The default 0.003 s gives 66
    // samples, and the outermost ones become exactly 0.
    const auto n = std::min(buffer.size() / 2, static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
        buffer[i] *= g;
        buffer[buffer.size() - 1 - i] *= g;
    }
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace berrova::sound_synth
