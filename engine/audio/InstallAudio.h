#pragma once
// Gives a runtime its sound: the AudioSystem and the "SoundSource" component type. Install it
// after the input pump, so the M key and focus are read in the same frame they arrive.

#include "engine/audio/AudioSystem.h"

namespace engine {

class Runtime;

// Does nothing when the runtime has its audio already.
void InstallAudio(Runtime& runtime, AudioOutput output = AudioOutput::Device,
                  ClipMaking making = ClipMaking::Inline,
                  DeviceOpening opening = DeviceOpening::FirstSound);

}  // namespace engine
