/*
 * Makes the cancel button usable whenever the box appears, whatever state it was in.
 */
#include "game/online/searching_box.h"

#include "game/menu/on_click.h"

namespace tharn {

void SearchingBox::OnShow() { cancelButton->Enable(); }

}  // namespace tharn
