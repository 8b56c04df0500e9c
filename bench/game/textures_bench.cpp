// How much texture memory a battle takes: every page that a crowded fight draws in ten seconds,
// with the two mipmap levels that the canvas adds to those that want them, and the glyph sheet.
// Pages load when first drawn.
#include <benchmark/benchmark.h>

#include <set>

#include "engine/render/atlas.h"
#include "engine/render/bitmap.h"
#include "engine/render/frame_builder.h"
#include "figure.h"
#include "game/stage/game_variables.h"
#include "game/stage/stage_manager.h"
#include "support/game/autopilot.h"
#include "support/game/staged_fight.h"

namespace tharn {
namespace {

constexpr double kMipmapShare = 1 + 1 / 4.0 + 1 / 16.0;
constexpr int kFrames = 600;

std::size_t BytesOf(const Bitmap& bitmap) {
  return sizeof(Rgba) * static_cast<std::size_t>(bitmap.width) * bitmap.height;
}

void CrowdedBattle(benchmark::State& state) {
  for (auto _ : state) {
    Party party;
    Gamer& host = NewFighter(party, "Isolde");
    Gamer& guest = NewFighter(party, "Brannoch", "pointer", "Alaric");
    const Autopilot hostPilot(host), guestPilot(guest);
    StartEmptyBattle(party, host, {&guest});
    StageManager& stage = *StageOf(host);
    stage.SwitchMap(stage.game->mapToIndex.At("night"));
    StartHeavyFight({&host, &guest});

    FrameBuilder frames;
    std::set<const AtlasPage*> pages;
    for (int frame = 0; frame < kFrames; ++frame) {
      party.Step();
      const World::Scope scope(host.world);
      for (const Batch& batch : frames.Build(host.world).Batches()) {
        if (batch.brush.page) pages.insert(batch.brush.page);
      }
    }
    std::size_t bytes = BytesOf(frames.Glyphs().Pixels());
    for (const AtlasPage* page : pages)
      bytes += BytesOf(LoadPng(page->file)) * (page->mipmaps ? kMipmapShare : 1);
    ReportFigure("textures of a battle of two players, three guardians and 50 demons",
                 bytes / double(1 << 20), "MB", Goal::AtMost, 150);
  }
}
BENCHMARK(CrowdedBattle)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tharn
