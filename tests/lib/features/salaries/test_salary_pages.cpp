#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "features/salaries/cash_desk/cashbox_details_dialog.h"
#include "features/salaries/cash_desk/cashbox_history_page.h"
#include "features/salaries/history/salary_history.h"
#include "features/salaries/list/salary_list_page.h"
#include "features/salaries/pages/salary_staff_page.h"
#include "features/salaries/payment/salary_dialog.h"
#include "features/salaries/report/salary_period_report_dialog.h"
#include "features/salaries/summary/salary_widget.h"
#include "features/salaries/types/salary_type_editor.h"
#include "shell/cash_desk/widgets/shift_report_view.h"
#include "toolkit/json/json.h"

#include "core/formats/number_format.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::salaries;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

template <typename T = QWidget>
T* shownTopLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return qobject_cast<T*>(widget);
    }
    return nullptr;
}

// Whether the payment dialog has read the cash desks of branch b-1 (it reads them when it opens).
bool desksRead(const testing::FakeHttpServer& server) {
    const QList<testing::RecordedRequest> requests = server.requests();
    return std::any_of(requests.begin(), requests.end(),
                       [](const testing::RecordedRequest& request) { return request.path == u"/api/balance/b-1"; });
}

QString labelText(const QWidget* root, const QString& name) {
    const auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

void closeTopLevels() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget))
            dialog->done(QDialog::Rejected);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// How the server treats one payment: it pays it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it paid anything.
enum class LostPayment { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// The employee's salary periods as the server holds them: one, with the payments made.
struct PaymentBook {
    boost::json::array histories;
    QList<LostPayment> lost;  // per payment sent, while any are left; then answered
    bool readsDropped = false;

    void route(testing::FakeHttpServer& server) {
        server.on("PUT", QStringLiteral("/api/salary/pay-avans/s-1"), [this](const testing::RecordedRequest& request) {
            const std::optional<LostPayment> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostPayment::DropBeforeStoring)
                return FakeResponse::drop();
            const boost::json::object sent = request.json().as_object();
            histories.push_back(boost::json::object{
                {"id", "h-" + std::to_string(histories.size() + 1)},
                {"createdAt", QDateTime::currentMSecsSinceEpoch()},
                {"payedSum", toolkit::json::numberFromText(sent.at("salary").as_string())},
                {"status", "AVANS"},
                {"description", sent.at("description")},
                {"paymentMethod", boost::json::object{{"id", sent.at("paymentMethodId")}, {"name", "NAQD"}}}});
            const FakeResponse answer = FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})"));
            if (how == LostPayment::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostPayment::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            return answer;
        });
        server.on("GET", QStringLiteral("/api/salary/user-salaries"), [this](const testing::RecordedRequest& request) {
            if (readsDropped || request.queryValue(QStringLiteral("userId")) != u"e-1")
                return FakeResponse::drop();
            return FakeResponse::json(
                200, boost::json::value{{"success", true},
                                        {"object", boost::json::array{boost::json::object{{"histories", histories}}}}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostPayment>)

// The dialogs and pages against the fake server, driven as a user drives them.
class TestSalaryPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
    }

    void init() {
        // Each case's books start empty on the server, and so in the program.
        testing::forgetWritesInDoubt();
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-hr"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on(
            "GET", QStringLiteral("/api/salary/by-user-last-month/e-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"salaryId\":\"s-1\"}}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":1,\"type\":\"NAQD\"}]}")));
        m_fixture->server.on("PUT", QStringLiteral("/api/salary/pay-avans/s-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
    }
    void cleanup() { closeTopLevels(); }

    // Missing input or an amount that is not money keeps the dialog open and sends nothing;
    // a complete form pays once and closes.
    void paymentDialogChecksItsInput_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("method");
        QTest::addColumn<QByteArray>("body");  // empty: nothing sent
        QTest::newRow("no note") << QStringLiteral("100") << QString() << true << QByteArray();
        QTest::newRow("no method") << QStringLiteral("100") << QStringLiteral("x") << false << QByteArray();
        QTest::newRow("letters are not 0") << QStringLiteral("yuz") << QStringLiteral("x") << true << QByteArray();
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("x") << true << QByteArray();
        QTest::newRow("paid") << QStringLiteral("150 000,5") << QStringLiteral("oldindan") << true
                              << QByteArray(
                                     "{\"id\":\"s-1\",\"description\":\"oldindan\",\"salary\":\"150000.5\","
                                     "\"paymentMethodId\":\"1\",\"subtractFromBalance\":true}");
    }
    void paymentDialogChecksItsInput() {
        QFETCH(QString, amount);
        QFETCH(QString, note);
        QFETCH(bool, method);
        QFETCH(QByteArray, body);
        QWidget opener;
        opener.show();
        runTask(showSalaryDialog(&opener, *m_fixture->tr, m_formats->formatter(), QStringLiteral("e-1"),
                                 QStringLiteral("b-1"), true, *m_fixture->client));
        auto* dialog = shownTopLevel<SalaryPaymentDialog>(QStringLiteral("salaryPaymentDialog"));
        QVERIFY(dialog);
        QCOMPARE(m_fixture->server.requests().first().queryValue(QStringLiteral("branchId")), QStringLiteral("b-1"));
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->setText(amount);
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentDescription"))->setText(note);
        auto* methods = dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod"));
        QCOMPARE(methods->currentIndex(), -1);
        if (method)
            methods->setCurrentIndex(0);
        QTRY_VERIFY(desksRead(m_fixture->server));
        m_fixture->server.clearRequests();
        dialog->findChild<QPushButton*>(QStringLiteral("salaryPaymentConfirm"))->click();
        if (body.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(m_fixture->server.requestCount(), 0);
            QVERIFY(dialog->isVisible());
            return;
        }
        const QPointer<SalaryPaymentDialog> alive(dialog);
        QTRY_VERIFY(!alive || !alive->isVisible());
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QCOMPARE(m_fixture->server.lastRequest().body, body);
    }

    // An advance whose answer is lost is paid once, however often "confirm" is pressed: the
    // employee's salary periods tell whether the server took it; while they cannot be read the
    // dialog says so, keeps the form and sends nothing. A refused payment keeps the form too.
    void aLostPaymentIsPaidOnce_data() {
        QTest::addColumn<QList<LostPayment>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the periods unreadable
        QTest::addColumn<int>("presses");            // until the payment is made
        QTest::addColumn<int>("puts");
        QTest::newRow("stored, then dropped") << QList<LostPayment>{LostPayment::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostPayment>{LostPayment::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostPayment>{LostPayment::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the periods unreadable")
            << QList<LostPayment>{LostPayment::DropAfterStoring} << 2 << 3 << 1;
        QTest::newRow("dropped twice before storing, then stored and cut")
            << QList<LostPayment>{LostPayment::DropBeforeStoring, LostPayment::DropBeforeStoring,
                                  LostPayment::CutAfterStoring}
            << 0 << 3 << 3;
    }
    void aLostPaymentIsPaidOnce() {
        QFETCH(QList<LostPayment>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, puts);
        PaymentBook book;
        book.lost = lost;
        book.route(m_fixture->server);
        QWidget opener;
        opener.show();
        runTask(showSalaryDialog(&opener, *m_fixture->tr, m_formats->formatter(), QStringLiteral("e-1"),
                                 QStringLiteral("b-1"), true, *m_fixture->client));
        auto* dialog = shownTopLevel<SalaryPaymentDialog>(QStringLiteral("salaryPaymentDialog"));
        QVERIFY(dialog);
        const QPointer<SalaryPaymentDialog> alive(dialog);
        int paid = 0;
        connect(dialog, &SalaryPaymentDialog::paid, this, [&paid] { ++paid; });
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->setText(QStringLiteral("150000"));
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentDescription"))->setText(QStringLiteral("oldindan"));
        dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod"))->setCurrentIndex(0);
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("salaryPaymentConfirm"));
        const QString unknown = m_fixture->tr->text(QStringLiteral("lost_answer.outcome_unknown"));
        QTRY_VERIFY(desksRead(m_fixture->server));
        m_fixture->server.clearRequests();
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            confirm->click();
            if (press == presses)
                break;
            QTRY_VERIFY(confirm->isEnabled());
            QVERIFY(dialog->isVisible());
            QCOMPARE(labelText(dialog, QStringLiteral("salaryNoticeText")) == unknown, book.readsDropped);
            QCOMPARE(paid, 0);
            QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->text(),
                     QStringLiteral("150000"));
        }
        QTRY_COMPARE(paid, 1);
        QTRY_VERIFY(!alive || !alive->isVisible());
        QCOMPARE(book.histories.size(), std::size_t(1));
        qsizetype sent = 0;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            sent += request.method == "PUT";
        QCOMPARE(sent, puts);
    }

    // A refusal keeps the dialog open with what was typed and says why; pressing again sends
    // again, as nothing was paid.
    void aRefusedPaymentKeepsTheForm() {
        m_fixture->server.on("PUT", QStringLiteral("/api/salary/pay-avans/s-1"),
                             FakeResponse::json(400, QByteArray("{\"success\":false,\"message\":\"yo'q\"}")));
        QWidget opener;
        opener.show();
        runTask(showSalaryDialog(&opener, *m_fixture->tr, m_formats->formatter(), QStringLiteral("e-1"),
                                 QStringLiteral("b-1"), true, *m_fixture->client));
        auto* dialog = shownTopLevel<SalaryPaymentDialog>(QStringLiteral("salaryPaymentDialog"));
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->setText(QStringLiteral("100"));
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentDescription"))->setText(QStringLiteral("x"));
        dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod"))->setCurrentIndex(0);
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("salaryPaymentConfirm"));
        QTRY_VERIFY(desksRead(m_fixture->server));
        m_fixture->server.clearRequests();
        for (int press = 1; press <= 2; ++press) {
            confirm->click();
            QTRY_COMPARE(m_fixture->server.requestCount(), press);
            QTRY_VERIFY(confirm->isEnabled());
        }
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->text(), QStringLiteral("100"));
        QVERIFY(labelText(dialog, QStringLiteral("salaryNoticeText"))
                    .contains(m_fixture->tr->text(QStringLiteral("salaries.payment_refused"))));
    }

    // A payment taken from the balance says, before it is made, that the branch's desk of its
    // method holds less than it pays; it may still be made.
    void aDeskThatHoldsLessIsToldBeforePaying_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("desks");
        QTest::addColumn<bool>("fromBalance");
        QTest::addColumn<bool>("warned");
        const auto desk = [](const char* sum) {
            return QByteArray(R"({"object":[{"payMethodName":"NAQD","currency":"SOM","balanceSumma":)") + sum +
                   QByteArray("}]}");
        };
        QTest::newRow("holds 0") << 200 << desk("0") << true << true;
        QTest::newRow("holds less") << 200 << desk("100000") << true << true;
        QTest::newRow("no such desk") << 200 << QByteArray(R"({"object":[]})") << true << true;
        QTest::newRow("holds enough") << 200 << desk("150000") << true << false;
        QTest::newRow("not from the balance") << 200 << desk("0") << false << false;
        QTest::newRow("desks not read") << 403 << QByteArray("{}") << true << false;
    }
    void aDeskThatHoldsLessIsToldBeforePaying() {
        QFETCH(int, status);
        QFETCH(QByteArray, desks);
        QFETCH(bool, fromBalance);
        QFETCH(bool, warned);
        m_fixture->server.on("GET", QStringLiteral("/api/balance/b-1"), FakeResponse::json(status, desks));
        QWidget opener;
        opener.show();
        runTask(showSalaryDialog(&opener, *m_fixture->tr, m_formats->formatter(), QStringLiteral("e-1"),
                                 QStringLiteral("b-1"), true, *m_fixture->client));
        auto* dialog = shownTopLevel<SalaryPaymentDialog>(QStringLiteral("salaryPaymentDialog"));
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->setText(QStringLiteral("150 000"));
        dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod"))->setCurrentIndex(0);
        dialog->findChild<QCheckBox*>(QStringLiteral("salaryPaymentBalance"))->setChecked(fromBalance);
        QTRY_VERIFY(m_fixture->server.requestCount() >= 3);
        const auto* warning = dialog->findChild<QLabel*>(QStringLiteral("salaryPaymentDeskWarning"));
        QVERIFY(warning);
        QTRY_COMPARE(warning->isVisible(), warned);
        QTest::qWait(50);
        QCOMPARE(warning->isVisible(), warned);
        QCOMPARE(warning->text().startsWith(m_fixture->tr->text(QStringLiteral("cash_desk.short_warning")).left(8)),
                 warned);
    }

    // The salary history shows a payment as soon as the server took it, however long the form
    // was open before it was paid.
    void theHistoryShowsAPaymentOnceMade() {
        bool paid = false;
        m_fixture->server.on("PUT", QStringLiteral("/api/salary/pay-avans/s-1"), [&paid](const auto&) {
            paid = true;
            return FakeResponse::json(200, QByteArray("{\"success\":true}"));
        });
        m_fixture->server.on("GET", QStringLiteral("/api/salary/user-salaries"), [&paid](const auto&) {
            return FakeResponse::json(200,
                                      QByteArray("{\"object\":[{\"startDate\":1740787200000,\"endDate\":1743379200000,"
                                                 "\"salary\":3000000,\"payedSum\":") +
                                          (paid ? "500000" : "0") + "}]}");
        });
        SalaryHistoryPage page(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QStringLiteral("Ali"),
                               QStringLiteral("b-1"), *m_fixture->client);
        page.show();
        QTRY_VERIFY(!page.loading());
        const auto remainder = [&page] {
            const QList<QWidget*> cards = page.findChildren<QWidget*>(QStringLiteral("salaryHistoryCard"));
            return cards.isEmpty() ? QString() : labelText(cards.first(), QStringLiteral("salaryHistoryRemainder"));
        };
        const QString before = remainder();
        QVERIFY(!before.isEmpty());
        page.findChild<QPushButton*>(QStringLiteral("salaryHistoryAdvance"))->click();
        SalaryPaymentDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownTopLevel<SalaryPaymentDialog>(QStringLiteral("salaryPaymentDialog"))));
        // The form is filled at a person's pace.
        QTest::qWait(2500);
        QCOMPARE(remainder(), before);
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentAmount"))->setText(QStringLiteral("500000"));
        dialog->findChild<QLineEdit*>(QStringLiteral("salaryPaymentDescription"))->setText(QStringLiteral("avans"));
        dialog->findChild<QComboBox*>(QStringLiteral("salaryPaymentMethod"))->setCurrentIndex(0);
        dialog->findChild<QPushButton*>(QStringLiteral("salaryPaymentConfirm"))->click();
        QTRY_VERIFY(paid);
        QTRY_VERIFY(!page.loading());
        QTRY_VERIFY(remainder() != before);
    }

    // An employee without a salary record at the branch gets a notice and no dialog.
    void noSalaryRecordNoDialog() {
        m_fixture->server.on("GET", QStringLiteral("/api/salary/by-user-last-month/e-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{}}")));
        QWidget opener;
        opener.show();
        runTask(showSalaryDialog(&opener, *m_fixture->tr, m_formats->formatter(), QStringLiteral("e-1"),
                                 QStringLiteral("b-1"), false, *m_fixture->client));
        QVERIFY(!shownTopLevel(QStringLiteral("salaryPaymentDialog")));
        // Counted by their lines: a reload the case before sent as it closed may land here.
        const auto asked = [this](const QByteArray& path) {
            qsizetype count = 0;
            for (const auto& request : m_fixture->server.requests())
                count += request.requestLine.startsWith("GET " + path) ? 1 : 0;
            return count;
        };
        QCOMPARE(asked("/api/salary/by-user-last-month/e-1"), 1);
        QCOMPARE(asked("/api/paymethod/"), 0);
    }

    // The PDF is saved only when the answer is a document; anything else is an error notice.
    // Each section of the report lists its figures in order, in its ink: money cut to whole so‘m,
    // the other figures as sent with their unit where they have one.
    void reportSectionsListTheirFigures() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/salaryrep/monthly-report"),
            FakeResponse::json(200,
                               QByteArray("{\"success\":true,\"object\":{\"presentDays\":20,\"absentDays\":2,"
                                          "\"lateDays\":3,\"totalLateHours\":2.5,\"totalExtraHours\":\"4\","
                                          "\"fixSalary\":2500000.99,\"kpiBonus\":100000,\"taskBonus\":\"50000.7\","
                                          "\"tradeCount\":12,\"standardScorePlus\":5,\"standardScoreMinus\":-2,"
                                          "\"standardScoreBalance\":3,\"totalSalary\":2650000,\"paidAmount\":null}}")));
        SalaryPeriodReportDialog dialog(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QStringLiteral("b-1"),
                                        QStringLiteral("Ali Valiyev"), *m_fixture->client,
                                        QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                        QDateTime(QDate(2025, 3, 31), QTime(0, 0)), desktopBytesSaver());
        dialog.show();
        QTRY_VERIFY(dialog.findChild<QPushButton*>(QStringLiteral("salaryReportPdf")));
        QStringList shown;
        for (const char* section :
             {"salaryReportAttendance", "salaryReportParts", "salaryReportScores", "salaryReportTotals"}) {
            auto* box = dialog.findChild<QFrame*>(QString::fromLatin1(section));
            QVERIFY(box);
            const QList<QLabel*> labels = box->findChildren<QLabel*>(QStringLiteral("salaryReportRowLabel"));
            const QList<QLabel*> values = box->findChildren<QLabel*>(QStringLiteral("salaryReportRowValue"));
            QCOMPARE(labels.size(), values.size());
            for (qsizetype at = 0; at < labels.size(); ++at)
                shown.append(QStringLiteral("%1 %2=%3 %4%5")
                                 .arg(QString::fromLatin1(section), labels[at]->text(), values[at]->text(),
                                      values[at]->property("tone").toString(),
                                      labels[at]->property("total").toBool() ? QStringLiteral(" bold") : QString()));
        }
        QCOMPARE(shown, (QStringList{
                            QStringLiteral("salaryReportAttendance Kelgan kunlar=20 good"),
                            QStringLiteral("salaryReportAttendance Kelmagan kunlar=2 bad"),
                            QStringLiteral("salaryReportAttendance Kech qolgan kunlar=3 late"),
                            QStringLiteral("salaryReportAttendance Jami kechikish=2.5 soat late"),
                            QStringLiteral("salaryReportAttendance Qo'shimcha ish=4 soat extra"),
                            QStringLiteral("salaryReportParts Fix oylik=2 500 000 fixed"),
                            QStringLiteral("salaryReportParts KPI Bonus=100 000 extra"),
                            QStringLiteral("salaryReportParts Task Bonus=50 000 late"),
                            QStringLiteral("salaryReportParts Savdolar soni=12 ta count"),
                            QStringLiteral("salaryReportScores Rag‘bat ballari=5 good"),
                            QStringLiteral("salaryReportScores Jarimalar=-2 bad"),
                            QStringLiteral("salaryReportScores Umumiy balans=3 balance bold"),
                            QStringLiteral("salaryReportTotals Jami oylik=2 650 000 total bold"),
                            QStringLiteral("salaryReportTotals To'langan=0 good"),
                            QStringLiteral("salaryReportTotals Qoldiq=0 bad"),
                        }));
    }

    void reportPdfIsSavedOnlyWhenItIsOne_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("notice");
        QTest::newRow("a document") << FakeResponse::text(200, QByteArray("%PDF-1.4\n%%EOF\n"), "application/pdf")
                                    << true << QStringLiteral("PDF fayl saqlandi.");
        QTest::newRow("an error body") << FakeResponse::json(400, QByteArray("{\"message\":\"yo'q\"}")) << false
                                       << QStringLiteral("PDF tayyorlashda xatolik: Exception: Javob PDF emas (400)");
        QTest::newRow("empty") << FakeResponse::empty(200) << false
                               << QStringLiteral("PDF tayyorlashda xatolik: Exception: Backend PDF bo'sh qaytdi");
        // The client's own words for a fault or a lost connection are for the log.
        QTest::newRow("a server fault") << FakeResponse::json(500, QByteArray("{}")) << false
                                        << QStringLiteral("PDF tayyorlashda xatolik: 500");
        QTest::newRow("dropped") << FakeResponse::drop() << false
                                 << QStringLiteral("PDF tayyorlashda xatolik: Server bilan aloqa yo‘q");
    }
    void reportPdfIsSavedOnlyWhenItIsOne() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, saved);
        QFETCH(QString, notice);
        m_fixture->server.on(
            "GET", QStringLiteral("/api/salaryrep/monthly-report"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"fixSalary\":2500000.99,"
                                               "\"totalLateHours\":2.5}}")));
        m_fixture->server.on("GET", QStringLiteral("/api/salaryrep/monthly-report/pdf"), answer);
        QTemporaryDir folder;
        QStringList proposed;
        BytesSaver saver = [&folder, &proposed](QWidget*, QString, QString fileName, QString,
                                                QByteArray bytes) -> QCoro::Task<std::optional<QString>> {
            proposed.append(fileName);
            const QString path = folder.filePath(fileName);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                co_return std::nullopt;
            co_return path;
        };
        SalaryPeriodReportDialog dialog(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QStringLiteral("b-1"),
                                        QStringLiteral("Ali Valiyev"), *m_fixture->client,
                                        QDateTime(QDate(2025, 3, 1), QTime(0, 0)),
                                        QDateTime(QDate(2025, 3, 31), QTime(0, 0)), saver);
        dialog.show();
        QTRY_VERIFY(dialog.findChild<QPushButton*>(QStringLiteral("salaryReportPdf")));
        const QList<QLabel*> values = dialog.findChildren<QLabel*>(QStringLiteral("salaryReportRowValue"));
        QStringList shown;
        for (const QLabel* value : values)
            shown.append(value->property("rowLabel").toString() + QLatin1Char('=') + value->text());
        // Whole so‘m grouped as the chosen number format groups.
        QVERIFY2(shown.contains(QStringLiteral("Fix oylik=2 500 000")), qPrintable(shown.join(u'|')));
        QVERIFY2(shown.contains(QStringLiteral("Jami kechikish=2.5 soat")), qPrintable(shown.join(u'|')));
        dialog.findChild<QPushButton*>(QStringLiteral("salaryReportPdf"))->click();
        QTRY_COMPARE(labelText(&dialog, QStringLiteral("salaryReportNoticeText")), notice);
        const testing::RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.queryValue(QStringLiteral("startDate")),
                 QString::number(QDateTime(QDate(2025, 3, 1), QTime(0, 0)).toMSecsSinceEpoch()));
        QCOMPARE(proposed.isEmpty(), !saved);
        if (saved) {
            QFile file(folder.filePath(QStringLiteral("oylik_hisobot_Ali Valiyev_01032025.pdf")));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll().startsWith("%PDF-"));
        }
    }

    // A refused report shows the whole chain of its failure and no buttons.
    void refusedReport_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << FakeResponse::json(200, QByteArray("{\"success\":false}"))
                                 << QStringLiteral("Xatolik: Exception: API xatolik: Exception: Xatolik");
        QTest::newRow("refused with the server's words")
            << FakeResponse::json(403, QByteArray("{\"success\":false,\"message\":\"Ruxsat yo‘q\"}"))
            << QStringLiteral("Xatolik: Exception: API xatolik: Exception: Ruxsat yo‘q");
        // A fault or a lost connection says so in plain words, never the client's own text.
        QTest::newRow("a server fault") << FakeResponse::json(500, QByteArray("{}"))
                                        << QStringLiteral("Xatolik: Exception: API xatolik: 500");
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>",
                                                              "text/html")
                                        << QStringLiteral("Xatolik: Exception: API xatolik: Server bilan aloqa yo‘q");
        QTest::newRow("dropped") << FakeResponse::drop()
                                 << QStringLiteral("Xatolik: Exception: API xatolik: Server bilan aloqa yo‘q");
    }
    void refusedReport() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        m_fixture->server.on("GET", QStringLiteral("/api/salaryrep/monthly-report"), answer);
        SalaryPeriodReportDialog dialog(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QString(),
                                        QStringLiteral("A"), *m_fixture->client, QDateTime::currentDateTime(),
                                        QDateTime::currentDateTime());
        QTRY_COMPARE(labelText(&dialog, QStringLiteral("salaryReportError")), shown);
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("salaryReportPdf")));
    }

    // The page's history: only the first card starts open; advances are found in any case
    // and only they can be corrected; the remainder never goes below 0 on the page.
    void historyCards() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/salary/user-salaries"),
            FakeResponse::json(200,
                               QByteArray("{\"object\":[{\"startDate\":1740787200000,\"endDate\":1743379200000,"
                                          "\"salary\":1000,\"payedSum\":1500,\"active\":true,\"histories\":["
                                          "{\"id\":5,\"status\":\"avans\",\"payedSum\":1234.9,\"date\":1741000000000,"
                                          "\"paymentMethod\":{\"id\":\"1\",\"name\":\"Naqd\"}},"
                                          "{\"id\":6,\"status\":\"OYLIK\",\"payedSum\":10,"
                                          "\"paymentMethod\":{\"id\":\"9\",\"name\":\"Payme\"}}]},"
                                          "{\"startDate\":1738368000000,\"endDate\":1740700800000,\"salary\":1234.9},"
                                          "{\"startDate\":1735689600000,\"endDate\":1738281600000}]}")));
        SalaryHistoryPage page(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QStringLiteral("Ali"),
                               QStringLiteral("b-1"), *m_fixture->client);
        auto* back = new QToolButton;
        page.addLeadingButton(back);
        page.show();
        QTRY_VERIFY(!page.loading());
        // A host's way back stands on the name's row, not on a row of its own above it.
        const QLabel* name = page.findChild<QLabel*>(QStringLiteral("salaryHistoryTitle"));
        QCOMPARE(back->parentWidget(), &page);
        QVERIFY(back->geometry().right() < name->geometry().left());
        QVERIFY(back->geometry().top() < name->geometry().bottom() &&
                name->geometry().top() < back->geometry().bottom());
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("size")), QStringLiteral("20"));
        const QList<QWidget*> cards = page.findChildren<QWidget*>(QStringLiteral("salaryHistoryCard"));
        QCOMPARE(cards.size(), 3);
        QList<bool> open;
        for (QWidget* card : cards)
            open.append(card->findChild<QWidget*>(QStringLiteral("salaryHistoryDetails"))->isVisible());
        QCOMPARE(open, (QList<bool>{true, false, false}));
        QCOMPARE(labelText(cards[0], QStringLiteral("salaryHistoryRemainder")), QStringLiteral("0"));
        QCOMPARE(labelText(cards[2], QStringLiteral("salaryHistoryStatus")), QStringLiteral("Yopilgan"));
        // The status is a pill beside the period, not a band across the card's spare width.
        page.resize(900, 700);
        for (QWidget* card : cards) {
            const auto* status = card->findChild<QLabel*>(QStringLiteral("salaryHistoryStatus"));
            const auto* period = card->findChild<QToolButton*>(QStringLiteral("salaryHistoryPeriod"));
            QTRY_COMPARE(status->width(), status->sizeHint().width());
            QVERIFY(status->geometry().left() - period->geometry().right() < 40);
        }
        QCOMPARE(labelText(cards[1], QStringLiteral("salaryHistoryTotal")), QStringLiteral("1 235"));
        const QList<QWidget*> items = cards[0]->findChildren<QWidget*>(QStringLiteral("salaryHistoryItem"));
        QCOMPARE(items.size(), 2);
        QVERIFY(items[0]->findChild<QToolButton*>(QStringLiteral("salaryHistoryItemEdit"))->isEnabled());
        QVERIFY(!items[1]->findChild<QToolButton*>(QStringLiteral("salaryHistoryItemEdit"))->isEnabled());
        QCOMPARE(labelText(items[0], QStringLiteral("salaryHistoryItemAmount")), QStringLiteral("1 234 so'm"));
        QCOMPARE(labelText(items[1], QStringLiteral("salaryHistoryItemTime")), QStringLiteral("-"));
        // The kinds are named, not shown as their codes; names and chips follow the language.
        QCOMPARE(labelText(items[0], QStringLiteral("salaryHistoryItemStatus")), QStringLiteral("Avans"));
        QCOMPARE(labelText(cards[0], QStringLiteral("salaryHistoryFix")), QStringLiteral("Fix: 0"));
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        QTRY_COMPARE(labelText(page.findChildren<QWidget*>(QStringLiteral("salaryHistoryCard")).first(),
                               QStringLiteral("salaryHistoryFix")),
                     QStringLiteral("Фикс: 0"));
        const QWidget* item = page.findChildren<QWidget*>(QStringLiteral("salaryHistoryItem")).first();
        QCOMPARE(labelText(item, QStringLiteral("salaryHistoryItemStatus")), QStringLiteral("Аванс"));
        // The server names a pay method by its code: a known one reads in the language, another as it came.
        const QList<QWidget*> shownItems = page.findChildren<QWidget*>(QStringLiteral("salaryHistoryItem"));
        QCOMPARE(labelText(shownItems[0], QStringLiteral("salaryHistoryItemMethod")), QStringLiteral("Наличные"));
        QCOMPARE(labelText(shownItems[1], QStringLiteral("salaryHistoryItemMethod")), QStringLiteral("Payme"));
    }

    // An empty report shows every default and no optional section.
    void emptyShiftReport() {
        CashboxDetailsDialog dialog(*m_fixture->tr, m_formats->formatter(), boost::json::object());
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftReportBranch")), QStringLiteral("Filial: -"));
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftReportPeriod")), QStringLiteral("- - -"));
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftGrandTotal")), QStringLiteral("0 UZS"));
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftCloseBalance")), QStringLiteral("0 UZS"));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftPaidBar")));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftReportDebts")));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftReportUsers")));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftMethodCard")));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftDiscount")));
    }

    void shiftReportSections() {
        const boost::json::value report = toolkit::json::parse(std::string_view(
            "{\"totalDiscount\":-5,\"totalReturned\":0,\"totalRepayment\":100,\"repaymentDetails\":{\"Ali\":100},"
            "\"userStats\":\"[{\\\"userName\\\":\\\"Ali\\\",\\\"tradeCount\\\":0,\\\"tradeSum\\\":100000}]\","
            "\"paymentDetails\":\"{\\\"Naqd\\\":{\\\"trade\\\":500000,\\\"outlay\\\":-20000,\\\"returned\\\":0}}\","
            "\"totalTrade\":750000,\"totalDebt\":250000}"));
        CashboxDetailsDialog dialog(*m_fixture->tr, m_formats->formatter(), report.as_object());
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftDiscount")));
        QVERIFY(!dialog.findChild<QWidget*>(QStringLiteral("shiftReturned")));
        QVERIFY(dialog.findChild<QWidget*>(QStringLiteral("shiftReportDebts")));
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftPaidShare")), QStringLiteral("To'langan: 75%"));
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftUserAverage")), QStringLiteral("O'rtacha: 0 UZS"));
        QStringList methodLines;
        for (const QLabel* line : dialog.findChildren<QLabel*>(QStringLiteral("shiftMethodLine")))
            methodLines.append(line->property("rowLabel").toString());
        // Only an amount of exactly 0 is left out; a negative one shows.
        QCOMPARE(methodLines, (QStringList{QStringLiteral("Savdo tushumi:"), QStringLiteral("Xarajat (chiqim):")}));
        QCOMPARE(labelText(&dialog, QStringLiteral("shiftMethodNet")), QStringLiteral("520 000 UZS"));
    }

    // A full page keeps the spinner row and asks for the next page when scrolled to it; a
    // short page ends the list. A range asks from 00:00 of the first day to 23:59 of the last.
    void cashboxHistoryPaging() {
        boost::json::array ten;
        for (int i = 0; i < 10; ++i)
            ten.push_back(boost::json::object{{"userFirstName", "Ali"}, {"closeBalance", 1000 + i}});
        m_fixture->server.on("GET", QStringLiteral("/api/cashbox/history-list"),
                             [ten](const testing::RecordedRequest& request) {
                                 const bool first = request.queryValue(QStringLiteral("page")) == u"0";
                                 boost::json::object body{
                                     {"success", true},
                                     {"object", boost::json::object{{"history", first ? ten : boost::json::array()}}}};
                                 return FakeResponse::json(200, boost::json::value(body));
                             });
        CashboxHistoryPage page(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("biz-1"));
        page.resize(600, 2000);
        page.show();
        QTRY_COMPARE(page.shiftCount(), 10);
        QTRY_VERIFY(!page.moreExpected());
        QTRY_VERIFY(!page.loading());
        QList<QString> pages;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            pages.append(request.queryValue(QStringLiteral("page")));
        QCOMPARE(pages, (QList<QString>{QStringLiteral("0"), QStringLiteral("1")}));
        for (const auto& item : m_fixture->server.requests().first().queryItems)
            QVERIFY(item.first != u"start" && item.first != u"end");
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("cashboxHistoryMore")));
        m_fixture->server.clearRequests();
        page.setRange(std::pair<QDate, QDate>(QDate(2025, 3, 1), QDate(2025, 3, 1)));
        QTRY_VERIFY(m_fixture->server.requestCount() >= 1);
        const testing::RecordedRequest ranged = m_fixture->server.requests().first();
        QCOMPARE(ranged.queryValue(QStringLiteral("start")),
                 QString::number(QDateTime(QDate(2025, 3, 1), QTime(0, 0)).toMSecsSinceEpoch()));
        QCOMPARE(ranged.queryValue(QStringLiteral("end")),
                 QString::number(QDateTime(QDate(2025, 3, 1), QTime(23, 59)).toMSecsSinceEpoch()));
        // A sum of money, in the chosen number format, anew when it changes.
        QTRY_COMPARE(labelText(&page, QStringLiteral("cashboxHistoryBalance")), QStringLiteral("1 000 UZS"));
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        QTRY_COMPARE(labelText(&page, QStringLiteral("cashboxHistoryBalance")), QStringLiteral("1.000 UZS"));
    }

    // The issued salaries: a branch filter from the records' own branches, records without a
    // branch under "All" only, figures rounded to whole numbers, and the remainder's colour.
    void issuedSalaries() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/salary/business-salaries"),
            FakeResponse::json(
                200,
                QByteArray("{\"success\":true,\"object\":["
                           "{\"id\":1,\"user\":{\"id\":\"u-1\",\"firstName\":\"Ali\"},\"branch\":{\"id\":\"b-1\","
                           "\"name\":\"Markaz\"},"
                           "\"salary\":3000200.6,\"payedSum\":\"50\",\"active\":true},"
                           "{\"id\":2,\"user\":{\"id\":\"u-2\",\"firstName\":\"Vali\"},\"branch\":{\"id\":\"b-2\"},"
                           "\"payedSum\":10},"
                           "{\"id\":3,\"user\":{\"id\":\"u-3\"},\"branch\":{\"id\":\"b-3\",\"name\":\"Yunusobod\"},"
                           "\"salary\":\"abc\",\"payedSum\":5,\"active\":\"true\"}]}")));
        QStringList opened;
        SalaryListPage page(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("biz-1"),
                            [&opened](const QString& userId, const QString& name, const QString& branchId,
                                      std::function<void()>) { opened << userId + u'|' + name + u'|' + branchId; });
        page.show();
        QTRY_VERIFY(!page.loading());
        QStringList chips;
        for (const QPushButton* chip : page.findChildren<QPushButton*>(QStringLiteral("salaryListBranch")))
            chips << chip->property("branchName").toString();
        QCOMPARE(chips, (QStringList{QStringLiteral("All"), QStringLiteral("Markaz"), QStringLiteral("Yunusobod")}));
        QList<QWidget*> cards = page.findChildren<QWidget*>(QStringLiteral("salaryListCard"));
        QCOMPARE(cards.size(), 3);
        QCOMPARE(labelText(cards[0], QStringLiteral("salaryListSalary")), QStringLiteral("3 000 201"));
        QCOMPARE(labelText(cards[0], QStringLiteral("salaryListRemaining")), QStringLiteral("3 000 151"));
        QCOMPARE(labelText(cards[1], QStringLiteral("salaryListSalary")), QStringLiteral("0"));
        QCOMPARE(labelText(cards[1], QStringLiteral("salaryListRemaining")), QStringLiteral("-10"));
        QCOMPARE(labelText(cards[2], QStringLiteral("salaryListStatus")), QStringLiteral("Yopilgan"));
        for (QPushButton* chip : page.findChildren<QPushButton*>(QStringLiteral("salaryListBranch"))) {
            if (chip->property("branchName").toString() == u"Markaz") {
                chip->click();
                break;
            }
        }
        cards = page.findChildren<QWidget*>(QStringLiteral("salaryListCard"));
        QCOMPARE(cards.size(), 1);
        QTest::mouseClick(cards[0], Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(opened, QStringList{QStringLiteral("u-1|Ali |b-1")});
    }

    // Salaries that could not be read are no "Ma'lumot topilmadi": the failure is told in the
    // user's words and its retry shows the salaries.
    void issuedSalariesThatCannotBeRead_data() { testing::addFailedLoadRows(); }
    void issuedSalariesThatCannotBeRead() {
        QFETCH(testing::FakeResponse, failure);
        const QString path = QStringLiteral("/api/salary/business-salaries");
        m_fixture->server.on(
            "GET", path,
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":1,)"
                                               R"("user":{"id":"u-1","firstName":"Ali"},"salary":5}]})")));
        testing::failRequestsTo(m_fixture->server, {path}, failure);
        SalaryListPage page(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("biz-1"),
                            [](const QString&, const QString&, const QString&, std::function<void()>) {});
        page.show();
        QTRY_VERIFY(!page.loading());
        QVERIFY(testing::shownLoadFailure(&page));
        const QString told = testing::shownLoadFailure(&page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("salaryListEmpty"))->isVisible());

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(&page));
        QTRY_COMPARE(page.findChildren<QWidget*>(QStringLiteral("salaryListCard")).size(), 1);
        QVERIFY(!testing::shownLoadFailure(&page));
    }

    // A history that could not be read is no "Maosh tarixi mavjud emas": the failure is told in
    // the user's words, never as a reader's or the client's text.
    void salaryHistoryThatCannotBeRead_data() { testing::addFailedLoadRows(); }
    void salaryHistoryThatCannotBeRead() {
        QFETCH(testing::FakeResponse, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/salary/user-salaries"), failure);
        SalaryHistoryPage page(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QStringLiteral("Ali"),
                               QStringLiteral("b-1"), *m_fixture->client);
        page.show();
        QTRY_VERIFY(!page.loading());
        const QString told = labelText(&page, QStringLiteral("salaryHistoryMessage"));
        QVERIFY2(told.startsWith(QStringLiteral("Xatolik: ")) && told.size() > 9, qPrintable(told));
        for (const char* technical : {"Http", "JSON", "status", "html", "Server Error"})
            QVERIFY2(!told.contains(QLatin1String(technical)), qPrintable(told));
        QVERIFY(page.findChildren<QWidget*>(QStringLiteral("salaryHistoryCard")).isEmpty());
    }

    // The payment page pays at the employee's first branch; one without a branch is told so.
    void paymentPageBranches() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/user/get-by-business/biz-1"),
            FakeResponse::json(
                200,
                QByteArray("{\"success\":true,\"object\":["
                           "{\"id\":\"e-1\",\"firstName\":\"Ali\",\"branches\":[{\"id\":\"b-1\",\"name\":\"Markaz\"},"
                           "{\"id\":\"b-2\",\"name\":\"Chilonzor\"}]},"
                           "{\"id\":\"e-2\",\"firstName\":\"Vali\"}]}")));
        QWidget window;
        auto* page = new SalaryStaffPage(SalaryStaffPage::Mode::payment, *m_fixture->tr, m_formats->formatter(),
                                         *m_fixture->client, QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_VERIFY(!page->loading());
        const QList<QWidget*> rows = page->findChildren<QWidget*>(QStringLiteral("salaryStaffRow"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(labelText(rows[1], QStringLiteral("salaryStaffBranch")), QStringLiteral("Filial: -"));
        m_fixture->server.clearRequests();
        rows[1]->findChild<QPushButton*>(QStringLiteral("salaryStaffAdvance"))->click();
        QCOMPARE(labelText(&window, QStringLiteral("salaryStaffNoticeText")),
                 QStringLiteral("Xodimning filiali biriktirilmagan"));
        QCOMPARE(m_fixture->server.requestCount(), 0);
        rows[0]->findChild<QPushButton*>(QStringLiteral("salaryStaffSalary"))->click();
        QTRY_VERIFY(shownTopLevel(QStringLiteral("salaryPaymentDialog")) ||
                    page->findChild<QWidget*>(QStringLiteral("salaryPaymentDialog")));
        QCOMPARE(m_fixture->server.requests().first().queryValue(QStringLiteral("branchId")), QStringLiteral("b-1"));
    }

    // Employees that could not be read are no empty list: the failure is told in the user's
    // words and its retry shows them.
    void paymentPageStaffThatCannotBeRead_data() { testing::addFailedLoadRows(); }
    void paymentPageStaffThatCannotBeRead() {
        QFETCH(testing::FakeResponse, failure);
        const QString path = QStringLiteral("/api/user/get-by-business/biz-1");
        m_fixture->server.on("GET", path,
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"e-1",)"
                                                                R"("firstName":"Ali"}]})")));
        testing::failRequestsTo(m_fixture->server, {path}, failure);
        QWidget window;
        auto* page = new SalaryStaffPage(SalaryStaffPage::Mode::payment, *m_fixture->tr, m_formats->formatter(),
                                         *m_fixture->client, QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_VERIFY(!page->loading());
        QVERIFY(testing::shownLoadFailure(page));
        const QString told = testing::shownLoadFailure(page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(page));
        QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("salaryStaffRow")).size(), 1);
        QVERIFY(!testing::shownLoadFailure(page));
    }

    // An agreement that could not be read (refused, a fault, a proxy's page, no answer) leaves
    // nothing to save over: a save is refused with its notice and nothing is sent.
    void anAgreementThatCannotBeReadIsNotSavedOver_data() { testing::addFailedLoadRows(); }
    void anAgreementThatCannotBeReadIsNotSavedOver() {
        QFETCH(testing::FakeResponse, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/agreement/e-1"), failure);
        m_fixture->server.on("PUT", QStringLiteral("/api/agreement/e-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true}")));
        SalaryEditDialog dialog(*m_fixture->tr, *m_fixture->client, QStringLiteral("e-1"));
        dialog.show();
        QTRY_VERIFY(!dialog.loading());
        auto* type = dialog.findChild<QComboBox*>(QStringLiteral("salaryEditType"));
        type->setCurrentIndex(0);
        dialog.findChild<QLineEdit*>(QStringLiteral("salaryEditAmount"))->setText(QStringLiteral("3000000"));
        for (QLineEdit* field : dialog.findChildren<QLineEdit*>())
            if (field->text().isEmpty() && field->objectName() != u"salaryEditKpi")
                field->setText(QStringLiteral("2026-01-01"));
        dialog.findChild<QPushButton*>(QStringLiteral("salaryEditSave"))->click();
        QTRY_COMPARE(labelText(&dialog, QStringLiteral("salaryEditNoticeText")),
                     m_fixture->tr->text(QStringLiteral("hr_manager.agreement_not_loaded")));
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(request.method != "PUT");
    }

    // The history, the issued salaries and the summary panel write their sums in the chosen
    // number format, the shown ones anew when it changes; the history and the list keep whole so‘m.
    void sumsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QString>("tile");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "3 000 201"
                                   << "1 250 000 so'm"
                                   << "3 000 200.60 so'm";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "3.000.201"
                                   << "1.250.000 so'm"
                                   << "3.000.200,60 so'm";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "3,000,201"
                                   << "1,250,000 so'm"
                                   << "3,000,200.60 so'm";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "3 000 201"
                                     << "1 250 000 so'm"
                                     << "3 000 201 so'm";
    }
    void sumsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, whole);
        QFETCH(QString, payment);
        QFETCH(QString, tile);
        m_fixture->server.on("GET", QStringLiteral("/api/salary/user-salaries"),
                             FakeResponse::json(200, QByteArray("{\"object\":[{\"startDate\":1740787200000,"
                                                                "\"endDate\":1743379200000,\"salary\":3000200.6,"
                                                                "\"payedSum\":0,\"histories\":[{\"status\":\"AVANS\","
                                                                "\"payedSum\":1250000.9}]}]}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/salary/business-salaries"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":1,\"user\":{\"id\":\"u-1\"},"
                                               "\"branch\":{\"id\":\"b-1\",\"name\":\"Markaz\"},"
                                               "\"salary\":3000200.6,\"payedSum\":0}]}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/workTime/infowid/e-1"),
            FakeResponse::json(200, QByteArray("{\"object\":{\"salaryData\":{\"salary\":3000200.6}}}")));
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        SalaryHistoryPage history(*m_fixture->tr, *m_formats, QStringLiteral("e-1"), QStringLiteral("Ali"),
                                  QStringLiteral("b-1"), *m_fixture->client);
        SalaryListPage issued(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("biz-1"),
                              [](const QString&, const QString&, const QString&, std::function<void()>) {});
        SalaryWidget panel(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("e-1"));
        history.show();
        issued.show();
        panel.show();
        QTRY_VERIFY(!history.loading() && !issued.loading() && !panel.loading());
        runTask(m_formats->setOption(option));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QWidget* card = history.findChild<QWidget*>(QStringLiteral("salaryHistoryCard"));
        QVERIFY(card);
        QCOMPARE(labelText(card, QStringLiteral("salaryHistoryTotal")), whole);
        QCOMPARE(labelText(card, QStringLiteral("salaryHistoryRemainder")), whole);
        QCOMPARE(labelText(card, QStringLiteral("salaryHistoryItemAmount")), payment);
        const QList<QWidget*> rows = issued.findChildren<QWidget*>(QStringLiteral("salaryListCard"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(labelText(rows.first(), QStringLiteral("salaryListSalary")), whole);
        QCOMPARE(
            labelText(panel.findChild<QWidget*>(QStringLiteral("salaryTileSalary")), QStringLiteral("salaryTileValue")),
            tile);
    }

    // Only a 200 answer with a summary fills the panel; the bonus and task tiles stay at 0. A
    // summary that could not be read is told with a retry, never as "nothing found".
    void summaryPanel_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("filled");
        QTest::addColumn<bool>("failed");
        QTest::newRow("a summary") << FakeResponse::json(
                                          200, QByteArray("{\"object\":{\"totalWorkDays\":18,\"totalLateHours\":1.5,"
                                                          "\"salaryData\":{\"salary\":3000000.0}}}"))
                                   << true << false;
        QTest::newRow("no object") << FakeResponse::json(200, QByteArray("{\"success\":true}")) << false << false;
        QTest::newRow("not found") << FakeResponse::json(404, QByteArray("{\"object\":{}}")) << false << true;
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{\"object\":{}}")) << false << true;
        QTest::newRow("a proxy's page") << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>",
                                                              "text/html")
                                        << false << true;
        QTest::newRow("no answer") << FakeResponse::drop() << false << true;
    }
    void summaryPanel() {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, filled);
        QFETCH(bool, failed);
        m_fixture->server.on("GET", QStringLiteral("/api/workTime/infowid/e-1"), answer);
        SalaryWidget panel(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("e-1"));
        panel.show();
        QTRY_VERIFY(!panel.loading());
        QCOMPARE(m_fixture->server.lastRequest().header("Authorization"), QByteArray("Bearer tok-hr"));
        QCOMPARE(panel.findChild<QLabel*>(QStringLiteral("salaryWidgetNoData")) != nullptr, !filled && !failed);
        QCOMPARE(testing::shownLoadFailure(&panel) != nullptr, failed);
        if (failed) {
            m_fixture->server.on("GET", QStringLiteral("/api/workTime/infowid/e-1"),
                                 FakeResponse::json(200, QByteArray("{\"object\":{\"totalWorkDays\":18}}")));
            QVERIFY(testing::retryShownLoad(&panel));
            QTRY_VERIFY(panel.findChild<QWidget*>(QStringLiteral("salaryTileLate")));
            QTRY_VERIFY(!testing::shownLoadFailure(&panel));
            return;
        }
        if (!filled)
            return;
        QCOMPARE(
            labelText(panel.findChild<QWidget*>(QStringLiteral("salaryTileLate")), QStringLiteral("salaryTileValue")),
            QStringLiteral("1 soat 30 daqiqa"));
        QVERIFY(
            labelText(panel.findChild<QWidget*>(QStringLiteral("salaryTileSalary")), QStringLiteral("salaryTileValue"))
                .startsWith(QStringLiteral("3 000 000.00 ")));
        QCOMPARE(labelText(panel.findChild<QWidget*>(QStringLiteral("salaryTileBonuses")),
                           QStringLiteral("salaryTileValue")),
                 QStringLiteral("0"));
    }

    // A first page that fails, or comes without its object, leaves the spinner row and the
    // page number, so pulling again asks for page 0 once more.
    void cashboxHistoryFailedFirstPage_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("no object") << FakeResponse::json(200, QByteArray("{\"success\":true}"));
        QTest::newRow("null object") << FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":null}"));
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{}"));
    }
    void cashboxHistoryFailedFirstPage() {
        QFETCH(FakeResponse, answer);
        m_fixture->server.on("GET", QStringLiteral("/api/cashbox/history-list"), answer);
        CashboxHistoryPage page(*m_fixture->tr, *m_formats, *m_fixture->client, QStringLiteral("biz-1"));
        page.show();
        QTRY_VERIFY(m_fixture->server.requestCount() >= 1);
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.moreExpected());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("cashboxHistoryMore")));
        QCOMPARE(page.shiftCount(), 0);
        m_fixture->server.clearRequests();
        page.findChild<QToolButton*>(QStringLiteral("cashboxHistoryRefresh"))->click();
        QTRY_COMPARE(m_fixture->server.requestCount(), 1);
        QCOMPARE(m_fixture->server.lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("0"));
    }

    // The counter's close has no translation service: the view shows its Uzbek texts, never keys.
    void shiftReportWithoutTranslations() {
        ShiftReportView view(boost::json::object{{"branchName", "Markaz"}}, nullptr, m_formats->formatter());
        QCOMPARE(labelText(&view, QStringLiteral("shiftReportSalesTitle")), QStringLiteral("Savdo Tahlili"));
        QCOMPARE(labelText(&view, QStringLiteral("shiftReportBranch")), QStringLiteral("Filial: Markaz"));
        QCOMPARE(labelText(&view, QStringLiteral("shiftReceipts")), QStringLiteral("Cheklar\n0 ta"));
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
};

KAVSAR_TEST_MAIN(TestSalaryPages)
#include "test_salary_pages.moc"
