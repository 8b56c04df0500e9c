/*
 * Keeps one future for each page from Request until TakeReady hands its bitmap over; after that
 * the page can be requested anew. The other thread reads the page, so it must outlive the
 * decoding.
 */
#include "engine/render/page_loader.h"

#include "base/log.h"

namespace tharn {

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

void PageLoader::Request(const AtlasPage* page, Alpha alpha) {
  // The first request's alpha stands.
  if (!decoding_.contains(page))
    decoding_[page] = std::async(std::launch::async, LoadPage, page, alpha);
}

void PageLoader::WaitFor(const AtlasPage* page) const {
  // Returns at once for a page not requested or already taken.
  if (const auto found = decoding_.find(page); found != decoding_.end()) found->second.wait();
}

std::vector<std::pair<const AtlasPage*, Bitmap>> PageLoader::TakeReady() {
  std::vector<std::pair<const AtlasPage*, Bitmap>> ready;
  for (auto& [page, pixels] : decoding_) {
    if (pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
      ready.emplace_back(page, pixels.get());
  }
  // A future is spent after get() and must not be polled again; erasing inside the loop above
  // would break its iterator.
  for (const auto& [page, pixels] : ready) decoding_.erase(page);
  return ready;
}

}  // namespace tharn
