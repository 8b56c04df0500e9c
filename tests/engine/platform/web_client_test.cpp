/*
 * Holds back the replies to three web requests to see which waiting routines get one.
 * HeldTransport stores requests with their reply callbacks, and the test calls those by hand after
 * one routine has been stopped and another has timed out.
 */
#include "engine/platform/web_client.h"

#include "engine/probe.h"

namespace tharn {
namespace {

using testing::ElementsAre;

struct HeldTransport : WebTransport {
  void Send(WebRequest request, Reply reply) override { sent.emplace_back(request, reply); }
  void Poll() override {}

  std::vector<std::pair<WebRequest, Reply>> sent;
};

Routine Ask(float timeout, Diary* diary) {
  const Answer answer = co_await Use<WebClient>().Post("url", {{"id", 1}, {"id", "é &"}}, timeout);
  diary->push_back(answer ? answer.text : answer.error);
}

using WebRequests = ProbeTest;

TEST_F(WebRequests, AnAnswerReachesOnlyARoutineThatStillWaits) {
  // The client owns the transport; this plain pointer stays valid just as long as the client does.
  auto* transport = new HeldTransport;
  world.Provide<WebClient>(world, std::unique_ptr<WebTransport>(transport));
  Component& host = world.NewObject("host").Add<Component>();
  host.StartRoutine(Ask(0, &diary)).Stop();
  host.StartRoutine(Ask(0.25f, &diary));
  host.StartRoutine(Ask(0, &diary));
  // No step has run yet, so a routine runs up to its first wait as soon as it is started.
  ASSERT_EQ(transport->sent.size(), 3u);
  EXPECT_EQ(EncodeForm(transport->sent[0].first.form), "id=1&id=%C3%A9%20%26");

  SetTimeScale(0);
  // Three steps make 0.3 s, past the timeout of 0.25 s even at time scale 0. A timeout of 0 means
  // waiting without limit.
  Step(3);
  for (const auto& [request, reply] : transport->sent) reply({.text = "late"});
  Step();
  EXPECT_THAT(diary, ElementsAre("Request timeout", "late"));
}

}  // namespace
}  // namespace tharn
