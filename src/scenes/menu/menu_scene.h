// The scene "menu": the hub with its backdrop and top menu, the pages, and what opens over them.
#pragma once

#include <string>

#include "game/menu/pages.h"
#include "scenes/kit/containers.h"

namespace tharn {

void BuildMenuScene(Object& root);

// A hidden page under the hub, to be filled: its object is a kit::PageCanvas.
template <class T = Page>
T& AddPage(Pages& pages, std::string name) {
  Object& canvas = kit::PageCanvas(pages.Self(), std::move(name));
  canvas.SetActive(false);
  T& page = canvas.Add<T>();
  page.pages = pages;
  pages.page_list.emplace_back(page);
  return page;
}

}  // namespace tharn
