#include "cash_desk_fixture.h"
#include "core/repositories/failure_text.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"

#include "lib/shell/shell_testing.h"

#include "core/repositories/lost_answer.h"
#include "shell/cash_desk/service/balance_models.h"
#include "shell/cash_desk/service/business_services.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/cash_desk/service/typed_amount.h"
#include "shell/cash_desk/view/balance_action_dialogs.h"
#include "shell/cash_desk/view/custom_balance_dialog.h"
#include "shell/cash_desk/view/transfer_dialog.h"
#include "shell/cash_desk/widgets/balance_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

Q_DECLARE_METATYPE(kavsar::BalanceEntries)

using namespace kavsar;
using namespace kavsar;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

boost::json::object balanceEntry(const char* currency, double sum) {
    boost::json::object o;
    if (currency)
        o["currency"] = currency;
    o["balanceSumma"] = sum;
    return o;
}

QString describeEntries(const BalanceEntries& entries) {
    QStringList parts;
    for (const boost::json::object& e : entries)
        parts.append(QString::fromUtf8(toolkit::json::toBytes(e)));
    return parts.join(u' ');
}

QString bodyOf(const RecordedRequest& request) {
    return QString::fromUtf8(toolkit::json::toBytes(request.json()));
}

// The visible dialog of that kind in `window`, waiting for it to appear.
template <typename Dialog>
Dialog* shownDialog(QWidget* window, const QString& name = QString()) {
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        for (Dialog* dialog : window->findChildren<Dialog*>(name)) {
            if (dialog->isVisible())
                return dialog;
        }
        QTest::qWait(10);
    }
    return nullptr;
}

template <typename Dialog>
bool noDialogShown(QWidget* window) {
    for (Dialog* dialog : window->findChildren<Dialog*>()) {
        if (dialog->isVisible())
            return false;
    }
    return true;
}

const QByteArray kBalanceAnswer =
    R"({"object":[{"currency":"SOM","balanceSumma":100},{"currency":"DOLLAR","balanceSumma":5},)"
    R"({"currency":"SOM","balanceSumma":-30.5}]})";

QString messageOf(QWidget* panel) {
    const QLabel* message = panel->findChild<QLabel*>(QStringLiteral("balanceMessage"));
    return message ? message->text() : QString();
}

QStringList cardTexts(QWidget* panel) {
    QStringList texts;
    for (QWidget* card : panel->findChildren<QWidget*>(QStringLiteral("balanceCard"))) {
        texts.append(child<QLabel>(card, "balanceCurrency")->text() + u'|' +
                     child<QLabel>(card, "balanceAmount")->text() + u'|' +
                     (child<QLabel>(card, "balanceAmount")->property("negative").toBool() ? u'-' : u'+'));
    }
    return texts;
}

// The cards' currency codes as the Uzbek interface names them.
QString shownCurrency(const QString& code) {
    return code == u"SOM" ? QString::fromUtf8("So‘m") : code == u"DOLLAR" ? QStringLiteral("Dollar") : code;
}

// The desk of branch br1 as the server holds its movements: a booking adds one, newest first;
// the first booking is answered as `loss` says.
struct DeskBook {
    QString loss;  // "drop" or "gateway" after storing, "server error" or "refused" before
    boost::json::array movements;
    bool readsDropped = false;
    int posts = 0;

    void route(FakeHttpServer& server) {
        server.route(
            "POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"), [this](const RecordedRequest& request) {
                const bool first = posts++ == 0;
                if (first && loss == u"server error")
                    return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
                if (first && loss == u"refused")
                    return FakeResponse::json(400, QByteArray(R"({"message":"Limit"})"));
                const boost::json::object sent = request.json().as_object();
                const double summa = sent.at("summa").to_number<double>();
                movements.insert(movements.begin(), boost::json::object{{"date", QDateTime::currentMSecsSinceEpoch()},
                                                                        {"summa", std::abs(summa)},
                                                                        {"plus", summa > 0},
                                                                        {"accountSumma", 0.0},
                                                                        {"totalSumma", 0.0},
                                                                        {"payMethodType", "Naqd"},
                                                                        {"currency", "SOM"},
                                                                        {"description", sent.at("description")},
                                                                        {"source", "MANUAL"}});
                const FakeResponse stored = FakeResponse::json(200, QByteArray(R"({"success":true})"));
                if (first && loss == u"gateway")
                    return misbehave(Misbehaviour::GatewayTimeoutPage, request, stored);
                if (first && loss == u"drop")
                    return FakeResponse::drop();
                return stored;
            });
        server.route(
            "GET", Match::Prefix, QStringLiteral("/api/balance-history/get-by-all-branchId/br1"),
            [this](const RecordedRequest&) {
                if (readsDropped)
                    return FakeResponse::drop();
                return FakeResponse::json(200, boost::json::value{{"object", {{"allBalanceHistory", movements}}}});
            });
    }
};

}  // namespace

class TestCashDesk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }

    void aggregatesByCurrency_data() {
        QTest::addColumn<BalanceEntries>("entries");
        QTest::addColumn<QString>("expected");
        QTest::newRow("example")
            << BalanceEntries{balanceEntry("SOM", 100), balanceEntry("DOLLAR", 5), balanceEntry("SOM", -30.5)}
            << R"({"currency":"SOM","balanceSumma":69.5} {"currency":"DOLLAR","balanceSumma":5.0})";
        QTest::newRow("no currency") << BalanceEntries{balanceEntry(nullptr, 7), balanceEntry("SOM", 1)}
                                     << R"({"currency":"","balanceSumma":7.0} {"currency":"SOM","balanceSumma":1.0})";
        QTest::newRow("cents") << BalanceEntries{balanceEntry("SOM", 0.1), balanceEntry("SOM", 0.2)}
                               << R"({"currency":"SOM","balanceSumma":0.3})";
        QTest::newRow("empty") << BalanceEntries{} << QString();
    }
    void aggregatesByCurrency() {
        QFETCH(BalanceEntries, entries);
        QFETCH(QString, expected);
        QCOMPARE(describeEntries(aggregateBalance(entries)), expected);
    }

    // Every field of a desk by the plain rules: missing or null keeps the default, another kind
    // fails the read.
    void balanceItemOddValues_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fields");  // balanceSumma|payMethodName|currency|branchName, or "fails"
        QTest::newRow("nothing") << QByteArray("{}") << "0|||";
        QTest::newRow("all null")
            << QByteArray(R"({"balanceSumma":null,"payMethodName":null,"currency":null,"branchName":null})") << "0|||";
        QTest::newRow("every field") << QByteArray(R"({"balanceSumma":-2.5,"payMethodName":"Naqd","currency":"SOM",)"
                                                   R"("branchName":"Markaziy","extra":1})")
                                     << "-2.5|Naqd|SOM|Markaziy";
        QTest::newRow("a sum as text") << QByteArray(R"({"balanceSumma":"5"})") << "fails";
        QTest::newRow("a currency as a number") << QByteArray(R"({"currency":1})") << "fails";
        QTest::newRow("a branch as a flag") << QByteArray(R"({"branchName":false})") << "fails";
        QTest::newRow("a pay method as a list") << QByteArray(R"({"payMethodName":["Naqd"]})") << "fails";
    }
    void balanceItemOddValues() {
        QFETCH(QByteArray, json);
        QFETCH(QString, fields);
        QString read;
        try {
            const BalanceItem item = BalanceItem::fromJson(toolkit::json::parse(json));
            read = QStringList{QString::number(item.balanceSumma), item.payMethodName, item.currency, item.branchName}
                       .join(u'|');
        } catch (const toolkit::json::JsonTypeError&) {
            read = QStringLiteral("fails");
        }
        QCOMPARE(read, fields);
    }

    void fetchesBalance_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("all branches") << QString() << 200 << QByteArray(R"({"object":[{"currency":"SOM","x":1}]})")
                                      << QByteArray("/api/balance/get-balance/B1") << R"({"currency":"SOM","x":1})";
        QTest::newRow("one branch, encoded") << QStringLiteral("b&1") << 200 << QByteArray(R"({"object":[]})")
                                             << QByteArray("/api/balance/get-balance/B1?branchId=b%261") << QString();
        QTest::newRow("500") << QString() << 500 << QByteArray(R"({"message":"down"})")
                             << QByteArray("/api/balance/get-balance/B1") << "down";
        QTest::newRow("403") << QString() << 403 << QByteArray("{}") << QByteArray("/api/balance/get-balance/B1")
                             << "403";
        QTest::newRow("object not a list") << QString() << 200 << QByteArray(R"({"object":{"a":1}})")
                                           << QByteArray("/api/balance/get-balance/B1") << "Server bilan aloqa yo‘q";
    }
    void fetchesBalance() {
        QFETCH(QString, branch);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, target);
        QFETCH(QString, outcome);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(status, body));
        const std::optional<QString> branchId = branch.isEmpty() ? std::nullopt : std::optional<QString>(branch);
        QString result;
        try {
            result = describeEntries(runTask(fetchPanelBalance(m_fixture.client(), branchId)));
        } catch (const std::exception&) {
            // What a user is told: the server's words, else the status, else a plain word.
            result = shownReason(std::current_exception());
        }
        QCOMPARE(result, outcome);
        const RecordedRequest request = m_fixture.server().lastRequest();
        QCOMPARE(request.target, target);
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    }

    // A write in doubt is looked up among the desk's movements: a refusal that carries none must
    // fail the lookup, not count as "not stored" (the booking would be sent again).
    void movementLookupReadsOnlyWhatTheBodyCarries_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        const QByteArray booked =
            R"({"object":{"allBalanceHistory":[{"date":4102444800000,"summa":250,"plus":true,"accountSumma":0,)"
            R"("totalSumma":0,"payMethodType":"Naqd","currency":"SOM","description":"kirim","source":"MANUAL"}]}})";
        QTest::newRow("stored") << 200 << booked << "1";
        QTest::newRow("no movements") << 200 << QByteArray("{}") << "0";
        QTest::newRow("refused, movements in its body") << 403 << booked << "1";
        QTest::newRow("refused with a message")
            << 403 << QByteArray(R"({"message":"Ruxsat berilmagan"})") << "Ruxsat berilmagan";
        QTest::newRow("refused, nothing said") << 404 << QByteArray("{}") << "404";
    }
    void movementLookupReadsOnlyWhatTheBodyCarries() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/get-by-all-branchId/br1"),
                                 FakeResponse::json(status, body));
        CashDeskBooking booking;
        booking.summa = 250;
        booking.description = QStringLiteral("kirim");
        QString result;
        try {
            result =
                QString::number(runTask(countBookingMovements(m_fixture.client(), QStringLiteral("br1"), booking, 0)));
        } catch (const std::exception&) {
            result = shownReason(std::current_exception());
        }
        QCOMPARE(result, outcome);
    }

    void fetchBalanceWithoutTokenFails() {
        runTask(ApiClient::customStorage().remove());
        QString text;
        try {
            runTask(fetchHomeBalance(m_fixture.client(), std::nullopt));
        } catch (const PlainException& error) {
            text = error.text();
        }
        CashDeskFixture::signIn();
        QCOMPARE(text, QStringLiteral("Exception: Token topilmadi yoki yaroqsiz."));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void panelShowsCards_data() {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("all branches folded") << QString() << QStringList{"So‘m|Kassa: 69.50|+", "Dollar|Kassa: 5.00|+"};
        QTest::newRow("one branch as answered")
            << QStringLiteral("br1")
            << QStringList{"So‘m|Kassa: 100.00|+", "Dollar|Kassa: 5.00|+", "So‘m|Kassa: -30.50|-"};
    }
    void panelShowsCards() {
        QFETCH(QString, branch);
        QFETCH(QStringList, cards);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(200, kBalanceAnswer));
        const std::optional<QString> branchId = branch.isEmpty() ? std::nullopt : std::optional<QString>(branch);
        auto* panel = new BalanceWidget(m_fixture.context(), aggregateBalance, m_fixture.window());
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), branchId)), branchId,
                         QStringLiteral("br1"));
        QVERIFY(panel->findChild<QWidget*>(QStringLiteral("balanceProgress")));
        QTRY_COMPARE(cardTexts(panel), cards);
    }

    // The currency codes of the answer are shown by their names in the interface language; a
    // code without a name is shown as it came, and the actions still book on the code.
    void currencyNamesFollowTheLanguage() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(200, QByteArray(R"({"object":[{"currency":"SOM","balanceSumma":1},)"
                                                                    R"({"currency":"DOLLAR","balanceSumma":2},)"
                                                                    R"({"currency":"EUR","balanceSumma":3}]})")));
        auto* panel = new BalanceWidget(m_fixture.context(), aggregateBalance, m_fixture.window());
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), std::nullopt)), std::nullopt,
                         QStringLiteral("br1"));
        const auto names = [panel] {
            QStringList shown;
            for (const QString& card : cardTexts(panel))
                shown.append(card.section(u'|', 0, 0));
            return shown;
        };
        QTRY_COMPARE(names(), (QStringList{"So‘m", "Dollar", "EUR"}));
        QVERIFY(m_fixture.setLanguage(QStringLiteral("ru")));
        QCOMPARE(names(), (QStringList{"Сум", "Доллар", "EUR"}));
        QVERIFY(m_fixture.setLanguage(QStringLiteral("en")));
        QCOMPARE(names(), (QStringList{"Som", "Dollar", "EUR"}));
    }

    void panelShowsFailureAndEmpty() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(500, QByteArray("{}")));
        auto* panel = new BalanceWidget(m_fixture.context(), aggregateBalance, m_fixture.window());
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), std::nullopt)), std::nullopt,
                         std::nullopt);
        QTRY_COMPARE(messageOf(panel), QStringLiteral("Balansni yuklab bo‘lmadi: 500"));

        // A refusal's own words are kept; a proxy's page says only that the server failed.
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(404, QByteArray(R"({"message":"Biznes topilmadi"})")));
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), std::nullopt)), std::nullopt,
                         std::nullopt);
        QTRY_COMPARE(messageOf(panel), QStringLiteral("Balansni yuklab bo‘lmadi: Biznes topilmadi"));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), std::nullopt)), std::nullopt,
                         std::nullopt);
        QTRY_COMPARE(messageOf(panel), QStringLiteral("Balansni yuklab bo‘lmadi: Server bilan aloqa yo‘q"));
        // The shown failure follows a change of language at once, its plain word too.
        QVERIFY(m_fixture.setLanguage(QStringLiteral("ru")));
        QCOMPARE(messageOf(panel), QString::fromUtf8("Не удалось загрузить баланс: Нет связи с сервером"));
        QVERIFY(m_fixture.setLanguage(QStringLiteral("uz")));

        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(200, QByteArray(R"({"object":[]})")));
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), std::nullopt)), std::nullopt,
                         std::nullopt);
        QTRY_COMPARE(messageOf(panel), m_fixture.tr().text(QStringLiteral("no_balance_data")));
    }

    void panelKeepsItsOwnRequestAcrossRebuilds() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(200, kBalanceAnswer));
        auto* panel = new BalanceWidget(m_fixture.context(), aggregateBalance, m_fixture.window());
        const auto given = BalanceRequest::start(fetchHomeBalance(m_fixture.client(), std::nullopt));
        panel->setInputs(given, std::nullopt, QStringLiteral("br1"));
        QTRY_COMPARE(cardTexts(panel).size(), 2);
        panel->refreshBalance();
        const auto own = panel->currentRequest();
        QVERIFY(own != given);
        panel->setInputs(given, std::nullopt, QStringLiteral("br1"));
        QCOMPARE(panel->currentRequest(), own);
        panel->setInputs(given, QStringLiteral("br2"), QStringLiteral("br1"));
        QCOMPARE(panel->currentRequest(), given);
        QTRY_COMPARE(cardTexts(panel).size(), 3);
    }

    void editButtonOpensActionsOnTheRightBranch_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("opens");
        QTest::newRow("chosen branch") << QStringLiteral("br2") << QString() << true;
        QTest::newRow("first branch") << QString() << QStringLiteral("br1") << true;
        QTest::newRow("no branch at all") << QString() << QString() << false;
    }
    void editButtonOpensActionsOnTheRightBranch() {
        QFETCH(QString, chosen);
        QFETCH(QString, first);
        QFETCH(bool, opens);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/get-balance/"),
                                 FakeResponse::json(200, kBalanceAnswer));
        auto* panel = new BalanceWidget(m_fixture.context(), aggregateBalance, m_fixture.window());
        const auto asOptional = [](const QString& text) {
            return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
        };
        panel->setInputs(BalanceRequest::start(fetchHomeBalance(m_fixture.client(), asOptional(chosen))),
                         asOptional(chosen), asOptional(first));
        QTRY_VERIFY(panel->findChild<QToolButton*>(QStringLiteral("balanceEditButton")));
        panel->findChild<QToolButton*>(QStringLiteral("balanceEditButton"))->click();
        if (!opens) {
            QTest::qWait(100);
            QVERIFY(noDialogShown<QDialog>(m_fixture.window()));
            return;
        }
        QDialog* actions = shownDialog<QDialog>(m_fixture.window(), QStringLiteral("balanceActionDialog"));
        QVERIFY(actions);
        QCOMPARE(actions->windowTitle(), QStringLiteral("Amallar (So‘m)"));
        child<QPushButton>(actions, "addBalanceButton")->click();
        auto* add = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(add);
        child<QLineEdit>(add, "amountField")->setText(QStringLiteral("10"));
        // Counted from here: a read the previous test left on its way can land after the reset.
        const qsizetype reads = m_fixture.requestsTo("GET", QStringLiteral("/api/balance/get-balance/")).size();
        child<QPushButton>(add, "confirmButton")->click();
        QTRY_COMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/")).size(), 1);
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/")).first().path,
                 QStringLiteral("/api/balance/qoshish/") + (chosen.isEmpty() ? first : chosen));
        // The booking refreshes the panel with a request of its own.
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/get-balance/")).size(), reads + 1);
    }

    void historyButtonOpensThePage() {
        showBalanceActionDialog(m_fixture.window(), QStringLiteral("EUR"), QStringLiteral("br1"), m_fixture.context(),
                                {});
        QDialog* actions = shownDialog<QDialog>(m_fixture.window(), QStringLiteral("balanceActionDialog"));
        QVERIFY(actions);
        // A currency without a conversion rule is not offered one.
        QVERIFY(!child<QPushButton>(actions, "convertButton"));
        child<QPushButton>(actions, "historyButton")->click();
        QWidget* page = nullptr;
        QTRY_VERIFY((page = m_fixture.window()->findChild<QWidget*>(QStringLiteral("balanceHistoryPage"))));
        QVERIFY(page->isWindow());
        QCOMPARE(page->windowTitle(), QStringLiteral("Balans tarixi"));
        QTRY_VERIFY(noDialogShown<QDialog>(m_fixture.window()));
    }

    void addDialogBooks_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("som minus")
            << "SOM"
            << "250" << true << 200
            << R"({"summa":-250.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-cash","description":"izoh"})"
            << QString::fromUtf8("Balans muvaffaqiyatli o‘zgartirildi!") << true;
        QTest::newRow("dollar, grouped with a fraction")
            << "DOLLAR"
            << "1 500.255" << false << 200
            << R"({"summa":1500.26,"repaymentDollar":0.0,"dollar":true,"payMethodId":"pm-cash","description":"izoh"})"
            << QString::fromUtf8("Balans muvaffaqiyatli o‘zgartirildi!") << true;
        QTest::newRow("refused 403")
            << "SOM"
            << "10" << false << 403
            << R"({"summa":10.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-cash","description":"izoh"})"
            << QString::fromUtf8("Balansni o‘zgartirishda xatolik: 403") << false;
        QTest::newRow("201 is not done")
            << "SOM"
            << "10" << false << 201
            << R"({"summa":10.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-cash","description":"izoh"})"
            << QString::fromUtf8("Balansni o‘zgartirishda xatolik: 201") << false;
        QTest::newRow("offline")
            << "SOM"
            << "10" << false << 0
            << R"({"summa":10.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-cash","description":"izoh"})"
            << "Xatolik: " << false;
        // -200: a proxy's own page sent with 200; nothing was booked.
        QTest::newRow("a proxy's page with 200")
            << "SOM"
            << "10" << false << -200
            << R"({"summa":10.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-cash","description":"izoh"})"
            << "Xatolik: " << false;
    }
    void addDialogBooks() {
        QFETCH(QString, currency);
        QFETCH(QString, typed);
        QFETCH(bool, minus);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        QFETCH(bool, refreshed);
        m_fixture.server().route(
            "POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"),
            status == 0  ? FakeResponse::drop()
            : status < 0 ? FakeResponse::text(-status, "<html><body>502 Bad Gateway</body></html>", "text/html")
                         : FakeResponse::json(status, QByteArray(R"({"message":"no"})")));
        int done = 0;
        showAddBalanceDialog(m_fixture.window(), currency, QStringLiteral("br1"), m_fixture.context(),
                             [&done] { ++done; });
        auto* dialog = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Balans o‘zgartirish (") + shownCurrency(currency) + u')');
        child<QLineEdit>(dialog, "amountField")->setText(typed);
        if (minus)
            child<QPushButton>(dialog, "minusToggle")->click();
        child<QLineEdit>(dialog, "commentField")->setText(QStringLiteral("izoh"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_VERIFY(noDialogShown<AddBalanceDialog>(m_fixture.window()));
        const auto posts = m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/br1"));
        // A connection dropped without an answer may be tried again by the transport itself.
        if (status != 0)
            QCOMPARE(posts.size(), 1);
        QVERIFY(!posts.isEmpty());
        QCOMPARE(bodyOf(posts.first()), body);
        QTRY_VERIFY(!CashDeskFixture::shownTexts(m_fixture.window()).isEmpty());
        QVERIFY2(CashDeskFixture::shownTexts(m_fixture.window()).first().startsWith(notice),
                 qPrintable(CashDeskFixture::shownTexts(m_fixture.window()).join(u'|')));
        QCOMPARE(done, refreshed ? 1 : 0);
    }

    void addDialogRejectsBadAmounts_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-5";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("empty") << "";
        QTest::newRow("nan") << "nan";
        QTest::newRow("infinity") << "inf";
        QTest::newRow("exponent beyond a double") << "1e309";
        QTest::newRow("digits beyond a double") << QString(310, u'9');
        QTest::newRow("below a cent") << "0.004";
    }
    void addDialogRejectsBadAmounts() {
        QFETCH(QString, typed);
        showAddBalanceDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(), {});
        auto* dialog = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        child<QLineEdit>(dialog, "amountField")->setText(typed);
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog),
                     QStringList{QString::fromUtf8("Iltimos, to‘g‘ri summa kiriting!")});
        QVERIFY(dialog->isVisible());
        QTest::qWait(50);
        QCOMPARE(m_fixture.server().requestCount(), 0);
        dialog->close();
    }

    void addDialogRefusesAmountsBeyondATill_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("twenty digits") << "100000000000000000000";
        QTest::newRow("one above the largest") << "1000000000000";
        QTest::newRow("taken out") << "-1000000000000";
    }
    void addDialogRefusesAmountsBeyondATill() {
        QFETCH(QString, typed);
        showAddBalanceDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(), {});
        auto* dialog = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        child<QLineEdit>(dialog, "amountField")->setText(typed);
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog), QStringList{kavsar::tooLargeAmountText()});
        QVERIFY(dialog->isVisible());
        QTest::qWait(50);
        QCOMPARE(m_fixture.server().requestCount(), 0);
        dialog->close();
    }

    void addDialogWithoutCashPayMethod() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/paymethod/get-by-business/B1"),
            FakeResponse::json(200, QByteArray(R"({"object":[{"id":"pm-card","type":"PlastikKarta"}]})")));
        showAddBalanceDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(), {});
        auto* dialog = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("5"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog),
                     QStringList{QString::fromUtf8("Naqd to‘lov usuli topilmadi!")});
        QVERIFY(dialog->isVisible());
        QVERIFY(child<QPushButton>(dialog, "confirmButton")->isEnabled());
        QVERIFY(m_fixture.requestsTo("POST", QStringLiteral("/api/")).isEmpty());
        dialog->close();
    }

    // A form whose pay methods cannot be read offers none rather than never opening.
    void payMethodsOrNone_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("read") << 200 << QByteArray(R"({"object":[{"id":"pm-card","type":"PlastikKarta"}]})")
                              << QStringList{QStringLiteral("pm-card")};
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"xato"})") << QStringList();
        QTest::newRow("no list") << 200 << QByteArray(R"({"object":{"id":"pm-card"}})") << QStringList();
    }
    void payMethodsOrNone() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ids);
        m_fixture.server().on("GET", QStringLiteral("/api/paymethod/get-by-business/B1"),
                              FakeResponse::json(status, body));
        QStringList read;
        for (const PayMethodModel& method : runTask(kavsar::payMethodsOrNone(m_fixture.client())))
            read.append(method.id);
        QCOMPARE(read, ids);
    }

    void addDialogSubmitsOnce() {
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"),
                                 FakeResponse::json(200, QByteArray("{}")).withDelay(300ms));
        showAddBalanceDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(), {});
        auto* dialog = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("5"));
        auto* confirm = child<QPushButton>(dialog, "confirmButton");
        confirm->click();
        QVERIFY(!confirm->isEnabled());
        confirm->click();
        QTRY_VERIFY(noDialogShown<AddBalanceDialog>(m_fixture.window()));
        QTest::qWait(100);
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/")).size(), 1);
    }

    void conversionBooksBothHalves_data() {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("som to dollars")
            << "SOM"
            << "1 250 000"
            << QString::fromUtf8(
                   "{\"summa\":-1250000.0,\"repaymentDollar\":0.0,\"dollar\":false,\"payMethodId\":"
                   "\"pm-cash\",\"description\":\"Konversiya chiqimi: 1250000.0 SOM dollarga "
                   "o'tkazildi\"}")
            << QString::fromUtf8(
                   "{\"summa\":100.0,\"repaymentDollar\":100.0,\"dollar\":true,\"payMethodId\":"
                   "\"pm-cash\",\"description\":\"Konversiya kirimi: 1250000.0 SOM → 100.0 DOLLAR\"}");
        QTest::newRow("dollars to som")
            << "DOLLAR"
            << "100"
            << QString::fromUtf8(
                   "{\"summa\":-100.0,\"repaymentDollar\":0.0,\"dollar\":true,\"payMethodId\":"
                   "\"pm-cash\",\"description\":\"Konversiya chiqimi: 100.0 DOLLAR somga "
                   "o'tkazildi\"}")
            << QString::fromUtf8(
                   "{\"summa\":1250000.0,\"repaymentDollar\":0.0,\"dollar\":false,\"payMethodId\":"
                   "\"pm-cash\",\"description\":\"Konversiya kirimi: 100.0 DOLLAR → 1250000.0 SOM\"}");
        QTest::newRow("dollars of a third are rounded to cents")
            << "SOM"
            << "10000"
            << QString::fromUtf8(
                   "{\"summa\":-10000.0,\"repaymentDollar\":0.0,\"dollar\":false,\"payMethodId\":"
                   "\"pm-cash\",\"description\":\"Konversiya chiqimi: 10000.0 SOM dollarga "
                   "o'tkazildi\"}")
            << QString::fromUtf8(
                   "{\"summa\":0.8,\"repaymentDollar\":0.8,\"dollar\":true,\"payMethodId\":"
                   "\"pm-cash\",\"description\":\"Konversiya kirimi: 10000.0 SOM → 0.8 DOLLAR\"}");
    }
    void conversionBooksBothHalves() {
        QFETCH(QString, currency);
        QFETCH(QString, typed);
        QFETCH(QString, first);
        QFETCH(QString, second);
        int done = 0;
        showConversionDialog(m_fixture.window(), currency, QStringLiteral("br1"), m_fixture.context(),
                             [&done] { ++done; });
        auto* dialog = shownDialog<ConversionDialog>(m_fixture.window());
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("Konvertatsiya (") + shownCurrency(currency) + u')');
        child<QLineEdit>(dialog, "amountField")->setText(typed);
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_VERIFY(noDialogShown<ConversionDialog>(m_fixture.window()));
        const auto posts = m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/br1"));
        QCOMPARE(posts.size(), 2);
        QCOMPARE(bodyOf(posts[0]), first);
        QCOMPARE(bodyOf(posts[1]), second);
        QTRY_COMPARE(CashDeskFixture::shownTexts(m_fixture.window()),
                     QStringList{QStringLiteral("Konvertatsiya muvaffaqiyatli amalga oshirildi!")});
        QCOMPARE(done, 1);
    }

    // A booking whose answer is lost moves the desk once, whichever of the desk's dialogs it is
    // confirmed in again: the desk's movements tell whether the server took it; while they
    // cannot be read the dialog says so and stays open, and nothing more goes out.
    void aLostBookingIsBookedOnceFromAnyDialog_data() {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("unreadable");  // the movements cannot be read at the first confirmation
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then a proxy's 504, the movements unreadable") << "gateway" << true << 1;
        QTest::newRow("stored, then dropped, the movements unreadable") << "drop" << true << 1;
        QTest::newRow("not stored, the server's 500") << "server error" << false << 2;
    }
    void aLostBookingIsBookedOnceFromAnyDialog() {
        QFETCH(QString, loss);
        QFETCH(bool, unreadable);
        QFETCH(int, posts);
        DeskBook desk;
        desk.loss = loss;
        desk.readsDropped = unreadable;
        desk.route(m_fixture.server());
        showAddBalanceDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(),
                             [] {});
        auto* added = shownDialog<AddBalanceDialog>(m_fixture.window());
        QVERIFY(added);
        child<QLineEdit>(added, "amountField")->setText(QStringLiteral("250"));
        child<QLineEdit>(added, "commentField")->setText(QStringLiteral("izoh"));
        child<QPushButton>(added, "confirmButton")->click();
        if (unreadable) {
            QTRY_COMPARE(CashDeskFixture::shownTexts(added),
                         QStringList{m_fixture.tr().text(QString::fromLatin1(kOutcomeUnknownKey))});
            QVERIFY(child<QPushButton>(added, "confirmButton")->isEnabled());
            child<QPushButton>(added, "cancelButton")->click();
        }
        QTRY_VERIFY(noDialogShown<AddBalanceDialog>(m_fixture.window()));
        desk.readsDropped = false;
        // The same booking, entered again in the desk's other dialog.
        std::optional<std::optional<bool>> result;
        auto runManual = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> showing =
                showCustomBalanceDialog(m_fixture.window(), QStringLiteral("br1"), m_fixture.context(),
                                        QStringLiteral("Naqd"), QStringLiteral("Chilonzor"));
            result = co_await showing;
        };
        QCoro::Task<void> running = runManual();
        auto* manual = shownDialog<CustomBalanceDialog>(m_fixture.window());
        QVERIFY(manual);
        child<QLineEdit>(manual, "amountField")->setText(QStringLiteral("250"));
        child<QLineEdit>(manual, "commentField")->setText(QStringLiteral("izoh"));
        child<QPushButton>(manual, "confirmButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(*result, std::optional<bool>(true));
        QCOMPARE(desk.movements.size(), std::size_t(1));
        QCOMPARE(desk.posts, posts);
    }

    void conversionStopsWhenFirstHalfRefused() {
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"),
                                 FakeResponse::json(400, QByteArray("{}")));
        int done = 0;
        showConversionDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(),
                             [&done] { ++done; });
        auto* dialog = shownDialog<ConversionDialog>(m_fixture.window());
        QVERIFY(dialog);
        QTRY_VERIFY(child<QLineEdit>(dialog, "amountField")->isVisible());
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("12500"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(m_fixture.window()),
                     QStringList{QStringLiteral("Konvertatsiya amalga oshmadi!")});
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/")).size(), 1);
        QCOMPARE(done, 0);
    }

    void conversionReportsHalfDone() {
        int posts = 0;
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"),
                                 [&posts](const RecordedRequest&) {
                                     return FakeResponse::json(++posts == 1 ? 200 : 400, QByteArray("{}"));
                                 });
        int done = 0;
        showConversionDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(),
                             [&done] { ++done; });
        auto* dialog = shownDialog<ConversionDialog>(m_fixture.window());
        QVERIFY(dialog);
        QTRY_VERIFY(child<QLineEdit>(dialog, "amountField")->isVisible());
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("12500"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(m_fixture.window()).size(), 1);
        const QString text = CashDeskFixture::shownTexts(m_fixture.window()).first();
        QVERIFY2(text.contains(QStringLiteral("chiqim saqlandi")) && text.contains(QStringLiteral("400")),
                 qPrintable(text));
        QCOMPARE(posts, 2);
        // The money that left is real, so the figures are read again.
        QCOMPARE(done, 1);
    }

    // The money in of a conversion whose answer is lost is asked for and sent alone when the
    // conversion is confirmed again, in the same dialog or in one opened anew after the first was
    // closed: the money out that stands goes out once.
    void aConversionWhoseMoneyInIsLostBooksEachHalfOnce_data() {
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<bool>("moneyInStored");
        QTest::newRow("same dialog, stored") << false << true;
        QTest::newRow("dialog opened again, stored") << true << true;
        QTest::newRow("dialog opened again, not stored") << true << false;
    }
    void aConversionWhoseMoneyInIsLostBooksEachHalfOnce() {
        QFETCH(bool, reopened);
        QFETCH(bool, moneyInStored);
        DeskBook desk;
        desk.route(m_fixture.server());
        m_fixture.server().route(
            "POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"),
            [&desk, moneyInStored](const RecordedRequest& request) {
                ++desk.posts;
                const FakeResponse stored = FakeResponse::json(200, QByteArray("{}"));
                if (desk.posts == 2 && !moneyInStored) {
                    desk.readsDropped = true;
                    return misbehave(Misbehaviour::GatewayTimeoutPage, request, stored);
                }
                // The money in is stored, and a proxy's 504 answers it.
                const boost::json::object sent = request.json().as_object();
                desk.movements.insert(desk.movements.begin(),
                                      boost::json::object{{"date", QDateTime::currentMSecsSinceEpoch()},
                                                          {"summa", std::abs(sent.at("summa").to_number<double>())},
                                                          {"plus", sent.at("summa").to_number<double>() > 0},
                                                          {"accountSumma", 0.0},
                                                          {"totalSumma", 0.0},
                                                          {"payMethodType", "Naqd"},
                                                          {"currency", "SOM"},
                                                          {"description", sent.at("description")},
                                                          {"source", "MANUAL"}});
                if (desk.posts == 2)
                    desk.readsDropped = true;
                return desk.posts == 2 ? misbehave(Misbehaviour::GatewayTimeoutPage, request, stored) : stored;
            });
        int done = 0;
        const auto open = [this, &done] {
            showConversionDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(),
                                 [&done] { ++done; });
            return shownDialog<ConversionDialog>(m_fixture.window());
        };
        auto* dialog = open();
        QVERIFY(dialog);
        QTRY_VERIFY(child<QLineEdit>(dialog, "amountField")->isVisible());
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("12500"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog),
                     QStringList{m_fixture.tr().text(QString::fromLatin1(kOutcomeUnknownKey))});
        QVERIFY(child<QLineEdit>(dialog, "amountField")->isReadOnly());
        QCOMPARE(desk.posts, 2);
        desk.readsDropped = false;
        if (reopened) {
            dialog->close();
            QTRY_VERIFY(noDialogShown<ConversionDialog>(m_fixture.window()));
            dialog = open();
            QVERIFY(dialog);
            QTRY_VERIFY(child<QLineEdit>(dialog, "amountField")->isVisible());
            child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("12500"));
        }
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_VERIFY(noDialogShown<ConversionDialog>(m_fixture.window()));
        QTRY_COMPARE(CashDeskFixture::shownTexts(m_fixture.window()),
                     QStringList{QStringLiteral("Konvertatsiya muvaffaqiyatli amalga oshirildi!")});
        // One money out, and one money in: found stored, or sent again when it was not.
        QCOMPARE(desk.posts, moneyInStored ? 2 : 3);
        QCOMPARE(desk.movements.size(), std::size_t(2));
        const auto outs =
            std::count_if(desk.movements.begin(), desk.movements.end(),
                          [](const boost::json::value& movement) { return !movement.at("plus").as_bool(); });
        QCOMPARE(outs, 1);
        QCOMPARE(done, 1);
    }

    // A booking that could not reach the server says so in the interface's language.
    // What both booking dialogs word a booking's end by: the desk's refusal with its answer, any
    // other failure with the failure itself, and a lost answer the desk cannot yet tell about.
    void bookingEndTellsRefusalsFromOtherFailures_data() {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("unreadable");  // the movements cannot be read
        QTest::addColumn<QString>("end");
        QTest::newRow("stored") << QString() << false << "done";
        QTest::newRow("stored, the answer dropped") << "drop" << false << "done";
        QTest::newRow("stored, the answer dropped, the movements unreadable") << "drop" << true << "in doubt";
        QTest::newRow("refused with a message") << "refused" << false << "refused 400: Limit";
        QTest::newRow("the server's 500, not stored") << "server error" << false << "failed: Ichki server xatosi";
    }
    void bookingEndTellsRefusalsFromOtherFailures() {
        QFETCH(QString, loss);
        QFETCH(bool, unreadable);
        QFETCH(QString, end);
        DeskBook desk;
        desk.loss = loss;
        desk.readsDropped = unreadable;
        desk.route(m_fixture.server());
        WriteOnce bookings(m_fixture.client().writesInDoubt(), QString::fromLatin1(kCashDeskBookingWrites));
        CashDeskBooking booking;
        booking.summa = 250;
        booking.payMethodId = QStringLiteral("pm-cash");
        booking.description = QStringLiteral("izoh");
        const BookingEnd ended =
            runTask(bookOnCashDeskToEnd(bookings, m_fixture.client(), QStringLiteral("br1"), booking));
        QString told;
        switch (ended.outcome) {
        case WriteOutcome::Done:
            told = QStringLiteral("done");
            QVERIFY(!ended.failure);
            break;
        case WriteOutcome::Unknown:
            told = QStringLiteral("in doubt");
            QVERIFY(ended.failure);
            break;
        case WriteOutcome::Failed:
            QVERIFY(ended.failure);
            told = ended.refused ? QStringLiteral("refused %1: %2")
                                       .arg(ended.refused->status)
                                       .arg(toolkit::json::toQString(ended.refused->body.at("message").as_string()))
                                 : QStringLiteral("failed: ") + bookingFailureReason(ended.failure, m_fixture.tr());
            break;
        }
        QCOMPARE(told, end);
        QCOMPARE(desk.posts, 1);
    }

    void bookingFailuresAreToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("shown");
        QTest::newRow("add, ru") << "ru"
                                 << "add" << QString::fromUtf8("Ошибка: Нет связи с сервером");
        QTest::newRow("add, en") << "en"
                                 << "add" << QString::fromUtf8("Error: No connection to the server");
        QTest::newRow("manual, ru") << "ru"
                                    << "manual"
                                    << QString::fromUtf8("Кассовая операция не выполнена: Нет связи с сервером");
        QTest::newRow("conversion's second half, en")
            << "en"
            << "conversion"
            << QString::fromUtf8(
                   "The conversion is half done: the money out was saved, the money in was not (No "
                   "connection to the server)");
    }
    void bookingFailuresAreToldInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, dialog);
        QFETCH(QString, shown);
        QVERIFY(m_fixture.setLanguage(language));
        int posts = 0;
        m_fixture.server().route(
            "POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"), [&posts, dialog](const RecordedRequest&) {
                return dialog == u"conversion" && ++posts == 1 ? FakeResponse::json(200, QByteArray("{}"))
                                                               : FakeResponse::drop();
            });
        QWidget* shownIn = m_fixture.window();
        std::optional<std::optional<bool>> result;
        auto runManual = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> showing =
                showCustomBalanceDialog(m_fixture.window(), QStringLiteral("br1"), m_fixture.context(),
                                        QStringLiteral("PlastikKarta"), QStringLiteral("Chilonzor"));
            result = co_await showing;
        };
        std::optional<QCoro::Task<void>> running;
        if (dialog == u"add") {
            showAddBalanceDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(),
                                 [] {});
            auto* shownDialogOfKind = shownDialog<AddBalanceDialog>(m_fixture.window());
            QVERIFY(shownDialogOfKind);
            child<QLineEdit>(shownDialogOfKind, "amountField")->setText(QStringLiteral("10"));
            child<QPushButton>(shownDialogOfKind, "confirmButton")->click();
        } else if (dialog == u"conversion") {
            showConversionDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(),
                                 [] {});
            auto* shownDialogOfKind = shownDialog<ConversionDialog>(m_fixture.window());
            QVERIFY(shownDialogOfKind);
            QTRY_VERIFY(child<QLineEdit>(shownDialogOfKind, "amountField")->isVisible());
            child<QLineEdit>(shownDialogOfKind, "amountField")->setText(QStringLiteral("12500"));
            child<QPushButton>(shownDialogOfKind, "confirmButton")->click();
        } else {
            running.emplace(runManual());
            auto* shownDialogOfKind = shownDialog<CustomBalanceDialog>(m_fixture.window());
            QVERIFY(shownDialogOfKind);
            child<QLineEdit>(shownDialogOfKind, "amountField")->setText(QStringLiteral("7"));
            child<QPushButton>(shownDialogOfKind, "confirmButton")->click();
            shownIn = shownDialogOfKind;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!CashDeskFixture::shownTexts(shownIn).isEmpty(), 10000);
        QCOMPARE(CashDeskFixture::shownTexts(shownIn).first(), shown);
        if (auto* manual = shownDialog<CustomBalanceDialog>(m_fixture.window()); manual && dialog == u"manual") {
            child<QPushButton>(manual, "cancelButton")->click();
            QTRY_VERIFY(result);
        }
    }

    void conversionRefusesBadRate_data() {
        QTest::addColumn<FakeResponse>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << FakeResponse::json(200, QByteArray(R"({"object":{"course":0}})"))
                              << QString::fromUtf8("Dollar kursini olishda xato: kurs noto‘g‘ri (0)");
        QTest::newRow("negative") << FakeResponse::json(200, QByteArray(R"({"object":{"course":-5}})"))
                                  << QString::fromUtf8("Dollar kursini olishda xato: kurs noto‘g‘ri (-5)");
        // The refusal is told by its status, never by the failure's type name.
        QTest::newRow("refused") << FakeResponse::json(404, QByteArray("{}"))
                                 << QStringLiteral("Dollar kursini olishda xato: 404");
    }
    void conversionRefusesBadRate() {
        QFETCH(FakeResponse, rate);
        QFETCH(QString, text);
        m_fixture.server().on("GET", QStringLiteral("/api/currency/B1"), rate);
        showConversionDialog(m_fixture.window(), QStringLiteral("SOM"), QStringLiteral("br1"), m_fixture.context(), {});
        auto* dialog = shownDialog<ConversionDialog>(m_fixture.window());
        QVERIFY(dialog);
        QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("Xato"));
        QCOMPARE(child<QLabel>(dialog, "rateFailure")->text(), text);
        child<QPushButton>(dialog, "closeButton")->click();
        QTRY_VERIFY(noDialogShown<ConversionDialog>(m_fixture.window()));
        QVERIFY(m_fixture.requestsTo("POST", QStringLiteral("/api/")).isEmpty());
    }

    void manualOperation_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("dollar");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("minus 1 500 som, refused with a message")
            << "1 500" << true << false << FakeResponse::json(400, QByteArray(R"({"message":"Limit"})"))
            << R"({"summa":-1500.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-card","description":"c"})"
            << "Kassa amaliyoti bajarilmadi: Limit";
        QTest::newRow("dollars, 403")
            << "12.5" << false << true << FakeResponse::json(403, QByteArray("{}"))
            << R"({"summa":12.5,"repaymentDollar":0.0,"dollar":true,"payMethodId":"pm-card","description":"c"})"
            << "Kassa amaliyotiga ruxsat berilmagan";
        QTest::newRow("error text")
            << "7" << false << false << FakeResponse::json(409, QByteArray(R"({"error":"Conflict"})"))
            << R"({"summa":7.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-card","description":"c"})"
            << "Kassa amaliyoti bajarilmadi: Conflict";
        QTest::newRow("no body")
            << "7" << false << false << FakeResponse::empty(400)
            << R"({"summa":7.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-card","description":"c"})"
            << "Kassa amaliyoti bajarilmadi: server xatosi";
    }
    void manualOperation() {
        QFETCH(QString, typed);
        QFETCH(bool, minus);
        QFETCH(bool, dollar);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, body);
        QFETCH(QString, notice);
        m_fixture.server().route("POST", Match::Prefix, QStringLiteral("/api/balance/qoshish/"), answer);
        std::optional<std::optional<bool>> result;
        auto run = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> showing =
                showCustomBalanceDialog(m_fixture.window(), QStringLiteral("br1"), m_fixture.context(),
                                        QStringLiteral("PlastikKarta"), QStringLiteral("Chilonzor"));
            result = co_await showing;
        };
        QCoro::Task<void> running = run();
        auto* dialog = shownDialog<CustomBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        if (dollar)
            child<QCheckBox>(dialog, "dollarBox")->setChecked(true);
        QLineEdit* amount = child<QLineEdit>(dialog, "amountField");
        amount->setFocus();
        QTest::keyClicks(amount, typed);
        if (minus)
            child<QPushButton>(dialog, "signButton")->click();
        child<QLineEdit>(dialog, "commentField")->setText(QStringLiteral("c"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog), QStringList{notice});
        const auto posts = m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/br1"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(bodyOf(posts.first()), body);
        QVERIFY(dialog->isVisible());
        QVERIFY(child<QPushButton>(dialog, "confirmButton")->isEnabled());
        QVERIFY(!result);
        child<QPushButton>(dialog, "cancelButton")->click();
        QTRY_VERIFY(result);
        QVERIFY(!result->has_value());
    }

    void manualOperationBooksAndCloses() {
        std::optional<std::optional<bool>> result;
        auto run = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> showing =
                showCustomBalanceDialog(m_fixture.window(), QStringLiteral("br1"), m_fixture.context(),
                                        QStringLiteral("Naqd"), QStringLiteral("Chilonzor"));
            result = co_await showing;
        };
        QCoro::Task<void> running = run();
        auto* dialog = shownDialog<CustomBalanceDialog>(m_fixture.window());
        QVERIFY(dialog);
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("100"));
        child<QPushButton>(dialog, "confirmButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog), QStringList{QString::fromUtf8("Balans o‘zgartirildi")});
        QVERIFY(!child<QPushButton>(dialog, "confirmButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(*result, std::optional<bool>(true));
        QCOMPARE(
            bodyOf(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/br1")).first()),
            QStringLiteral(
                R"({"summa":100.0,"repaymentDollar":0.0,"dollar":false,"payMethodId":"pm-cash","description":""})"));
    }

    void transferChecksBeforeSending_data() {
        QTest::addColumn<int>("toBranch");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("notice");
        QTest::newRow("no receiving branch") << -1 << "5"
                                             << "O'tkazuvchi va Qabul qiluvchi filialni tanlang!";
        QTest::newRow("same branch") << 0 << "5"
                                     << "Bir xil filiallar o'rtasida o'tkazib bo'lmaydi!";
        QTest::newRow("zero") << 1 << "0"
                              << "Nol yoki manfiy summa kiritish mumkin emas!";
        QTest::newRow("not a number") << 1 << ""
                                      << "Nol yoki manfiy summa kiritish mumkin emas!";
        QTest::newRow("one more than held") << 1 << "1501"
                                            << "Kassada yetarli mablag' yo'q! (Mavjud: 1500.0)";
    }
    void transferChecksBeforeSending() {
        QFETCH(int, toBranch);
        QFETCH(QString, typed);
        QFETCH(QString, notice);
        TransferDialog* dialog = openTransfer(QStringLiteral("Naqd"));
        QVERIFY(dialog);
        QCOMPARE(dialog->availableAmount(), 1500.0);
        QCOMPARE(child<QLineEdit>(dialog, "amountField")->text(), QStringLiteral("1500"));
        if (toBranch >= 0) {
            auto* box = child<QComboBox>(dialog, "toBranchBox");
            box->setCurrentIndex(toBranch);
            Q_EMIT box->activated(toBranch);
        }
        child<QLineEdit>(dialog, "amountField")->setText(typed);
        child<QPushButton>(dialog, "sendButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog), QStringList{notice});
        QVERIFY(m_fixture.requestsTo("POST", QStringLiteral("/api/")).isEmpty());
        dialog->close();
    }

    void transferSendsAndCloses() {
        m_fixture.server().on("POST", QStringLiteral("/api/balance/transfer"),
                              FakeResponse::json(200, QByteArray("{}")).withDelay(200ms));
        std::optional<std::optional<bool>> result;
        auto run = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> showing = showTransferDialog(m_fixture.window(), QStringLiteral("br1"),
                                                                          m_fixture.context(), QStringLiteral("Naqd"));
            result = co_await showing;
        };
        routeBranchBalance(1500, 0);
        QCoro::Task<void> running = run();
        auto* dialog = shownDialog<TransferDialog>(m_fixture.window());
        QVERIFY(dialog);
        QVERIFY(formReady(dialog));
        auto* box = child<QComboBox>(dialog, "toBranchBox");
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        child<QLineEdit>(dialog, "commentField")->setText(QStringLiteral("  tezda  "));
        auto* send = child<QPushButton>(dialog, "sendButton");
        send->click();
        QVERIFY(!send->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "cancelButton")->isEnabled());
        send->click();
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(*result, std::optional<bool>(true));
        const auto posts = m_fixture.requestsTo("POST", QStringLiteral("/api/balance/transfer"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(bodyOf(posts.first()),
                 QString::fromUtf8("{\"fromBranchId\":\"br1\",\"toBranchId\":\"br2\",\"fromPayMethodId\":\"pm-cash\","
                                   "\"toPayMethodId\":\"pm-cash\",\"amount\":1500.0,\"repaymentDollar\":0.0,"
                                   "\"dollar\":false,\"description\":\"Chilonzor filialidan Yunusobod filialiga "
                                   "o'tkazma. tezda\"}"));
    }

    void transferReportsFailures_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("403") << FakeResponse::json(403, QByteArray("{}"))
                             << "Xatolik yuz berdi: Sizda boshqa filialga o'tkazish uchun huquq yo'q (403)";
        QTest::newRow("400") << FakeResponse::json(400, QByteArray("{}")) << "Xatolik yuz berdi: Server xatosi";
        QTest::newRow("500") << FakeResponse::json(500, QByteArray("{}")) << "Xatolik yuz berdi: Server xatosi";
        QTest::newRow("offline") << FakeResponse::drop() << "Xatolik yuz berdi: Server xatosi";
    }
    void transferReportsFailures() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, notice);
        m_fixture.server().on("POST", QStringLiteral("/api/balance/transfer"), answer);
        TransferDialog* dialog = openTransfer(QStringLiteral("Naqd"));
        QVERIFY(dialog);
        auto* box = child<QComboBox>(dialog, "toBranchBox");
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        child<QPushButton>(dialog, "sendButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog), QStringList{notice});
        QVERIFY(dialog->isVisible());
        QVERIFY(child<QPushButton>(dialog, "sendButton")->isEnabled());
        dialog->close();
    }

    // A transfer whose answer is lost moves the money once: found in the sending desk's
    // history it is done, not found it goes out again, and while the history cannot be read
    // nothing is sent.
    // A transfer whose answer is lost or is a 5xx moves the money once, however often it is sent,
    // from this dialog or from the dialog closed and opened again: the desk's history tells
    // whether the server took it, and while it cannot be read nothing is sent.
    void transferLostOnTheWayMovesTheMoneyOnce_data() {
        QTest::addColumn<bool>("storedBeforeTheDrop");
        QTest::addColumn<bool>("gatewayPage");       // the first answer is a proxy's 504 page, not a drop
        QTest::addColumn<QList<bool>>("readsLost");  // per press: the history cannot be read
        QTest::addColumn<int>("reopenedBefore");     // the press before which the dialog is opened again
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << true << false << QList<bool>{false} << -1 << 1;
        QTest::newRow("dropped before storing") << false << false << QList<bool>{false, false} << -1 << 2;
        QTest::newRow("stored, dropped, history unreadable twice")
            << true << false << QList<bool>{true, true, false} << -1 << 1;
        QTest::newRow("stored, then a proxy's 504") << true << true << QList<bool>{false} << -1 << 1;
        QTest::newRow("stored, a proxy's 504, history unreadable, dialog opened again")
            << true << true << QList<bool>{true, false} << 1 << 1;
        QTest::newRow("a proxy's 504 before storing, dialog opened again")
            << false << true << QList<bool>{true, false} << 1 << 2;
    }
    void transferLostOnTheWayMovesTheMoneyOnce() {
        QFETCH(bool, storedBeforeTheDrop);
        QFETCH(bool, gatewayPage);
        QFETCH(QList<bool>, readsLost);
        QFETCH(int, reopenedBefore);
        QFETCH(int, posts);
        boost::json::array history;
        bool dropped = false;
        bool readsDropped = false;
        m_fixture.server().on("POST", QStringLiteral("/api/balance/transfer"), [&](const RecordedRequest& request) {
            const bool drop = !dropped;
            dropped = true;
            const FakeResponse lost =
                gatewayPage ? misbehave(Misbehaviour::GatewayTimeoutPage, request, FakeResponse::empty(200))
                            : FakeResponse::drop();
            if (drop && !storedBeforeTheDrop)
                return lost;
            const boost::json::object sent = request.json().as_object();
            history.push_back(boost::json::object{{"date", QDateTime::currentMSecsSinceEpoch()},
                                                  {"summa", sent.at("amount")},
                                                  {"accountSumma", 0.0},
                                                  {"plus", false},
                                                  {"totalSumma", 0.0},
                                                  {"payMethodType", "Naqd"},
                                                  {"currency", "SOM"},
                                                  {"description", sent.at("description")}});
            return drop ? lost : FakeResponse::json(200, QByteArray("{}"));
        });
        m_fixture.server().on(
            "GET", QStringLiteral("/api/balance-history/get-by-all-branchId/br1"), [&](const RecordedRequest&) {
                if (readsDropped)
                    return FakeResponse::drop();
                return FakeResponse::json(200, boost::json::value(boost::json::object{
                                                   {"object", boost::json::object{{"allBalanceHistory", history}}}}));
            });
        std::optional<std::optional<bool>> result;
        auto run = [&]() -> QCoro::Task<void> {
            QCoro::Task<std::optional<bool>> showing = showTransferDialog(m_fixture.window(), QStringLiteral("br1"),
                                                                          m_fixture.context(), QStringLiteral("Naqd"));
            result = co_await showing;
        };
        routeBranchBalance(1500, 0);
        std::optional<QCoro::Task<void>> running;
        TransferDialog* dialog = nullptr;
        const auto open = [&] {
            result.reset();
            running.emplace(run());
            dialog = shownDialog<TransferDialog>(m_fixture.window());
            if (!dialog || !formReady(dialog))
                return false;
            auto* box = child<QComboBox>(dialog, "toBranchBox");
            box->setCurrentIndex(1);
            Q_EMIT box->activated(1);
            return true;
        };
        QVERIFY(open());
        const QString unknown = m_fixture.context().tr.text(QString::fromLatin1(kOutcomeUnknownKey));
        for (qsizetype press = 0; press < readsLost.size(); ++press) {
            if (press == reopenedBefore) {
                child<QPushButton>(dialog, "cancelButton")->click();
                QTRY_VERIFY(result);
                QTRY_VERIFY(!shownDialog<TransferDialog>(m_fixture.window()));
                QVERIFY(open());
            }
            readsDropped = readsLost.at(press);
            auto* send = child<QPushButton>(dialog, "sendButton");
            QTRY_VERIFY(send->isEnabled());
            send->click();
            if (press + 1 == readsLost.size())
                break;
            QTRY_VERIFY(send->isEnabled());
            const QStringList shown = CashDeskFixture::shownTexts(dialog);
            QVERIFY2(!shown.isEmpty(), "no notice");
            QCOMPARE(shown.last() == unknown, readsDropped);
        }
        QTRY_VERIFY_WITH_TIMEOUT(result, 5000);
        QCOMPARE(*result, std::optional<bool>(true));
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/transfer")).size(), posts);
        QCOMPARE(history.size(), std::size_t(1));
    }

    void transferShowsDollarAvailable() {
        TransferDialog* dialog = openTransfer(QStringLiteral("Naqd"));
        QVERIFY(dialog);
        routeBranchBalance(1500, 1234.5);
        child<QCheckBox>(dialog, "dollarBox")->setChecked(true);
        QTRY_COMPARE(child<QLabel>(dialog, "infoLabel")->text(),
                     QStringLiteral("Ushbu kassada mavjud mablag': \n1 234.50 USD"));
        QCOMPARE(child<QLineEdit>(dialog, "amountField")->text(), QStringLiteral("1234.50"));
        // At most two decimals while the dollar box is ticked.
        QLineEdit* amount = child<QLineEdit>(dialog, "amountField");
        amount->clear();
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("12.345"));
        QCOMPARE(amount->text(), QStringLiteral("12.34"));
        child<QCheckBox>(dialog, "dollarBox")->setChecked(false);
        QTRY_COMPARE(child<QLineEdit>(dialog, "amountField")->text(), QStringLiteral("1500"));
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("12.3"));
        QCOMPARE(amount->text(), QStringLiteral("123"));
        dialog->close();
    }

    void transferKeepsNewestAvailableAmount() {
        // The first read (som) answers late with a large figure; the newer read (dollars) must win.
        m_fixture.server().route(
            "GET", Match::Exact, QStringLiteral("/api/balance/br1"), [this](const RecordedRequest&) {
                const int reads = int(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/br1")).size());
                const QByteArray body = R"({"object":[{"payMethodName":"Naqd","currency":"SOM","balanceSumma":900000},)"
                                        R"({"payMethodName":"Naqd","currency":"DOLLAR","balanceSumma":20}]})";
                FakeResponse response = FakeResponse::json(200, body);
                return reads == 1 ? response.withDelay(400ms) : response;
            });
        auto* dialog =
            new TransferDialog(m_fixture.window(), QStringLiteral("br1"), m_fixture.context(), QStringLiteral("Naqd"));
        dialog->open();
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/br1")).size(), 1);
        child<QCheckBox>(dialog, "dollarBox")->setChecked(true);
        QTRY_COMPARE(child<QLabel>(dialog, "infoLabel")->text(),
                     QStringLiteral("Ushbu kassada mavjud mablag': \n20.00 USD"));
        QTest::qWait(600);
        QCOMPARE(dialog->availableAmount(), 20.0);
        auto* box = child<QComboBox>(dialog, "toBranchBox");
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("21"));
        child<QPushButton>(dialog, "sendButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog),
                     QStringList{QStringLiteral("Kassada yetarli mablag' yo'q! (Mavjud: 20.0)")});
        dialog->close();
    }

    void transferWithoutPayMethodFails() {
        TransferDialog* dialog = openTransfer(QStringLiteral("Crypto"));
        QVERIFY(dialog);
        QCOMPARE(dialog->availableAmount(), 0.0);
        auto* box = child<QComboBox>(dialog, "toBranchBox");
        box->setCurrentIndex(1);
        Q_EMIT box->activated(1);
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("1"));
        child<QPushButton>(dialog, "sendButton")->click();
        QTRY_COMPARE(CashDeskFixture::shownTexts(dialog),
                     QStringList{QStringLiteral("Kassada yetarli mablag' yo'q! (Mavjud: 0.0)")});
        // With a receiving pay method chosen by hand and something on the desk, the sending
        // method is still missing.
        routeBranchBalance(50, 0, QStringLiteral("Crypto"));
        child<QCheckBox>(dialog, "dollarBox")->setChecked(true);
        child<QCheckBox>(dialog, "dollarBox")->setChecked(false);
        QTRY_COMPARE(dialog->availableAmount(), 50.0);
        auto* methods = child<QComboBox>(dialog, "toPayMethodBox");
        methods->setCurrentIndex(0);
        Q_EMIT methods->activated(0);
        child<QLineEdit>(dialog, "amountField")->setText(QStringLiteral("1"));
        QTRY_VERIFY(child<QPushButton>(dialog, "sendButton")->isEnabled());
        child<QPushButton>(dialog, "sendButton")->click();
        QTRY_COMPARE(
            CashDeskFixture::shownTexts(dialog),
            QStringList{QStringLiteral("Xatolik yuz berdi: Exception: Chiqim yoki kirim to'lov usuli topilmadi")});
        QVERIFY(m_fixture.requestsTo("POST", QStringLiteral("/api/")).isEmpty());
        dialog->close();
    }

private:
    void routeBranchBalance(double som, double dollars, const QString& payMethod = QStringLiteral("Naqd")) {
        boost::json::array list;
        boost::json::object other{{"payMethodName", "PlastikKarta"}, {"currency", "SOM"}, {"balanceSumma", 999999}};
        list.push_back(other);
        boost::json::object inSom{
            {"payMethodName", payMethod.toStdString()}, {"currency", "SOM"}, {"balanceSumma", som}};
        boost::json::object inDollars{
            {"payMethodName", payMethod.toStdString()}, {"currency", "DOLLAR"}, {"balanceSumma", dollars}};
        list.push_back(inSom);
        list.push_back(inDollars);
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/balance/br1"),
                                 FakeResponse::json(200, boost::json::object{{"object", list}}));
    }

    // The branch list, the pay methods and the available amount are in.
    static bool formReady(TransferDialog* dialog) {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            if (child<QPushButton>(dialog, "sendButton")->isEnabled() &&
                child<QComboBox>(dialog, "toPayMethodBox")->isEnabled())
                return true;
            QTest::qWait(10);
        }
        return false;
    }

    TransferDialog* openTransfer(const QString& payMethodName) {
        routeBranchBalance(1500, 0);
        auto* dialog =
            new TransferDialog(m_fixture.window(), QStringLiteral("br1"), m_fixture.context(), payMethodName);
        dialog->open();
        return formReady(dialog) ? dialog : nullptr;
    }

    CashDeskFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCashDesk)
#include "test_cash_desk.moc"
