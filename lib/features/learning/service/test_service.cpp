#include "features/learning/service/test_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <climits>

namespace kavsar::learning {

namespace {

const QString kTestNoToken = QStringLiteral("Token topilmadi");
const QString kTestNoTokenShort = QStringLiteral("Token yo‘q");

std::optional<int> wholePercent(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        return std::nullopt;
    if (const auto* integer = value->if_int64())
        return static_cast<int>(std::clamp<std::int64_t>(*integer, INT_MIN, INT_MAX));
    if (const auto* positive = value->if_uint64())
        return static_cast<int>(std::min<std::uint64_t>(*positive, INT_MAX));
    return std::nullopt;
}

}  // namespace

QCoro::Task<void> addOneTest(TestAddDto test, ApiClient& client) {
    HttpRequest request = apiRequest("POST", QStringLiteral("test/add-one"), {}, boost::json::value(test.toJson()));
    auto sending = callLearningSigned(client, kTestNoToken, std::move(request),
                                      phraseAndReason(QStringLiteral("Test qo‘shishda xatolik: ")));
    co_await sending;
}

QCoro::Task<QList<TestGet>> fetchTestsByLesson(QString lessonId, ApiClient& client) {
    HttpRequest request = apiRequest("GET", QStringLiteral("test/all-by-lesson/") + pathSegment(lessonId));
    auto sending = callLearningSigned(client, kTestNoToken, std::move(request),
                                      phraseAndReason(QStringLiteral("Testlarni olishda xatolik: ")));
    const ServerAnswer answer = co_await sending;
    co_return answer.records<TestGet>();
}

QCoro::Task<void> editTest(QString testId, TestAddDto test, ApiClient& client) {
    HttpRequest request =
        apiRequest("PUT", QStringLiteral("test/") + pathSegment(testId), {}, boost::json::value(test.toJson()));
    auto sending = callLearningSigned(client, kTestNoTokenShort, std::move(request),
                                      phraseAndStatus(QStringLiteral("Test tahrirlashda xato: ")));
    co_await sending;
}

QCoro::Task<void> deleteTest(QString testId, ApiClient& client) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("test/one/") + pathSegment(testId));
    auto sending = callLearningSigned(client, kTestNoTokenShort, std::move(request),
                                      phraseAndStatus(QStringLiteral("Test o‘chirishda xato: ")));
    co_await sending;
}

QCoro::Task<QList<TestGet>> generateTest(QString lessonId, QString userId, ApiClient& client) {
    HttpRequest request = apiRequest("GET", QStringLiteral("test/generate/") + pathSegment(lessonId),
                                     {{QStringLiteral("userId"), userId}});
    auto sending = callLearning(client, std::move(request), fixedRefusal(QStringLiteral("Testlar topilmadi")));
    const ServerAnswer answer = co_await sending;
    co_return answer.records<TestGet>();
}

TestAnalysis TestAnalysis::fromAnswerObject(const boost::json::value& object) {
    TestAnalysis analysis;
    const QString text = object.is_null() ? QStringLiteral("{}") : toolkit::json::anyAsText(object);
    boost::json::value parsed;
    try {
        parsed = toolkit::json::parse(text.toUtf8());
    } catch (const std::exception&) {
        analysis.analysisText = text;
        return analysis;
    }
    const boost::json::object* fields = parsed.if_object();
    if (!fields) {
        analysis.analysisText = text;
        return analysis;
    }
    analysis.overallScore = wholePercent(*fields, "overall_score");
    analysis.suitabilityPercentage = wholePercent(*fields, "suitability_percentage").value_or(0);
    if (const boost::json::value* skills = fields->if_contains("skills"))
        analysis.skills = skillsOf(*skills);
    if (const boost::json::value* written = fields->if_contains("analysis_text"); written && written->is_string())
        analysis.analysisText = toolkit::json::toQString(written->get_string());
    if (const boost::json::value* advice = fields->if_contains("recommendations"); advice && advice->is_array()) {
        for (const boost::json::value& item : advice->get_array()) {
            if (!item.is_null())
                analysis.recommendations.append(toolkit::json::anyAsText(item));
        }
    }
    return analysis;
}

QCoro::Task<TestAnalysis> submitTestResult(QString lessonId, QString userId, int score, ApiClient& client) {
    boost::json::object body;
    toolkit::json::put(body, "lessonId", lessonId);
    toolkit::json::put(body, "userId", userId);
    toolkit::json::put(body, "testResult", score);
    HttpRequest request = apiRequest("POST", QStringLiteral("lessonUser/test-result"), {}, boost::json::value(body));
    // "success" says whether the result was taken; a refusal did not take it.
    auto sending =
        callLearning(client, std::move(request), fixedRefusal(QStringLiteral("Server xatosi: success=false")),
                     Accepts::successTrue(Accepts::anySuccessStatus().statuses));
    const ServerAnswer answer = co_await sending;
    co_return TestAnalysis::fromAnswerObject(answer.object());
}

int testScore(const QList<TestGet>& questions, const QHash<QString, int>& answers) {
    int score = 0;
    for (const TestGet& question : questions) {
        const auto chosen = answers.constFind(question.id);
        if (question.correctIndex && chosen != answers.constEnd() && *chosen == *question.correctIndex)
            ++score;
    }
    return score;
}

int overallScore(const TestAnalysis& analysis, int score, int questionCount) {
    if (analysis.overallScore)
        return *analysis.overallScore;
    if (questionCount <= 0)
        return 0;
    return score * 100 / questionCount;
}

}  // namespace kavsar::learning
