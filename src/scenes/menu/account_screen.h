// The looks of the account screen.
#pragma once

namespace tharn {

class Pages;

void BuildAccountScreen(Pages& pages);

}  // namespace tharn
