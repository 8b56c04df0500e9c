/*
 * Exercises the game's sound through one fixture: clips and mute preferences first, then how the
 * music starts, fades, chains tracks, pauses and gives way to other music. Every test works on the
 * SoundManager singleton inside a scoped World and moves the clock by calling Run. The
 * expectations then read the audio source itself, so the seconds passed to Run are part of what is
 * tested.
 */
#include "game/assets/sound_manager.h"

#include <gmock/gmock.h>

#include "base/lists.h"
#include "engine/audio/sample_stream.h"
#include "engine/audio/sound_source.h"
#include "engine/platform/preferences.h"
#include "engine/scene/world.h"
#include "game/assets/skin_loader.h"
#include "game/data/cst_looks.h"

namespace tharn {
namespace {

// Members initialise in the order declared: the world must exist and be in scope before Instance()
// is called, and music and source are reached through hub.
class Sounds : public testing::Test {
 protected:
  void Run(float seconds) {
    // 0.2 s becomes 4 steps of 0.05 s. Rounding keeps a product just short of a whole number from
    // losing a frame.
    for (int frames = RoundToInt(seconds * 20); frames > 0; --frames) world.Step(0.05f);
  }
  // The 0.01 s left is shorter than one step, so the track ends in the next step that advances it.
  void SkipToTheEndOfTheTrack() { source.Seek(source.clip->seconds - 0.01f); }

  World world;
  World::Scope scope{world};
  SoundManager& hub = SoundManager::Instance();
  Sound_MusicManager& music = *hub.music;
  SoundSource& source = *music.audioSource;
};

TEST_F(Sounds, EveryNameHasAClipThatIsAudibleAndDoesNotClip) {
  SampleCache cache;
  for (const auto name : SkinLoader::SoundNames()) {
    const SoundClip* clip = SkinLoader::Instance().Clip(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->name, name);
    const auto stream = cache.Open(*clip);
    ASSERT_TRUE(stream) << name;
    // Other formats only have to open; the peak is measured for .wav clips alone, on the left
    // channel.
    if (clip->file.extension() != ".wav") continue;
    float peak = 0;
    for (StereoSample sample; stream->Next(sample);) peak = std::max(peak, std::abs(sample.left));
    EXPECT_THAT(peak, testing::AllOf(testing::Gt(0.1f), testing::Lt(0.96f))) << name;
  }
}

TEST_F(Sounds, OnlyTheExactTextTrueMutes) {
  std::vector<bool> toldAutocasts;
  hub.skills->autocastsMuted.Connect([&](bool muted) { toldAutocasts.push_back(muted); });
  // "true" comes first, so the second round also proves that a mute is lifted again.
  for (const std::string_view stored : {"true", "True", "1"}) {
    for (const auto* key : {"Mute_Music", "Mute_UI", "Mute_Autocasts", "Mute_All"}) {
      Use<Preferences>().SetString(key, stored);
    }
    hub.Reset();
    EXPECT_EQ(source.mute, stored == "true");
    EXPECT_EQ(hub.ui->audioSource->mute, stored == "true");
    EXPECT_EQ(Use<Sound>().masterVolume, stored == "true" ? 0 : 1);
  }
  // One call per Reset, even from "True" to "1", where the value stays false.
  EXPECT_THAT(toldAutocasts, testing::ElementsAre(true, false, false));
}

TEST_F(Sounds, AnUnknownNameLeavesTheCurrentSoundPlaying) {
  hub.ui->PlayLootSound();
  hub.ui->QuickPlay("no such sound");
  EXPECT_TRUE(hub.ui->audioSource->IsPlaying());
  EXPECT_EQ(hub.ui->audioSource->clip->name, "loot");
}

TEST_F(Sounds, BossMusicLoopsLouderAndAFadeOutKeepsItsVolumeForLater) {
  music.FightMusic("IGM_Boss", 0, 1);
  Run(0.2f);
  EXPECT_TRUE(source.IsPlaying() && source.loop);
  EXPECT_FLOAT_EQ(source.volume, 0.202f);

  music.SlowOff(3);
  Run(1.5f);
  // Halfway through the 3 s fade, 0.202 has dropped to about 0.101.
  EXPECT_NEAR(source.volume, 0.1f, 0.01f);
  SetTimeScale(0);
  Run(5);
  EXPECT_NEAR(source.volume, 0.1f, 0.01f);
  SetTimeScale(1);
  // With the 1.5 s before the standstill this makes 3.2 s, just past the fade's end.
  Run(1.7f);
  EXPECT_FALSE(source.IsPlaying() || source.loop);
  EXPECT_FLOAT_EQ(source.volume, 0.202f);
}

TEST_F(Sounds, GuardianTracksChainWithoutRepeatsUntilFadedOut) {
  music.FightMusic("random", 0, 0.8f);
  Run(0.2f);
  EXPECT_FLOAT_EQ(source.volume, 0.032f);
  EXPECT_FLOAT_EQ(source.pitch, 0.8f);
  for (int track = 0; track < 12; ++track) {
    const std::string previous = source.clip->name;
    SkipToTheEndOfTheTrack();
    Run(2.2f);
    ASSERT_TRUE(source.IsPlaying());
    EXPECT_NE(source.clip->name, previous);
    EXPECT_TRUE(Contains(Cst::GUARDIAN_MUSICS, source.clip->name));
  }

  // A track that ends while the game stands still is followed only once it goes on.
  SetTimeScale(0);
  SkipToTheEndOfTheTrack();
  Run(5);
  EXPECT_FALSE(source.IsPlaying());
  SetTimeScale(1);
  Run(2.2f);
  EXPECT_TRUE(source.IsPlaying());
  music.ChangePitch(1, 0);
  EXPECT_EQ(source.pitch, 1);

  // The second argument delays the start: silent at 0.8 s, playing at 1.2 s.
  music.FightMusic("", 1, 1);
  Run(0.8f);
  EXPECT_FALSE(source.IsPlaying());
  Run(0.4f);
  EXPECT_TRUE(source.IsPlaying());

  music.SlowOff(1);
  // Six seconds outlast both the 1 s fade and the 2.2 s within which a next track would have
  // followed.
  Run(6);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sounds, APauseHoldsThePlaceInTheTrack) {
  music.FightMusic("random", 0, 1);
  Run(3);
  const SoundClip* track = source.clip;
  const float place = source.Time();
  music.Pause();
  Run(5);
  EXPECT_FALSE(source.IsPlaying());
  // No step runs after this, so the track's time must equal the saved place.
  music.Resume(true);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.clip, track);
  EXPECT_FLOAT_EQ(source.Time(), place);
}

// The results come while the fight's music is still fading out, as after leaving a run early.
TEST_F(Sounds, ResultsMusicIsNotSilencedByTheFightsFadeOut) {
  music.FightMusic("random", 0, 1);
  Run(1);
  music.SlowOff(3);
  Run(1);
  music.PlayAtRandomTime("BGM03prairie (post-game)");
  // By now 3.6 s have passed since SlowOff(3), so a fade still at work would have silenced the new
  // track.
  Run(2.6f);
  EXPECT_FLOAT_EQ(source.volume, 0.032f);
  Run(5);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_EQ(source.clip->name, "BGM03prairie (post-game)");
  EXPECT_FLOAT_EQ(source.volume, 0.032f);
}

TEST_F(Sounds, ResultsMusicFadesInAndGivesWayToTheMenus) {
  Run(0.1f);
  music.PlayAtRandomTime("BGM03prairie (post-game)");
  // The 5 is not a duration in seconds: the pitch is near 0.89 after 0.5 s and exactly 0.8 by 2.7
  // s.
  music.ChangePitch(0.8f, 5);
  EXPECT_GT(source.Time(), 0);
  Run(0.5f);
  EXPECT_NEAR(source.volume, 0.007f, 0.001f);
  EXPECT_NEAR(source.pitch, 0.89f, 0.015f);
  Run(2.2f);
  EXPECT_FLOAT_EQ(source.volume, 0.032f);
  EXPECT_EQ(source.pitch, 0.8f);

  music.SlowOff(1);
  world.AddScene({"menu", [](Object&) {}});
  world.LoadScene("menu");
  Run(0.2f);
  music.PlayMenuMusic();
  Run(3);
  // Asking again for the menu music must not restart it, so its time stays near 3 s.
  music.PlayMenuMusic();
  EXPECT_NEAR(source.Time(), 3, 0.2f);
  EXPECT_EQ(source.pitch, 1);
  EXPECT_FLOAT_EQ(source.volume, 0.032f);
}

}  // namespace
}  // namespace tharn
