// The social inbox under a burst of live frames: 1,000 message frames of conversations other
// than the open one taken by the page while its list answer is on its way
// (BM_InboxBurstOf1000Frames). The list requests the burst causes are counted ("listRequests",
// goal at most 2: the coalescer keeps one load in flight and one queued); the time is that of
// taking the 1,000 frames (goal under 50 ms), the reloads being answered after it.

#include "features/social/chat/view/social_chat_page.h"
#include "support/http/client_fixture.h"
#include "toolkit/channels/channel_registry.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace kavsar;
using namespace kavsar::social;
using namespace kavsar::testing;

namespace {

int listRequests(const FakeHttpServer& server) {
    int count = 0;
    for (const auto& request : server.requests())
        count += request.path == QLatin1String("/api/social/chats") ? 1 : 0;
    return count;
}

template <typename Done>
void waitUntil(Done done, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QByteArray conversations() {
    QByteArray rows;
    for (int i = 0; i < 50; ++i) {
        rows += (i ? "," : "") + QByteArray("{\"id\":\"c") + QByteArray::number(i) +
                "\",\"platform\":\"INSTAGRAM\",\"externalUserId\":\"u" + QByteArray::number(i) +
                "\",\"displayName\":\"Mijoz " + QByteArray::number(i) + "\",\"lastMessage\":\"Narxi qancha?\"}";
    }
    return "{\"content\":[" + rows + "],\"last\":true}";
}

void BM_InboxBurstOf1000Frames(benchmark::State& state) {
    ShellFixture fixture;
    fixture.signIn(QStringLiteral("tok-bench"));
    fixture.server.on("GET", QStringLiteral("/api/social/chats"), FakeResponse::json(200, conversations()));
    fixture.server.on("GET", QStringLiteral("/api/social/chats/c0/messages"),
                      FakeResponse::json(200, QByteArray("[]")));
    toolkit::channels::ChannelRegistry channels;
    SocialChatPage page(*fixture.client, *fixture.tr, channels, QStringLiteral("biz"), QStringLiteral("INSTAGRAM"),
                        QUrl(), nullptr);
    page.resize(1100, 700);
    page.show();
    waitUntil([&] { return page.selected().has_value() && fixture.server.requestCount() >= 3; });
    waitUntil([] { return false; }, 200);
    int most = 0;
    int round = 0;
    for (auto _ : state) {
        const int before = listRequests(fixture.server);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 1000; ++i)
            page.takeMessageFrame("{\"id\":\"r" + QByteArray::number(round) + "-" + QByteArray::number(i) +
                                  "\",\"conversationId\":\"c7\",\"text\":\"Salom\"}");
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Every reload the burst asked for is answered before the count is read.
        waitUntil([&] { return listRequests(fixture.server) > before; });
        waitUntil([] { return false; }, 150);
        most = std::max(most, listRequests(fixture.server) - before);
        ++round;
    }
    state.counters["frames"] = 1000;
    state.counters["listRequests"] = most;
}
BENCHMARK(BM_InboxBurstOf1000Frames)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
