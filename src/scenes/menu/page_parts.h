// What the pages of the menu have in common.
#pragma once

#include <string_view>

#include "game/data/user_data.h"
#include "scenes/kit/kit.h"

namespace tharn {

class ListPage;

// A page's one panel.
struct PageFrame {
  Object& header;  // a row with the title; what is added goes on its right
  Object& body;    // a row
};

// As tall as the screen allows, or with `height` kFit as its content.
PageFrame AddPageFrame(Component& page, std::string_view icon, const kit::Caption& title,
                       Length height = kFill);

// Shows one of the account's numbers, and keeps up with it.
void AddPurse(Object& parent, std::string_view icon, int UserData::* amount);

// The page's number between its two arrows, which run that action.
void AddPaging(Object& parent, ListPage& page, const std::string& action);

// The words in the middle of a list's frame while the list is empty. They start as "Loading..".
Label& AddNotice(Object& frame, std::string_view icon);
// The frame around the content of a kit::Scroll.
Object& FrameOf(const Object& content);

}  // namespace tharn
