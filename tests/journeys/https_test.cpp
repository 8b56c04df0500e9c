// The game's own HTTPS client against the real server, on loopback.
#include <gmock/gmock.h>

#include <thread>

#include "engine/platform/https_transport.h"
#include "server/game_server.h"
#include "support/scratch_folder.h"

namespace tharn {
namespace {

// Turns the transport's callback into a plain return value. The loop ends only when the callback
// has run, which it must do for failures too, so the timeout bounds the wait.
Answer Exchange(const std::filesystem::path& caFile, WebRequest request) {
  const auto transport = MakeHttpsTransport(caFile);
  std::optional<Answer> result;
  request.timeout = 60;
  transport->Send(std::move(request), [&](Answer answer) { result = std::move(answer); });
  for (; !result; std::this_thread::yield()) transport->Poll();
  return *result;
}

TEST(Https, OnlyAVerifiedServersGoodStatusCountsAsAnAnswer) {
  const ScratchFolder folder;
  const server::GameServer real({.data = folder.path / "real"});
  // Has a data folder of its own, and so not the certificate that the client is told to accept.
  const server::GameServer impostor({.data = folder.path / "impostor"});
  const std::string path = "API/2.1.1/login_check_username.php";
  // The note holds "&" and "=": sent unescaped, it would add a second username.
  const Form form{{"note", "a&username=x"}, {"username", "Zoé"}};
  const auto ca = real.CertificateFile();

  const Answer answer = Exchange(ca, {real.Url() + path, form});
  EXPECT_TRUE(answer) << answer.error;
  EXPECT_EQ(answer.text, "Available.");

  // Refused in turn: another server's certificate, no certificate file to check against, and plain
  // HTTP.
  EXPECT_FALSE(Exchange(ca, {impostor.Url() + path, form}));
  EXPECT_FALSE(Exchange({}, {real.Url() + path, form}));
  EXPECT_FALSE(Exchange(ca, {Replace(real.Url(), "https", "http") + path, form}));
  EXPECT_EQ(Exchange(ca, {real.Url() + "API/2.1.1/nothing.php", form}).error, "HTTP 404");
}

}  // namespace
}  // namespace tharn
