// What differs from one installation of the game to the next. The program fills it in at start-up;
// game code reads it as a service of its world.
#pragma once

#include <string>

#include "game/data/cst.h"

namespace tharn {

struct GameSettings {
  // Scheme, host and port of the web API, without a closing slash.
  std::string serverAddress = "https://127.0.0.1:8443";

  std::string chatInviteLink = "https://example.com/tharn/chat";
  std::string storeLink = "https://example.com/tharn";
  std::string supportAddress = "support@example.com";

  // The id of the one account that may enter the unfinished "World" mode.
  int worldAccountId = 1;

  // The version of this client, as the server and other players see it.
  std::string version{Cst::VERSION};

  // Offers the key bindings and the full-screen button on the options page, which are hidden as on
  // a phone unless asked for. The skill bars show their keys either way.
  bool desktopControls = false;
};

}  // namespace tharn
