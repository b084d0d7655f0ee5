#include "engine/audio/InstallAudio.h"

#include "engine/audio/SoundSource.h"
#include "engine/runtime/Runtime.h"

namespace engine {

void InstallAudio(Runtime& runtime, AudioOutput output, ClipMaking making, DeviceOpening opening) {
  // Two mixers would each open a device and double every sound.
  if (runtime.Find<AudioSystem>()) return;
  runtime.AddSubsystem<AudioSystem>({FramePhase::Input, FramePhase::Destruction}, runtime.GetLog(),
                                    output, making, opening);
  runtime.Registry().Register<SoundSource>("SoundSource");
}

}  // namespace engine
