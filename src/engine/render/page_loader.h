// Decodes atlas pages on other threads, because a large one takes a good part of a second.
#pragma once

#include <future>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/bitmap.h"

namespace tharn {

enum class Alpha { Straight, Premultiplied };

// A page that cannot be read is logged and comes back as one clear pixel.
Bitmap LoadPage(const AtlasPage* page, Alpha alpha);

class PageLoader {
 public:
  // Asking again for one that is on its way changes nothing.
  void Request(const AtlasPage* page, Alpha alpha);
  void WaitFor(const AtlasPage* page) const;
  std::vector<std::pair<const AtlasPage*, Bitmap>> TakeReady();

 private:
  std::map<const AtlasPage*, std::future<Bitmap>> decoding_;
};

// The pages that a world expects to need. Only a world with a window has this service.
struct ExpectedPages {
  std::set<const AtlasPage*> pages;
};

}  // namespace tharn
