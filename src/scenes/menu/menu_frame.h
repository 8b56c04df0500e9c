// What surrounds the menu's pages.
#pragma once

namespace tharn {

class MainText;
class Object;
class Pages;

// The camera and the hub, with the backdrop, the top menu and the list of the room's players.
Pages& BuildMenuFrame(Object& root);

// The first one built stays for good; later ones go away again.
void BuildConfirmationPopup(Object& parent);
// The kit's, with its button that leads to the update.
MainText& BuildMessagePopup(Object& parent);

}  // namespace tharn
