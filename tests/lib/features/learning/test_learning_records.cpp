#include "support/main/test_main.h"

#include "features/learning/adaptation/adaptation_task_model.h"
#include "features/learning/service/learning_records.h"
#include "features/learning/service/test_service.h"
#include "features/learning/service/video_link.h"
#include "features/learning/service/watch_rules.h"
#include "toolkit/json/json.h"

#include <QTest>

using namespace kavsar::learning;

namespace {

boost::json::value jsonOf(const char* text) { return toolkit::json::parse(std::string_view(text)); }

struct Observation {
    int position;
    int duration;
};

}  // namespace

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(QList<Observation>)

// The learning records as the server sends them, the scoring of a test, the watch rules of
// the lesson video and the recognition of video links.
class TestLearningRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lessonReadFailsOnMissingOrWrongKinds_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("complete") << QStringLiteral(
            "{\"id\":\"l1\",\"name\":\"Kassa\",\"link\":\"x\",\"view\":null,\"roleId\":\"r1\"}") << true;
        QTest::newRow("no roleId") << QStringLiteral("{\"id\":\"l1\",\"name\":\"Kassa\",\"link\":\"x\"}") << false;
        QTest::newRow("numeric id") << QStringLiteral("{\"id\":5,\"name\":\"Kassa\",\"link\":\"x\",\"roleId\":\"r1\"}")
                                    << false;
        QTest::newRow("null name") << QStringLiteral("{\"id\":\"l1\",\"name\":null,\"link\":\"x\",\"roleId\":\"r1\"}") << false;
    }
    void lessonReadFailsOnMissingOrWrongKinds() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        const boost::json::value value = toolkit::json::parse(json.toUtf8());
        bool read = true;
        try {
            const LessonGet lesson = LessonGet::fromJson(value);
            QCOMPARE(lesson.view, 0);
        } catch (const std::exception&) {
            read = false;
        }
        QCOMPARE(read, reads);
    }

    void lessonBodyLeavesOutEmptyOptionals() {
        LessonDtoReq lesson{QStringLiteral("Kassa"), QStringLiteral("r1"), QStringLiteral("https://youtu.be/x"), 2,
                            QString(), QString()};
        QCOMPARE(toolkit::json::toBytes(boost::json::value(lesson.toJson())),
                 QByteArray("{\"name\":\"Kassa\",\"roleId\":\"r1\",\"link\":\"https://youtu.be/x\",\"view\":2}"));
        lesson.attachmentId = QStringLiteral("att-1");
        lesson.description = QStringLiteral("Izoh");
        QCOMPARE(toolkit::json::toBytes(boost::json::value(lesson.toJson())),
                 QByteArray("{\"name\":\"Kassa\",\"roleId\":\"r1\",\"link\":\"https://youtu.be/x\",\"view\":2,"
                            "\"attachmentId\":\"att-1\",\"description\":\"Izoh\"}"));
    }

    void progressRecordDefaultsAndTextForms() {
        const LessonUserGet lesson = LessonUserGet::fromJson(jsonOf("{\"lessonId\":42,\"lessonName\":\"Kassa\"}"));
        QCOMPARE(lesson.lessonId, QStringLiteral("42"));
        QCOMPARE(lesson.lessonView, 1);
        QCOMPARE(lesson.view, 0);
        QVERIFY(!lesson.aiAnalysis);
        QVERIFY_THROWS_EXCEPTION(std::exception, LessonUserGet::fromJson(jsonOf("{\"finish\":\"yes\"}")));
    }

    void lessonRing_data() {
        QTest::addColumn<int>("lessonView");
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("finish");
        QTest::addColumn<bool>("solveTest");
        QTest::addColumn<int>("testResult");
        QTest::addColumn<double>("share");
        QTest::newRow("a third") << 3 << 1 << false << false << 0 << 1.0 / 3;
        QTest::newRow("no views asked: capped") << 0 << 2 << false << false << 0 << 1.0;
        QTest::newRow("test of 7") << 5 << 5 << false << true << 7 << 0.7;
        QTest::newRow("test of 12: full") << 1 << 0 << false << true << 12 << 1.0;
        QTest::newRow("finished") << 4 << 1 << true << false << 0 << 1.0;
    }
    void lessonRing() {
        QFETCH(int, lessonView);
        QFETCH(int, view);
        QFETCH(bool, finish);
        QFETCH(bool, solveTest);
        QFETCH(int, testResult);
        QFETCH(double, share);
        LessonUserGet lesson;
        lesson.lessonView = lessonView;
        lesson.view = view;
        lesson.finish = finish;
        lesson.solveTest = solveTest;
        lesson.testResult = testResult;
        QVERIFY(qAbs(lessonProgress(lesson) - share) < 1e-9);
    }

    void skillsOfAnalysis_data() {
        QTest::addColumn<std::optional<QString>>("analysis");
        QTest::addColumn<QList<SkillLevel>>("skills");
        QTest::newRow("levels in order") << std::optional<QString>(
            QStringLiteral("{\"skills\":{\"Savdo\":45,\"Muloqot\":\"72\",\"Kassa\":72.5}}"))
                                         << QList<SkillLevel>{{QStringLiteral("Savdo"), 45},
                                                              {QStringLiteral("Muloqot"), 72},
                                                              {QStringLiteral("Kassa"), 0}};
        QTest::newRow("not JSON") << std::optional<QString>(QStringLiteral("yaxshi")) << QList<SkillLevel>{};
        QTest::newRow("skills a list") << std::optional<QString>(QStringLiteral("{\"skills\":[1,2]}"))
                                       << QList<SkillLevel>{};
        QTest::newRow("none") << std::optional<QString>() << QList<SkillLevel>{};
    }
    void skillsOfAnalysis() {
        QFETCH(std::optional<QString>, analysis);
        QFETCH(QList<SkillLevel>, skills);
        QCOMPARE(skillsOfAnalysisText(analysis), skills);
    }

    void testScoreCountsOnlyCorrectChoices() {
        const auto question = [](const char* id, std::optional<int> correct) {
            TestGet test;
            test.id = QString::fromLatin1(id);
            test.correctIndex = correct;
            return test;
        };
        const QList<TestGet> questions{question("q1", 2), question("q2", 4), question("q3", std::nullopt)};
        QCOMPARE(testScore(questions, {{QStringLiteral("q1"), 2}, {QStringLiteral("q2"), 4},
                                       {QStringLiteral("q3"), 1}}),
                 2);
        QCOMPARE(testScore(questions, {{QStringLiteral("q1"), 1}, {QStringLiteral("q2"), 4}}), 1);
        QCOMPARE(testScore(questions, {}), 0);
    }

    void analysisFromAnswer_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("overall");
        QTest::addColumn<int>("suitability");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("recommendations");
        // Two of three right.
        QTest::newRow("the text {}") << QStringLiteral("\"{}\"") << 66 << 0 << QStringLiteral("Tahlil topilmadi.")
                                     << 0;
        QTest::newRow("absent") << QStringLiteral("null") << 66 << 0 << QStringLiteral("Tahlil topilmadi.") << 0;
        QTest::newRow("a sentence") << QStringLiteral("\"Yaxshi natija\"") << 66 << 0
                                    << QStringLiteral("Yaxshi natija") << 0;
        QTest::newRow("JSON text") << QStringLiteral(
            "\"{\\\"overall_score\\\":81,\\\"suitability_percentage\\\":60,\\\"analysis_text\\\":\\\"Zo'r\\\",\\\"recommendations\\\":[\\\"Ko'proq o'qing\\\",3]}\"")
                                   << 81 << 60 << QStringLiteral("Zo'r") << 2;
        QTest::newRow("an object, fraction ignored") << QStringLiteral("{\"overall_score\":72.5,\"analysis_text\":5}")
                                                     << 66 << 0 << QStringLiteral("Tahlil topilmadi.") << 0;
    }
    void analysisFromAnswer() {
        QFETCH(QString, object);
        QFETCH(int, overall);
        QFETCH(int, suitability);
        QFETCH(QString, text);
        QFETCH(int, recommendations);
        const TestAnalysis analysis = TestAnalysis::fromAnswerObject(toolkit::json::parse(object.toUtf8()));
        QCOMPARE(overallScore(analysis, 2, 3), overall);
        QCOMPARE(analysis.suitabilityPercentage, suitability);
        QCOMPARE(analysis.analysisText, text);
        QCOMPARE(analysis.recommendations.size(), recommendations);
    }

    void watchRules_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<Observation>>("reports");
        QTest::addColumn<QList<bool>>("refused");
        QTest::addColumn<int>("furthest");
        QTest::addColumn<bool>("completed");
        QTest::newRow("jump of 5 refused") << 120 << QList<Observation>{{125, 300}} << QList<bool>{true} << 120 << false;
        QTest::newRow("jump of 3 taken") << 120 << QList<Observation>{{123, 300}} << QList<bool>{false} << 123 << false;
        QTest::newRow("back is free") << 120 << QList<Observation>{{30, 300}} << QList<bool>{false} << 120 << false;
        QTest::newRow("to the end refused") << 100 << QList<Observation>{{297, 300}} << QList<bool>{true} << 100
                                            << false;
        QTest::newRow("end reached") << 292 << QList<Observation>{{294, 300}, {295, 300}} << QList<bool>{false, false}
                                     << 295 << true;
        QTest::newRow("free after completion")
            << 293 << QList<Observation>{{295, 300}, {10, 300}, {200, 300}} << QList<bool>{false, false, false} << 295
            << true;
        QTest::newRow("unknown duration never completes") << 0 << QList<Observation>{{1, 0}, {2, 0}}
                                                          << QList<bool>{false, false} << 2 << false;
    }
    void watchRules() {
        QFETCH(int, start);
        QFETCH(QList<Observation>, reports);
        QFETCH(QList<bool>, refused);
        QFETCH(int, furthest);
        QFETCH(bool, completed);
        WatchRules rules(start);
        for (qsizetype i = 0; i < reports.size(); ++i) {
            const WatchStep step = rules.observe(reports[i].position, reports[i].duration);
            QCOMPARE(step.refused, refused[i]);
            if (step.refused)
                QCOMPARE(step.seekTo, rules.furthest());
        }
        QCOMPARE(rules.furthest(), furthest);
        QCOMPARE(rules.completed(), completed);
    }

    void videoIds_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<std::optional<QString>>("id");
        const std::optional<QString> id(QStringLiteral("dQw4w9WgXcQ"));
        QTest::newRow("bare id") << QStringLiteral("dQw4w9WgXcQ") << id;
        QTest::newRow("short link") << QStringLiteral("https://youtu.be/dQw4w9WgXcQ") << id;
        QTest::newRow("watch page") << QStringLiteral(" https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=3 ") << id;
        QTest::newRow("music watch") << QStringLiteral("https://music.youtube.com/watch?v=dQw4w9WgXcQ") << id;
        QTest::newRow("shorts") << QStringLiteral("https://m.youtube.com/shorts/dQw4w9WgXcQ") << id;
        QTest::newRow("privacy embed") << QStringLiteral("https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ") << id;
        QTest::newRow("over http") << QStringLiteral("http://youtu.be/dQw4w9WgXcQ") << std::optional<QString>();
        QTest::newRow("ten characters") << QStringLiteral("https://youtu.be/dQw4w9WgXc") << std::optional<QString>();
        QTest::newRow("letter case") << QStringLiteral("https://YOUTU.BE/dQw4w9WgXcQ") << std::optional<QString>();
        QTest::newRow("v not first") << QStringLiteral("https://www.youtube.com/watch?t=3&v=dQw4w9WgXcQ")
                                     << std::optional<QString>();
        QTest::newRow("material") << QStringLiteral("https://example.com/kassa.pdf") << std::optional<QString>();
        // Neither is a video: a lesson must not offer to play one.
        QTest::newRow("eleven characters that are no id") << QStringLiteral("Kassa 1-dar") << std::optional<QString>();
        QTest::newRow("twelve characters")
            << QStringLiteral("https://youtu.be/dQw4w9WgXcQX") << std::optional<QString>();
    }
    void videoIds() {
        QFETCH(QString, link);
        QFETCH(std::optional<QString>, id);
        QCOMPARE(videoIdOf(link), id);
    }

    void onlyWebLinksOpen_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << QStringLiteral("https://example.com/a.pdf") << true;
        QTest::newRow("http") << QStringLiteral("http://example.com/a") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("a program") << QStringLiteral("C:/Windows/system32/calc.exe") << false;
        QTest::newRow("no host") << QStringLiteral("https:///x") << false;
    }
    void onlyWebLinksOpen() {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        QCOMPARE(isWebLink(link), opens);
    }

    void adaptationTaskRead_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("business");
        QTest::newRow("no day") << QStringLiteral("{\"title\":\"Tanishuv\",\"positionId\":\"p1\",\"businessId\":\"b1\"}") << 1
                                << QStringLiteral("p1") << QStringLiteral("b1");
        QTest::newRow("nested position") << QStringLiteral("{\"dayNumber\":3,\"position\":{\"id\":7},\"business\":\"b2\"}")
                                         << 3 << QStringLiteral("7") << QStringLiteral("b2");
        QTest::newRow("day as text") << QStringLiteral("{\"dayNumber\":\"5\",\"position\":null,\"positionId\":9}") << 5
                                     << QStringLiteral("9") << QString();
        QTest::newRow("day a fraction") << QStringLiteral("{\"dayNumber\":2.5}") << 1 << QString() << QString();
    }
    void adaptationTaskRead() {
        QFETCH(QString, json);
        QFETCH(int, day);
        QFETCH(QString, position);
        QFETCH(QString, business);
        const AdaptationTaskDto task = AdaptationTaskDto::fromJson(toolkit::json::parse(json.toUtf8()));
        QCOMPARE(task.dayNumber, day);
        QCOMPARE(task.positionId, position);
        QCOMPARE(task.businessId, business);
        QVERIFY(!task.id);
    }

    void typedDays_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("day");
        QTest::newRow("whole") << QStringLiteral("3") << 3;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("negative") << QStringLiteral("-2") << -2;
        QTest::newRow("letters") << QStringLiteral("abc") << 1;
        QTest::newRow("fraction") << QStringLiteral("2.5") << 1;
        QTest::newRow("blanks") << QStringLiteral("   ") << 1;
    }
    void typedDays() {
        QFETCH(QString, typed);
        QFETCH(int, day);
        QCOMPARE(dayNumberFromText(typed), day);
    }
};

KAVSAR_TEST_MAIN(TestLearningRecords)
#include "test_learning_records.moc"
