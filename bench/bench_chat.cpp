// A chat room of 5,000 messages: the server's answer read into records and put in the chat
// order (BM_BuildRoom, goal under 50 ms), and one live message merged into that room with
// the private room's rule (pending copies and duplicates looked for) (BM_MergeLiveMessage,
// goal under 1 ms).

#include "features/chat/models/chat_records.h"
#include "features/chat/room/message_list.h"
#include "toolkit/json/json.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <QDateTime>

namespace {

using namespace kavsar::chat;

constexpr int kRoomMessages = 5000;
constexpr qint64 kRoomStart = 1'760'000'000'000;

QByteArray roomAnswer() {
    boost::json::array messages;
    for (int i = 0; i < kRoomMessages; ++i) {
        // The server's order is nearly, not quite, the chat order.
        const qint64 at = kRoomStart + qint64(i) * 30000 + ((i % 7 == 0) ? -45000 : 0);
        messages.push_back({{"id", toolkit::json::toJsonString(QStringLiteral("m%1").arg(i))},
                            {"chatRoom", {{"id", "room-1"}}},
                            {"sender", {{"id", i % 2 ? "u1" : "u2"}, {"username", i % 2 ? "ali" : "vali"}}},
                            {"message", toolkit::json::toJsonString(QStringLiteral("Xabar raqami %1, bugungi savdo").arg(i))},
                            {"messageType", "TEXT"},
                            {"fileUrl", nullptr},
                            {"seenByUserIds", {"u1", "u2"}},
                            {"deliveredToUserIds", {"u1", "u2"}},
                            {"createdAt", at}});
    }
    return toolkit::json::toBytes(messages);
}

QList<ChatMessage> buildRoom(const QByteArray& answer, const QDateTime& now) {
    const boost::json::value parsed = toolkit::json::parse(answer);
    QList<ChatMessage> messages;
    messages.reserve(kRoomMessages);
    for (const boost::json::value& element : parsed.as_array())
        messages.append(ChatMessage::fromJson(element));
    sortInChatOrder(messages, now);
    return messages;
}

void BM_BuildRoom(benchmark::State& state) {
    const QByteArray answer = roomAnswer();
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kRoomStart + qint64(kRoomMessages) * 30000);
    for (auto _ : state) {
        QList<ChatMessage> messages = buildRoom(answer, now);
        benchmark::DoNotOptimize(messages.data());
    }
    state.counters["messages"] = kRoomMessages;
}
BENCHMARK(BM_BuildRoom)->Unit(benchmark::kMillisecond);

void BM_MergeLiveMessage(benchmark::State& state) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kRoomStart + qint64(kRoomMessages) * 30000);
    const QList<ChatMessage> room = buildRoom(roomAnswer(), now);
    ChatMessage live;
    live.id = QStringLiteral("m-live");
    live.chatRoomId = QStringLiteral("room-1");
    live.senderId = QStringLiteral("u1");
    live.message = QStringLiteral("Yangi xabar");
    live.createdAt = now;
    QList<ChatMessage> messages;
    for (auto _ : state) {
        // A fresh copy of the room each time; dropping the previous one is not timed either.
        state.PauseTiming();
        messages = room;
        messages.detach();
        messages.reserve(messages.size() + 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(mergeLiveIntoPrivateRoom(messages, live, now));
    }
}
BENCHMARK(BM_MergeLiveMessage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
