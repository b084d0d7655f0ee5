/*
 * Turns play requests into voices, which the SDL callback mixes or, with no device open, the game
 * thread merely moves on. A request whose clip is ready becomes a voice at once; others wait in a
 * list that the Input phase goes through after clip making has had its slice. The Destruction
 * phase stops sounds whose owners are gone or inactive, then squares the voices with game time.
 * While a device is open, its lock guards the voices, the mix settings and the count of mixed
 * frames; waiting plays and owners stay on the game thread.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

constexpr int kChannels = 2;
constexpr Uint16 kDeviceBufferFrames = 1024;  // about 21 ms: short enough for a pickup's chime
constexpr float kMinPitch = 1.0f / 16.0f;
constexpr float kMaxPitch = 16.0f;

void SDLCALL FillDevice(void* system, Uint8* stream, int bytes) {
  // A frame is one float for each channel, so 8192 bytes are 1024 frames.
  const auto frames = static_cast<std::size_t>(bytes) / (kChannels * sizeof(float));
  static_cast<AudioSystem*>(system)->Render(reinterpret_cast<float*>(stream), frames);
}

std::size_t CountSounding(const std::vector<Voice>& voices, const SoundClip& clip) {
  return static_cast<std::size_t>(std::count_if(
      voices.begin(), voices.end(),
      [&clip](const Voice& voice) { return voice.Clip.get() == &clip && voice.Sounding(); }));
}

}  // namespace

// Holds the device's lock, which SDL also holds around every callback; nothing to hold without
// a device, as then only the game thread mixes.
class AudioSystem::DeviceLock {
 public:
  explicit DeviceLock(std::uint32_t device) : _device(device) {
    if (_device != 0) SDL_LockAudioDevice(_device);
  }
  ~DeviceLock() {
    if (_device != 0) SDL_UnlockAudioDevice(_device);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  std::uint32_t _device;
};

AudioSystem::AudioSystem(Log& log, AudioOutput output, ClipMaking making, DeviceOpening opening)
    : _log(log), _output(output), _opening(opening), _clips(making) {}

AudioSystem::~AudioSystem() {
  if (_device == 0) return;
  // Closing waits for a running callback, so the voices outlive the audio thread's last use.
  SDL_CloseAudioDevice(_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::RunPhase(FramePhase phase, Runtime& runtime) {
  if (phase == FramePhase::Input) {
    const Input& input = runtime.GetInput();
    if (!_playerActed && (!input.PointerEvents().empty() || input.AnyKeyWentDown())) {
      _playerActed = true;
      if (_opening == DeviceOpening::FirstInput) OpenDeviceOnce();
    }
    // Slices come before StartMadeClips, so a clip finished here starts sounding in this same
    // frame.
    _clips.MakeSlice(kClipSliceSamples);
    StartMadeClips();
    if (input.KeyWentDown("m")) SetMuted(!_muted);
    // Render reads the focus flag through IsPaused on the audio thread, hence the lock.
    DeviceLock lock(_device);
    _focusLost = !input.HasFocus();
  } else if (phase == FramePhase::Destruction) {
    // The first frame has been drawn by now.
    _clips.StartWorker();
    StopHiddenSources();
    // Paused time is not counted on either path, so the voices stay where they are and no lag
    // builds up.
    if (IsPaused()) return;
    if (_device == 0) {
      AdvanceUnheard(runtime.Time().Delta);
    } else {
      CatchUpWithDevice(runtime.Time().Delta);
    }
  }
}

void AudioSystem::OpenDeviceOnce() {
  if (_output != AudioOutput::Device || _openTried) return;
  // Returns before _openTried is set, so waiting for the player does not use up the single
  // attempt; a failed open does, and is not repeated.
  if (_opening == DeviceOpening::FirstInput && !_playerActed) return;
  _openTried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _log.Write(std::string("audio: no sound output (") + SDL_GetError() +
               "); sounds play silently");
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kAudioSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = FillDevice;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    _log.Write(std::string("audio: cannot open the sound output (") + SDL_GetError() +
               "); sounds play silently");
    // Balances the init above, because the destructor returns early when there is no device.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  _device = device;
  // SDL opens a device paused; the callback starts running only after this.
  SDL_PauseAudioDevice(_device, 0);
}

void AudioSystem::Play(const PlayRequest& request) {
  if (!request.Clip || request.Clip->Samples.empty()) return;
  OpenDeviceOnce();
  Voice voice;
  voice.Clip = request.Clip;
  voice.Source = request.Source;
  voice.Volume = std::clamp(request.Volume, 0.0f, 1.0f);
  voice.Pitch = std::clamp(request.Pitch, kMinPitch, kMaxPitch);
  voice.Loop = request.Loop;
  // Half a second becomes 24000 frames; a negative delay counts as none.
  voice.DelayFrames =
      static_cast<std::size_t>(std::lround(std::max(request.Delay, 0.0f) * kAudioSampleRate));
  // Source 0 is shared by unrelated sounds, so it is not tied to an owner.
  if (request.Source != 0 && request.Owner) _owners[request.Source] = request.Owner;
  // Taken only after OpenDeviceOnce, which may have just set _device; a lock made earlier would
  // have held nothing.
  DeviceLock lock(_device);
  if (request.MaxInstances > 0) MakeRoomFor(*request.Clip, request.MaxInstances);
  _voices.push_back(std::move(voice));
}

void AudioSystem::Play(const SoundDescription& description, PlayRequest request) {
  ClipTicket clip = _clips.Request(description);
  // A zero wait only polls the ticket, so the game thread does not block on a clip.
  if (clip.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    // Recorded while the clip is still being made, so StopHiddenSources can cancel the play if its
    // owner goes away first.
    if (request.Source != 0 && request.Owner) _owners[request.Source] = request.Owner;
    _waiting.push_back({std::move(clip), std::move(request)});
    return;
  }
  request.Clip = clip.get();
  Play(request);
}

// Takes the whole list and puts back what is not ready, which keeps the order of asking. A
// request's delay and instance limit apply from the moment its clip is ready, not from when it was
// asked for.
void AudioSystem::StartMadeClips() {
  std::vector<Waiting> waiting = std::move(_waiting);
  _waiting.clear();
  for (Waiting& play : waiting) {
    if (play.Clip.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      _waiting.push_back(std::move(play));
      continue;
    }
    play.Request.Clip = play.Clip.get();
    Play(play.Request);
  }
}

// Called with the device lock.
void AudioSystem::MakeRoomFor(const SoundClip& clip, int maxInstances) {
  // Leaves one place for the voice about to be added: with a limit of 3 and 3 sounding, 2 are
  // allowed, so the oldest is stopped. The limit must be at least 1, which Play checks, or the
  // subtraction would wrap to a huge count.
  std::size_t sounding = CountSounding(_voices, clip);
  const auto allowed = static_cast<std::size_t>(maxInstances - 1);
  // Oldest first: the list keeps the order voices were started in.
  for (Voice& voice : _voices) {
    if (sounding <= allowed) return;
    if (voice.Clip.get() != &clip || !voice.Sounding()) continue;
    voice.Stop();
    --sounding;
  }
}

void AudioSystem::StopSource(std::uint64_t source) {
  // A waiting play has no voice to fade, so it is simply dropped.
  std::erase_if(_waiting, [source](const Waiting& play) { return play.Request.Source == source; });
  DeviceLock lock(_device);
  for (Voice& voice : _voices) {
    if (voice.Source == source) voice.Stop();
  }
}

bool AudioSystem::IsSourcePlaying(std::uint64_t source) const {
  if (std::any_of(_waiting.begin(), _waiting.end(),
                  [source](const Waiting& play) { return play.Request.Source == source; }))
    return true;
  DeviceLock lock(_device);
  return std::any_of(_voices.begin(), _voices.end(), [source](const Voice& voice) {
    return voice.Source == source && voice.Sounding();
  });
}

std::size_t AudioSystem::VoiceCount() const {
  DeviceLock lock(_device);
  return _voices.size();
}

std::size_t AudioSystem::SoundingCount(const SoundClip& clip) const {
  DeviceLock lock(_device);
  return CountSounding(_voices, clip);
}

void AudioSystem::SetMasterVolume(float volume) {
  DeviceLock lock(_device);
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::SetMuted(bool muted) {
  DeviceLock lock(_device);
  _muted = muted;
}

void AudioSystem::SetPaused(bool paused) {
  DeviceLock lock(_device);
  _paused = paused;
}

void AudioSystem::Render(float* out, std::size_t frames) {
  if (IsPaused()) {
    // SDL plays whatever the buffer holds, so it has to be filled even when paused. _deviceFrames
    // stays unchanged, as no voice moved.
    std::fill(out, out + kChannels * frames, 0.0f);
    return;
  }
  // Muted sound still runs on, so unmuting comes back in step with the game.
  MixVoices(_voices, out, frames, _muted ? 0.0f : _masterVolume);
  _deviceFrames += frames;
}

void AudioSystem::StopHiddenSources() {
  // An entry leaves the map once its source has ended or its owner is gone or inactive, so the map
  // holds only sources still playing; the next Play with an owner adds it again.
  for (auto it = _owners.begin(); it != _owners.end();) {
    const GameObject* owner = it->second.Get();
    const bool heard = owner && owner->ActiveInHierarchy();
    if (heard && IsSourcePlaying(it->first)) {
      ++it;
      continue;
    }
    if (!heard) StopSource(it->first);
    it = _owners.erase(it);
  }
}

void AudioSystem::AdvanceUnheard(float seconds) {
  if (_voices.empty()) {
    // Drops the leftover fraction, so the next sound does not begin with time from before it.
    _owedFrames = 0.0;
    return;
  }
  // Carries the part of a frame that cannot be advanced yet: at 144 updates a second each owes
  // 333.33 frames, so about every third one advances 334 instead of 333.
  _owedFrames += static_cast<double>(seconds) * kAudioSampleRate;
  const auto frames = static_cast<std::size_t>(_owedFrames);
  _owedFrames -= static_cast<double>(frames);
  // Nobody hears it: the voices move on as the mix would move them, without making samples.
  AdvanceVoices(_voices, frames);
}

// Lag grows by game time and shrinks by what the device mixed. At 60 updates a second a silent
// device falls about 800 frames behind each time; once past 24000 the excess is skipped in the
// voices, and the lag is set back to the limit.
void AudioSystem::CatchUpWithDevice(float seconds) {
  constexpr double kMaxLagFrames = static_cast<double>(kMaxDeviceLagSeconds) * kAudioSampleRate;
  DeviceLock lock(_device);
  // A device that mixed ahead of the game owes it nothing.
  _deviceLagFrames =
      std::max(0.0, _deviceLagFrames + static_cast<double>(seconds) * kAudioSampleRate -
                        static_cast<double>(_deviceFrames));
  _deviceFrames = 0;
  if (_deviceLagFrames <= kMaxLagFrames) return;
  AdvanceVoices(_voices, static_cast<std::size_t>(_deviceLagFrames - kMaxLagFrames));
  _deviceLagFrames = kMaxLagFrames;
}

}  // namespace engine
