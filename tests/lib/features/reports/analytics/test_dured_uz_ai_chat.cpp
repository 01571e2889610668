#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/reports/analytics/view/dured_uz_ai_chat_screen.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kChatRoute = QStringLiteral("/api/ai/chat");
const QString kHistoryRoute = QStringLiteral("/api/ai/chat/history/");
constexpr qint64 kFirstMicros = 1765963800000000;

FakeResponse chatAnswer(const boost::json::object& body) {
    return FakeResponse::json(200, boost::json::value(body));
}

}  // namespace

class TestDuredUzAiChat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b-1"), QStringLiteral("Chilonzor")),
                               branch(QStringLiteral("b-2"), QStringLiteral("Yunusobod"))});
        ApiClient::preferences()->remove(QString::fromLatin1(DuredUzAiChatScreen::kConversationKey));
        m_fixture->server.route("GET", Match::Prefix, kHistoryRoute, FakeResponse::json(200, QByteArray("[]")));
        m_fixture->server.on("POST", kChatPath(), chatAnswer({{"answer", "  Javob  "}}));
        m_micros = kFirstMicros;
    }
    void cleanup() {
        m_screen.reset();
        m_fixture.reset();
    }

    void aFirstUseStoresANewIdBeforeAnyQuestion() {
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        const QString id = QString::number(kFirstMicros);
        QCOMPARE(screen.conversationId(), id);
        QCOMPARE(ApiClient::preferences()->value(QString::fromLatin1(DuredUzAiChatScreen::kConversationKey)).toString(),
                 id);
        QCOMPARE(m_fixture->server.lastRequest().path, kHistoryRoute + id);
        QVERIFY(screen.messages().isEmpty());
        QVERIFY(shown("aiChatEmptyState"));
    }

    void theHistoryOfTheStoredConversationIsShown_data() {
        QTest::addColumn<QByteArray>("history");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<bool>>("fromUser");
        QTest::newRow("roles, blanks dropped")
            << QByteArray(
                   "[{\"role\":\"user\",\"content\":\"Savol\"},{\"role\":\"assistant\",\"content\":\"Javob\"},"
                   "{\"role\":\"user\",\"content\":\"  \"},{\"role\":\"tool\",\"content\":null},7,"
                   "{\"role\":\"USER\",\"content\":\"Katta\"}]")
            << QStringList{"Savol", "Javob", "Katta"} << QList<bool>{true, false, false};
        QTest::newRow("not a list") << QByteArray("{\"content\":\"x\"}") << QStringList{} << QList<bool>{};
        QTest::newRow("an empty list") << QByteArray("[]") << QStringList{} << QList<bool>{};
    }
    void theHistoryOfTheStoredConversationIsShown() {
        QFETCH(QByteArray, history);
        QFETCH(QStringList, texts);
        QFETCH(QList<bool>, fromUser);
        ApiClient::preferences()->setValue(QString::fromLatin1(DuredUzAiChatScreen::kConversationKey),
                                           QStringLiteral("conv-7"));
        m_fixture->server.route("GET", Match::Exact, kHistoryRoute + "conv-7", FakeResponse::json(200, history));
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        QCOMPARE(screen.conversationId(), QStringLiteral("conv-7"));
        QStringList shownTexts;
        QList<bool> shownFromUser;
        for (const AiMessage& message : screen.messages()) {
            shownTexts << message.text;
            shownFromUser << message.fromUser;
        }
        QCOMPARE(shownTexts, texts);
        QCOMPARE(shownFromUser, fromUser);
    }

    void aQuestionCarriesTheChosenBranchAndItsAnswerIsShown() {
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        auto* branches = screen.findChild<QComboBox*>(QStringLiteral("aiChatBranch"));
        QTRY_VERIFY(branches->isVisible());
        QCOMPARE(branches->count(), 3);
        QCOMPARE(branches->itemText(0), QStringLiteral("Barcha filiallar"));
        QCOMPARE(branches->itemText(2), QStringLiteral("Yunusobod"));

        // All branches: no "branchId" at all.
        ask(screen, QStringLiteral("  Bugungi savdo?  "));
        QTRY_COMPARE(screen.messages().size(), 2);
        boost::json::object body = lastChatBody();
        QCOMPARE(keysOf(body), QStringList({"conversationId", "message", "requestId"}));
        QCOMPARE(toolkit::json::Reader(body).text("message"), QStringLiteral("Bugungi savdo?"));
        QCOMPARE(toolkit::json::Reader(body).text("conversationId"), QString::number(kFirstMicros));
        QVERIFY(toolkit::json::Reader(body).text("requestId") != QString::number(kFirstMicros));
        QCOMPARE(screen.messages()[0], (AiMessage{"Bugungi savdo?", true, std::nullopt}));
        QCOMPARE(screen.messages()[1], (AiMessage{"Javob", false, std::nullopt}));
        QVERIFY(screen.findChild<QPlainTextEdit*>(QStringLiteral("aiChatInput"))->toPlainText().isEmpty());

        branches->setCurrentIndex(2);
        Q_EMIT branches->activated(2);
        ask(screen, QStringLiteral("Filialda?"));
        QTRY_COMPARE(screen.messages().size(), 4);
        body = lastChatBody();
        QCOMPARE(keysOf(body), QStringList({"branchId", "conversationId", "message", "requestId"}));
        QCOMPARE(toolkit::json::Reader(body).text("branchId"), QStringLiteral("b-2"));
    }

    void anExampleChipAsksItsQuestion() {
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        QList<QPushButton*> chips = screen.findChildren<QPushButton*>(QStringLiteral("aiChatExample"));
        QCOMPARE(chips.size(), 4);
        chips[1]->click();
        QTRY_COMPARE(screen.messages().size(), 2);
        const boost::json::object body = lastChatBody();
        QCOMPARE(toolkit::json::Reader(body).text("message"), QStringLiteral("Bugungi savdo va foyda qancha?"));
    }

    void aSecondQuestionWhileTheFirstIsOutIsIgnored() {
        m_fixture->server.on("POST", kChatPath(),
                             chatAnswer({{"answer", "Birinchi"}}).withDelay(std::chrono::milliseconds(300)));
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        ask(screen, QStringLiteral("Birinchi savol"));
        QTRY_VERIFY(screen.sending());
        QTRY_VERIFY(shown("aiChatTyping"));
        QVERIFY(!screen.findChild<QToolButton*>(QStringLiteral("aiChatSend"))->isEnabled());
        runTask(screen.send(QStringLiteral("Ikkinchi savol")));
        QTRY_VERIFY(!screen.sending());
        QCOMPARE(chatRequests().size(), 1);
        QCOMPARE(screen.messages().size(), 2);
    }

    void failuresOfAQuestionBecomeItsAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::newRow("no answer") << 200 << QByteArray("{\"status\":\"OK\"}")
                                   << "So‘rov bajarilmadi. AI javobi bo‘sh qaytdi";
        QTest::newRow("a refusal is an answer without text")
            << 403 << QByteArray("{\"message\":\"Ruxsat yo'q\"}") << "So‘rov bajarilmadi. AI javobi bo‘sh qaytdi";
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << "So‘rov bajarilmadi. AI javobi bo‘sh qaytdi";
        QTest::newRow("server message") << 500 << QByteArray("{\"message\":\"Model band\"}")
                                        << "So‘rov bajarilmadi.\nModel band";
        QTest::newRow("server error") << 500 << QByteArray("{}")
                                      << "Hisobot serverida vaqtinchalik xatolik yuz berdi. Savolni qayta yuboring.";
        QTest::newRow("a message that is no text")
            << 500 << QByteArray("{\"message\":{\"exception\":\"java.lang.NullPointerException\"}}")
            << "Hisobot serverida vaqtinchalik xatolik yuz berdi. Savolni qayta yuboring.";
        QTest::newRow("a blank message") << 500 << QByteArray("{\"message\":\"  \"}")
                                         << "Hisobot serverida vaqtinchalik xatolik yuz berdi. Savolni qayta yuboring.";
        QTest::newRow("bad gateway") << 502 << QByteArray("{\"message\":null}")
                                     << "Internet yoki server bilan aloqa xatosi. Qayta urinib ko‘ring.";
        // Never the body nor the reader's words ("the answer is not valid JSON").
        QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                                 << "So‘rov bajarilmadi. AI javobi bo‘sh qaytdi";
        QTest::newRow("a cut answer") << 200 << QByteArray("{\"answer\":\"Sotuv")
                                      << "Internet yoki server bilan aloqa xatosi. Qayta urinib ko‘ring.";
    }
    void failuresOfAQuestionBecomeItsAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        m_fixture->server.on(
            "POST", kChatPath(),
            FakeResponse::text(status, body,
                               body.startsWith('<') ? QByteArray("text/html") : QByteArray("application/json")));
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        ask(screen, QStringLiteral("Savol"));
        QTRY_COMPARE(screen.messages().size(), 2);
        QCOMPARE(screen.messages()[0].text, QStringLiteral("Savol"));
        QCOMPARE(screen.messages()[1], (AiMessage{text, false, std::nullopt}));
        QTRY_VERIFY(!screen.sending());
    }

    void aConfirmedActionIsReportedOnlyWhenTheServerTookIt_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stillPending");
        QTest::newRow("done, no text") << 200 << QByteArray("{\"answer\":\"  \"}") << "Amal bajarildi." << false;
        QTest::newRow("done, with text") << 200 << QByteArray("{\"answer\":\"Narx yangilandi\"}") << "Narx yangilandi"
                                         << false;
        QTest::newRow("refused") << 403 << QByteArray("{}")
                                 << "Bu AI amali uchun tegishli biznes yoki filial ruxsati kerak." << true;
        QTest::newRow("refused with a message")
            << 409 << QByteArray("{\"message\":\"Muddati o'tgan\"}") << "So‘rov bajarilmadi.\nMuddati o'tgan" << true;
        QTest::newRow("not found") << 404 << QByteArray("{\"error\":\"x\"}")
                                   << "Internet yoki server bilan aloqa xatosi. Qayta urinib ko‘ring." << true;
    }
    void aConfirmedActionIsReportedOnlyWhenTheServerTookIt() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(bool, stillPending);
        propose();
        if (QTest::currentTestFailed())
            return;
        DuredUzAiChatScreen& screen = *m_screen;
        int logouts = 0;
        ApiClient::onGlobalLogout() = [&logouts] { ++logouts; };
        const auto forget = qScopeGuard([] { ApiClient::onGlobalLogout() = {}; });
        m_fixture->server.on("POST", kChatPath(), FakeResponse::json(status, body));
        screen.findChild<QPushButton*>(QStringLiteral("aiChatConfirm"))->click();
        QTRY_COMPARE(screen.messages().size(), 3);
        QTRY_VERIFY(!screen.sending());
        const boost::json::object sent = lastChatBody();
        QCOMPARE(keysOf(sent), QStringList({"conversationId", "message", "confirmationId", "confirm", "requestId"}));
        QCOMPARE(toolkit::json::Reader(sent).text("message"), QStringLiteral("Tasdiqlayman"));
        QCOMPARE(toolkit::json::Reader(sent).text("confirmationId"), QStringLiteral("77"));
        QCOMPARE(sent.at("confirm"), boost::json::value(true));
        QCOMPARE(screen.messages()[2].text, text);
        QVERIFY(!screen.messages()[2].fromUser);
        QCOMPARE(screen.pendingConfirmationId().has_value(), stillPending);
        QCOMPARE(shown("aiChatConfirmationBar"), stillPending);
        // An action the server refuses leaves the user signed in.
        QCOMPARE(logouts, 0);
    }

    void aNewConversationKeepsThePendingConfirmation() {
        propose();
        if (QTest::currentTestFailed())
            return;
        DuredUzAiChatScreen& screen = *m_screen;
        screen.findChild<QToolButton*>(QStringLiteral("aiChatNewConversation"))->click();
        QTRY_VERIFY(screen.messages().isEmpty());
        const QString fresh = *screen.conversationId();
        QVERIFY(fresh != QString::number(kFirstMicros));
        QCOMPARE(ApiClient::preferences()->value(QString::fromLatin1(DuredUzAiChatScreen::kConversationKey)).toString(),
                 fresh);
        QVERIFY(shown("aiChatConfirmationBar"));
        m_fixture->server.on("POST", kChatPath(), chatAnswer({{"answer", "Bajarildi"}}));
        runTask(screen.confirmPending());
        const boost::json::object sent = lastChatBody();
        QCOMPARE(toolkit::json::Reader(sent).text("confirmationId"), QStringLiteral("77"));
        QCOMPARE(toolkit::json::Reader(sent).text("conversationId"), fresh);
        // The confirmation adds no message of the user's.
        QCOMPARE(screen.messages().size(), 1);
        QVERIFY(!screen.messages()[0].fromUser);
    }

    void anAnswerWithoutProposalClearsThePendingOne() {
        propose();
        if (QTest::currentTestFailed())
            return;
        DuredUzAiChatScreen& screen = *m_screen;
        m_fixture->server.on("POST", kChatPath(),
                             chatAnswer({{"answer", "Boshqa"},
                                         {"status", "CONFIRMATION_REQUIRED"},
                                         {"confirmation", boost::json::object{{"id", nullptr}}}}));
        ask(screen, QStringLiteral("Boshqa savol"));
        QTRY_COMPARE(screen.messages().size(), 4);
        QVERIFY(!screen.pendingConfirmationId());
        QTRY_VERIFY(!shown("aiChatConfirmationBar"));
    }

    void theMessageTextIsEscapedRichText() {
        m_fixture->server.on("POST", kChatPath(), chatAnswer({{"answer", "## **Foyda** <img src=x>"}}));
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        ask(screen, QStringLiteral("Savol"));
        QTRY_COMPARE(screen.findChildren<QWidget*>(QStringLiteral("aiChatAiMessage")).size(), 1);
        auto* text = screen.findChild<QWidget*>(QStringLiteral("aiChatAiMessage"))
                         ->findChild<QLabel*>(QStringLiteral("aiChatMessageText"));
        QVERIFY(text->text().contains(QStringLiteral("&lt;img src=x&gt;")));
        QVERIFY(!text->text().contains(QStringLiteral("<img")));
        QVERIFY(text->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

private:
    static QString kChatPath() { return kChatRoute; }

    DuredUzAiChatScreen& open() {
        m_screen = std::make_unique<DuredUzAiChatScreen>(*m_fixture->client, *m_fixture->tr, nullptr,
                                                         [this] { return m_micros++; });
        m_screen->resize(900, 700);
        m_screen->show();
        return *m_screen;
    }
    // A screen whose last answer proposes the action "77".
    void propose() {
        m_fixture->server.on("POST", kChatPath(),
                             chatAnswer({{"answer", "Narxni o'zgartiraymi?"},
                                         {"status", "CONFIRMATION_REQUIRED"},
                                         {"confirmation", boost::json::object{{"id", 77}}}}));
        DuredUzAiChatScreen& screen = open();
        QTRY_VERIFY(screen.restored());
        ask(screen, QStringLiteral("Narxni o'zgartir"));
        QTRY_COMPARE(screen.messages().size(), 2);
        QTRY_VERIFY(!screen.sending());
        QCOMPARE(screen.pendingConfirmationId(), QStringLiteral("77"));
    }
    void ask(DuredUzAiChatScreen& screen, const QString& question) {
        auto* input = screen.findChild<QPlainTextEdit*>(QStringLiteral("aiChatInput"));
        input->setPlainText(question);
        QTest::keyClick(input, Qt::Key_Return);
    }
    QList<RecordedRequest> chatRequests() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "POST" && request.path == kChatRoute)
                found.append(request);
        }
        return found;
    }
    boost::json::object lastChatBody() const {
        const QList<RecordedRequest> sent = chatRequests();
        return sent.isEmpty() ? boost::json::object{} : sent.last().json().as_object();
    }
    static QStringList keysOf(const boost::json::object& object) {
        QStringList keys;
        for (const auto& entry : object)
            keys << QString::fromStdString(std::string(entry.key()));
        return keys;
    }
    bool shown(const QString& name) const {
        for (QWidget* widget : m_screen->findChildren<QWidget*>(name)) {
            if (widget->isVisible())
                return true;
        }
        return false;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<DuredUzAiChatScreen> m_screen;
    qint64 m_micros = kFirstMicros;
};

KAVSAR_TEST_MAIN(TestDuredUzAiChat)
#include "test_dured_uz_ai_chat.moc"
