#pragma once

// The test requests: a lesson's questions kept by the HR manager, and the test an employee
// takes with the AI analysis of its result.

#include "features/learning/service/learning_records.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::learning {

QCoro::Task<void> addOneTest(TestAddDto test, ApiClient& client);
QCoro::Task<QList<TestGet>> fetchTestsByLesson(QString lessonId, ApiClient& client);
QCoro::Task<void> editTest(QString testId, TestAddDto test, ApiClient& client);
QCoro::Task<void> deleteTest(QString testId, ApiClient& client);

// The test the server puts together for one employee; a refusal throws.
QCoro::Task<QList<TestGet>> generateTest(QString lessonId, QString userId, ApiClient& client);

// The AI's reading of a test result. Values of another kind than expected read as absent.
struct TestAnalysis {
    std::optional<int> overallScore;
    int suitabilityPercentage = 0;
    QList<SkillLevel> skills;
    QString analysisText = QStringLiteral("Tahlil topilmadi.");
    QStringList recommendations;

    // From the answer's "object": JSON text (or a value) that is an object is read key by
    // key; any other text is the analysis text alone.
    static TestAnalysis fromAnswerObject(const boost::json::value& object);
    bool operator==(const TestAnalysis&) const = default;
};

// Sends the number of correct answers; the server answers with its analysis.
QCoro::Task<TestAnalysis> submitTestResult(QString lessonId, QString userId, int score, ApiClient& client);

// The questions whose chosen answer (question id to 1..4) is their correct one.
int testScore(const QList<TestGet>& questions, const QHash<QString, int>& answers);
// The overall score shown: the analysis's own, else the share of correct answers in percent.
int overallScore(const TestAnalysis& analysis, int score, int questionCount);

}  // namespace kavsar::learning
