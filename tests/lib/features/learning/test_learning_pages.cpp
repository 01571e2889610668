#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "support/web/fake_web_page_host.h"

#include "features/learning/adaptation/adaptation_tasks_page.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/lessons/lesson_card.h"
#include "features/learning/lessons/lesson_edit_dialog.h"
#include "features/learning/lessons/lesson_list_tab.h"
#include "features/learning/lessons/player_pool.h"
#include "features/learning/player/employee_lesson_player.h"
#include "features/learning/player/test_result_page.h"
#include "features/learning/player/test_taking_page.h"
#include "features/learning/service/test_service.h"
#include "features/learning/tests/test_list_tab.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/app_style.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::learning;
using kavsar::testing::FakeResponse;
using kavsar::testing::FakeWebPageHost;
using kavsar::testing::Match;
using kavsar::testing::RecordedRequest;

namespace {

const char* const kThreeQuestions =
    "{\"success\":true,\"object\":["
    "{\"id\":\"q1\",\"question\":\"Kassa qachon ochiladi?\",\"a1\":\"8\",\"a2\":\"9\",\"a3\":\"\",\"a4\":\"\","
    "\"correctIndex\":2},"
    "{\"id\":\"q2\",\"question\":\"Chek kerakmi?\",\"a1\":\"Ha\",\"a2\":\"Yo'q\",\"a3\":\"\",\"a4\":\"\","
    "\"correctIndex\":1},"
    "{\"id\":\"q3\",\"question\":\"Qaytim?\",\"a1\":\"a\",\"a2\":\"b\",\"a3\":\"c\",\"a4\":\"d\","
    "\"correctIndex\":4}]}";

QList<RecordedRequest> sentTo(const testing::FakeHttpServer& server, const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == path)
            found.append(request);
    }
    return found;
}

QRadioButton* answerOf(QWidget* page, int question, int answer) {
    const QList<QRadioButton*> buttons =
        page->findChildren<QRadioButton*>(QStringLiteral("testTakingAnswer%1").arg(answer));
    return question < buttons.size() ? buttons[question] : nullptr;
}

QString labelText(QWidget* page, const QString& name) {
    auto* label = page->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("(no %1)").arg(name);
}

// A stand-in for the embedded player of a lesson card: a plain widget.
class StillPlayer : public VideoPlayer {
public:
    StillPlayer(const QString& id, QWidget* parent) : m_id(id), m_view(new QWidget(parent)) {}
    ~StillPlayer() override { delete m_view; }
    QWidget* view() const override { return m_view; }
    QString videoId() const override { return m_id; }

private:
    QString m_id;
    QWidget* m_view;
};

}  // namespace

// The learning pages offscreen against the fake server: taking a test and its result, the
// lesson player's watch rules and saves, the lesson dialog's body, the lesson cards' players,
// the adaptation plan's positions and errors.
class TestLearningPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-learn"));
    }

    void testNeedsEveryAnswerThenShowsTheAnalysis() {
        auto& server = m_fixture->server;
        server.route("GET", Match::Prefix, QStringLiteral("/api/test/generate/"),
                     FakeResponse::json(200, QByteArray(kThreeQuestions)));
        int results = 0;
        server.on("POST", QStringLiteral("/api/lessonUser/test-result"), [&results](const RecordedRequest&) {
            // The first send fails, so the employee sends again.
            return ++results == 1 ? FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                  : FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":\"{}\"}"));
        });
        QWidget window;
        auto base = std::make_unique<QLabel>(QStringLiteral("lesson"));
        auto* stack = new staff::PageStack(*m_fixture->tr, std::move(base), &window);
        window.resize(800, 600);
        window.show();
        auto page = std::make_unique<TestTakingPage>(*m_fixture->tr, *m_fixture->client, QStringLiteral("l-1"),
                                                     QStringLiteral("u-1"));
        TestTakingPage* taking = page.get();
        QSignalSpy shown(taking, &TestTakingPage::resultShown);
        stack->push(std::move(page), QStringLiteral("Test Sinovi"));
        QTRY_COMPARE(taking->questions().size(), 3);
        QVERIFY(answerOf(taking, 2, 3));

        answerOf(taking, 0, 2)->click();
        answerOf(taking, 1, 2)->click();
        auto* send = taking->findChild<QPushButton*>(QStringLiteral("testTakingSend"));
        send->click();
        QTest::qWait(50);
        QVERIFY(sentTo(server, QStringLiteral("/api/lessonUser/test-result")).isEmpty());

        answerOf(taking, 2, 4)->click();
        send->click();
        QTRY_VERIFY(!taking->isSending());
        QCOMPARE(results, 1);
        QVERIFY(send->isEnabled());
        // Changed answer: two right of three.
        answerOf(taking, 1, 1)->click();
        answerOf(taking, 0, 1)->click();
        send->click();
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(1).toInt(), 2);
        QCOMPARE(toolkit::json::toBytes(sentTo(server, QStringLiteral("/api/lessonUser/test-result")).last().json()),
                 QByteArray("{\"lessonId\":\"l-1\",\"userId\":\"u-1\",\"testResult\":2}"));
        QTRY_VERIFY(stack->findChild<TestResultPage*>());
        QWidget* result = stack->findChild<TestResultPage*>();
        QVERIFY(!stack->findChild<TestTakingPage*>());
        QCOMPARE(labelText(result, QStringLiteral("testResultCorrect")), QStringLiteral("2 / 3 to'g'ri"));
        QCOMPARE(labelText(result, QStringLiteral("testResultVerdict")),
                 QStringLiteral("Yaxshi, lekin ishlash kerak."));
        QCOMPARE(labelText(result, QStringLiteral("testResultAnalysis")), QStringLiteral("Tahlil topilmadi."));
        QVERIFY(!result->findChild<QWidget*>(QStringLiteral("testResultSkills")));
        QVERIFY(!result->findChild<QWidget*>(QStringLiteral("testResultRecommendations")));
        result->findChild<QPushButton*>(QStringLiteral("testResultFinish"))->click();
        QTRY_COMPARE(stack->depth(), 0);
    }

    // A full analysis shows each of its cards under its heading, in their order, each holding
    // its own figures.
    void aResultShowsItsCardsInOrder() {
        TestAnalysis analysis;
        analysis.suitabilityPercentage = 70;
        analysis.skills = {{QStringLiteral("SQL"), 80}, {QStringLiteral("Excel"), 40}};
        analysis.recommendations = {QStringLiteral("Ko'proq o'qing")};
        analysis.analysisText = QStringLiteral("Yaxshi");
        const Tr& tr = *m_fixture->tr;
        TestResultPage page(tr, 4, 3, analysis);
        auto* scroll = page.findChild<QScrollArea*>();
        QVERIFY(scroll && scroll->widget());
        QStringList order;
        QLayout* column = scroll->widget()->layout();
        for (int at = 0; at < column->count(); ++at) {
            if (QWidget* shown = column->itemAt(at)->widget())
                order.append(shown->objectName());
        }
        QCOMPARE(order, (QStringList{QStringLiteral("testResultScoreCard"), QStringLiteral("testResultSuitability"),
                                     QStringLiteral("testResultSkills"), QStringLiteral("testResultRecommendations"),
                                     QStringLiteral("testResultSummary"), QStringLiteral("testResultFinish")}));
        const auto titleOf = [&page](const char* card, const char* title) {
            auto* frame = page.findChild<QFrame*>(QString::fromLatin1(card));
            auto* heading = frame ? frame->findChild<QLabel*>(QString::fromLatin1(title)) : nullptr;
            return heading ? heading->text() : QString();
        };
        QCOMPARE(titleOf("testResultSuitability", "testResultFitTitle"), tr.text(QStringLiteral("Lavozimga Moslik")));
        QCOMPARE(titleOf("testResultSkills", "testResultSkillsTitle"),
                 tr.text(QStringLiteral("Kompetensiyalar (Skills)")));
        QCOMPARE(titleOf("testResultRecommendations", "testResultRecommendationsTitle"),
                 tr.text(QStringLiteral("AI Tavsiyalari")));
        auto* skills = page.findChild<QFrame*>(QStringLiteral("testResultSkills"));
        QStringList levels;
        for (const QLabel* level : skills->findChildren<QLabel*>(QStringLiteral("testResultSkillLevel")))
            levels.append(level->text());
        QCOMPARE(levels, (QStringList{QStringLiteral("80%"), QStringLiteral("40%")}));
        QCOMPARE(page.findChild<QFrame*>(QStringLiteral("testResultRecommendations"))
                     ->findChild<QLabel*>(QStringLiteral("testResultRecommendation"))
                     ->text(),
                 QStringLiteral("Ko'proq o'qing"));
        QVERIFY(page.findChild<QFrame*>(QStringLiteral("testResultSuitability"))
                    ->findChild<QWidget*>(QStringLiteral("testResultFitBar")));
    }

    // A list page empties its card column before each render: every card goes at once, the
    // closing stretch stays last so the next cards are again held at the top.
    void cardColumnEmptiesToItsStretch_data() {
        QTest::addColumn<int>("cards");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("several") << 3;
    }
    void cardColumnEmptiesToItsStretch() {
        QFETCH(int, cards);
        QScrollArea scroll;
        QVBoxLayout* column = cardColumn(scroll, 10);
        QCOMPARE(scroll.widget(), column->parentWidget());
        QCOMPARE(column->spacing(), 10);
        QList<QPointer<QWidget>> shown;
        for (int i = 0; i < cards; ++i) {
            auto* card = new QWidget(column->parentWidget());
            column->insertWidget(column->count() - 1, card);
            shown << card;
        }
        removeCards(*column);
        QCOMPARE(column->count(), 1);
        QVERIFY(column->itemAt(0)->spacerItem());
        for (const QPointer<QWidget>& card : shown)
            QVERIFY(!card);
        auto* again = new QWidget(column->parentWidget());
        column->insertWidget(column->count() - 1, again);
        QCOMPARE(column->itemAt(0)->widget(), again);
        QVERIFY(column->itemAt(1)->spacerItem());
    }

    void verdictBoundaries_data() {
        QTest::addColumn<int>("overall");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("49") << 49 << QStringLiteral("Qoniqarsiz 😔");
        QTest::newRow("50") << 50 << QStringLiteral("Yaxshi, lekin ishlash kerak.");
        QTest::newRow("79") << 79 << QStringLiteral("Yaxshi, lekin ishlash kerak.");
        QTest::newRow("80") << 80 << QStringLiteral("A'lo natija! 🚀");
    }
    void verdictBoundaries() {
        QFETCH(int, overall);
        QFETCH(QString, verdict);
        QCOMPARE(TestResultPage::verdictKey(overall), verdict);
    }

    void playerRefusesSkippingAndSavesAsItGoes() {
        auto& server = m_fixture->server;
        const QString progress = QStringLiteral("/api/lessonUser/update-progress");
        server.on("POST", progress, FakeResponse::json(200, QByteArray("{}")));
        FakeWebPageHost* host = nullptr;
        QVariantList playback{120.0, 300.0, true};
        QStringList seeks;
        const auto makeHost = [&host, &playback, &seeks](QWidget* parent) {
            auto made = std::make_unique<FakeWebPageHost>(parent);
            made->scriptAnswer = [&playback, &seeks](const QString& script) -> QVariant {
                if (script.contains(QStringLiteral("currentTime=")))
                    seeks.append(script);
                return script.contains(QStringLiteral("return [")) ? QVariant(playback) : QVariant();
            };
            host = made.get();
            return std::unique_ptr<WebPageHost>(std::move(made));
        };
        LessonGet lesson;
        lesson.id = QStringLiteral("l-7");
        lesson.name = QStringLiteral("Kassa");
        lesson.link = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
        auto page = std::make_unique<EmployeeLessonPlayer>(
            *m_fixture->tr, *m_fixture->client, lesson, QStringLiteral("u-1"), 120,
            followedVideoPlayerMaker(QUrl(QStringLiteral("http://127.0.0.1:9/video/")), makeHost));
        page->resize(800, 700);
        page->show();
        QVERIFY(host);
        QCOMPARE(host->loads.first().path(), QStringLiteral("/video/embed/dQw4w9WgXcQ"));
        QVERIFY(host->loads.first().query().contains(QStringLiteral("start=120")));
        host->finishLoad();
        QTRY_VERIFY(page->player()->isReady());
        QTRY_COMPARE(sentTo(server, progress).size(), 1);

        playback = {125.0, 300.0, true};
        QTRY_COMPARE(seeks.size(), 1);
        QVERIFY(seeks.first().contains(QStringLiteral("currentTime=120")));
        QCOMPARE(page->watch().furthest(), 120);
        playback = {123.6, 300.0, true};
        QTRY_COMPARE(page->watch().furthest(), 123);
        page->saveWhilePlaying();
        QTRY_COMPARE(sentTo(server, progress).size(), 2);
        QCOMPARE(sentTo(server, progress).last().queryValue(QStringLiteral("currentTime")), QStringLiteral("123"));

        auto* end = page->findChild<QStackedWidget*>(QStringLiteral("lessonPlayerEnd"));
        QCOMPARE(end->currentIndex(), 0);
        playback = {126.0, 126.0 + 4, true};
        QTRY_VERIFY(page->watch().completed());
        QCOMPARE(end->currentIndex(), 1);
        QTRY_COMPARE(sentTo(server, progress).size(), 3);
        QCOMPARE(sentTo(server, progress).last().queryValue(QStringLiteral("completed")), QStringLiteral("true"));

        // Leaving pauses the video and says once more where the employee stopped, after the
        // page is gone.
        server.holdAnswers(true);
        page->hide();
        QVERIFY(host->scripts.last().contains(QStringLiteral("pause()")));
        page.reset();
        QVERIFY(server.waitForRequests(4));
        server.holdAnswers(false);
        server.releaseHeldAnswers();
        QCOMPARE(sentTo(server, progress).size(), 4);
        QCOMPARE(sentTo(server, progress).last().queryValue(QStringLiteral("currentTime")), QStringLiteral("126"));
    }

    void lessonDialogBody_data() {
        QTest::addColumn<QString>("views");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("letters for views") << QStringLiteral("ko'p") << QStringLiteral("   ")
                                           << QByteArray(
                                                  "{\"name\":\"Kassa\",\"roleId\":\"r2\",\"link\":"
                                                  "\"dQw4w9WgXcQ\",\"view\":0}");
        QTest::newRow("trimmed") << QStringLiteral(" 3 ") << QStringLiteral(" Izoh ")
                                 << QByteArray(
                                        "{\"name\":\"Kassa\",\"roleId\":\"r2\",\"link\":\"dQw4w9WgXcQ\","
                                        "\"view\":3,\"description\":\"Izoh\"}");
    }
    void lessonDialogBody() {
        QFETCH(QString, views);
        QFETCH(QString, description);
        QFETCH(QByteArray, body);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/role/get-by-business/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"r1\","
                                                                   "\"name\":\"Kassir\"},{\"id\":\"r2\",\"name\":"
                                                                   "\"Sotuvchi\"}]}")));
        LessonEditDialog dialog(*m_fixture->tr, std::nullopt, *m_fixture->client, QStringLiteral("b1"));
        dialog.findChild<QLineEdit*>(QStringLiteral("lessonName"))->setText(QStringLiteral("  Kassa "));
        dialog.findChild<QLineEdit*>(QStringLiteral("lessonLink"))->setText(QStringLiteral("dQw4w9WgXcQ"));
        dialog.findChild<QLineEdit*>(QStringLiteral("lessonViews"))->setText(views);
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("lessonDescription"))->setPlainText(description);
        auto* role = dialog.findChild<QComboBox*>(QStringLiteral("lessonRole"));
        QTRY_COMPARE(role->count(), 2);
        QCOMPARE(role->currentIndex(), -1);
        dialog.findChild<QPushButton*>(QStringLiteral("lessonSave"))->click();
        QVERIFY(!dialog.result());
        role->setCurrentIndex(1);
        dialog.findChild<QPushButton*>(QStringLiteral("lessonSave"))->click();
        QVERIFY(dialog.result());
        QCOMPARE(toolkit::json::toBytes(boost::json::value(dialog.result()->toJson())), body);
    }

    void attachmentsUpToTwoMegabytes_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("uploaded");
        QTest::newRow("exactly 2 MB") << LessonEditDialog::kMaxFileBytes << true;
        QTest::newRow("a byte more") << LessonEditDialog::kMaxFileBytes + 1 << false;
    }
    void attachmentsUpToTwoMegabytes() {
        QFETCH(qint64, size);
        QFETCH(bool, uploaded);
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"id\":\"att-7\"}}")));
        const QString path = m_fixture->filePath(QStringLiteral("qo'llanma.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(size));
        file.close();
        LessonEditDialog dialog(*m_fixture->tr, std::nullopt, *m_fixture->client, QStringLiteral("b1"));
        testing::runTask(dialog.attach(path));
        QList<RecordedRequest> uploads = sentTo(m_fixture->server, QStringLiteral("/api/attachment/upload"));
        QCOMPARE(uploads.size(), uploaded ? 1 : 0);
        auto* box = dialog.findChild<QPushButton*>(QStringLiteral("lessonFileBox"));
        QCOMPARE(box->text().startsWith(QStringLiteral("qo'llanma.pdf")), uploaded);
        if (uploaded)
            QVERIFY(uploads.first().body.contains("filename=\"qo'llanma.pdf\""));
    }

    void editingALessonOfAGoneRoleChoosesTheFirst() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/role/get-by-business/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"r1\","
                                                                   "\"name\":\"Kassir\"}]}")));
        LessonGet lesson;
        lesson.id = QStringLiteral("l1");
        lesson.name = QStringLiteral("Kassa");
        lesson.roleId = QStringLiteral("r-gone");
        lesson.link = QStringLiteral("x");
        lesson.view = 0;
        LessonEditDialog dialog(*m_fixture->tr, lesson, *m_fixture->client, QStringLiteral("b1"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lessonViews"))->text(), QStringLiteral("0"));
        auto* role = dialog.findChild<QComboBox*>(QStringLiteral("lessonRole"));
        QTRY_COMPARE(role->count(), 1);
        QCOMPARE(role->currentIndex(), 0);
    }

    // A built-in role arrives as its code and is shown by its name; a business's own role as given.
    void lessonRolesAreNamed_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("shown");
        QTest::newRow("seller code") << QStringLiteral("TRADER") << QStringLiteral("SOTUVCHI");
        QTest::newRow("agent code") << QStringLiteral("agent") << QStringLiteral("AGENT");
        QTest::newRow("delivery code") << QStringLiteral("DELIVERY") << QStringLiteral("YETKAZIB BERUVCHI");
        QTest::newRow("own role") << QStringLiteral("Kassir") << QStringLiteral("KASSIR");
    }
    void lessonRolesAreNamed() {
        QFETCH(QString, role);
        QFETCH(QString, shown);
        const QString lessons = QStringLiteral(
                                    "[{\"id\":\"l1\",\"name\":\"Dars\",\"link\":\"https://example.com/a.pdf\","
                                    "\"roleId\":\"r1\",\"roleName\":\"%1\"}]")
                                    .arg(role);
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lesson/by-business/"),
                                FakeResponse::json(200, "{\"success\":true,\"object\":" + lessons.toUtf8() + "}"));
        VideoPlayerMaker maker = [](const QString& id, const VideoPlayerOptions&, QWidget* parent) {
            return std::unique_ptr<VideoPlayer>(new StillPlayer(id, parent));
        };
        LessonListTab tab(*m_fixture->tr, *m_fixture->client, QStringLiteral("b1"), maker);
        QTRY_COMPARE(tab.cards().size(), 1);
        QCOMPARE(tab.cards().first()->findChild<QLabel*>(QStringLiteral("lessonCardRole"))->text(), shown);
    }

    // A card's actions in their order, each telling its own request; a video plays in the card,
    // so only a material offers its link.
    void aCardOffersItsActions_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("actions");
        const QStringList common{QStringLiteral("lessonCardTest"), QStringLiteral("lessonCardEdit"),
                                 QStringLiteral("lessonCardDelete")};
        QTest::newRow("a video") << QStringLiteral("https://youtu.be/abcdefghij0") << common;
        QTest::newRow("a material") << QStringLiteral("https://example.com/a.pdf")
                                    << QStringList{QStringLiteral("lessonCardLink")} + common;
    }
    void aCardOffersItsActions() {
        QFETCH(QString, link);
        QFETCH(QStringList, actions);
        LessonGet lesson;
        lesson.id = QStringLiteral("l1");
        lesson.name = QStringLiteral("Dars");
        lesson.link = link;
        LessonCard card(*m_fixture->tr, lesson, {}, std::make_shared<PlayerPool>());
        QStringList shown;
        for (const QToolButton* button : card.findChildren<QToolButton*>())
            shown.append(button->objectName());
        QCOMPARE(shown, actions);
        QSignalSpy tests(&card, &LessonCard::testRequested);
        QSignalSpy edits(&card, &LessonCard::editRequested);
        QSignalSpy deletions(&card, &LessonCard::deleteRequested);
        card.findChild<QToolButton*>(QStringLiteral("lessonCardTest"))->click();
        QCOMPARE(QList<qsizetype>({tests.size(), edits.size(), deletions.size()}), QList<qsizetype>({1, 0, 0}));
        card.findChild<QToolButton*>(QStringLiteral("lessonCardEdit"))->click();
        QCOMPARE(QList<qsizetype>({tests.size(), edits.size(), deletions.size()}), QList<qsizetype>({1, 1, 0}));
        card.findChild<QToolButton*>(QStringLiteral("lessonCardDelete"))->click();
        QCOMPARE(QList<qsizetype>({tests.size(), edits.size(), deletions.size()}), QList<qsizetype>({1, 1, 1}));
        QCOMPARE(card.findChild<QToolButton*>(QStringLiteral("lessonCardDelete"))->text(),
                 m_fixture->tr->text(QStringLiteral("O'chirish")));
    }

    void atMostTwoLessonVideosLive() {
        QString lessons = QStringLiteral("[");
        for (int i = 0; i < 4; ++i) {
            lessons += QStringLiteral(
                           "%1{\"id\":\"l%2\",\"name\":\"Dars %2\",\"link\":\"https://youtu.be/abcdefghij%2\","
                           "\"roleId\":\"r1\"}")
                           .arg(i ? QStringLiteral(",") : QString())
                           .arg(i);
        }
        lessons += QStringLiteral(
            ",{\"id\":\"l9\",\"name\":\"Qo'llanma\",\"link\":\"https://example.com/a.pdf\","
            "\"roleId\":\"r1\"}]");
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/lesson/by-business/"),
                                FakeResponse::json(200, "{\"success\":true,\"object\":" + lessons.toUtf8() + "}"));
        QStringList made;
        VideoPlayerMaker maker = [&made](const QString& id, const VideoPlayerOptions& options, QWidget* parent) {
            made.append(id + (options.autoplay ? QStringLiteral(" playing") : QString()));
            return std::unique_ptr<VideoPlayer>(new StillPlayer(id, parent));
        };
        LessonListTab tab(*m_fixture->tr, *m_fixture->client, QStringLiteral("b1"), maker);
        QTRY_COMPARE(tab.cards().size(), 5);
        QVERIFY(made.isEmpty());
        const QList<LessonCard*> cards = tab.cards();
        for (LessonCard* card : cards)
            card->play();
        QCOMPARE(made.size(), 4);
        QCOMPARE(made.first(), QStringLiteral("abcdefghij0 playing"));
        int live = 0;
        for (LessonCard* card : cards)
            live += card->hasPlayer() ? 1 : 0;
        QCOMPARE(live, 2);
        QCOMPARE(tab.players().alive(), 2);
        LessonCard* material = nullptr;
        for (LessonCard* card : cards) {
            if (card->lesson().id == u"l9")
                material = card;
        }
        QVERIFY(material && !material->isVideoLink());
        QVERIFY(material->findChild<QWidget*>(QStringLiteral("lessonCardLink")));
    }

    void adaptationPositionsAndErrors() {
        auto& server = m_fixture->server;
        testing::runTask(m_fixture->userStorage->setBusinessId(QStringLiteral("b1")));
        server.on("GET", QStringLiteral("/api/role/get-by-business/b1"),
                  FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"1\",\"name\":"
                                                     "\"Administrator\"},{\"id\":\"2\",\"name\":\"Bosh ADMIN\"},"
                                                     "{\"id\":\"3\",\"name\":\"Sotuvchi\"}]}")));
        server.on("GET", QStringLiteral("/api/adaptation-task/b1"),
                  FakeResponse::json(200, QByteArray("[{\"id\":1,\"title\":\"Tanishuv\",\"positionId\":\"1\"},"
                                                     "{\"id\":2,\"title\":\"Kassa\",\"position\":{\"id\":3}}]")));
        // Under the application's style, whose button rule lowered the round add button to a bar.
        const QString before = qApp->styleSheet();
        const auto restore = qScopeGuard([before] { qApp->setStyleSheet(before); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        AdaptationTasksPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("b1"));
        page.resize(700, 500);
        page.show();
        QTRY_COMPARE(page.tasks().size(), 2);
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("adaptationAdd"))->size(), QSize(52, 52));
        QCOMPARE(page.positions().size(), 1);
        QCOMPARE(page.positions().first().name, QStringLiteral("Sotuvchi"));
        const QList<QLabel*> chips = page.findChildren<QLabel*>(QStringLiteral("adaptationTaskPosition"));
        QCOMPARE(chips.size(), 2);
        QCOMPARE(chips[0]->text(), QStringLiteral("Unknown"));
        QCOMPARE(chips[1]->text(), QStringLiteral("Sotuvchi"));
        // The unknown position is named in the interface's language, at once; a position's own name stays.
        Tr& tr = *m_fixture->tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        const QList<QLabel*> named = page.findChildren<QLabel*>(QStringLiteral("adaptationTaskPosition"));
        QCOMPARE(named.size(), 2);
        QCOMPARE(named[0]->text(), QString::fromUtf8("Неизвестно"));
        QCOMPARE(named[1]->text(), QStringLiteral("Sotuvchi"));
        QCOMPARE(AdaptationTasksPage::shortened(QString(150, u'x')), QString(100, u'x') + QStringLiteral("..."));
        QCOMPARE(AdaptationTasksPage::shortened(QString(100, u'x')), QString(100, u'x'));
    }

    // A failure is told in the interface's language: our phrases and plain words translated,
    // what the server said (or its status) as it said it.
    void failuresAreToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        const QString lessons = QStringLiteral("/api/lesson/by-business/b1");
        const QString tasks = QStringLiteral("/api/adaptation-task/b1");
        const QString lessonTab = QStringLiteral("lessons");
        const QString testTab = QStringLiteral("tests");
        const QString taskPage = QStringLiteral("tasks");
        QTest::newRow("ru, no connection") << lessonTab << QStringLiteral("ru") << lessons << FakeResponse::drop()
                                           << QStringLiteral("Ошибка получения уроков: Нет связи с сервером");
        QTest::newRow("en, refused") << lessonTab << QStringLiteral("en") << lessons
                                     << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                     << QStringLiteral("Lessons could not be loaded: Lessons could not be loaded: 200");
        QTest::newRow("ru, a server error")
            << lessonTab << QStringLiteral("ru") << lessons << FakeResponse::json(503, QByteArray("{}"))
            << QStringLiteral("Ошибка получения уроков: 503");
        QTest::newRow("ru, the test tab's lessons, a server error")
            << testTab << QStringLiteral("ru") << lessons << FakeResponse::json(503, QByteArray("{}"))
            << QStringLiteral("Ошибка загрузки уроков: 503");
        QTest::newRow("en, the test tab's lessons, no connection")
            << testTab << QStringLiteral("en") << lessons << FakeResponse::drop()
            << QStringLiteral("Lessons not loaded: No connection to the server");
        QTest::newRow("ru, refused in the server's words")
            << taskPage << QStringLiteral("ru") << tasks
            << FakeResponse::json(200, QByteArray("{\"success\":false,\"message\":\"Saqlash\"}"))
            << QStringLiteral("Saqlash");
        QTest::newRow("en, refused silently")
            << taskPage << QStringLiteral("en") << tasks << FakeResponse::json(200, QByteArray("{\"success\":false}"))
            << QStringLiteral("Server error");
        QTest::newRow("en, a status refused")
            << taskPage << QStringLiteral("en") << tasks << FakeResponse::json(404, QByteArray("{}"))
            << QStringLiteral("Adaptation tasks were not loaded: 404");
    }
    void failuresAreToldInTheInterfaceLanguage() {
        QFETCH(QString, page);
        QFETCH(QString, language);
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        Tr& tr = *m_fixture->tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(language));
        testing::runTask(m_fixture->userStorage->setBusinessId(QStringLiteral("b1")));
        m_fixture->server.on("GET", path, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/role/get-by-business/b1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[]}")));
        QWidget window;
        window.resize(700, 500);
        auto* layout = new QVBoxLayout(&window);
        if (page == u"tasks") {
            layout->addWidget(new AdaptationTasksPage(tr, *m_fixture->client, QStringLiteral("b1"), &window));
        } else if (page == u"tests") {
            // The test tab reads its lessons once the learning page first shows it.
            auto* tab = new TestListTab(tr, *m_fixture->client, QStringLiteral("b1"), &window);
            layout->addWidget(tab);
            tab->start();
        } else {
            VideoPlayerMaker maker = [](const QString& id, const VideoPlayerOptions&, QWidget* parent) {
                return std::unique_ptr<VideoPlayer>(new StillPlayer(id, parent));
            };
            layout->addWidget(new LessonListTab(tr, *m_fixture->client, QStringLiteral("b1"), maker, &window));
        }
        window.show();
        QTRY_VERIFY(window.findChild<QLabel*>(QStringLiteral("learningNoticeText")));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("learningNoticeText"))->text(), shown);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestLearningPages)
#include "test_learning_pages.moc"
