// While it is shown, asks the server for friends' invitations.
#pragma once

#include "engine/scene/component.h"

namespace tharn {

class InvitesManager : public Component {};

}  // namespace tharn
