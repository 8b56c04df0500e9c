// What surrounds the menu's pages.
#pragma once

namespace tharn {

class Object;
class Pages;
enum class Flow;

void BuildMenuCamera(Object& root);
// The hub, with the backdrop, the top menu and the list of the room's players.
Pages& BuildMenuFrame(Object& root);

// Shows itself while there are others in the room. A scene has one.
Object& BuildRoomList(Object& parent, Flow flow);
// The first one built stays for good; later ones go away again.
void BuildConfirmationPopup(Object& parent);

}  // namespace tharn
