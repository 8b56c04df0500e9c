// What the sheet and its icons need of the session.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

namespace tharn {

class Object;
class ShowPlayer;
struct UserData;

// Never null: a blank record while nobody is logged in.
std::shared_ptr<UserData> SessionUser();

// Any redraw destroys icons and any page may close, so requests run on the session.
RoutineHandle StartOnSession(Routine request);

// Reads the account's belongings again and redraws the sheet.
Routine RefreshBelongings(std::string reload, std::string tab = "items");

// The sheet that an object is on, or else the one that the scene shows.
Ref<ShowPlayer> SheetFor(const Object& object);

void PlayInterfaceSound(std::string_view name);

}  // namespace tharn
