// tharn-server: the game server as a program of its own, for playing with others.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "apps/command_line.h"
#include "game/data/cst.h"
#include "server/game_server.h"

namespace {

using namespace tharn::server;

constexpr int kDefaultPort = 8443;

void DeclareOptions(CLI::App& app, ServerSettings& settings) {
  // Set before --port is declared, so the help shows 8443 as the default.
  settings.port = kDefaultPort;
  app.set_version_flag("--version", fmt::format("tharn-server {}", tharn::Cst::VERSION));
  app.add_option("--data", settings.data, "Folder of the database and the certificate")
      ->type_name("DIR")
      ->required();
  app.add_option("--port", settings.port,
                 "TCP port of the web API and UDP port of the rooms; 0 takes a free one")
      ->check(CLI::Range(0, 65535))
      ->capture_default_str();
  app.add_option("--listen", settings.listen,
                 "IPv4 address to listen on; 0.0.0.0 for all of this machine's")
      ->type_name("ADDRESS")
      ->capture_default_str();
  auto* names =
      app.add_option("--host-name", settings.hostNames,
                     "Name or address by which players reach the server, for its own certificate");
  auto* certificate = app.add_option("--certificate", settings.certificate,
                                     "Certificate (PEM) to use instead of its own");
  auto* key = app.add_option("--key", settings.key, "Private key (PEM) of that certificate");
  names->type_name("NAME");
  // The two options need each other, so giving one without the other is refused. Both are declared
  // before either refers to its partner.
  certificate->type_name("FILE")->needs(key);
  key->type_name("FILE")->needs(certificate);
  // IsMember admits just the two names, so whatever is not "tharn" here is "survivor". The default
  // string only appears in the help: without the option the callback does not run and the setting
  // keeps its own default.
  app.add_option_function<std::string>(
         "--extra-characters",
         [&](const std::string& name) {
           settings.options.extraCharacters =
               name == "tharn" ? Progression::Tharn : Progression::Survivor;
         },
         "Progression of the characters that an account makes after its first")
      ->check(CLI::IsMember({"tharn", "survivor"}))
      ->default_str("tharn");
  app.add_flag("--one-account-per-address", settings.options.oneAccountPerAddress,
               "Refuse a second account from the same IP address");
}

// Called before any thread exists, so that all of them inherit the mask and only sigwait sees the
// signals.
sigset_t HoldBackStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // A blocked signal stays pending, so a Ctrl-C that comes while the server is starting is not
  // lost but ends the wait below at once.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  ServerSettings settings;
  CLI::App app("The Tharn game server: accounts, progress and rooms.", "tharn-server");
  DeclareOptions(app, settings);
  app.failure_message(tharn::OneLineFailure);
  CLI11_PARSE(app, argc, argv);

  RaiseOpenFileLimit();
  KeepFreedMemory();
  // A player who drops the connection during a write then causes a failed write, not the end of
  // the server for everyone.
  std::signal(SIGPIPE, SIG_IGN);
  // Has to come before the server is made, as threads that it starts copy the mask of this one.
  const sigset_t stopSignals = HoldBackStopSignals();
  try {
    const GameServer server(settings);
    fmt::print("listening on {}\n", server.Url());
    // Output to a pipe or a file is buffered in blocks, so without the flush a program that waits
    // for this line would not see it.
    std::fflush(stdout);
    int received = 0;
    // Sleeps until SIGINT or SIGTERM. Leaving the block then destroys the server, and the program
    // ends with 0.
    sigwait(&stopSignals, &received);
  } catch (const std::exception& error) {
    fmt::print(stderr, "tharn-server: {}\n", error.what());
    return 1;
  }
  return 0;
}
