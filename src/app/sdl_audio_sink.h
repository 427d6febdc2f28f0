#pragma once
// The game's sound through SDL_mixer. Clips are the WAV files
// "<sounds folder>/<clip id>.wav", each loaded on first use and kept. One mixer
// channel is kept for music (loops and jingles); effects take the first free one of
// the others and are dropped when all are busy. Without an audio device the sink
// stays silent (logged once) and every call does nothing.
#include <map>
#include <string>

#include "engine/audio_sink.h"

struct Mix_Chunk;

namespace berrova {

class SdlAudioSink final : public engine::AudioSink {
public:
    static constexpr int kEffectChannels = 23;

    // Starts SDL's audio subsystem and opens the device at the clips' own format.
    explicit SdlAudioSink(std::string soundsFolder);
    ~SdlAudioSink() override;
    SdlAudioSink(const SdlAudioSink&) = delete;
    SdlAudioSink& operator=(const SdlAudioSink&) = delete;

    bool IsOpen() const { return open_; }

    void PlayMusic(const std::string& clip, bool loop, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    void PlayEffect(const std::string& clip, float volume) override;

    // What the mixer is doing, for tests: the clip on the music channel ("" when
    // silent) and the number of effect channels playing.
    std::string MusicClip() const;
    int PlayingEffectCount() const;
    // Clips loaded so far (failed loads are remembered too and not retried).
    int CachedClipCount() const { return static_cast<int>(chunks_.size()); }

private:
    Mix_Chunk* Chunk(const std::string& clip);

    std::string folder_;
    bool audioStarted_ = false;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: the clip could not be loaded
    std::string musicClip_;
};

}  // namespace berrova
