/*
 * Renders a world to a bitmap on the CPU: the frame builder makes a draw list, and its batches are
 * rasterized in order over the background. The Darkroom stays with the world, so pages still in
 * use are not loaded again for the next picture.
 */
#include "engine/render/screenshot.h"

#include <filesystem>
#include <map>

#include "engine/render/frame_builder.h"
#include "engine/render/page_loader.h"
#include "engine/render/rasterizer.h"
#include "engine/scene/world.h"

namespace tharn {
namespace {

// What one picture of a world leaves for the next.
struct Darkroom {
  FrameBuilder builder;
  std::map<const AtlasPage*, Bitmap> pages;
};

}  // namespace

Bitmap TakeScreenshot(World& world) {
  auto& [builder, pages] = world.Use<Darkroom>();
  const DrawList& list = builder.Build(world);
  // Drops pages that the new list does not use, which keeps the cache to one picture's needs.
  std::erase_if(pages, [&](const auto& entry) {
    return std::ranges::none_of(
        list.Batches(), [&](const Batch& batch) { return batch.brush.page == entry.first; });
  });
  for (const Batch& batch : list.Batches()) {
    const AtlasPage* page = batch.brush.page;
    if (page && !pages.contains(page)) pages[page] = LoadPage(page, Alpha::Premultiplied);
  }

  Bitmap picture(list.Width(), list.Height(), list.Background());
  for (const Batch& batch : list.Batches()) {
    // A batch without a page draws from the glyph sheet.
    Rasterize(batch, batch.brush.page ? pages.at(batch.brush.page) : builder.Glyphs().Pixels(),
              picture);
  }
  return picture;
}

void SaveScreenshot(World& world, const std::string& file) {
  // A bare file name has no parent path until it is made absolute.
  std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
  SavePng(TakeScreenshot(world), file);
}

}  // namespace tharn
