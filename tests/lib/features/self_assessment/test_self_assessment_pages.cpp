#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "kit/style/error_and_retry.h"

#include "features/self_assessment/diagnostic/business_diagnostic_page.h"
#include "features/self_assessment/diagnostic/diagnostic_dashboard_page.h"
#include "features/self_assessment/mission/hr_mission_values_page.h"
#include "features/self_assessment/vision/business_vision_page.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/error_and_retry.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

using namespace kavsar;
using namespace kavsar::self_assessment;
using kavsar::testing::FakeResponse;
using kavsar::testing::RecordedRequest;

namespace {

FakeResponse pageAnswer(int status, const QByteArray& json) {
    return FakeResponse::json(status, json);
}

// Stands in for the web player: remembers the video and how it was asked to start.
class FakeVideoPlayer : public VideoPlayer {
public:
    FakeVideoPlayer(QString id, bool autoplay, QWidget* parent)
        : m_id(std::move(id)), m_view(new QWidget(parent)) {
        m_view->setObjectName(QStringLiteral("fakePlayer"));
        m_view->setProperty("autoplay", autoplay);
    }
    QWidget* view() const override { return m_view; }
    QString videoId() const override { return m_id; }

private:
    QString m_id;
    QWidget* m_view;
};

VideoPlayerMaker fakePlayerMaker() {
    return [](const QString& id, const VideoPlayerOptions& options, QWidget* parent) -> std::unique_ptr<VideoPlayer> {
        return std::make_unique<FakeVideoPlayer>(id, options.autoplay, parent);
    };
}

QList<RecordedRequest> requestsTo(const testing::FakeHttpServer& server, const QByteArray& method, const QString& path) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.method == method && request.path == path)
            found << request;
    }
    return found;
}

QStringList chatTexts(const QList<ChatLine>& lines) {
    QStringList texts;
    for (const ChatLine& line : lines)
        texts << (line.key.isEmpty() ? line.text : line.key);
    return texts;
}

void typeAndSend(QuestionChat* chat, const QString& text) {
    chat->input()->setText(text);
    QTest::keyClick(chat->input(), Qt::Key_Return);
}

const QByteArray kTwoSections =
    "[{\"code\":\"CUST\",\"title\":\"Mijozlar\",\"questions\":[{\"id\":\"c1\",\"text\":\"Kim?\"},"
    "{\"id\":\"c2\",\"text\":\"Qayerda?\"}]},"
    "{\"code\":\"STAFF\",\"title\":\"Jamoa\",\"questions\":[{\"id\":\"s1\",\"text\":\"Nechta?\"},"
    "{\"id\":\"s2\",\"text\":\"Qanday?\"}]}]";
const QByteArray kVisionObject =
    "{\"id\":\"v-1\",\"businessId\":\"biz-1\",\"language\":\"uz\",\"businessModel\":\"Savdo\","
    "\"customersVision\":\"Oilalar\",\"marketVision\":\"Shahar\",\"staffVision\":\"5 kishi\","
    "\"technologyAndFinanceVision\":\"Kassa\",\"worthyFormulaAdvice\":\"Sifat\",\"numbers\":{\"branches\":3}}";

DiagnosticSection threeQuestionArea() {
    return DiagnosticSection{QStringLiteral("HR"),
                             QStringLiteral("Xodimlar"),
                             {{QStringLiteral("h1"), QStringLiteral("Birinchi?")},
                              {QStringLiteral("h2"), QStringLiteral("Ikkinchi?")},
                              {QStringLiteral("h3"), QStringLiteral("Uchinchi?")}}};
}

}  // namespace

// The mission, vision and diagnostic pages against the fake server, driven through their
// widgets as a user would.
class TestSelfAssessmentPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->signIn(QStringLiteral("tok-pages"));
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
    }

    // --- mission and values ------------------------------------------------------------

    void missionWithoutRecordOpensInEditModeAndSavesANewOne() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-mission-values/by-business/biz-1"),
                             pageAnswer(200, "{\"success\":false}"));
        m_fixture->server.on("POST", QStringLiteral("/api/business-mission-values"), [](const RecordedRequest& request) {
            boost::json::object saved = request.json().as_object();
            saved["id"] = "m-1";
            return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", saved}}));
        });
        HrMissionValuesPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"), fakePlayerMaker());
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.editing());
        auto* toggle = page.findChild<QToolButton*>(QStringLiteral("missionValuesToggle"));
        QVERIFY(toggle->isHidden());
        page.findChild<QTextEdit*>(QStringLiteral("missionTextField"))->setPlainText(QStringLiteral("  Xizmat  "));
        page.findChild<QTextEdit*>(QStringLiteral("valuesTextField"))->setPlainText(QStringLiteral("\nHalollik "));
        page.findChild<QLineEdit*>(QStringLiteral("missionVideoField"))->setText(QStringLiteral("   "));
        page.findChild<QLineEdit*>(QStringLiteral("valuesVideoField"))
            ->setText(QStringLiteral(" https://youtu.be/dQw4w9WgXcQ "));
        page.findChild<QPushButton*>(QStringLiteral("missionValuesSave"))->click();
        QTRY_VERIFY(!page.loading() && !page.editing());
        const QList<RecordedRequest> saves =
            requestsTo(m_fixture->server, "POST", QStringLiteral("/api/business-mission-values"));
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves.first().body,
                 QByteArray("{\"id\":null,\"missionText\":\"Xizmat\",\"missionVideoUrl\":null,\"valuesText\":"
                            "\"Halollik\",\"valuesVideoUrl\":\"https://youtu.be/dQw4w9WgXcQ\",\"businessId\":\"biz-1\"}"));
        QCOMPARE(page.record()->id, std::optional<QString>(QStringLiteral("m-1")));
        QVERIFY(!toggle->isHidden());
        // The video waits for the owner: its player is made, and plays, only on the button.
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("fakePlayer")));
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("missionVideoPlay")));
        page.findChild<QPushButton*>(QStringLiteral("missionVideoPlay"))->click();
        QWidget* player = page.findChild<QWidget*>(QStringLiteral("fakePlayer"));
        QVERIFY(player);
        QCOMPARE(player->property("autoplay").toBool(), true);
    }

    void missionNeedsBothTexts_data() {
        QTest::addColumn<QString>("mission");
        QTest::addColumn<QString>("values");
        QTest::newRow("values empty") << QStringLiteral("Xizmat") << QString();
        QTest::newRow("mission blank") << QStringLiteral("   ") << QStringLiteral("Halollik");
    }
    void missionNeedsBothTexts() {
        QFETCH(QString, mission);
        QFETCH(QString, values);
        m_fixture->server.on("GET", QStringLiteral("/api/business-mission-values/by-business/biz-1"),
                             pageAnswer(404, "{}"));
        HrMissionValuesPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"), fakePlayerMaker());
        QTRY_VERIFY(!page.loading());
        page.findChild<QTextEdit*>(QStringLiteral("missionTextField"))->setPlainText(mission);
        page.findChild<QTextEdit*>(QStringLiteral("valuesTextField"))->setPlainText(values);
        page.findChild<QPushButton*>(QStringLiteral("missionValuesSave"))->click();
        QTest::qWait(100);
        QVERIFY(page.editing());
        QVERIFY(requestsTo(m_fixture->server, "POST", QStringLiteral("/api/business-mission-values")).isEmpty());
    }

    // A read that never came back is not "nothing set yet": the page says it failed, offers no
    // editor that would save over what is stored, and reads again on its retry.
    void missionTransportFailureIsToldWithARetry() {
        const QString path = QStringLiteral("/api/business-mission-values/by-business/biz-1");
        m_fixture->server.on("GET", path, FakeResponse::drop());
        HrMissionValuesPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"), fakePlayerMaker());
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 5000);
        QVERIFY(!page.editing());
        auto* failure = page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(failure && failure->isVisible());
        QVERIFY(failure->message().startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")));
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("missionValuesNotSet")));
        QVERIFY(!page.findChild<QTextEdit*>(QStringLiteral("missionTextField"))->isVisible());
        QVERIFY(page.findChild<QToolButton*>(QStringLiteral("missionValuesToggle"))->isHidden());
        m_fixture->server.on("GET", path, pageAnswer(404, "{}"));
        failure->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(page.editing());
        QVERIFY(!page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")) ||
                !page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))->isVisible());
    }

    void missionCardsShowAPlayerOnlyForAVideoLink() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/business-mission-values/by-business/biz-1"),
            pageAnswer(200, "{\"success\":true,\"object\":{\"id\":\"m-1\",\"missionText\":\"M\",\"missionVideoUrl\":"
                            "\"https://www.youtube.com/watch?v=abcdefghijk&t=3\",\"valuesText\":\"V\","
                            "\"valuesVideoUrl\":\"https://example.org/video\"}}"));
        HrMissionValuesPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"), fakePlayerMaker());
        QTRY_VERIFY(!page.loading() && page.findChild<QWidget*>(QStringLiteral("missionCard")));
        QWidget* mission = page.findChild<QWidget*>(QStringLiteral("missionCard"));
        QWidget* values = page.findChild<QWidget*>(QStringLiteral("valuesCard"));
        QCOMPARE(mission->findChild<QWidget*>(QStringLiteral("missionVideo"))->property("videoId").toString(),
                 QStringLiteral("abcdefghijk"));
        QVERIFY(!values->findChild<QWidget*>(QStringLiteral("fakePlayer")));
        QCOMPARE(values->findChild<QLabel*>(QStringLiteral("valuesCardBadLink"))->text(),
                 m_fixture->tr->text(QStringLiteral("URL noto‘g‘ri formatda. Iltimos, to‘g‘ri YouTube link kiriting.")));
        // The pencil opens the inputs with the record's texts; the mark closes them unsaved.
        page.findChild<QToolButton*>(QStringLiteral("missionValuesToggle"))->click();
        QVERIFY(page.editing());
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("valuesVideoField"))->text(),
                 QStringLiteral("https://example.org/video"));
        page.findChild<QToolButton*>(QStringLiteral("missionValuesToggle"))->click();
        QVERIFY(!page.editing());
    }

    // --- vision --------------------------------------------------------------------------

    void visionAsksSectionBySectionAndRetriesAfterAFailure() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/by-business/biz-1"),
                             pageAnswer(404, "{\"success\":false}"));
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/questions"), pageAnswer(200, kTwoSections));
        int runs = 0;
        m_fixture->server.on("POST", QStringLiteral("/api/business-vision/run"), [&runs](const RecordedRequest&) {
            ++runs;
            if (runs == 1)
                return FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"AI band\"}"))
                    .withDelay(std::chrono::milliseconds(200));
            return FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":") + kVisionObject + "}");
        });
        BusinessVisionPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.loading());
        QuestionChat* chat = page.chat();
        typeAndSend(chat, QStringLiteral("    "));
        QVERIFY(page.answers().isEmpty());
        typeAndSend(chat, QStringLiteral(" Oilalar "));
        typeAndSend(chat, QStringLiteral("Markazda"));
        typeAndSend(chat, QStringLiteral("Besh"));
        typeAndSend(chat, QStringLiteral("Do'stona"));
        QVERIFY(page.busy());
        QVERIFY(!chat->input()->isEnabled() && !chat->sendButton()->isEnabled());
        QCOMPARE(chatTexts(page.messages()),
                 (QStringList{QStringLiteral("Mijozlar\n\nKim?"), QStringLiteral("Oilalar"), QStringLiteral("Qayerda?"),
                              QStringLiteral("Markazda"), QStringLiteral("Jamoa\n\nNechta?"), QStringLiteral("Besh"),
                              QStringLiteral("Qanday?"), QStringLiteral("Do'stona"),
                              QStringLiteral("hr_manager.vision_ai_thinking")}));
        QTRY_VERIFY(!page.busy());
        QVERIFY(!page.vision());
        QCOMPARE(page.answers().size(), 4);
        typeAndSend(chat, QStringLiteral("Mehribon"));
        QTRY_VERIFY(page.vision().has_value());
        const QList<RecordedRequest> runsSent =
            requestsTo(m_fixture->server, "POST", QStringLiteral("/api/business-vision/run"));
        QCOMPARE(runsSent.size(), 2);
        const boost::json::value sent = runsSent.last().json();
        const boost::json::array& answers = sent.at("answers").as_array();
        QCOMPARE(answers.size(), size_t(5));
        QCOMPARE(answers[0].at("answer").as_string(), "Oilalar");
        QCOMPARE(answers[3].at("questionId").as_string(), "s2");
        QCOMPARE(answers[4].at("questionId").as_string(), "s2");
        QCOMPARE(sent.at("language").as_string(), "uz");
        QStringList ids;
        for (const ChatLine& line : page.messages())
            ids << line.id;
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    }

    void visionSavedIsEditedAndSavedTrimmed() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/by-business/biz-1"),
                             pageAnswer(200, "{\"success\":true,\"object\":" + kVisionObject + "}"));
        m_fixture->server.on("PUT", QStringLiteral("/api/business-vision/v-1"), [](const RecordedRequest& request) {
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{{"success", true}, {"object", request.json()}}));
        });
        BusinessVisionPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.vision().has_value());
        QVERIFY(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/business-vision/questions")).isEmpty());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("visionNumberChip"))->text(), QStringLiteral("branches: 3"));
        auto* button = page.findChild<QPushButton*>(QStringLiteral("visionEditButton"));
        QCOMPARE(button->text(), m_fixture->tr->text(QStringLiteral("hr_manager.vision_edit_button")));
        button->click();
        QCOMPARE(button->text(), m_fixture->tr->text(QStringLiteral("hr_manager.vision_save_button")));
        QVERIFY(page.editing());
        page.findChild<QTextEdit*>(QStringLiteral("visionCard2Editor"))->setPlainText(QStringLiteral("  Viloyat  "));
        button->click();
        QTRY_VERIFY(!page.editing() && !page.busy());
        const QList<RecordedRequest> puts = requestsTo(m_fixture->server, "PUT", QStringLiteral("/api/business-vision/v-1"));
        QCOMPARE(puts.size(), 1);
        const boost::json::value body = puts.first().json();
        QCOMPARE(body.at("marketVision").as_string(), "Viloyat");
        QCOMPARE(body.at("businessModel").as_string(), "Savdo");
        QCOMPARE(toolkit::json::toText(body.at("numbers")), std::string("{\"branches\":3}"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("visionCard2Text"))->text(), QStringLiteral("Viloyat"));
    }

    void visionWithoutNumbersShowsTheEmptyBox() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-vision/by-business/biz-1"),
                             pageAnswer(200, "{\"success\":true,\"object\":{\"id\":\"v\",\"businessId\":\"b\","
                                             "\"language\":\"en\"}}"));
        BusinessVisionPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("visionNumbersEmpty")));
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("visionNumberChip")));
    }

    // --- diagnostic ----------------------------------------------------------------------

    void diagnosticSendsOneAnswerPerQuestionAndWaits() {
        m_fixture->server.on("POST", QStringLiteral("/api/business-diagnostic/run"),
                             pageAnswer(200, "{\"success\":true,\"object\":{\"section\":\"HR\",\"summary\":\"Yaxshi\","
                                             "\"improvements\":{\"team\":{\"improvementPercent\":85.4}}}}")
                                 .withDelay(std::chrono::milliseconds(200)));
        BusinessDiagnosticPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"), threeQuestionArea(),
                                    std::nullopt);
        QuestionChat* chat = page.chat();
        typeAndSend(chat, QStringLiteral("  "));
        QCOMPARE(page.messages().size(), 1);
        typeAndSend(chat, QStringLiteral(" bir "));
        typeAndSend(chat, QStringLiteral("ikki"));
        typeAndSend(chat, QStringLiteral("uch"));
        QVERIFY(page.busy() && !chat->input()->isEnabled());
        QCOMPARE(page.messages().last().key, QStringLiteral("hr_manager.diagnostic_ai_thinking"));
        QTRY_VERIFY(page.result().has_value());
        const QList<RecordedRequest> runs =
            requestsTo(m_fixture->server, "POST", QStringLiteral("/api/business-diagnostic/run"));
        QCOMPARE(runs.size(), 1);
        QCOMPARE(runs.first().body,
                 QByteArray("{\"businessId\":\"biz-1\",\"section\":\"HR\",\"language\":\"uz\",\"answers\":["
                            "{\"sectionCode\":\"HR\",\"questionId\":\"h1\",\"answer\":\"bir\"},"
                            "{\"sectionCode\":\"HR\",\"questionId\":\"h2\",\"answer\":\"ikki\"},"
                            "{\"sectionCode\":\"HR\",\"questionId\":\"h3\",\"answer\":\"uch\"}]}"));
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("improvementPill")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("improvementPill"))->text(), QStringLiteral("85 %"));
        QCOMPARE(page.findChild<QProgressBar*>(QStringLiteral("improvementBar"))->value(), 854);
    }

    void diagnosticRestartAsksAgainWithFreshIds() {
        BusinessDiagnosticResult stored;
        stored.section = QStringLiteral("HR");
        stored.summary = QStringLiteral("Avvalgi");
        BusinessDiagnosticPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"), threeQuestionArea(),
                                    stored);
        QVERIFY(page.messages().isEmpty());
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("diagnosticImprovements")));
        page.findChild<QPushButton*>(QStringLiteral("diagnosticRestart"))->click();
        QVERIFY(!page.result());
        QCOMPARE(chatTexts(page.messages()), QStringList{QStringLiteral("Birinchi?")});
        typeAndSend(page.chat(), QStringLiteral("javob"));
        const QString before = page.messages().last().id;
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("diagnosticRestart")) == nullptr ||
                    !page.findChild<QPushButton*>(QStringLiteral("diagnosticRestart"))->isVisible());
        page.restart();
        typeAndSend(page.chat(), QStringLiteral("yana"));
        QCOMPARE(page.answers().size(), 1);
        QStringList ids;
        for (const ChatLine& line : page.messages())
            ids << line.id;
        QVERIFY2(!ids.contains(before), qPrintable(ids.join(u',')));
    }

    void diagnosticAreaWithoutQuestionsTakesNoAnswer() {
        BusinessDiagnosticPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"),
                                    DiagnosticSection{QStringLiteral("HR"), QString(), {}}, std::nullopt);
        QCOMPARE(chatTexts(page.messages()), QStringList{QStringLiteral("hr_manager.diagnostic_no_questions")});
        QVERIFY(!page.chat()->input()->isEnabled());
    }

    void dashboardMarksStoredAreasAndReloadsAfterAnArea() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/questions"),
                             pageAnswer(200, "[{\"code\":\"SALES\",\"title\":\"Savdo\",\"questions\":[{\"id\":1,"
                                             "\"text\":\"?\"}]},{\"code\":\"HR\",\"title\":\"Xodimlar\"},"
                                             "{\"code\":\"OTHER\",\"title\":\"Boshqa\"}]"));
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/all-by-business/biz-1"),
                             pageAnswer(200, "{\"success\":true,\"object\":[{\"id\":\"1\",\"section\":\"SALES\","
                                             "\"summary\":\"eski\"},{\"id\":\"2\",\"summary\":\"hech\"},"
                                             "{\"id\":\"3\",\"section\":\"SALES\",\"summary\":\"yangi\"}]}"));
        DiagnosticDashboardPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.loading());
        QCOMPARE(page.sections().size(), 3);
        QVERIFY(page.isDone(QStringLiteral("SALES")));
        QVERIFY(!page.isDone(QStringLiteral("HR")));
        QCOMPARE(page.results().size(), 1);
        const QList<QWidget*> cards = page.findChildren<QWidget*>(QStringLiteral("diagnosticAreaCard"));
        QCOMPARE(cards.size(), 3);
        QCOMPARE(cards[0]->property("done").toBool(), true);
        QVERIFY(cards[0]->findChild<QLabel*>(QStringLiteral("diagnosticAreaCheck")));
        QVERIFY(cards[1]->findChild<QLabel*>(QStringLiteral("diagnosticAreaArrow")));
        QCOMPARE(sectionStyle(QStringLiteral("OTHER")).first, QColor(0x8E2DE2));
        QCOMPARE(sectionStyle(QStringLiteral("sales")).first, QColor(0x8E2DE2));
        QCOMPARE(sectionStyle(QStringLiteral("SALES")).second, QColor(0x764BA2));

        QTest::mouseClick(cards[0], Qt::LeftButton);
        QVERIFY(page.areaPage());
        QCOMPARE(page.areaPage()->result()->summary, QStringLiteral("yangi"));
        const qsizetype asked = m_fixture->server.requestCount();
        page.closeArea();
        QVERIFY(!page.areaPage());
        QTRY_VERIFY(m_fixture->server.requestCount() == asked + 2 && !page.loading());
    }

    // Pushed on a stack, an area opens under the stack's one bar (its title, one back arrow) and
    // that back leads to the dashboard, which reads the results again.
    void underAStackAnAreaHasOneBar() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/questions"),
                             pageAnswer(200, "[{\"code\":\"SALES\",\"title\":\"Savdo\",\"questions\":[{\"id\":1,"
                                             "\"text\":\"?\"}]}]"));
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/all-by-business/biz-1"),
                             pageAnswer(200, "{\"success\":true,\"object\":[]}"));
        staff::PageStack stack(*m_fixture->tr, std::make_unique<QWidget>());
        auto owned = std::make_unique<DiagnosticDashboardPage>(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"));
        DiagnosticDashboardPage* page = owned.get();
        stack.push(std::move(owned), QStringLiteral("hr_manager.business_diagnostic"));
        stack.show();
        QTRY_VERIFY(!page->loading());
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("diagnosticAreaCard")), Qt::LeftButton);
        QVERIFY(page->areaPage());
        QCOMPARE(stack.depth(), 2);
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("diagnosticAreaBack")));
        const auto shownBacks = [&stack] {
            int shown = 0;
            for (const QWidget* back : stack.findChildren<QWidget*>(QStringLiteral("staffPageBack")))
                shown += back->isVisibleTo(&stack) ? 1 : 0;
            return shown;
        };
        QCOMPARE(shownBacks(), 1);
        const qsizetype asked = m_fixture->server.requestCount();
        QWidget* frame = stack.top();
        QTest::mouseClick(frame->findChild<QWidget*>(QStringLiteral("staffPageBack")), Qt::LeftButton);
        QCOMPARE(stack.depth(), 1);
        QVERIFY(!page->areaPage());
        QTRY_VERIFY(m_fixture->server.requestCount() == asked + 2 && !page->loading());
    }

    void dashboardFailureKeepsTheEmptyState() {
        m_fixture->server.on("GET", QStringLiteral("/api/business-diagnostic/questions"), pageAnswer(403, "{}"));
        DiagnosticDashboardPage page(*m_fixture->tr, *m_fixture->client, QStringLiteral("biz-1"));
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.sections().isEmpty());
        QVERIFY(requestsTo(m_fixture->server, "GET", QStringLiteral("/api/business-diagnostic/all-by-business/biz-1"))
                    .isEmpty());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("diagnosticDashboardEmpty")));
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSelfAssessmentPages)
#include "test_self_assessment_pages.moc"
