// The pages of the menu after the sheet and the game modes, and the popups that go with them.
#pragma once

namespace tharn {

class Object;
class Pages;

void BuildFriendsPage(Pages& pages);
void BuildShopPage(Pages& pages);
void BuildMarketPage(Pages& pages);
void BuildSkinsPage(Pages& pages);
void BuildNewsPage(Pages& pages);
void BuildOptionsPage(Pages& pages);
void BuildCharactersPage(Pages& pages);

void BuildInvitations(Pages& pages);
void BuildRegionChooser(Pages& pages);
void BuildCharacterCreation(Pages& pages);
// The first one built stays for good; later ones go away again.
void BuildBugReport(Object& parent);

}  // namespace tharn
