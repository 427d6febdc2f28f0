/*
 * Plays sound clips on SDL_mixer channels, with music on channel 0 and effects on the channels
 * above it. The constructor starts the audio subsystem and then the device, and records each
 * success in its own flag so the destructor undoes just what was done. Both play methods get their
 * clip through Chunk, which returns null while the device is closed, so they need no check of
 * their own. Loaded chunks belong to the sink until it is destroyed.
 */
#include "app/sdl_audio_sink.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/log.h"

namespace berrova {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kSampleRate = 22050;  // the clips' own rate: no resampling

// Maps 0 to 1 onto the mixer's 0 to MIX_MAX_VOLUME (128), so 0.5 gives 64. NaN and infinities
// become silence, as clamp would let NaN through to the integer conversion.
int MixerVolume(float volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Clip ids are file stems; anything else could reach outside the sounds folder.
bool IsClipId(const std::string& clip) {
    return !clip.empty() && std::all_of(clip.begin(), clip.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

SdlAudioSink::SdlAudioSink(std::string soundsFolder) : folder_(std::move(soundsFolder)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log().warn("no sound: SDL audio could not start: {}", SDL_GetError());
        return;
    }
    audioStarted_ = true;
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        engine::Log().warn("no sound: the audio device could not open: {}", Mix_GetError());
        return;
    }
    open_ = true;
    // One music channel plus 23 effect channels: 0 is music, 1 to 23 are effects.
    Mix_AllocateChannels(1 + kEffectChannels);
    // Effects never take the music channel.
    Mix_ReserveChannels(1);
}

SdlAudioSink::~SdlAudioSink() {
    if (open_) {
        // Playback stops first because a playing channel still reads its chunk, and the chunks are
        // freed before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks_) {
            if (chunk != nullptr) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioSink::Chunk(const std::string& clip) {
    if (!open_) return nullptr;
    auto found = chunks_.find(clip);
    if (found != chunks_.end()) return found->second;
    Mix_Chunk* chunk = nullptr;
    if (!IsClipId(clip)) {
        engine::Log().error("not a sound clip id: \"{}\"", clip);
    } else {
        const std::string path = folder_ + "/" + clip + ".wav";
        chunk = Mix_LoadWAV(path.c_str());
        if (chunk == nullptr) engine::Log().error("sound {} could not load: {}", path, Mix_GetError());
    }
    // Refused ids are stored as null too, so each bad clip is logged just once.
    chunks_.emplace(clip, chunk);
    return chunk;
}

void SdlAudioSink::PlayMusic(const std::string& clip, bool loop, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    // Returning before the halt leaves the current music playing when the new clip cannot be used.
    if (chunk == nullptr) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, MixerVolume(volume));
    // A loop count of -1 repeats without end; 0 plays the clip once.
    if (Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) < 0) {
        engine::Log().warn("music {} did not start: {}", clip, Mix_GetError());
        return;
    }
    musicClip_ = clip;
}

void SdlAudioSink::StopMusic() {
    if (!open_) return;
    Mix_HaltChannel(kMusicChannel);
    musicClip_.clear();
}

void SdlAudioSink::SetMusicVolume(float volume) {
    if (open_) Mix_Volume(kMusicChannel, MixerVolume(volume));
}

void SdlAudioSink::PlayEffect(const std::string& clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) return;
    // The volume is set before the channel starts, so no sample plays at another one.
    for (int channel = kMusicChannel + 1; channel <= kEffectChannels; ++channel) {
        if (Mix_Playing(channel) != 0) continue;
        Mix_Volume(channel, MixerVolume(volume));
        Mix_PlayChannel(channel, chunk, 0);
        return;
    }
}

std::string SdlAudioSink::MusicClip() const {
    // A jingle that runs out does not clear musicClip_, so the mixer is asked whether the channel
    // still plays.
    if (!open_ || Mix_Playing(kMusicChannel) == 0) return {};
    return musicClip_;
}

int SdlAudioSink::PlayingEffectCount() const {
    if (!open_) return 0;
    int playing = 0;
    for (int channel = kMusicChannel + 1; channel <= kEffectChannels; ++channel) playing += Mix_Playing(channel) != 0;
    return playing;
}

}  // namespace berrova
