// The play page: a tile for each mode, and each mode's own page.
#pragma once

namespace tharn {

class Pages;

void BuildPlayPage(Pages& pages);

}  // namespace tharn
