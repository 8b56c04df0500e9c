// The panels that the results go through before they come to the character sheet.
#pragma once

namespace tharn {

class EndStageScreen;

void BuildEndPanels(EndStageScreen& screen);

}  // namespace tharn
