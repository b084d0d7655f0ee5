#pragma once
// Plays sounds: owns the voices, the clip cache and the output device, and mixes every voice into
// the SDL audio callback on the audio thread. The game thread changes the voice list only while
// holding the device lock, so the callback never sees it half changed.
//
// The device is opened on the first sound. Without one (no audio hardware, a failed open, or
// AudioOutput::None in tests) the voices advance unmixed, frame by frame with game time, so
// sounds still end when they should. A device that stops asking for sound (a browser page's
// suspended audio) is let fall behind game time by kMaxDeviceLagSeconds at most: past that the
// voices advance unheard, so sounds end and the voice list stays bounded.
//
// Phases: Input (after the input pump: the M key toggles mute; sound pauses while the game has
// no focus) and Destruction (voices of hidden or destroyed objects stop; the silent output
// advances; from the first frame's on, the clip worker makes the long clips).

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/SoundClipCache.h"
#include "engine/audio/Voice.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class GameObject;
class Log;

enum class AudioOutput { Device, None };
// When the device may open: with the first sound, or (in a browser, which keeps sound off until
// the page is touched) with the player's first touch, click or key, so the first frame does not
// pay for an output nobody hears yet. Sounds before then play unheard.
enum class DeviceOpening { FirstSound, FirstInput };
// Samples of clip making a frame with ClipMaking::Sliced: about a millisecond's work.
constexpr std::size_t kClipSliceSamples = 16384;
constexpr float kMaxDeviceLagSeconds = 0.5f;

struct PlayRequest {
  std::shared_ptr<const SoundClip> Clip;
  std::uint64_t Source = 0;  // from NewSourceId(); 0 for a sound of nobody in particular
  Ref<GameObject> Owner;     // its sound stops when this object is hidden or destroyed
  float Volume = 1.0f;
  float Pitch = 1.0f;
  bool Loop = false;
  float Delay = 0.0f;  // seconds before it is heard
  // With N > 0, at most N voices of this clip sound at once: a new one fades out the oldest,
  // so the latest event is always heard and a stream of them holds at N.
  int MaxInstances = 0;
};

class AudioSystem : public Subsystem {
 public:
  explicit AudioSystem(Log& log, AudioOutput output = AudioOutput::Device,
                       ClipMaking making = ClipMaking::Inline,
                       DeviceOpening opening = DeviceOpening::FirstSound);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  void RunPhase(FramePhase phase, Runtime& runtime) override;

  SoundClipCache& Clips() { return _clips; }
  std::uint64_t NewSourceId() { return ++_lastSourceId; }

  void Play(const PlayRequest& request);
  // The clip of `description` played as `request` says. A long clip still being made on the
  // worker starts sounding in the first frame it is ready; until then it counts as playing and
  // can be stopped.
  void Play(const SoundDescription& description, PlayRequest request);
  // Fades out every voice of the source.
  void StopSource(std::uint64_t source);
  bool IsSourcePlaying(std::uint64_t source) const;
  // Voices in the mixer, fading ones included.
  std::size_t VoiceCount() const;
  // Voices of that clip heard now or later, fading ones excluded.
  std::size_t SoundingCount(const SoundClip& clip) const;

  // 0..1, applied to the whole mix before the limiter.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return _masterVolume; }
  void SetMuted(bool muted);
  bool IsMuted() const { return _muted; }
  // Paused sound is silent and frozen; it resumes where it stopped. The platform pauses it when
  // the window loses focus; it also pauses by itself while the game has no input focus.
  void SetPaused(bool paused);
  bool IsPaused() const { return _paused || _focusLost; }
  bool HasDevice() const { return _device != 0; }

  // Fills the device's buffer: `frames` interleaved stereo frames. Called with the device lock.
  void Render(float* out, std::size_t frames);

 private:
  class DeviceLock;

  void OpenDeviceOnce();
  void StopHiddenSources();
  void AdvanceUnheard(float seconds);
  void CatchUpWithDevice(float seconds);
  void MakeRoomFor(const SoundClip& clip, int maxInstances);
  void StartMadeClips();

  Log& _log;
  AudioOutput _output;
  DeviceOpening _opening;
  bool _playerActed = false;
  bool _openTried = false;
  std::uint32_t _device = 0;  // an SDL audio device id; 0: none
  SoundClipCache _clips;
  // Shared with the audio thread: changed only under DeviceLock.
  std::vector<Voice> _voices;
  float _masterVolume = 1.0f;
  bool _muted = false;
  bool _paused = false;
  bool _focusLost = false;
  // Game thread only.
  std::map<std::uint64_t, Ref<GameObject>> _owners;
  std::uint64_t _lastSourceId = 0;
  struct Waiting {
    ClipTicket Clip;
    PlayRequest Request;
  };
  // Plays whose clip the worker is still making, in the order they were asked for.
  std::vector<Waiting> _waiting;
  double _owedFrames = 0.0;
  // Output frames the device has mixed since the game last looked (shared: under DeviceLock),
  // and how far its mix is behind game time (game thread).
  std::size_t _deviceFrames = 0;
  double _deviceLagFrames = 0.0;
};

}  // namespace engine
