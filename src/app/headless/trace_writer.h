#pragma once
// The JSON Lines trace of a headless run: one object per line, each line flushed as soon as it is
// written so a program reading the other end of a pipe sees it at once. Keys keep the order they
// are written in and numbers are printed the same way on every run.
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "app/headless/headless_game.h"

namespace berrova::headless {

// Names as the trace spells them: the enumerators' own names.
const char* BallTypeName(DataMaster::BallType type);
const char* BombTypeName(DataMaster::BombType type);
const char* GradeName(DataMaster::KillEffectType grade);

struct FinalTrace {
    int stage = 0;
    uint64_t seed = 0;
    double time = 0.0;  // game seconds run
    FinalView counters;
    std::vector<BallView> balls;  // the live balls, counted by kind
};

class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(&out) {}

    void WriteEvent(const TraceEvent& event);
    void WriteChain(const ChainTrace& chain);
    void WriteBomb(const BombTrace& bomb);
    void WriteDump(double time, const std::vector<BallView>& balls);
    void WriteFinal(const FinalTrace& final);

private:
    std::ostream* out_;
};

}  // namespace berrova::headless
