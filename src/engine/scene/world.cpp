// A world's frame, services and scenes. Its objects' birth and death are in world_objects.cpp.
#include "engine/scene/world.h"

#include <cxxabi.h>

#include "base/log.h"

namespace tharn {
namespace {

// After a hitch the game slows down for a moment rather than jumping ahead.
constexpr float kLongestGameFrame = 0.1f;

std::string NameOf(const std::type_info& type) {
  // The demangler allocates with malloc, hence std::free as the deleter. It returns null when it
  // fails, and then the raw name serves.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
  return name ? name.get() : type.name();
}

}  // namespace

World::World(uint64_t seed) : random(seed) {}

World::~World() {
  const Scope scope(*this);
  scheduler_.StopAllRoutines();
  // Free takes the roots out of topLevel_ itself while it walks its argument, so it has to be
  // given a copy.
  Free(std::vector(topLevel_));
  // Each service leaves the list before it is released, so a lookup made during its destructor
  // finds older services but not itself or newer ones.
  while (!services_.empty()) {
    const auto newest = std::move(services_.back());
    services_.pop_back();
  }
}

World& World::Current() {
  if (!current_) throw std::logic_error("no world is current; open a World::Scope");
  return *current_;
}

void World::Step(float realSeconds) {
  const Scope scope(*this);
  ++clock.frame;
  clock.realDelta = realSeconds;
  // The limit applies before the scale: after a hitch of 0.5 seconds at a time scale of 2,
  // realDelta is 0.5 and delta is 0.1 * 2 = 0.2.
  clock.delta = std::min(realSeconds, kLongestGameFrame) * clock.timeScale;
  clock.realTime += clock.realDelta;
  clock.time += clock.delta;

  RunFirstFrames(clock.frame);
  sceneIsFresh_ = false;
  RunPhase(Phase::Input);
  RunPhase(Phase::Network);
  RunFirstFrames(clock.frame);
  RunPhase(Phase::Physics);
  RunFirstFrames(clock.frame);
  RunEach(withFrame_, &Component::OnFrame);
  scheduler_.FireCalls();
  scheduler_.ResumeRoutines();
  // Components started here join withFrame_ after this frame's OnFrame pass, so their first
  // OnFrame belongs to the next frame, though OnLateFrame can still reach them in this one.
  RunFirstFrames(clock.frame + 1);
  RunPhase(Phase::Animation);
  RunEach(withLateFrame_, &Component::OnLateFrame);
  scheduler_.ResumeEndOfFrameRoutines();
  DestroyDoomed();
  if (nextScene_) SwitchScene();
  RunPhase(Phase::Layout);
  RunPhase(Phase::Output);
}

void World::EachFrame(Phase phase, std::function<void()> step) {
  phases_[static_cast<size_t>(phase)].push_back(std::move(step));
}

void World::RunPhase(Phase phase) {
  const auto& steps = phases_[static_cast<size_t>(phase)];
  // A step may add another to its own phase: the size is read again each turn, so the new one runs
  // in this pass, and a deque keeps the running function in place as it grows at the end.
  for (size_t i = 0; i < steps.size(); ++i) Guard("a service", steps[i]);
}

void World::RunFirstFrames(int64_t firstOnFrame) {
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Component* component = unstarted_[i].Get();
    if (!component || component->started_ || !component->live_ || component->IsDying()) continue;
    // Set before the call, so a component listed twice starts once, and one whose OnFirstFrame
    // throws is not tried again.
    component->started_ = true;
    component->firstOnFrame_ = firstOnFrame;
    if (component->hasFrame_) withFrame_.push_back(component);
    if (component->hasLateFrame_) withLateFrame_.push_back(component);
    Guard(*component, [&] { component->OnFirstFrame(); });
  }
  unstarted_.clear();
}

void World::RunEach(const std::vector<Component*>& components, void (Component::*callback)()) {
  for (Component* component : components) {
    if (component->live_ && !component->IsDying()) {
      Guard(*component, [&] { (component->*callback)(); });
    }
  }
}

void World::AddService(const std::type_info& type, std::shared_ptr<void> service) {
  if (FindService(type)) throw std::logic_error(NameOf(type) + " is provided already");
  services_.emplace_back(&type, std::move(service));
}

void* World::FindService(const std::type_info& type) const {
  for (const auto& [serviceType, service] : services_) {
    if (serviceType == &type) return service.get();
  }
  return nullptr;
}

void World::ThrowMissingService(const std::type_info& type) {
  throw std::logic_error("nothing provides " + NameOf(type));
}

void World::ReportFault(const Component& culprit, const std::exception& error) {
  ReportFault(NameOf(typeid(culprit)) + " on " + culprit.Self().Path(), error);
}

void World::ReportFault(std::string_view culprit, const std::exception& error) {
  ReportFault(fmt::format("Exception in {}: {}", culprit, error.what()));
}

void World::ReportFault(const std::string& message) {
  Log::Error("{}", message);
  faulted.Emit(message);
}

void World::AddTemplate(Template recipe) { templates_[recipe.name] = recipe; }

const Template& World::FindTemplate(std::string_view name) const {
  static const Template kNone;
  const auto found = templates_.find(name);
  return found == templates_.end() ? kNone : found->second;
}

void World::AddScene(Template scene) { scenes_[scene.name] = scene; }

void World::LoadScene(std::string_view name) {
  const auto found = scenes_.find(name);
  if (found == scenes_.end()) throw std::invalid_argument(fmt::format("no scene \"{}\"", name));
  // Map nodes stay where they are, so the pointer outlives later AddScene calls. A second request
  // in the same frame replaces the first.
  nextScene_ = &found->second;
}

void World::SwitchScene() {
  for (Object* object : topLevel_) {
    if (!object->kept_) object->Destroy();
  }
  DestroyDoomed();

  // The request is cleared before the build, so a LoadScene called by the new scene's own builder
  // or OnCreate stands, and is served at the end of the next frame.
  const Template& scene = *std::exchange(nextScene_, nullptr);
  sceneName_ = scene.name;
  sceneIsFresh_ = true;
  Guard("a scene's builder", [&] { Instantiate(scene); });
  // Copies of the kept singletons have just destroyed themselves; they should never be seen.
  DestroyDoomed();
  Guard("a scene's listeners", [&] { sceneLoaded.Emit(sceneName_); });
}

}  // namespace tharn
