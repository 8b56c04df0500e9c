#include "engine/probe.h"
#include "engine/scene/singleton.h"

namespace tharn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Objects = ProbeTest;

TEST_F(Objects, ATemplateIsWholeBeforeAnyOnCreateAndHiddenPartsWait) {
  Object& holder = world.NewObject("holder");
  const Template recipe{"a", [&](Object& root) {
                          root.Add<Probe>(diary).onCreate = [&] {
                            EXPECT_EQ(root.Parent(), &holder);
                            EXPECT_TRUE(root.Child("b")->Get<Probe>());
                          };
                          root.AddChild("b").Add<Probe>(diary);
                          root.AddChild("never").Add<Probe>(diary).SetActive(false);
                        }};
  Object& root = Instantiate(recipe, {holder});
  EXPECT_THAT(TakeDiary(), ElementsAre("a create", "b create", "a show", "b show"));
  Step();
  EXPECT_THAT(TakeDiary(), ElementsAre("a first", "b first"));

  holder.SetActive(false);
  Step();
  holder.SetActive(true);
  Step();
  EXPECT_THAT(TakeDiary(), ElementsAre("a hide", "b hide", "a show", "b show"));
  EXPECT_EQ(root.Get<Probe>()->frames, 2);

  root.Destroy();
  root.Destroy();
  root.Child("b")->Destroy();
  EXPECT_THAT(diary, IsEmpty());
  Step();
  EXPECT_THAT(diary, ElementsAre("a hide", "a destroy", "b hide", "b destroy"));
  EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(Objects, ADeadRefStaysFalseWhenItsSlotIsReusedAndThrowsWhenUsed) {
  const Ref<Probe> old = NewProbe("old");
  old->Self().Destroy();
  EXPECT_TRUE(old);
  Step();
  const Ref<Probe> young = NewProbe("young");
  EXPECT_FALSE(old);
  EXPECT_NE(old, young);

  young->CallLater("Use", 0, [&] { old->SetActive(false); });
  young->CallLater("Next", 0, [&] { diary = {"went on"}; });
  Step();
  EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("Probe on young")));
  EXPECT_THAT(diary, ElementsAre("went on"));
}

TEST_F(Objects, TheSceneSearchIsOldestFirstAndSkipsHiddenAndDying) {
  struct Special : Probe {
    using Probe::Probe;
  };
  Probe& first = NewProbe("first");
  EXPECT_FALSE(FindInScene<Special>());
  Special& second = world.NewObject("second").Add<Special>(diary);
  Probe& third = NewProbe("third");
  second.Self().SetSiblingIndex(0);
  EXPECT_THAT(FindAllInScene<Probe>(), ElementsAre(&first, &second, &third));
  EXPECT_EQ(FindInScene<Special>(), &second);

  first.SetActive(false);
  second.Self().Destroy();
  EXPECT_EQ(FindInScene<Probe>(), &third);
  EXPECT_THAT(FindAllInScene<Probe>(Search::All), ElementsAre(&first, &third));
}

TEST_F(Objects, SiblingsThatGoTogetherLeaveTheOthersInOrder) {
  Object& holder = world.NewObject("holder");
  for (const char* name : {"a", "b", "c", "d", "e"}) holder.AddChild(name);
  Object& loose = world.NewObject("loose");
  for (const char* gone : {"d", "a", "c"}) holder.Child(gone)->Destroy();
  loose.Destroy();
  Step();
  std::vector<std::string> left;
  for (const Object* child : holder.Children()) left.push_back(child->name);
  EXPECT_THAT(left, ElementsAre("b", "e"));
  EXPECT_EQ(holder.Child("e")->SiblingIndex(), 1);
  EXPECT_EQ(world.ObjectCount(), 3);
}

// Searches by type remember each class's answer; they must still agree with dynamic_cast.
struct Plain : Component {};
struct Unused : Component {};
struct SpecialProbe : Probe {
  using Probe::Probe;
};

TEST_F(Objects, SearchesByTypeFindWhatACastWouldAndNothingElse) {
  Object& holder = world.NewObject("holder");
  holder.Add<Plain>();
  Object& child = holder.AddChild("child");
  Plain& plain = child.Add<Plain>();
  SpecialProbe& special = child.Add<SpecialProbe>(diary);
  for (int round = 0; round < 2; ++round) {
    EXPECT_FALSE(holder.Get<Probe>());
    EXPECT_EQ(child.Get<Probe>(), &special);
    EXPECT_EQ(holder.FindInChildren<SpecialProbe>(), &special);
    EXPECT_EQ(child.FindInParents<Plain>(), &plain);
    EXPECT_EQ(holder.FindAllInChildren<Plain>().size(), 2u);
    EXPECT_FALSE(child.Get<Unused>());
  }
}

TEST_F(Objects, ATimedDestructionOutlivesWhoeverAsked) {
  const Ref<Object> target = world.NewObject("target");
  Probe& asker = NewProbe("asker");
  asker.CallLater("Ask", 0, [&] {
    target->DestroyAfter(0.45f);
    asker.Self().Destroy();
  });
  Step(5);
  EXPECT_TRUE(target);
  Step();
  EXPECT_FALSE(target);
}

TEST_F(Objects, TransformsFollowMirroredAncestors) {
  Object& parent = world.NewObject("parent");
  Object& child = parent.AddChild("child");
  child.SetLocalPosition({1, 0, -1});
  EXPECT_EQ(child.Position(), Vec3(1, 0, -1));
  parent.SetLocalPosition({10, 0, 5});
  parent.SetLocalScale({-2, 2});
  EXPECT_EQ(child.Position(), Vec3(8, 0, 4));
  child.SetPosition({0, 4, 0});
  EXPECT_EQ(child.LocalPosition(), Vec3(5, 2, -5));
  child.MoveUnder(nullptr);
  EXPECT_EQ(child.Position(), Vec3(0, 4, 0));
  EXPECT_EQ(child.Scale(), (Vec2{-2, 2}));
}

TEST_F(Objects, ASceneLoadIsDeferredAndKeepsTheFirstSingleton) {
  struct Session : Singleton<Session> {
    void OnCreate() override { ClaimInstance(); }
  };
  world.AddScene({"menu", [&](Object& root) {
                    root.AddChild("session").Add<Session>();
                    root.AddChild("page").Add<Probe>(diary);
                  }});
  world.LoadScene("menu");
  EXPECT_FALSE(Session::Instance());
  Step();
  const Ref<Session> session = Session::Instance();
  const Ref<Probe> page = FindInScene<Probe>();
  EXPECT_TRUE(world.IsLoadingScene());
  Step();
  EXPECT_FALSE(world.IsLoadingScene());

  world.LoadScene("menu");
  Step();
  EXPECT_FALSE(page);
  EXPECT_THAT(FindAllInScene<Session>(), ElementsAre(session));

  World other;
  const World::Scope otherScope(other);
  EXPECT_FALSE(Session::Instance());
}

}  // namespace
}  // namespace tharn
