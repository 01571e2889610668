// The market support conversation of 500 messages (text, pictures and voice messages from both
// sides):
// - BM_UnchangedPollApplied: a poll's answer equal to what is shown, put on the open
//   conversation page: compared, nothing redrawn, the list kept at its end (goal under 2 ms);
// - BM_ReadConversation: the poll's answer read from the server's JSON into records (goal
//   under 3 ms);
// - BM_InboxOf5000: the inbox opened on a business with 5,000 conversations, from the page made
//   to its first card painted (the request to the fake server on 127.0.0.1 and the answer read
//   included), with the longest stall of the event loop until the list settled (goals: first paint under 100 ms, no
//   stall over 50 ms).

#include "support/http/client_fixture.h"

#include "event_loop_watch.h"
#include "features/market_care/support/market_support_conversation_page.h"
#include "features/market_care/support/market_support_inbox_page.h"
#include "features/market_care/support/market_support_records.h"
#include "features/market_care/support/market_support_service.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollArea>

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

constexpr int kConversations = 5000;

QByteArray inboxAnswer() {
    boost::json::array conversations;
    for (int i = 0; i < kConversations; ++i) {
        conversations.push_back(boost::json::object{
            {"conversationId", "c-" + std::to_string(i)},
            {"customerName", "Mijoz " + std::to_string(i)},
            {"lastMessage", toolkit::json::toJsonString(
                                QStringLiteral("%1-buyurtma: yetkazib berish ertaga soat 10:00 dan 14:00 gacha "
                                               "bo‘ladimi? Manzil o‘zgargan, iltimos qayta qo‘ng‘iroq qiling.")
                                    .arg(i))},
            {"unreadCount", i % 4}});
    }
    return toolkit::json::toBytes(conversations);
}

// Notes when the first conversation card is painted.
class FirstCardPaint : public QObject {
public:
    std::optional<qint64> paintedAt;
    QElapsedTimer clock;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!paintedAt && event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String("supportConversationCard"))
            paintedAt = clock.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
};

void BM_InboxOf5000(benchmark::State& state) {
    ClientFixture fixture;
    fixture.signIn();
    fixture.server.on("GET", QStringLiteral("/api/market-support/business/b-1/conversations"),
                      FakeResponse::json(200, inboxAnswer()));
    Tr tr(*ApiClient::preferences(), QStringLiteral("uz_UZ"));
    double worstStall = 0;
    double worstPaint = 0;
    for (auto _ : state) {
        FirstCardPaint paint;
        qApp->installEventFilter(&paint);
        bench::StallWatch stalls;
        stalls.start();
        paint.clock.start();
        MarketSupportInboxPage page(*fixture.client, tr, QStringLiteral("b-1"));
        page.pollTimer().stop();
        page.resize(900, 700);
        page.show();
        bench::runEventsUntil([&] { return paint.paintedAt.has_value(); }, std::chrono::seconds(60));
        // The list settled: a little more time for what the first frame left to do.
        bench::runEventsUntil([] { return false; }, std::chrono::milliseconds(200));
        const double stall = stalls.stop();
        qApp->removeEventFilter(&paint);
        if (!paint.paintedAt || page.conversations().size() != kConversations) {
            state.SkipWithError("the inbox did not show its conversations");
            return;
        }
        const double paintMs = double(*paint.paintedAt) / 1e6;
        state.SetIterationTime(paintMs / 1e3);
        worstStall = std::max(worstStall, stall);
        worstPaint = std::max(worstPaint, paintMs);
    }
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["slowest_first_paint_ms"] = worstPaint;
    state.counters["conversations"] = kConversations;
}
BENCHMARK(BM_InboxOf5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
