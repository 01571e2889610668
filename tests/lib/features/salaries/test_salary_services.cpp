#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "shell/cash_desk/service/shift_report.h"
#include "features/salaries/service/salary_json.h"
#include "features/salaries/service/salary_service.h"
#include "features/salaries/summary/salary_widget.h"
#include "features/salaries/types/salary_type_editor.h"
#include "features/salaries/report/salary_period_report_dialog.h"
#include "toolkit/json/json.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using namespace kavsar;
using namespace kavsar::salaries;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

const char* const kAcceptedAnswer = "{\"success\":true,\"message\":\"ok\",\"object\":null}";

boost::json::value parsedJson(const char* text) {
    return toolkit::json::parse(std::string_view(text));
}

QByteArray compact(const boost::json::value& value) {
    return toolkit::json::toBytes(value);
}

}  // namespace

// The salary endpoints against the fake server: what each request carries, exactly, and which
// answers count as done; then the agreement's rewrite and save, and the readers of figures.
class TestSalaryServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-salary"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
    }

    void payBodies_data() {
        QTest::addColumn<bool>("advance");
        QTest::addColumn<bool>("balance");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a whole advance is sent as decimal text with one zero")
            << true << true << 500000.0 << QStringLiteral("/api/salary/pay-avans/s-7")
            << QByteArray("{\"id\":\"s-7\",\"description\":\" oldindan \",\"salary\":\"500000.0\","
                          "\"paymentMethodId\":\"7\",\"subtractFromBalance\":true}");
        QTest::newRow("a salary with a fraction, not from the balance")
            << false << false << 1250.5 << QStringLiteral("/api/salary/pay-salary/s-7")
            << QByteArray("{\"id\":\"s-7\",\"description\":\" oldindan \",\"salary\":\"1250.5\","
                          "\"paymentMethodId\":\"7\",\"subtractFromBalance\":false}");
        QTest::newRow("money is rounded to whole tiyin before it is sent")
            << false << true << 100.005 << QStringLiteral("/api/salary/pay-salary/s-7")
            << QByteArray("{\"id\":\"s-7\",\"description\":\" oldindan \",\"salary\":\"100.01\","
                          "\"paymentMethodId\":\"7\",\"subtractFromBalance\":true}");
    }
    void payBodies() {
        QFETCH(bool, advance);
        QFETCH(bool, balance);
        QFETCH(double, amount);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        m_fixture->server.on("PUT", path, FakeResponse::json(200, QByteArray(kAcceptedAnswer)));
        SalaryService service(*m_fixture->client);
        QVERIFY(runTask(service.paySalary(QStringLiteral("s-7"), QStringLiteral(" oldindan "), QStringLiteral("7"),
                                          advance, balance, amount)));
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.path, path);
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-salary"));
    }

    void paymentVerdicts_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("paid");
        QTest::newRow("accepted") << FakeResponse::json(200, QByteArray(kAcceptedAnswer)) << true;
        QTest::newRow("success as the text true is a refusal")
            << FakeResponse::json(200, QByteArray("{\"success\":\"true\"}")) << false;
        QTest::newRow("refused") << FakeResponse::json(400, QByteArray("{\"success\":false}")) << false;
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{\"success\":true}")) << false;
        QTest::newRow("no answer") << FakeResponse::drop() << false;
    }
    void paymentVerdicts() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, paid);
        m_fixture->server.on("PUT", QStringLiteral("/api/salary/pay-avans/s-1"), answer);
        m_fixture->server.on("PUT", QStringLiteral("/api/salary/history/h-1"), answer);
        SalaryService service(*m_fixture->client);
        QCOMPARE(runTask(service.paySalary(QStringLiteral("s-1"), QStringLiteral("a"), QStringLiteral("m"), true, true,
                                           10)),
                 paid);
        QCOMPARE(runTask(service.editHistory(QStringLiteral("h-1"), QStringLiteral("a"), QStringLiteral("m"), 10)),
                 paid);
    }

    // A correction sends the amount as a number and always asks to take it from the balance.
    void correctionBody() {
        m_fixture->server.on("PUT", QStringLiteral("/api/salary/history/42"),
                             FakeResponse::json(200, QByteArray(kAcceptedAnswer)));
        SalaryService service(*m_fixture->client);
        QVERIFY(runTask(service.editHistory(QStringLiteral("42"), QStringLiteral("tuzatildi"), QStringLiteral("m-2"),
                                            300000)));
        QCOMPARE(m_fixture->server.lastRequest().body,
                 QByteArray("{\"salary\":300000.0,\"description\":\"tuzatildi\",\"paymentMethodId\":\"m-2\","
                            "\"subtractFromBalance\":true}"));
    }

    // Without a stored token nothing is sent and every operation ends in its failure result.
    void noTokenSendsNothing() {
        m_fixture->signOut();
        SalaryService service(*m_fixture->client);
        QCOMPARE(runTask(service.getSalaryIdByUser(QStringLiteral("e-1"), QStringLiteral("b-1"))),
                 std::optional<QString>());
        QVERIFY(runTask(service.getPaymentMethods()).isEmpty());
        QVERIFY(!runTask(service.paySalary(QStringLiteral("s-1"), QStringLiteral("a"), QStringLiteral("m"), true,
                                           true, 10)));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void salaryIdLookup_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("salaryId");  // empty: none
        QTest::newRow("found") << QByteArray("{\"success\":true,\"object\":{\"salaryId\":\"s-9\"}}")
                               << QStringLiteral("s-9");
        QTest::newRow("a number is not an id")
            << QByteArray("{\"success\":true,\"object\":{\"salaryId\":9}}") << QString();
        QTest::newRow("no record") << QByteArray("{\"success\":true,\"object\":null}") << QString();
        QTest::newRow("refused") << QByteArray("{\"success\":false,\"object\":{\"salaryId\":\"s-9\"}}") << QString();
    }
    void salaryIdLookup() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, salaryId);
        m_fixture->server.on("GET", QStringLiteral("/api/salary/by-user-last-month/e%2F1"),
                             FakeResponse::json(200, answer));
        SalaryService service(*m_fixture->client);
        const std::optional<QString> found =
            runTask(service.getSalaryIdByUser(QStringLiteral("e/1"), QStringLiteral("b&1")));
        QCOMPARE(found.value_or(QString()), salaryId);
        // The employee id stays one path segment and the branch id one query value.
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.rawPath, QByteArray("/api/salary/by-user-last-month/e%2F1"));
        QCOMPARE(sent.queryItems, (QList<std::pair<QString, QString>>{{QStringLiteral("branchId"), QStringLiteral("b&1")}}));
    }

    void paymentMethods() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":7,\"type\":\"NAQD\"},"
                                               "{\"id\":null,\"type\":\"PLASTIK\"},{\"type\":\"BANK\"},"
                                               "{\"id\":\"m-2\",\"type\":null},{\"id\":\"m-3\",\"type\":\"Click\"}]}")));
        SalaryService service(*m_fixture->client);
        QCOMPARE(runTask(service.getPaymentMethods()),
                 (QList<PaymentMethod>{{QStringLiteral("7"), QStringLiteral("NAQD")},
                                       {QStringLiteral("m-3"), QStringLiteral("Click")}}));
    }

    void typedAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");  // -1: refused
        QTest::newRow("plain") << QStringLiteral("500000") << 500000.0;
        QTest::newRow("grouped with a decimal comma") << QStringLiteral("1 250,5") << 1250.5;
        QTest::newRow("letters") << QStringLiteral("besh") << -1.0;
        QTest::newRow("nan") << QStringLiteral("nan") << -1.0;
        QTest::newRow("empty") << QString() << -1.0;
    }
    void typedAmounts() {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QCOMPARE(typedAmount(text).value_or(-1), amount);
    }

    void agreementRead() {
        const boost::json::value record = parsedJson(
            "{\"startDate\":1740787200000,\"endDate\":\"2025-03-31T00:00:00.000\",\"agreementDtoList\":["
            "{\"salaryStatus\":\"HOUR\",\"price\":0,\"active\":false},"
            "{\"salaryStatus\":\"MONTH\",\"price\":4500000,\"active\":true,\"note\":\"x\"},"
            "{\"salaryStatus\":\"KPI\",\"price\":2.5,\"active\":true}],"
            "\"branches\":[{\"id\":1,\"name\":\"Markaz\"}],\"salaryBranchIds\":[1,\"b-2\"]}");
        const AgreementForm form = agreementFormOf(record);
        QCOMPARE(form.startDate, QStringLiteral("2025-03-01"));
        QCOMPARE(form.endDate, QStringLiteral("2025-03-31"));
        QCOMPARE(form.type, std::optional<QString>(QStringLiteral("MONTH")));
        QCOMPARE(form.amount, QStringLiteral("4500000"));
        QCOMPARE(form.kpi, QStringLiteral("2.5"));
        QCOMPARE(form.tickedBranchIds, (QStringList{QStringLiteral("1"), QStringLiteral("b-2")}));
        // Malformed parts read as empty, never as a failure.
        const AgreementForm broken = agreementFormOf(parsedJson("{\"agreementDtoList\":\"x\",\"branches\":5}"));
        QVERIFY(broken.entries.empty());
        QVERIFY(broken.branches.empty());
        QVERIFY(!broken.type);
    }

    void agreementRewrite_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("entries");
        QTest::newRow("a fixed type: others to 0, the KPI entry active with its value")
            << QStringLiteral("DAY")
            << QByteArray("[{\"salaryStatus\":\"HOUR\",\"price\":0.0,\"active\":false},{\"salaryStatus\":\"DAY\","
                          "\"price\":150000.0,\"active\":true,\"id\":3},{\"salaryStatus\":\"KPI\",\"price\":2.0,"
                          "\"active\":true}]");
        QTest::newRow("KPI chosen itself takes the amount and every fixed type goes off")
            << QStringLiteral("KPI")
            << QByteArray("[{\"salaryStatus\":\"HOUR\",\"price\":0.0,\"active\":false},{\"salaryStatus\":\"DAY\","
                          "\"price\":0.0,\"active\":false,\"id\":3},{\"salaryStatus\":\"KPI\",\"price\":150000.0,"
                          "\"active\":true}]");
        QTest::newRow("a type without an entry activates only the KPI entry")
            << QStringLiteral("MONTH")
            << QByteArray("[{\"salaryStatus\":\"HOUR\",\"price\":0.0,\"active\":false},{\"salaryStatus\":\"DAY\","
                          "\"price\":0.0,\"active\":false,\"id\":3},{\"salaryStatus\":\"KPI\",\"price\":2.0,"
                          "\"active\":true}]");
    }
    void agreementRewrite() {
        QFETCH(QString, type);
        QFETCH(QByteArray, entries);
        boost::json::array list = parsedJson("[{\"salaryStatus\":\"HOUR\",\"price\":9,\"active\":true},"
                                             "{\"salaryStatus\":\"DAY\",\"price\":1,\"active\":false,\"id\":3},"
                                             "{\"salaryStatus\":\"KPI\",\"price\":7,\"active\":false}]")
                                      .as_array();
        rewriteAgreementEntries(list, type, 150000, 2);
        QCOMPARE(compact(list), entries);
    }

    // The save sends the rewritten entries, the dates as date-times and the branch ids as text.
    void agreementSave() {
        m_fixture->server.on("PUT", QStringLiteral("/api/agreement/e-5"),
                             FakeResponse::json(200, QByteArray(kAcceptedAnswer)));
        boost::json::array entries = parsedJson("[{\"salaryStatus\":\"MONTH\",\"price\":1,\"active\":false},"
                                                "{\"salaryStatus\":\"KPI\",\"price\":3,\"active\":true}]")
                                         .as_array();
        QVERIFY(runTask(updateSalary(QStringLiteral("e-5"), QStringLiteral("MONTH"), 3000000,
                                     QStringLiteral("2025-03-01"), QStringLiteral("2025-12-31"), 0, *m_fixture->client,
                                     entries, {QStringLiteral("1"), QStringLiteral("b-2")})));
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-salary"));
        QCOMPARE(sent.body,
                 QByteArray("{\"startDate\":\"2025-03-01T00:00:00.000\",\"endDate\":\"2025-12-31T00:00:00.000\","
                            "\"agreementDtoList\":[{\"salaryStatus\":\"MONTH\",\"price\":3000000.0,\"active\":true},"
                            "{\"salaryStatus\":\"KPI\",\"price\":0.0,\"active\":true}],"
                            "\"salaryBranchIds\":[\"1\",\"b-2\"]}"));
        // A refusal is a failure, and without a token nothing goes out.
        m_fixture->server.on("PUT", QStringLiteral("/api/agreement/e-5"),
                             FakeResponse::json(200, QByteArray("{\"success\":false}")));
        QVERIFY(!runTask(updateSalary(QStringLiteral("e-5"), QStringLiteral("MONTH"), 1, QStringLiteral("a"),
                                      QStringLiteral("b"), 0, *m_fixture->client, entries, {})));
        m_fixture->signOut();
        m_fixture->server.clearRequests();
        QVERIFY(!runTask(updateSalary(QStringLiteral("e-5"), QStringLiteral("MONTH"), 1, QStringLiteral("a"),
                                      QStringLiteral("b"), 0, *m_fixture->client, entries, {})));
        QCOMPARE(m_fixture->server.requestCount(), 0);
    }

    void durations_data() {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("text");
        QTest::newRow("an hour and a half") << 1.5 << QStringLiteral("1 soat 30 daqiqa");
        QTest::newRow("hours run past a day") << 25.0 << QStringLiteral("25 soat");
        QTest::newRow("a month's overtime") << 127.5 << QStringLiteral("127 soat 30 daqiqa");
        QTest::newRow("rounds to no minutes") << 0.004 << QStringLiteral("0 daqiqa");
        QTest::newRow("exactly none") << 0.0 << QStringLiteral("0 d.");
        QTest::newRow("rounds up to whole hours") << 1.999 << QStringLiteral("2 soat");
        QTest::newRow("half a minute rounds up") << 1.0 / 120.0 << QStringLiteral("1 daqiqa");
    }
    void durations() {
        QFETCH(double, hours);
        QFETCH(QString, text);
        QCOMPARE(formatHoursToLongDuration(hours), text);
    }

    void reportFileNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("blanks stay") << QStringLiteral("Ali Valiyev") << QStringLiteral("oylik_hisobot_Ali Valiyev_01032025.pdf");
        QTest::newRow("a slash cannot leave the folder")
            << QStringLiteral("../../etc/x") << QStringLiteral("oylik_hisobot_.._.._etc_x_01032025.pdf");
        QTest::newRow("control characters and quotes")
            << QStringLiteral("A\tB\"C") << QStringLiteral("oylik_hisobot_A_B_C_01032025.pdf");
    }
    void reportFileNames() {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(reportFileName(name, QDate(2025, 3, 1)), file);
    }

    void pdfAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("pdf");
        QTest::newRow("a document") << 200 << QByteArray("%PDF-1.4\n...") << true;
        QTest::newRow("an error page with status 200") << 200 << QByteArray("<html>") << false;
        QTest::newRow("a refusal that looks like a document") << 404 << QByteArray("%PDF-1.4") << false;
        QTest::newRow("empty") << 200 << QByteArray() << false;
    }
    void pdfAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, pdf);
        QCOMPARE(isPdfAnswer(status, body), pdf);
    }

    // Sums are grouped by the interface language's locale, a no-break space in Uzbek and Russian
    // and a comma in English; the issued salaries' plain form is never grouped.
    void groupedSums_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("rounded");
        QTest::addColumn<QString>("truncated");
        QTest::addColumn<QString>("plain");
        const QString nbsp(QChar(0x00A0));
        QTest::newRow("three digits") << "uz" << 999.0 << QStringLiteral("999") << QStringLiteral("999")
                                      << QStringLiteral("999");
        QTest::newRow("a salary") << "uz" << 3000000.0 << "3" + nbsp + "000" + nbsp + "000"
                                  << "3" + nbsp + "000" + nbsp + "000" << QStringLiteral("3000000");
        QTest::newRow("a fraction") << "ru" << 1234.6 << "1" + nbsp + "235"
                                    << "1" + nbsp + "234" << QStringLiteral("1235");
        QTest::newRow("negative, in English") << "en" << -1234567.0 << QStringLiteral("-1,234,567")
                                              << QStringLiteral("-1,234,567") << QStringLiteral("-1234567");
        QTest::newRow("not a number") << "en" << std::nan("") << QStringLiteral("0") << QStringLiteral("0")
                                      << QStringLiteral("0");
    }
    void groupedSums() {
        QFETCH(QString, language);
        QFETCH(double, value);
        QFETCH(QString, rounded);
        QFETCH(QString, truncated);
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        QCOMPARE(groupedRounded(value, language), rounded);
        QCOMPARE(groupedTruncated(value, language), truncated);
        QFETCH(QString, plain);
        QCOMPARE(plainRounded(value), plain);
    }

    // Payment kinds sent as codes are shown by their names; other kinds as they come.
    void paymentKindNames_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("advance") << QStringLiteral("AVANS") << QStringLiteral("uz") << QStringLiteral("Avans");
        QTest::newRow("salary in lower case") << QStringLiteral("oylik") << QStringLiteral("uz") << QStringLiteral("Oylik");
        QTest::newRow("advance in ru") << QStringLiteral("AVANS") << QStringLiteral("ru") << QStringLiteral("Аванс");
        QTest::newRow("salary in en") << QStringLiteral("OYLIK") << QStringLiteral("en") << QStringLiteral("Salary");
        QTest::newRow("another kind") << QStringLiteral("BONUS") << QStringLiteral("en") << QStringLiteral("BONUS");
        QTest::newRow("none") << QString() << QStringLiteral("uz") << QString();
    }
    void paymentKindNames() {
        QFETCH(QString, code);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QVERIFY(m_fixture->tr->setLanguage(language));
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QCOMPARE(paymentKindName(code, *m_fixture->tr), shown);
    }

    // Whole sums in the chosen number format, rounded half away from zero.
    void shiftMoneyTexts_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << NumberFormatOption::spaceDot2 << QByteArray("1250000")
                                 << QStringLiteral("1 250 000 UZS");
        QTest::newRow("grouped by dots") << NumberFormatOption::dotComma2 << QByteArray("1250000")
                                         << QStringLiteral("1.250.000 UZS");
        QTest::newRow("grouped by commas") << NumberFormatOption::commaDot2 << QByteArray("730000.0")
                                           << QStringLiteral("730,000 UZS");
        QTest::newRow("without decimals") << NumberFormatOption::space0 << QByteArray("1250000")
                                          << QStringLiteral("1 250 000 UZS");
        QTest::newRow("negative rounds half away") << NumberFormatOption::dotComma2 << QByteArray("-500.4")
                                                   << QStringLiteral("-500 UZS");
        QTest::newRow("numeric text") << NumberFormatOption::dotComma2 << QByteArray("\"1500.5\"")
                                      << QStringLiteral("1.501 UZS");
        QTest::newRow("unreadable text") << NumberFormatOption::spaceDot2 << QByteArray("\"abc\"")
                                         << QStringLiteral("0 UZS");
        QTest::newRow("null") << NumberFormatOption::commaDot2 << QByteArray("null") << QStringLiteral("0 UZS");
    }
    void shiftMoneyTexts() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const boost::json::value parsed = toolkit::json::parse(value);
        QCOMPARE(shiftMoney(AppNumberFormatter(configOf(option)), &parsed), text);
    }

    void shiftFigures() {
        // Without "balance" the net leaves out the debts collected; a given balance of 0 is 0.
        QCOMPARE(methodNet(parsedJson("{\"trade\":500000,\"outlay\":20000,\"returned\":30000,\"repayment\":100000}")),
                 450000.0);
        QCOMPARE(methodNet(parsedJson("{\"trade\":500000,\"balance\":0}")), 0.0);
        const std::optional<SalesShares> shares = salesShares(750000, 250000);
        QVERIFY(shares);
        QCOMPARE(shares->paid, 75);
        QCOMPARE(shares->credit, 25);
        QVERIFY(!salesShares(0, 0));
        // Details sent as the text of an object read as the object; broken text as nothing.
        const boost::json::value asText = boost::json::value(boost::json::string("{\"Naqd\":{\"trade\":5}}"));
        QCOMPARE(shiftObject(&asText).size(), std::size_t(1));
        const boost::json::value broken = boost::json::value(boost::json::string("{oops"));
        QVERIFY(shiftObject(&broken).empty());
        QVERIFY(!shiftList(&broken));
    }

    void closeTimes_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("1700000000000") << QStringLiteral("14.11.2023 22:13");
        QTest::newRow("text") << QByteArray("\"1700000000000\"") << QStringLiteral("14.11.2023 22:13");
        QTest::newRow("decimal") << QByteArray("1700000000000.9") << QStringLiteral("14.11.2023 22:13");
        QTest::newRow("null") << QByteArray("null") << QStringLiteral("-");
    }
    void closeTimes() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const boost::json::value parsed = toolkit::json::parse(value);
        QCOMPARE(shiftTime(&parsed), text);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestSalaryServices)
#include "test_salary_services.moc"
