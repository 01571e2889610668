#include "core/api_client/http/http_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/lost_answer.h"
#include "features/balance_report/branch_balances/branch_overall_balance_page.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/toggle_switch.h"
#include "number_format_option_metatype.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json/parse.hpp>

#include <chrono>
#include <memory>

using namespace kavsar;
using namespace kavsar::balance_report;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kBalancePageOverallPath = QStringLiteral("/api/balance/overall/biz-1");
const QString kBalancePageTransferPath = QStringLiteral("/api/balance/transfer");

const char* const kBalancePageTwoBranches =
    "{\"success\": true, \"object\": ["
    "{\"branchId\": \"b-1\", \"branchName\": \"Markaz\", \"somBalance\": 1500000, \"dollarBalance\": -20.5,"
    " \"description\": \"Kassa sanaldi\"},"
    "{\"branchId\": \"b-2\", \"branchName\": \"Chilonzor\", \"somBalance\": \"1234.5\", \"dollarBalance\": 40}]}";
const char* const kBalancePageOneBranch =
    "{\"object\": [{\"branchId\": \"b-1\", \"branchName\": \"Markaz\", \"somBalance\": 10, \"dollarBalance\": 0}]}";
const char* const kBranchChangeAccepted = "{\"success\": true}";

// Counts the answers and failures the client has handed on. The caller takes each up before
// the event loop turns again, so once it is counted the page has dealt with it.
class BalancePageEndedRequests : public HttpStep {
public:
    QCoro::Task<std::optional<HttpFailure>> onResponse(const HttpResponse&) override {
        ++count;
        co_return std::nullopt;
    }
    QCoro::Task<void> onFailure(const HttpFailure&) override {
        ++count;
        co_return;
    }
    int count = 0;
};

QByteArray branchListAnswer(const QString& name, double som) {
    boost::json::object row{{"branchId", "b-1"}, {"somBalance", som}, {"dollarBalance", 0.0}};
    row["branchName"] = toolkit::json::toJsonString(name);
    return toolkit::json::toBytes(boost::json::object{{"object", boost::json::array{row}}});
}

}  // namespace

class TestBranchOverallBalancePage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(ApiClient::preferences()));
        m_answer = kBalancePageTwoBranches;
        m_fixture->server.on("GET", kBalancePageOverallPath,
                             [this](const RecordedRequest&) { return FakeResponse::json(200, m_answer); });
        m_putAnswer = FakeResponse::json(200, QByteArray(kBranchChangeAccepted));
        m_fixture->server.route("PUT", Match::Prefix, kBalancePageOverallPath + QLatin1Char('/'),
                                [this](const RecordedRequest&) { return m_putAnswer; });
        m_fixture->server.on("POST", kBalancePageTransferPath,
                             FakeResponse::json(201, QByteArray(kBranchChangeAccepted)));
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
    }
    void cleanup() {
        m_window.reset();
        if (m_formats)
            runTask(m_formats->setOption(NumberFormatOption::spaceDot2));
        m_formats.reset();
        m_fixture.reset();
    }

    void cardsShowBothBalancesColouredBySign() {
        open();
        QCOMPARE(requestsTo("GET", kBalancePageOverallPath).size(), 1);
        QCOMPARE(requestsTo("GET", kBalancePageOverallPath)[0].header("Authorization"), QByteArray("Bearer tok-1"));
        const QList<QWidget*> cards = this->cards();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cardText(cards[0], "branchBalanceName"), QStringLiteral("Markaz"));
        QCOMPARE(cardText(cards[0], "branchBalanceSom"), QStringLiteral("SOM: 1 500 000.00"));
        QCOMPARE(cardText(cards[0], "branchBalanceUsd"), QStringLiteral("USD: -20.50"));
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("branchBalanceSom"))->property("negative"), false);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("branchBalanceUsd"))->property("negative"), true);
        QCOMPARE(cards[0]->property("negative"), true);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("branchBalanceIcon"))->property("iconName"),
                 QStringLiteral("warning"));
        QCOMPARE(cardText(cards[0], "branchBalanceNote"), QStringLiteral("Izoh: Kassa sanaldi"));
        QCOMPARE(cardText(cards[1], "branchBalanceSom"), QStringLiteral("SOM: 1 234.50"));
        QCOMPARE(cards[1]->property("negative"), false);
        QCOMPARE(cards[1]->findChild<QLabel*>(QStringLiteral("branchBalanceIcon"))->property("iconName"),
                 QStringLiteral("account_balance"));
        QVERIFY(!cards[1]->findChild<QLabel*>(QStringLiteral("branchBalanceNote")));
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("branchBalancesHeading")));
        // The currencies are named in the interface language, not by their codes.
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QTRY_COMPARE(cardText(this->cards()[0], "branchBalanceSom"), QStringLiteral("Сум: 1 500 000.00"));
        QCOMPARE(cardText(this->cards()[0], "branchBalanceUsd"), QStringLiteral("Доллар: -20.50"));
    }

    void oddBranchesAreShownSafely_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("som");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<bool>("note");
        QTest::newRow("tiny negative shows zero but counts as negative")
            << QByteArray("{\"object\": [{\"branchName\": \"A\", \"somBalance\": -0.004}]}") << QStringLiteral("A")
            << QStringLiteral("SOM: 0.00") << true << false;
        QTest::newRow("unreadable balance counts zero")
            << QByteArray("{\"object\": [{\"branchName\": \"B\", \"somBalance\": \"abc\", \"description\": \"  \"}]}")
            << QStringLiteral("B") << QStringLiteral("SOM: 0.00") << false << false;
        QTest::newRow("no name") << QByteArray(
                                        "{\"object\": [{\"somBalance\": \"250.5\", \"description\": \"<b>x</b>\"}]}")
                                 << QStringLiteral("null") << QStringLiteral("SOM: 250.50") << false << true;
    }
    void oddBranchesAreShownSafely() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, name);
        QFETCH(QString, som);
        QFETCH(bool, negative);
        QFETCH(bool, note);
        m_answer = answer;
        open();
        QCOMPARE(cards().size(), 1);
        QWidget* card = cards()[0];
        QCOMPARE(cardText(card, "branchBalanceName"), name);
        QCOMPARE(cardText(card, "branchBalanceSom"), som);
        QCOMPARE(card->property("negative").toBool(), negative);
        auto* shownNote = card->findChild<QLabel*>(QStringLiteral("branchBalanceNote"));
        QCOMPARE(shownNote != nullptr, note);
        if (shownNote)
            QCOMPARE(shownNote->textFormat(), Qt::PlainText);
    }

    void aFailedReloadKeepsTheListAndSaysWhy_data() {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused with a message")
            << FakeResponse::json(404, QByteArray("{\"message\": \"Biznes topilmadi\"}"))
            << QStringLiteral("Balanslarni olishda xatolik: Biznes topilmadi");
        QTest::newRow("refused without one")
            << FakeResponse::json(400, QByteArray("{}")) << QStringLiteral("Balanslarni olishda xatolik: 400");
        // A proxy's page is no list of balances, and the client's own words are not for users.
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Balanslarni olishda xatolik: Server bilan aloqa yo‘q");
        QTest::newRow("the connection dropped")
            << FakeResponse::drop() << QStringLiteral("Balanslarni olishda xatolik: Server bilan aloqa yo‘q");
    }
    void aFailedReloadKeepsTheListAndSaysWhy() {
        QFETCH(FakeResponse, reply);
        QFETCH(QString, notice);
        open();
        m_fixture->server.on("GET", kBalancePageOverallPath, reply);
        m_page->findChild<QPushButton*>(QStringLiteral("branchBalancesRefresh"))->click();
        QTRY_COMPARE(noticeText(), notice);
        QCOMPARE(cards().size(), 2);
        QVERIFY(!m_page->loading());
    }

    void aFirstLoadThatFailsLeavesTheRingForAnEmptyList() {
        m_fixture->server.on("GET", kBalancePageOverallPath, FakeResponse::json(500, QByteArray("{}")));
        open();
        QVERIFY(noticeText().startsWith(QStringLiteral("Balanslarni olishda xatolik: ")));
        QVERIFY(cards().isEmpty());
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("branchBalancesHeading"))->isVisibleTo(m_window.get()));
    }

    // Two loads out at once: the answer of the older one, arriving last, does not replace the
    // newer list.
    void onlyTheLatestLoadIsApplied() {
        open();
        int asked = 0;
        m_fixture->server.on("GET", kBalancePageOverallPath, [&asked](const RecordedRequest&) {
            ++asked;
            if (asked == 1)
                return FakeResponse::json(200, branchListAnswer(QStringLiteral("Eski"), 1));
            return FakeResponse::json(200, branchListAnswer(QStringLiteral("Yangi"), 2));
        });
        auto ended = std::make_shared<BalancePageEndedRequests>();
        m_fixture->client->http().addStep(ended);
        // The older load's answer is kept back until the newer one has been shown.
        m_fixture->server.holdAnswers(true);
        m_page->load();
        QTRY_COMPARE(m_fixture->server.heldAnswerCount(), qsizetype(1));
        m_fixture->server.holdAnswers(false);
        m_page->load();
        QTRY_COMPARE(m_page->branches().value(0).branchName, std::optional<QString>(QStringLiteral("Yangi")));
        QCOMPARE(asked, 2);
        m_fixture->server.releaseHeldAnswers();
        QTRY_COMPARE(ended->count, 2);
        QCOMPARE(m_page->branches().value(0).branchName, std::optional<QString>(QStringLiteral("Yangi")));
    }

    void anUnchangedEditSendsTheStoredBalancesBack_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("shownSom");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << QStringLiteral("1 234.50");
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << QStringLiteral("1.234,50");
        QTest::newRow("no fraction") << NumberFormatOption::space0 << QStringLiteral("1 234.50");
    }
    void anUnchangedEditSendsTheStoredBalancesBack() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, shownSom);
        runTask(m_formats->setOption(option));
        open();
        QDialog* dialog = openEdit(1);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("branchBalanceSomField"))->text(), shownSom);
        QCOMPARE(static_cast<AppDialog*>(dialog)->title(), QStringLiteral("Chilonzor balansini tahrirlash"));
        confirm(dialog, "branchBalanceEditConfirm");
        QTRY_COMPARE(requestsTo("PUT", kBalancePageOverallPath + QStringLiteral("/b-2")).size(), 1);
        QCOMPARE(bodyOf(requestsTo("PUT", kBalancePageOverallPath + QStringLiteral("/b-2"))[0]),
                 QByteArray("{\"somBalance\":1234.5,\"dollarBalance\":40.0,\"description\":\"\"}"));
        QTRY_COMPARE(noticeText(), QStringLiteral("Balans saqlandi"));
        QCOMPARE(noticeIcon(), QStringLiteral("check_circle"));
        QTRY_COMPARE(requestsTo("GET", kBalancePageOverallPath).size(), 2);
    }

    void anEditSendsTheTypedBalancesAndTheReasonAsTyped() {
        open();
        QDialog* dialog = openEdit(0);
        auto* note = dialog->findChild<QPlainTextEdit*>(QStringLiteral("branchBalanceNoteField"));
        QCOMPARE(note->toPlainText(), QStringLiteral("Kassa sanaldi"));
        type(dialog, "branchBalanceSomField", QStringLiteral("2 000 000.456"));
        type(dialog, "branchBalanceUsdField", QStringLiteral("0"));
        note->setPlainText(QStringLiteral(" qayta sanaldi "));
        confirm(dialog, "branchBalanceEditConfirm");
        QTRY_COMPARE(requestsTo("PUT", kBalancePageOverallPath + QStringLiteral("/b-1")).size(), 1);
        QCOMPARE(bodyOf(requestsTo("PUT", kBalancePageOverallPath + QStringLiteral("/b-1"))[0]),
                 QByteArray("{\"somBalance\":2000000.46,\"dollarBalance\":0.0,\"description\":\" qayta sanaldi \"}"));
    }

    void anEditWithoutAReadableBalanceIsRefused_data() {
        QTest::addColumn<QString>("som");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << QString() << QStringLiteral("Summani son bilan kiriting");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("Summani son bilan kiriting");
        QTest::newRow("comma under a dot format")
            << QStringLiteral("1,5") << QStringLiteral("Summani son bilan kiriting");
        QTest::newRow("negative") << QStringLiteral("-5") << QStringLiteral("Balans manfiy bo‘lishi mumkin emas");
    }
    void anEditWithoutAReadableBalanceIsRefused() {
        QFETCH(QString, som);
        QFETCH(QString, refusal);
        open();
        QDialog* dialog = openEdit(1);
        type(dialog, "branchBalanceSomField", som);
        confirm(dialog, "branchBalanceEditConfirm");
        QTest::qWait(100);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("branchBalanceEditError"))->text(), refusal);
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("branchBalanceSomField"))->text(), som);
        QVERIFY(requestsTo("PUT", kBalancePageOverallPath + QStringLiteral("/b-2")).isEmpty());
    }

    void aRefusedEditSaysWhyAndReloadsNothing_data() {
        QTest::addColumn<FakeResponse>("reply");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << FakeResponse::json(409, QByteArray("{\"message\": \"Balans band\"}"))
                                 << QStringLiteral("Saqlashda xatolik: Balans band");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Saqlashda xatolik: Server bilan aloqa yo‘q");
    }
    void aRefusedEditSaysWhyAndReloadsNothing() {
        QFETCH(FakeResponse, reply);
        QFETCH(QString, notice);
        m_putAnswer = reply;
        open();
        confirm(openEdit(1), "branchBalanceEditConfirm");
        QTRY_COMPARE(noticeText(), notice);
        QCOMPARE(requestsTo("GET", kBalancePageOverallPath).size(), 1);
        QVERIFY(!m_page->sending());
    }

    void aTransferNeedsTwoBranches() {
        m_answer = kBalancePageOneBranch;
        open();
        m_page->findChild<QPushButton*>(QStringLiteral("branchBalancesTransfer"))->click();
        QCOMPARE(noticeText(), QStringLiteral("Transfer uchun kamida 2 ta filial kerak"));
        QCOMPARE(noticeIcon(), QStringLiteral("error"));
        QVERIFY(!m_page->findChild<QDialog*>(QStringLiteral("branchTransferDialog")));
    }

    void aTransferGoesFromTheFirstBranchToTheSecond_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<bool>("sameBranch");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("som, grouped")
            << QStringLiteral("1 000") << false << false
            << QByteArray(
                   "{\"fromBranchId\":\"b-1\",\"toBranchId\":\"b-2\",\"amount\":1000.0,\"isDollar\":false,"
                   "\"description\":\"\"}");
        QTest::newRow("dollars")
            << QStringLiteral("12.5") << true << false
            << QByteArray(
                   "{\"fromBranchId\":\"b-1\",\"toBranchId\":\"b-2\",\"amount\":12.5,\"isDollar\":true,"
                   "\"description\":\"\"}");
        QTest::newRow("the same branch both ways is the server's to judge")
            << QStringLiteral("5") << false << true
            << QByteArray(
                   "{\"fromBranchId\":\"b-1\",\"toBranchId\":\"b-1\",\"amount\":5.0,\"isDollar\":false,"
                   "\"description\":\"\"}");
    }
    void aTransferGoesFromTheFirstBranchToTheSecond() {
        QFETCH(QString, typed);
        QFETCH(bool, dollar);
        QFETCH(bool, sameBranch);
        QFETCH(QByteArray, body);
        open();
        QDialog* dialog = openTransfer();
        auto* from = dialog->findChild<QComboBox*>(QStringLiteral("branchTransferFrom"));
        auto* to = dialog->findChild<QComboBox*>(QStringLiteral("branchTransferTo"));
        QCOMPARE(from->currentText(), QStringLiteral("Markaz"));
        QCOMPARE(to->currentText(), QStringLiteral("Chilonzor"));
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("branchTransferAmountLabel"));
        QCOMPARE(label->text(), QStringLiteral("SOM summa"));
        if (dollar) {
            dialog->findChild<ToggleSwitch*>(QStringLiteral("branchTransferDollar"))->click();
            QCOMPARE(label->text(), QStringLiteral("USD summa"));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("branchTransferDollarHint"))->text(),
                     QStringLiteral("Dollar balansidan o‘tkaziladi"));
        }
        if (sameBranch)
            to->setCurrentIndex(0);
        type(dialog, "branchTransferAmount", typed);
        confirm(dialog, "branchTransferConfirm");
        QTRY_COMPARE(requestsTo("POST", kBalancePageTransferPath).size(), 1);
        QCOMPARE(bodyOf(requestsTo("POST", kBalancePageTransferPath)[0]), body);
        QTRY_COMPARE(noticeText(), QStringLiteral("Transfer amalga oshirildi"));
        QTRY_COMPARE(requestsTo("GET", kBalancePageOverallPath).size(), 2);
    }

    // A transfer carries no id: one whose answer is lost is looked for among the sending
    // branch's movements and made once. Unreadable, it stays unknown, and the next press asks
    // them before anything is sent.
    void aLostTransferIsMadeOnce_data() {
        QTest::addColumn<bool>("storedBeforeTheDrop");
        QTest::addColumn<QList<bool>>("readsLost");  // per press: the movements cannot be read after the send
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << true << QList<bool>{false} << 1;
        QTest::newRow("dropped before storing") << false << QList<bool>{false, false} << 2;
        QTest::newRow("stored, dropped, movements unreadable") << true << QList<bool>{true, false} << 1;
    }
    void aLostTransferIsMadeOnce() {
        QFETCH(bool, storedBeforeTheDrop);
        QFETCH(QList<bool>, readsLost);
        QFETCH(int, posts);
        // An equal transfer from before the clocks' slack is among the movements: it is not this one.
        const auto movement = [](qint64 at) {
            return boost::json::object{{"date", at},          {"summa", -1000.0},  {"plus", false},
                                       {"accountSumma", 0.0}, {"totalSumma", 0.0}, {"payMethodType", "Naqd"},
                                       {"currency", "UZS"},   {"description", ""}};
        };
        boost::json::array movements{movement(QDateTime::currentMSecsSinceEpoch() - 2 * kLostWriteClockSlackMs)};
        bool dropped = false;
        bool readsDropped = false;
        m_fixture->server.on("POST", kBalancePageTransferPath, [&](const RecordedRequest&) {
            const bool drop = !dropped;
            dropped = true;
            if (drop && !storedBeforeTheDrop)
                return FakeResponse::drop();
            movements.push_back(movement(QDateTime::currentMSecsSinceEpoch()));
            return drop ? FakeResponse::drop() : FakeResponse::json(201, QByteArray(kBranchChangeAccepted));
        });
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/balance-history/get-by-all-branchId/b-1"),
                                [&](const RecordedRequest&) {
                                    if (readsDropped && !requestsTo("POST", kBalancePageTransferPath).isEmpty())
                                        return FakeResponse::drop();
                                    return FakeResponse::json(
                                        200, boost::json::value(boost::json::object{
                                                 {"object", boost::json::object{{"allBalanceHistory", movements}}}}));
                                });
        open();
        for (int press = 1; press <= readsLost.size(); ++press) {
            readsDropped = readsLost.at(press - 1);
            QDialog* dialog = openTransfer();
            type(dialog, "branchTransferAmount", QStringLiteral("1000"));
            confirm(dialog, "branchTransferConfirm");
            const bool last = press == readsLost.size();
            const QString notice = last           ? QStringLiteral("Transfer amalga oshirildi")
                                   : readsDropped ? m_fixture->tr->text(QString::fromLatin1(kOutcomeUnknownKey))
                                                  : QStringLiteral("Transferda xatolik: ");
            QTRY_VERIFY2(noticeText().startsWith(notice), qPrintable(noticeText()));
            QTRY_VERIFY(!m_page->sending());
        }
        QCOMPARE(requestsTo("POST", kBalancePageTransferPath).size(), posts);
        QCOMPARE(movements.size(), std::size_t(2));
    }

    void aTransferOfNothingIsRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("empty") << QString() << QStringLiteral("Summani son bilan kiriting");
        QTest::newRow("letters") << QStringLiteral("ming") << QStringLiteral("Summani son bilan kiriting");
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("Transfer summasi 0 dan katta bo‘lishi kerak");
        QTest::newRow("below a cent") << QStringLiteral("0.004")
                                      << QStringLiteral("Transfer summasi 0 dan katta bo‘lishi kerak");
        QTest::newRow("negative") << QStringLiteral("-100")
                                  << QStringLiteral("Transfer summasi 0 dan katta bo‘lishi kerak");
    }
    void aTransferOfNothingIsRefused() {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        open();
        QDialog* dialog = openTransfer();
        type(dialog, "branchTransferAmount", typed);
        confirm(dialog, "branchTransferConfirm");
        QTest::qWait(100);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("branchTransferError"))->text(), refusal);
        QVERIFY(requestsTo("POST", kBalancePageTransferPath).isEmpty());
    }

    // While a change is out, no second one can be started over it.
    void oneChangeAtATime() {
        m_fixture->server.on("POST", kBalancePageTransferPath,
                             FakeResponse::json(500, QByteArray("{}")).withDelay(400ms));
        // The desk holds no movement: the transfer answered with a 5xx is found never made.
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/balance-history/get-by-all-branchId/"),
                                FakeResponse::json(200, QByteArray(R"({"object":{"allBalanceHistory":[]}})")));
        open();
        QDialog* dialog = openTransfer();
        type(dialog, "branchTransferAmount", QStringLiteral("10"));
        confirm(dialog, "branchTransferConfirm");
        QTRY_VERIFY(m_page->sending());
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("branchBalancesTransfer"))->isEnabled());
        QVERIFY(!m_page->findChild<QPushButton*>(QStringLiteral("branchBalanceEdit"))->isEnabled());
        m_page->openTransfer();
        m_page->editBranch(0);
        for (const QDialog* open : m_page->findChildren<QDialog*>())
            QVERIFY(!open->isVisible());
        QTRY_VERIFY(noticeText().startsWith(QStringLiteral("Transferda xatolik: ")));
        QVERIFY(!m_page->sending());
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("branchBalancesTransfer"))->isEnabled());
        QCOMPARE(requestsTo("POST", kBalancePageTransferPath).size(), 1);
    }

    void aPageClosedBeforeTheAnswerShowsNothing() {
        m_fixture->server.on("GET", kBalancePageOverallPath,
                             FakeResponse::json(500, QByteArray("{}")).withDelay(200ms));
        auto ended = std::make_shared<BalancePageEndedRequests>();
        m_fixture->client->http().addStep(ended);
        open(false);
        delete m_page.data();
        QTRY_COMPARE(ended->count, 1);
        QVERIFY(!m_window->findChild<QLabel*>(QStringLiteral("branchBalancesNoticeText")));
    }

private:
    void open(bool waitForList = true) {
        m_page = new BranchOverallBalancePage(*m_fixture->client, *m_fixture->tr, *m_formats, m_window.get());
        auto* layout = new QVBoxLayout(m_window.get());
        layout->addWidget(m_page);
        m_window->show();
        if (waitForList)
            QTRY_VERIFY(!m_page->loading());
    }

    QList<QWidget*> cards() const { return m_page->findChildren<QWidget*>(QStringLiteral("branchBalanceCard")); }
    static QString cardText(QWidget* card, const char* name) {
        auto* label = card->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }
    QString noticeText() const {
        auto* text = m_window->findChild<QLabel*>(QStringLiteral("branchBalancesNoticeText"));
        return text ? text->text() : QString();
    }
    QString noticeIcon() const {
        auto* icon = m_window->findChild<QLabel*>(QStringLiteral("branchBalancesNoticeIcon"));
        return icon ? icon->property("iconName").toString() : QString();
    }
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (request.method == method && request.path == path)
                found.append(request);
        return found;
    }
    static QByteArray bodyOf(const RecordedRequest& request) {
        return toolkit::json::toBytes(boost::json::parse(request.body.toStdString()));
    }

    QDialog* openEdit(int index) {
        const QList<QPushButton*> edits = m_page->findChildren<QPushButton*>(QStringLiteral("branchBalanceEdit"));
        edits.at(index)->click();
        auto* dialog = m_page->findChild<QDialog*>(QStringLiteral("branchBalanceEditDialog"));
        [&] { QVERIFY(dialog && dialog->isVisible()); }();
        return dialog;
    }
    QDialog* openTransfer() {
        m_page->findChild<QPushButton*>(QStringLiteral("branchBalancesTransfer"))->click();
        auto* dialog = m_page->findChild<QDialog*>(QStringLiteral("branchTransferDialog"));
        [&] { QVERIFY(dialog && dialog->isVisible()); }();
        return dialog;
    }
    static void type(QDialog* dialog, const char* field, const QString& text) {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(field));
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    static void confirm(QDialog* dialog, const char* button) {
        dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<QWidget> m_window;
    QPointer<BranchOverallBalancePage> m_page;
    QByteArray m_answer;
    FakeResponse m_putAnswer;
};

KAVSAR_TEST_MAIN(TestBranchOverallBalancePage)
#include "test_branch_overall_balance_page.moc"
