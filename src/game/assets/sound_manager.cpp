/*
 * Builds the three sound channels and applies the stored mute preferences. Music and interface are
 * muted at their own sources, autocasts by a signal, and everything at once by the master volume,
 * which leaves the other settings as they are.
 */
#include "game/assets/sound_manager.h"

#include "engine/audio/sound_source.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

constexpr float kMusicVolume = 0.032f;

template <class Channel>
Channel* AddChannel(Object& hub, std::string name) {
  Object& object = hub.AddChild(std::move(name));
  auto& channel = object.Add<Channel>();
  channel.audioSource = &object.Add<SoundSource>();
  return &channel;
}

}  // namespace

SoundManager& SoundManager::Instance() { return Use<SoundManager>(); }

SoundManager::SoundManager(World& world) {
  Object& hub = world.NewObject("SoundManager");
  hub.KeepAcrossScenes();
  music = AddChannel<Sound_MusicManager>(hub, "Music");
  ui = AddChannel<Sound_UiManager>(hub, "Ui");
  skills = AddChannel<Sound_SkillsManager>(hub, "Skills");
  music->baseVolume = music->audioSource->volume = kMusicVolume;
  // Comes last, as it reaches into all three channels.
  Reset();
}

bool SoundManager::IsStoredAsMuted(std::string_view variation) {
  // Only the exact text "true" mutes; any other value counts as unmuted.
  return Use<Preferences>().GetString("Mute_" + std::string(variation)) == "true";
}

void SoundManager::Reset() {
  IsStoredAsMuted("Music") ? music->Mute() : music->Unmute();
  IsStoredAsMuted("UI") ? ui->Mute() : ui->Unmute();
  IsStoredAsMuted("Autocasts") ? skills->MuteAC() : skills->UnmuteAC();
  IsStoredAsMuted("All") ? MuteAll() : UnmuteAll();
}

void SoundManager::MuteAll() { Use<Sound>().masterVolume = 0; }
void SoundManager::UnmuteAll() { Use<Sound>().masterVolume = 1; }

}  // namespace tharn
