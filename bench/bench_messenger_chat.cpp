// The messenger chat's entries and the post comments' threads:
// - BM_PrependOlderPage: an older page of 50 entries read from the server's JSON and put on
//   top of a chat of 5,000 (goal under 2 ms);
// - BM_ChatOf5000: 5,000 entries read and kept, with the heap they hold (goal under 15 MB);
// - BM_BuildForest: the threads of 10,000 comments, replies several levels deep, times on
//   most but not all (goal under 10 ms).

#include "features/messenger_chat/comments/tg_comment.h"
#include "features/messenger_chat/service/tg_messenger_records.h"
#include "toolkit/json/json.h"

#include "resident_memory.h"

#include <benchmark/benchmark.h>
#include <boost/json.hpp>

#include <malloc.h>

namespace {

using namespace kavsar::messenger_chat;

constexpr int kChatEntries = 5000;
constexpr int kOlderPage = 50;
constexpr int kComments = 10000;

boost::json::array messengerEntries(int from, int count) {
    boost::json::array entries;
    for (int i = from; i < from + count; ++i) {
        const bool inbound = i % 3 != 0;
        boost::json::object entry{{"id", i},
                                  {"direction", inbound ? "INBOUND" : "OUTBOUND"},
                                  {"type", i % 10 == 0 ? "VOICE" : "TEXT"},
                                  {"status", "READ"},
                                  {"createdAt", 1'760'000'000'000 + qint64(i) * 45'000}};
        if (i % 10 == 0)
            entry["fileId"] = "AwACAgIAAxkBAAI" + std::to_string(i);
        else
            entry["text"] = toolkit::json::toJsonString(
                QStringLiteral("Assalomu alaykum, %1-buyurtma bo‘yicha yetkazib berish qachon bo‘ladi?").arg(i));
        entries.push_back(std::move(entry));
    }
    return entries;
}

QList<TgMessageEntry> readEntries(const QByteArray& text) {
    const boost::json::value parsed = toolkit::json::parse(text);
    QList<TgMessageEntry> entries;
    entries.reserve(qsizetype(parsed.as_array().size()));
    for (const boost::json::value& element : parsed.as_array())
        entries.append(TgMessageEntry::fromJson(element));
    return entries;
}

void BM_PrependOlderPage(benchmark::State& state) {
    const QByteArray older = toolkit::json::toBytes(messengerEntries(0, kOlderPage));
    TgChatHistory chat;
    chat.replaceAll(readEntries(toolkit::json::toBytes(messengerEntries(kOlderPage, kChatEntries))));
    for (auto _ : state) {
        state.PauseTiming();
        TgChatHistory history = chat;
        state.ResumeTiming();
        history.prependPage(readEntries(older));
        benchmark::DoNotOptimize(history.messages().constData());
        if (history.messages().size() != kChatEntries + kOlderPage)
            state.SkipWithError("the page was not prepended whole");
        state.PauseTiming();
        history = TgChatHistory();
        state.ResumeTiming();
    }
    state.counters["entries"] = kChatEntries;
    state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_PrependOlderPage)->Unit(benchmark::kMicrosecond);

void BM_ChatOf5000(benchmark::State& state) {
    const QByteArray answer = toolkit::json::toBytes(messengerEntries(0, kChatEntries));
    double held = 0;
    for (auto _ : state) {
        const double before = kavsar::bench::heapBytes();
        auto chat = std::make_unique<TgChatHistory>();
        chat->replaceAll(readEntries(answer));
        held = kavsar::bench::heapBytes() - before;
        benchmark::DoNotOptimize(chat->messages().constData());
    }
    state.counters["entries"] = kChatEntries;
    state.counters["held_MB"] = held / 1e6;
    state.counters["goal_MB"] = 15;
}
BENCHMARK(BM_ChatOf5000)->Unit(benchmark::kMillisecond);

QList<TgComment> discussion() {
    QList<TgComment> comments;
    comments.reserve(kComments);
    for (qint64 id = 1; id <= kComments; ++id) {
        TgComment comment;
        comment.id = QString::number(id);
        comment.commentId = id;
        comment.commentText = QStringLiteral("Izoh %1").arg(id);
        comment.direction = id % 2 ? QStringLiteral("IN") : QStringLiteral("OUT");
        // One in five starts a thread; the others answer a recent comment, so threads go deep.
        if (id % 5 != 1)
            comment.replyToCommentId = id - 1 - (id % 3);
        if (id % 17 != 0)
            comment.createdAt = QStringLiteral("2025-03-01T%1").arg(id, 6, 10, QLatin1Char('0'));
        comments.append(comment);
    }
    // The server's order is not the time order.
    std::reverse(comments.begin(), comments.end());
    return comments;
}

void BM_BuildForest(benchmark::State& state) {
    const QList<TgComment> comments = discussion();
    for (auto _ : state) {
        const CommentForest forest = CommentForest::build(comments);
        benchmark::DoNotOptimize(forest.roots.data());
        if (forest.roots.empty())
            state.SkipWithError("no threads");
    }
    state.counters["comments"] = kComments;
    state.counters["goal_ms"] = 10;
}
BENCHMARK(BM_BuildForest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
