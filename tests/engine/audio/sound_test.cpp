/*
 * Plays a synthesized WAV clip through one source, checking the source's own clock in the first
 * test and the mixed samples in the other two. Those two go through LevelAfter, which keeps one
 * mixer across calls, so the seconds of successive calls add up. World faults fail a test here
 * too, through the base fixture, so a clip whose file does not exist has to stay silent without
 * raising one.
 */
#include "base/files.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_source.h"
#include "engine/probe.h"
#include "support/scratch_folder.h"

namespace tharn {
namespace {

class Sounds : public ProbeTest {
 protected:
  // A second at a constant half of full scale, mono, at half the mixer's rate.
  Sounds() {
    constexpr uint32_t kRate = Mixer::kRate / 2;
    const auto word = [](uint32_t value) {
      return std::string(reinterpret_cast<char*>(&value), 4);
    };
    // Each little-endian word here may pack two 16-bit fields: 0x10001 is format 1 (PCM) with 1
    // channel, and 0x100002 is 2 bytes per frame with 16 bits per sample.
    std::string wave = "RIFF" + word(36 + kRate * 2) + "WAVEfmt " + word(16) + word(0x10001) +
                       word(kRate) + word(kRate * 2) + word(0x100002) + "data" + word(kRate * 2);
    for (uint32_t i = 0; i < kRate / 2; ++i) wave += word(0x40004000);
    WriteFileAtomically(hum.file, wave);
    source.clip = &hum;
    source.volume = 0.05f;
  }

  // The level at the end of so many seconds of output.
  float LevelAfter(float seconds) {
    mixer.Follow(world);
    std::vector<StereoSample> out(static_cast<size_t>(seconds * Mixer::kRate));
    mixer.Mix(out);
    return out.back().right;
  }

  ScratchFolder folder;
  SoundClip hum{"hum", folder.path / "hum.wav", 1};
  SoundSource& source = world.NewObject("source").Add<SoundSource>();
  Mixer mixer;
};

TEST_F(Sounds, ASourceKeepsTimeWithoutADeviceEvenWhenPaused) {
  SetTimeScale(0);
  source.pitch = 2;
  source.Seek(0.5f);
  source.Play();
  // Two steps of 0.1 s at pitch 2 add 0.4 to the 0.5 sought, giving 0.9. The next step would reach
  // 1.1, past the one-second clip, so playing ends.
  Step(2);
  EXPECT_NEAR(source.Time(), 0.9f, 1e-4f);
  Step();
  EXPECT_FALSE(source.IsPlaying());

  source.loop = true;
  source.Play();
  // Seven steps cover 1.4 s of clip, which looping wraps to 0.4.
  Step(7);
  EXPECT_NEAR(source.Time(), 0.4f, 1e-4f);
  source.SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sounds, TheMixFollowsVolumePitchMuteAndLoop) {
  source.pitch = 2;
  source.Play();
  // At pitch 2 the clip lasts 0.5 s, so 0.45 s still ends in sound and the next 0.1 s ends after
  // it, at 0.55 s.
  const float level = LevelAfter(0.45f);
  EXPECT_GT(level, 0.1f);
  EXPECT_EQ(LevelAfter(0.1f), 0);

  source.loop = true;
  source.volume /= 2;
  source.Play();
  EXPECT_NEAR(LevelAfter(2), level / 2, 1e-3f);
  source.mute = true;
  EXPECT_NEAR(LevelAfter(0.1f), 0, 1e-3f);
}

TEST_F(Sounds, APileOfSoundsStaysWithinFullScaleAndAMissingFileIsSilent) {
  const SoundClip missing{"missing", folder.path / "missing.ogg", 1};
  source.PlayOneShot(&missing);
  EXPECT_EQ(LevelAfter(0.1f), 0);
  for (int i = 0; i < 100; ++i) source.PlayOneShot(&hum);
  EXPECT_THAT(LevelAfter(0.1f), testing::AllOf(testing::Gt(0.9f), testing::Le(1.f)));
}

}  // namespace
}  // namespace tharn
