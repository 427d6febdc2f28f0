#pragma once
// Where the game's sound goes. The app plays through SDL_mixer; headless runs
// and tests use RecordingAudioSink, which keeps a log of what was played.
#include <string>
#include <vector>

namespace berrova::engine {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Sounds are named by their clip id (a file stem under assets/sounds).
    virtual void PlayMusic(const std::string& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void PlayEffect(const std::string& clip, float volume) = 0;
};

class RecordingAudioSink final : public AudioSink {
public:
    struct Event {
        enum class Kind { Music, StopMusic, MusicVolume, Effect } kind;
        std::string clip;
        float volume = 1.0f;
        bool loop = false;
    };
    std::vector<Event> events;

    void PlayMusic(const std::string& clip, bool loop, float volume) override {
        events.push_back({Event::Kind::Music, clip, volume, loop});
    }
    void StopMusic() override { events.push_back({Event::Kind::StopMusic, {}, 0.0f, false}); }
    void SetMusicVolume(float volume) override { events.push_back({Event::Kind::MusicVolume, {}, volume, false}); }
    void PlayEffect(const std::string& clip, float volume) override {
        events.push_back({Event::Kind::Effect, clip, volume, false});
    }
};

}  // namespace berrova::engine
