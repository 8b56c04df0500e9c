#include "engine/physics/collider.h"
#include "engine/probe.h"

namespace tharn {
namespace {

// Wanders, bumps into others, and now and then has a child or dies, all by the world's dice.
class Roamer : public Component {
 public:
  explicit Roamer(Diary& diary) : diary_(diary) {}

  void OnFirstFrame() override { StartRoutine(LiveCo()); }
  void OnFrame() override { SetPosition(Position() + Vec3(velocity * DeltaTime())); }
  void OnContactEnter(Collider& other) override {
    diary_.push_back(fmt::format("{} {} met {}", GetWorld().clock.frame, Name(), other.Name()));
  }

  static Roamer& Spawn(World& world, Diary& diary, std::string name) {
    Object& object = world.NewObject(std::move(name));
    object.SetPosition({Rng().Float(-20, 20), Rng().Float(-10, 10)});
    object.Add<CircleCollider>(Rng().Float(0.5f, 2)).role = Collider::Role::Body;
    return object.Add<Roamer>(diary);
  }

  Vec2 velocity;

 private:
  Routine LiveCo() {
    for (int age = 0;; ++age) {
      velocity = Vec2::FromAngle(Rng().Float(0, 360)) * Rng().Float(0, 15);
      co_await GameSeconds(Rng().Float(0.05f, 0.6f));
      if (Rng().Chance(0.15f)) Spawn(GetWorld(), diary_, fmt::format("{}.{}", Name(), age));
      if (Rng().Chance(0.1f)) {
        diary_.push_back(fmt::format("{} {} died", GetWorld().clock.frame, Name()));
        Self().Destroy();
        co_return;
      }
    }
  }

  Diary& diary_;
};

Diary StoryOf(uint64_t seed) {
  World world(seed);
  const World::Scope scope(world);
  Diary diary;
  for (int i = 0; i < 40; ++i) Roamer::Spawn(world, diary, std::to_string(i));
  for (int frame = 0; frame < 600; ++frame) world.Step(1 / 60.f);
  return diary;
}

TEST(Worlds, TheSameSeedTellsTheSameStory) {
  const Diary story = StoryOf(5);
  EXPECT_GT(story.size(), 100u);
  EXPECT_EQ(StoryOf(5), story);
  EXPECT_NE(StoryOf(6), story);
}

}  // namespace
}  // namespace tharn
