// The assistant's matching of one question against 2,000 custom answers: the stage that looks
// for an answer with an action and the scored stage over all of them (BM_MatchQuestion, goal
// under 3 ms for both), and the reading of the answers into the index that both stages use
// (BM_IndexAnswers), paid once when the list is loaded.

#include "features/assistant/answers/custom_answer_matching.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kavsar::assistant;

constexpr int kAnswers = 2000;

CustomAIResponses benchAnswers() {
    const QStringList words{QStringLiteral("mahsulot"), QStringLiteral("mijoz"),   QStringLiteral("qarz"),
                            QStringLiteral("savdo"),    QStringLiteral("ombor"),   QStringLiteral("xarajat"),
                            QStringLiteral("hisobot"),  QStringLiteral("filial"),  QStringLiteral("narx"),
                            QStringLiteral("chegirma"), QStringLiteral("to‘lov"), QStringLiteral("qaytarish")};
    CustomAIResponses answers;
    answers.reserve(kAnswers);
    for (int at = 0; at < kAnswers; ++at) {
        CustomAIResponseModel answer;
        answer.id = QString::number(at);
        answer.question = QStringLiteral("%1 %2 qanday %3 qilinadi №%4?")
                              .arg(words[at % words.size()], words[(at / 3) % words.size()],
                                   words[(at / 7) % words.size()])
                              .arg(at);
        answer.answer = QStringLiteral("$fullName, javob %1").arg(at);
        if (at % 5 == 0) {
            answer.actionType = QStringLiteral("navigate");
            answer.actionTarget = QStringLiteral("/c");
        }
        if (at % 2 == 0)
            answer.keywords = words[(at / 5) % words.size()] + QStringLiteral(", ") + words[(at / 11) % words.size()];
        answers.push_back(std::move(answer));
    }
    return answers;
}

void BM_MatchQuestion(benchmark::State& state) {
    const CustomAnswerIndex index(benchAnswers());
    const QString question = QStringLiteral("Mijozning qarzini qanday to‘lov qilib yopaman, chegirma bormi?");
    for (auto _ : state) {
        auto withAction = index.findWithAction(question);
        benchmark::DoNotOptimize(withAction);
        auto scored = index.findByScore(question);
        benchmark::DoNotOptimize(scored);
    }
}
BENCHMARK(BM_MatchQuestion)->Unit(benchmark::kMillisecond);

void BM_IndexAnswers(benchmark::State& state) {
    const CustomAIResponses answers = benchAnswers();
    for (auto _ : state) {
        CustomAnswerIndex index(answers);
        benchmark::DoNotOptimize(index);
    }
}
BENCHMARK(BM_IndexAnswers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
