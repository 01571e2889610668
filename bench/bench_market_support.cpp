// The market support conversation of 500 messages (text, pictures and voice messages from both
// sides):
// - BM_UnchangedPollApplied: a poll's answer equal to what is shown, put on the open
//   conversation page: compared, nothing redrawn, the list kept at its end (goal under 2 ms);
// - BM_ReadConversation: the poll's answer read from the server's JSON into records (goal
//   under 3 ms).

#include "support/http/client_fixture.h"

#include "features/market_care/support/market_support_conversation_page.h"
#include "features/market_care/support/market_support_records.h"
#include "features/market_care/support/market_support_service.h"
#include "toolkit/json/json.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace kavsar;
using namespace kavsar::market_care;
using namespace kavsar::testing;

namespace {

constexpr int kMessages = 500;

QByteArray conversationAnswer() {
    boost::json::array messages;
    for (int i = 0; i < kMessages; ++i) {
        const bool business = i % 3 == 0;
        boost::json::object message{{"id", "msg-" + std::to_string(i)},
                                    {"senderType", business ? "BUSINESS" : "CUSTOMER"},
                                    {"senderName", business ? "Do‘kon" : "Dilnoza Karimova"},
                                    {"createdAt", i % 2 ? boost::json::value(1'760'000'000'000 + qint64(i) * 60'000)
                                                        : boost::json::value("2025-10-09T10:15:30+05:00")},
                                    {"readByCustomer", business}};
        if (i % 25 == 0) {
            message["messageType"] = "AUDIO";
            message["attachmentId"] = "voice-" + std::to_string(i);
            message["durationMs"] = 4000 + i;
            message["message"] = "";
        } else if (i % 20 == 0) {
            message["messageType"] = "IMAGE";
            message["attachmentId"] = "photo-" + std::to_string(i);
            message["message"] = "Shu mahsulot";
        } else {
            message["messageType"] = "TEXT";
            message["message"] = toolkit::json::toJsonString(
                QStringLiteral("%1-buyurtma: yetkazib berish ertaga soat 10:00 dan 14:00 gacha bo‘ladimi?").arg(i));
        }
        messages.push_back(std::move(message));
    }
    return toolkit::json::toBytes(messages);
}

QList<MarketSupportMessage> readAnswer(const QByteArray& answer) {
    return readSupportMessages(toolkit::json::parse(answer));
}

void BM_UnchangedPollApplied(benchmark::State& state) {
    ClientFixture fixture;
    fixture.signIn();
    const QByteArray answer = conversationAnswer();
    fixture.server.on("GET", QStringLiteral("/api/market-support/conversations/c-1/messages"),
                      FakeResponse::json(200, answer));
    fixture.server.on("PUT", QStringLiteral("/api/market-support/conversations/c-1/read"), FakeResponse::empty(200));
    Tr tr(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
    MarketSupportService service(*fixture.client);
    MarketSupportConversation conversation;
    conversation.conversationId = QStringLiteral("c-1");
    conversation.customerName = QStringLiteral("Dilnoza Karimova");
    MarketSupportPageServices services;
    services.audio.player = [] { return std::unique_ptr<AudioPlayer>(); };
    MarketSupportConversationPage page(service, tr, conversation, services);
    page.resize(900, 700);
    page.show();
    page.pollTimer().stop();
    while (page.isLoading() || page.messages().size() != kMessages || fixture.server.requestCount() < 2)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    const QList<MarketSupportMessage> polled = readAnswer(answer);
    for (auto _ : state) {
        state.PauseTiming();
        QList<MarketSupportMessage> copy = polled;
        copy.detach();
        state.ResumeTiming();
        page.applyMessages(std::move(copy), false);
        // The jump to the end waits for the next turn of the event loop.
        QCoreApplication::processEvents();
    }
    if (page.bubbles().size() != kMessages)
        state.SkipWithError("the conversation is not shown whole");
    state.counters["messages"] = kMessages;
    state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_UnchangedPollApplied)->Unit(benchmark::kMicrosecond);

void BM_ReadConversation(benchmark::State& state) {
    const QByteArray answer = conversationAnswer();
    for (auto _ : state) {
        const QList<MarketSupportMessage> messages = readAnswer(answer);
        benchmark::DoNotOptimize(messages.constData());
        if (messages.size() != kMessages)
            state.SkipWithError("not every message was read");
    }
    state.counters["messages"] = kMessages;
    state.counters["bytes"] = double(answer.size());
    state.counters["goal_ms"] = 3;
}
BENCHMARK(BM_ReadConversation)->Unit(benchmark::kMicrosecond);

}  // namespace
