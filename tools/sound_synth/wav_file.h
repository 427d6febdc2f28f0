#pragma once
// 16-bit mono PCM WAV files at the synthesiser's sample rate.
#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

namespace berrova::sound_synth {

// The whole file: RIFF header, "fmt " chunk, "data" chunk. Samples are clamped to
// [-1, 1] and rounded.
std::vector<uint8_t> EncodeWav(const Buffer& samples);

// Whole-file read and write; false (with a message in `error`) on failure.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace berrova::sound_synth
