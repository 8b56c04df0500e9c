/*
 * Drives an Animator through its states and checks the sprite, the events and the object's
 * transform and colours. Most tests call Advance directly to control the time exactly, while those
 * about world behaviour use world.Step. The step lengths are binary fractions where exact results
 * are compared, and the blink clip lasts one second, so its progress equals the seconds played.
 */
#include "engine/animation/animator.h"

#include "engine/picture_test.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using enum AnimationLayer;

class Animators : public PictureTest {
 protected:
  // The position is a fraction of the clip, not seconds. What fires is noted in events, in order.
  AnimationEvent Note(float at, std::string what) {
    return {at, [this, what](Object&) { events.push_back(what); }};
  }
  void Give(AnimationSet set) {
    animator.SetAnimations(std::make_shared<AnimationSet>(std::move(set)));
  }

  Object& figure = At({1, 2});
  Image& image = figure.Add<Image>();
  Animator& animator = figure.Add<Animator>();
  const AnimationClip blink = ClipOf(*atlas.library.FindSequence("blink"));
  Diary events;
};

TEST_F(Animators, OverlaysCoverTheBaseAndEndByThemselvesOrWhenStopped) {
  Give({"idle",
        {{"idle", {blink}},
         {"attack", {{.seconds = 1, .frames = {atlas["halves"]}}, Action, "cast"}},
         {"attack_stop", {.layer = Action}},
         {"hit", {{.seconds = 0.2f, .frames = {atlas["frame"]}}, Hit}}}});
  EXPECT_EQ(image.sprite, atlas["white"]);
  // Hit lies above Action, so its frame stays visible although the attack starts later. A state
  // that the set does not have is ignored.
  animator.Play("hit");
  animator.Play("attack");
  animator.Play("unknown");
  EXPECT_EQ(image.sprite, atlas["frame"]);

  // "cast" is the speed of the attack: at 0 it stands still while the hit runs out, and at 2 the
  // half second below plays its whole second. The base has then run 5.25 + 0.5 = 5.75 seconds,
  // three quarters through a blink.
  animator.SetFloat("cast", 0);
  animator.Advance(5.25f);
  EXPECT_EQ(image.sprite, atlas["halves"]);
  animator.SetFloat("cast", 2);
  animator.Advance(0.5f);
  EXPECT_EQ(image.sprite, atlas["other"]) << "the base went on underneath";

  animator.Play("attack");
  // A state with an empty clip ends whatever plays on its layer.
  animator.Play("attack_stop");
  EXPECT_EQ(animator.Playing(Action), "");
}

TEST_F(Animators, LoopsKeepTheirStrideAndOtherClipsStartOver) {
  Give({"moveE", {{"moveE", {blink}}, {"moveN", {blink}}, {"death", {{.seconds = 1}}}}});
  animator.Advance(0.75f);
  // Playing the current loop again does not restart it, and changing to another loop keeps the
  // progress, so a turning walker does not stumble. A clip that does not loop starts at 0 each
  // time, even when it is already the current one.
  animator.Play("moveE");
  animator.Play("moveN");
  EXPECT_EQ(animator.Progress(), 0.75f);
  animator.Play("death");
  animator.Advance(9);
  EXPECT_EQ(animator.Progress(), 1);
  animator.Play("death");
  EXPECT_EQ(animator.Progress(), 0);
}

TEST_F(Animators, ALongStepFiresEveryEventOnceAndInOrder) {
  Give({"rise",
        {{"rise",
          {.clip = {.seconds = 1, .events = {Note(0, "start"), Note(1, "end")}}, .next = "burn"}},
         {"burn", {{.seconds = 1, .loop = true, .events = {Note(0.5f, "tick")}}}}}});
  // The rise takes the first second, which leaves 2.25 for the burn, with ticks at 0.5 and 1.5.
  // The short step after it reaches no further tick and must not repeat one.
  animator.Advance(3.25f);
  animator.Advance(0.125f);
  EXPECT_THAT(events, ElementsAre("start", "end", "tick", "tick"));
}

TEST_F(Animators, EventsMaySwapTheSetAddAnimatorsAndDestroy) {
  const auto upheaval = [this](Object& object) {
    // The set is dropped while one of its own events runs, the hundred new animators can move the
    // storage of the existing ones, and then the object itself goes. The later event is due in the
    // same step but must not fire any more.
    animator.SetAnimations(nullptr);
    for (int i = 0; i < 100; ++i) At({}).Add<Animator>();
    object.Destroy();
  };
  animator.SetAnimations(
      SetOf({.seconds = 0.01f, .events = {{0.2f, upheaval}, Note(0.4f, "stale")}}));
  const Ref<Object> watched = figure;
  world.Step(0.1f);
  EXPECT_FALSE(watched);
  EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(Animators, BoolsHoldAndTriggersAreUsedUp) {
  Give({"fall",
        {{"fall", {.clip = blink, .transitions = {{"explode", "explode"}}}},
         {"explode", {.clip = {.seconds = 1}, .next = "fall"}}}});
  const auto stateAfterOneRound = [&] {
    animator.Advance(0.5f);
    EXPECT_EQ(animator.Playing(), "explode");
    // This completes the second of "explode", which leads back to "fall". The step of 0 then lets
    // the transitions be looked at once more: a used trigger stays in "fall", a bool that is still
    // true leaves it again.
    animator.Advance(0.5f);
    animator.Advance(0);
    return animator.Playing();
  };
  animator.SetTrigger("explode");
  EXPECT_EQ(stateAfterOneRound(), "fall");
  animator.SetBool("explode", true);
  EXPECT_EQ(stateAfterOneRound(), "explode");
}

TEST_F(Animators, TracksWorkOnTopOfTheObjectAndAreUndone) {
  figure.SetLocalScale({-2, 2});
  image.color = {1, 0.5f, 1};
  Give({"",
        {{"pop",
          {{.seconds = 1,
            .offset = {{0, {}}, {1, {0, 4}}},
            .scale = {{0, {0, 0}}, {1, {1, 1}}},
            .tint = {{0, kGrey}},
            .opacity = {{0, 1}, {1, 0}}},
           Action}}}});
  animator.Play("pop");
  // Halfway, the offset of 2 is added to y, the scale of 0.5 multiplies -2 and 2 with the sign
  // kept, and the tint multiplies the image's own colour.
  animator.Advance(0.5f);
  EXPECT_EQ(figure.LocalPosition(), Vec3(1, 4));
  EXPECT_EQ(figure.LocalScale(), (Vec2{-1, 1}));
  EXPECT_EQ(image.color, (Color{0.5f, 0.25f, 0.5f}));
  EXPECT_EQ(image.opacity, 0.5f);

  // Moved while the clip runs, the object must end at the new place and not at the one it had when
  // the clip began.
  figure.SetLocalPosition({7, 7});
  animator.Advance(0.25f);
  animator.Advance(1);
  EXPECT_EQ(figure.LocalPosition(), Vec3(7, 7));
  EXPECT_EQ(figure.LocalScale(), (Vec2{-2, 2}));
  EXPECT_EQ(image.color, (Color{1, 0.5f, 1}));
  EXPECT_EQ(image.opacity, 1);
}

TEST_F(Animators, PausingAndDisablingFreezeButHidingStartsOver) {
  animator.SetAnimations(SetOf(blink));
  const auto progressAfterAFrame = [&] {
    world.Step(0.0625f);
    // A step is a sixteenth of the clip, so the result counts the frames played since the start.
    return animator.Progress() * 16;
  };
  EXPECT_EQ(progressAfterAFrame(), 1);
  animator.SetEnabled(false);
  EXPECT_EQ(progressAfterAFrame(), 1);
  animator.SetEnabled(true);
  world.clock.timeScale = 0;
  EXPECT_EQ(progressAfterAFrame(), 1);
  animator.realTime = true;
  EXPECT_EQ(progressAfterAFrame(), 2);
  figure.SetActive(false);
  figure.SetActive(true);
  EXPECT_EQ(progressAfterAFrame(), 1);
}

}  // namespace
}  // namespace tharn
