#include "engine/render/page_loader.h"

#include <future>
#include <map>

#include "base/log.h"

namespace tharn {
namespace {

Bitmap LoadPage(const AtlasPage* page, Alpha alpha) {
  try {
    Bitmap bitmap = LoadPng(page->file);
    if (alpha == Alpha::Premultiplied) Premultiply(bitmap);
    return bitmap;
  } catch (const std::runtime_error& error) {
    Log::Error("An atlas page is missing: {}", error.what());
    return {1, 1};
  }
}

}  // namespace

std::vector<std::pair<const AtlasPage*, Bitmap>> LoadMissingPages(
    const DrawList& list, const std::function<bool(const AtlasPage*)>& isLoaded, Alpha alpha) {
  std::map<const AtlasPage*, std::future<Bitmap>> decoding;
  for (const Batch& batch : list.Batches()) {
    const AtlasPage* page = batch.brush.page;
    if (page && !isLoaded(page) && !decoding.contains(page)) {
      decoding[page] = std::async(std::launch::async, LoadPage, page, alpha);
    }
  }
  std::vector<std::pair<const AtlasPage*, Bitmap>> loaded;
  for (auto& [page, pixels] : decoding) loaded.emplace_back(page, pixels.get());
  return loaded;
}

}  // namespace tharn
