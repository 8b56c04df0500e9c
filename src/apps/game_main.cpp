// tharn: the game. Unless it is given a server to join, it runs one inside itself.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "apps/client/installation.h"
#include "apps/command_line.h"
#include "base/crypto.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/audio/speaker.h"
#include "engine/platform/window.h"
#include "engine/render/atlas.h"
#include "engine/scene/world.h"
#include "rooms/client/client.h"

namespace tharn {
namespace {

// Accepts exactly two sides from 320 to 16384: "1280x720" passes, while "1280", "1280x720x2" and
// "200x720" throw the same error.
void ReadSize(const std::string& text, WindowOptions& window) {
  constexpr int kSmallest = 320, kLargest = 16384;
  const std::vector<std::string> sides = Split(text, 'x');
  const auto side = [&](size_t index) {
    // A missing or unreadable number becomes 0, which the lower bound then refuses.
    const int points = sides.size() == 2 ? ParseInt(sides[index]).value_or(0) : 0;
    if (points < kSmallest || points > kLargest) {
      throw CLI::ValidationError("--size", "expected WxH, such as 1280x720");
    }
    return points;
  };
  window.width = side(0);
  window.height = side(1);
}

void DeclareOptions(CLI::App& app, LaunchOptions& launch, WindowOptions& window) {
  app.set_version_flag("--version", fmt::format("tharn {}", Cst::VERSION));
  // Kept so that --ca can require it: a certificate makes sense only for a server that the player
  // names.
  auto* server =
      app.add_option("--server", launch.server, "Play on this server instead of one of your own")
          ->type_name("URL")
          ->check([](const std::string& url) {
            // CLI11 takes an empty string as acceptance and any other as the message of the
            // failure.
            return url.starts_with("https://") ? "" : "must begin with https://";
          });
  app.add_option("--ca", launch.caFile, "Certificate (PEM) to trust instead of the system's")
      ->check(CLI::ExistingFile.description(""))
      ->type_name("FILE")
      ->needs(server);
  app.add_option("--profile", launch.profile, "Folder of settings and saves [the XDG folders]")
      ->type_name("DIR");
  // The callback writes to `window` while the command line is parsed, so both structs must outlive
  // the parse. Without the option the window keeps its defaults.
  app.add_option_function<std::string>(
         "--size", [&](const std::string& text) { ReadSize(text, window); },
         "Size of the window [most of the desktop]")
      ->type_name("WxH");
  app.add_flag("--full-screen", window.fullScreen, "Start in full screen; F11 switches");
  // Acts during the parse, so the log is already verbose when the game starts.
  app.add_flag_callback(
      "--verbose", [] { Log::ShowFrom(Log::Level::Debug); }, "Show the whole log in the terminal");

  GameSettings& game = launch.game;
  // Binds an option straight to a field and shows the field's present value in the help as the
  // default.
  const auto setting = [&](const char* name, auto& value, const char* type, const char* help) {
    app.add_option(name, value, help)->type_name(type)->capture_default_str();
  };
  app.add_flag("--desktop-controls", game.desktopControls,
               "Offer the key bindings and the full-screen button among the options");
  setting("--chat-link", game.chatInviteLink, "URL", "Invitation to the players' chat");
  setting("--store-link", game.storeLink, "URL", "Where the game is rated and updated");
  setting("--support-address", game.supportAddress, "EMAIL", "Where players write for help");
  setting("--world-account", game.worldAccountId, "ID", "The account that may enter World mode");
}

void Play(const LaunchOptions& launch, WindowOptions windowOptions) {
  // Declared first and so destroyed last, because the world must not outlive its installation.
  const Installation installation(launch);
  // Set before the window is made, since its constructor takes the options.
  windowOptions.icon = SpriteNamed("app/icon");
  Window window(windowOptions);

  World world(SecureRandomNumber());
  installation.Furnish(world);
  world.Provide<Speaker>(world);
  window.Run(world);

  // Otherwise partners would wait a minute for a player who is gone.
  const World::Scope scope(world);
  world.Use<rooms::Client>().Disconnect();
}

}  // namespace
}  // namespace tharn

int main(int argc, char** argv) {
  tharn::LaunchOptions launch;
  tharn::WindowOptions window{.title = "Tharn"};
  CLI::App app("Tharn, an online action role-playing game.", "tharn");
  tharn::DeclareOptions(app, launch, window);
  // Must precede the parse, which prints a failure and returns from main by itself, as it also
  // does for --help and --version.
  app.failure_message(tharn::OneLineFailure);
  CLI11_PARSE(app, argc, argv);

  // By default, writing to a connection that the other side has closed would kill the process;
  // ignored, the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    tharn::Play(launch, window);
  } catch (const std::exception& error) {
    // An installation that cannot be had throws a sentence for the player, which is shown here
    // without a stack of details.
    fmt::print(stderr, "tharn: {}\n", error.what());
    return 1;
  }
  return 0;
}
