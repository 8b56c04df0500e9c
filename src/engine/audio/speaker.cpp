/*
 * Opens the default sound device, whose callback pulls samples from the mixer, while the world's
 * output phase keeps the voices matched to the sources.
 */
#include "engine/audio/speaker.h"

#include <SDL.h>

#include "base/log.h"
#include "engine/scene/world.h"

namespace tharn {

Speaker::Speaker(World& world) {
  const SDL_AudioSpec format{
      .freq = Mixer::kRate,
      .format = AUDIO_F32SYS,
      .channels = 2,
      .samples = 1024,
      .callback =
          [](void* mixer, Uint8* bytes, int length) {
            // Relies on StereoSample being just two floats, like the device's format: 8192 bytes
            // are 1024 samples.
            static_cast<Mixer*>(mixer)->Mix(
                {reinterpret_cast<StereoSample*>(bytes), length / sizeof(StereoSample)});
          },
      .userdata = &mixer_};
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  }
  if (device_ == 0) {
    Log::Info("Playing without sound: {}", SDL_GetError());
    return;
  }
  // SDL opens devices paused, so the callback starts only now.
  SDL_PauseAudioDevice(device_, 0);
  world.EachFrame(Phase::Output, [this, &world] { mixer_.Follow(world); });
}

Speaker::~Speaker() {
  // Ends the callbacks before the mixer that they use is destroyed.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace tharn
