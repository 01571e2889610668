#include "production_fixture.h"

#include "features/reports/production/view/production_details_dialog.h"
#include "features/reports/production/view/production_reports_page.h"
#include "kit/widgets/app_dialog.h"
#include "support/main/test_main.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kPageRoute = QStringLiteral("/api/production/summary");

QByteArray pageOfProducts(int products, qint64 number, qint64 totalPages) {
    boost::json::array content;
    for (int i = 0; i < products; ++i) {
        content.push_back(productionSummaryJson(QStringLiteral("Mahsulot %1").arg(i + 1),
                                                {ProductionRun{QStringLiteral("r%1").arg(i), 100, 10, 5, 5, 0}}));
    }
    return productionPageJson(content, number, totalPages);
}

// The query value of `name` in `request`, or a null text.
QString queryValue(const RecordedRequest& request, const QString& name) {
    for (const auto& [key, value] : request.queryItems)
        if (key == name)
            return value;
    return QString();
}

}  // namespace

class TestProductionReportsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ProductionFixture>(); }
    void cleanup() {
        delete m_page.data();
        m_fixture.reset();
    }

    void opensWithoutFiltersOnTheFirstPage() {
        answerPages(3);
        openPage();
        QCOMPARE(m_fixture->summaryRequests().size(), 1);
        const RecordedRequest first = m_fixture->summaryRequests()[0];
        QCOMPARE(first.target, QByteArray("/api/production/summary?businessId=biz-1&page=0&size=10"));
        QCOMPARE(cards().size(), 10);
        QCOMPARE(text(QStringLiteral("productionPageNumber")), QStringLiteral("Sahifa: 1"));
        // The branch choice: "all" first, then the stored branches in order.
        auto* branches = m_page->findChild<QComboBox*>(QStringLiteral("productionBranchFilter"));
        QCOMPARE(branches->count(), 3);
        QCOMPARE(branches->itemText(2), QStringLiteral("Chilonzor"));
        QCOMPARE(branches->currentIndex(), 0);
    }

    void branchChoiceSendsItsIdAndAllSendsNone() {
        answerPages(5);
        openPage();
        step(QStringLiteral("productionNextPage"));
        step(QStringLiteral("productionNextPage"));
        QCOMPARE(m_page->page(), 2);
        chooseBranch(2);
        QCOMPARE(queryValue(m_fixture->summaryRequests().last(), QStringLiteral("branchId")), QStringLiteral("b-2"));
        QCOMPARE(queryValue(m_fixture->summaryRequests().last(), QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("productionPageNumber")), QStringLiteral("Sahifa: 1"));
        chooseBranch(0);
        QVERIFY(queryValue(m_fixture->summaryRequests().last(), QStringLiteral("branchId")).isNull());
        QCOMPARE(m_page->selectedBranch(), std::nullopt);
        QCOMPARE(text(QStringLiteral("productionPageNumber")), QStringLiteral("Sahifa: 1"));
    }

    // The two dates are independent: a start after the end goes as it is, and each pick
    // starts again from the first page.
    void datesGoAsPicked() {
        answerPages(4);
        openPage();
        step(QStringLiteral("productionNextPage"));
        pickDate(QStringLiteral("productionEndDate"), QDate(2026, 2, 1));
        QCOMPARE(m_page->page(), 0);
        pickDate(QStringLiteral("productionStartDate"), QDate(2026, 3, 1));
        const RecordedRequest sent = m_fixture->summaryRequests().last();
        QCOMPARE(sent.target, QByteArray("/api/production/summary?businessId=biz-1&startDate=2026-03-01"
                                         "&endDate=2026-02-01&page=0&size=10"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("productionStartDate"))->text(),
                 QStringLiteral("2026-03-01"));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("productionEndDate"))->text(),
                 QStringLiteral("2026-02-01"));
    }

    void arrowsFollowThePages_data() {
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("forward");
        QTest::newRow("no pages") << 0 << 0 << false << false;
        QTest::newRow("one page") << 1 << 0 << false << false;
        QTest::newRow("first of three") << 3 << 0 << false << true;
        QTest::newRow("middle of three") << 3 << 1 << true << true;
        QTest::newRow("last of three") << 3 << 2 << true << false;
    }
    void arrowsFollowThePages() {
        QFETCH(int, totalPages);
        QFETCH(int, steps);
        QFETCH(bool, back);
        QFETCH(bool, forward);
        answerPages(totalPages);
        openPage();
        for (int i = 0; i < steps; ++i)
            step(QStringLiteral("productionNextPage"));
        QCOMPARE(m_page->findChild<QToolButton*>(QStringLiteral("productionPreviousPage"))->isEnabled(), back);
        QCOMPARE(m_page->findChild<QToolButton*>(QStringLiteral("productionNextPage"))->isEnabled(), forward);
        QCOMPARE(text(QStringLiteral("productionPageNumber")), QStringLiteral("Sahifa: %1").arg(steps + 1));
        if (back) {
            step(QStringLiteral("productionPreviousPage"));
            QCOMPARE(queryValue(m_fixture->summaryRequests().last(), QStringLiteral("page")),
                     QString::number(steps - 1));
        }
    }

    void emptyPageSaysSoWithoutPager() {
        m_fixture->server().on("GET", kPageRoute, FakeResponse::json(200, productionPageJson({}, 0, 0)));
        openPage();
        QVERIFY(m_page->findChild<QLabel*>(QStringLiteral("productionNoData")));
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("productionPager")));
        QVERIFY(cards().isEmpty());
    }

    void cardShowsTheServersFigures() {
        const QList<ProductionRun> runs{{QStringLiteral("r1"), 1500, 250.5, 12, 12, 0}};
        m_fixture->server().on(
            "GET", kPageRoute,
            FakeResponse::json(200, productionPageJson({productionSummaryJson(QStringLiteral("Non"), runs)}, 0, 1)));
        openPage();
        QCOMPARE(cards().size(), 1);
        QCOMPARE(text(QStringLiteral("productionCardName")), QStringLiteral("📦 Non"));
        QCOMPARE(text(QStringLiteral("productionTotalQuantityValue")), QStringLiteral("12.0 dona"));
        // Invalid pieces of 0 still have their row.
        QCOMPARE(text(QStringLiteral("productionInvalidValue")), QStringLiteral("0.0 dona"));
        QCOMPARE(text(QStringLiteral("productionContentPriceValue")), QStringLiteral("1 500.00 so'm"));
        QCOMPARE(text(QStringLiteral("productionTotalPriceValue")), QStringLiteral("1 750.50 so'm"));
        // The open page writes its sums anew in a format chosen meanwhile.
        NumberFormatStore& formats = *m_fixture->formats;
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(formats.setOption(NumberFormatOption::dotComma2));
        QTRY_COMPARE(text(QStringLiteral("productionTotalPriceValue")), QStringLiteral("1.750,50 so'm"));
        QCOMPARE(cards().size(), 1);
        // The card's button opens the product's details over the window.
        cards()[0]->findChild<QPushButton*>(QStringLiteral("productionViewDetails"))->click();
        QPointer<ProductionDetailsDialog> dialog;
        QTRY_VERIFY((dialog = m_fixture->window.findChild<ProductionDetailsDialog*>()) && dialog->isVisible());
        QCOMPARE(dialog->title(), QStringLiteral("Mahsulot: Non"));
        QCOMPARE(dialog->size(), m_fixture->window.size());
        dialog->reject();
        QTRY_VERIFY(!dialog);
    }

    // A failed load says why at the bottom of the window and keeps the last answer on screen,
    // while the page number keeps the one asked for. Why is the server's words, the status or a
    // plain word: an error answer's page, a stack trace or a proxy's page is never shown.
    void failureKeepsTheLastAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("reason");
        const QByteArray json = "application/json";
        QTest::newRow("500") << 500 << QByteArray("{}") << json << "500";
        QTest::newRow("403 with a page's body")
            << 403 << QByteArray(R"({"content":[],"number":1,"totalPages":3})") << json << "403";
        QTest::newRow("a stack trace")
            << 400 << QByteArray(R"j({"error":"Bad Request","trace":"java.lang.Error\n\tat x(X.java:1)"})j") << json
            << "400";
        QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                                 << QByteArray("text/html") << "Server bilan aloqa yo‘q";
        QTest::newRow("a page that does not read")
            << 200 << QByteArray(R"({"content":5})") << json << "Server bilan aloqa yo‘q";
    }
    void failureKeepsTheLastAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, reason);
        answerPages(3);
        openPage();
        m_fixture->server().on("GET", kPageRoute, FakeResponse::text(status, body, contentType));
        step(QStringLiteral("productionNextPage"));
        QFrame* bar = nullptr;
        QTRY_VERIFY((bar = m_fixture->window.findChild<QFrame*>(QStringLiteral("productionErrorBar"))));
        const QString message = bar->findChild<QLabel*>(QStringLiteral("productionErrorBarText"))->text();
        QCOMPARE(message,
                 QStringLiteral("Ma'lumotlarni yuklashda xato: Ishlab chiqarish xisobotini olishda xato: ") + reason);
        QCOMPARE(cards().size(), 10);
        QCOMPARE(m_page->page(), 1);
        QVERIFY(m_page->answer());
        QCOMPARE(m_page->answer()->number, 0);
    }

    void firstFailureShowsThePageNumber() {
        m_fixture->server().on("GET", kPageRoute, FakeResponse::json(200, QByteArray("{\"content\":[]}")));
        openPage();
        QCOMPARE(text(QStringLiteral("productionNoAnswer")), QStringLiteral("Sahifa: 1"));
        QVERIFY(cards().isEmpty());
    }

    // Answers that come back out of order: only the latest request's answer is shown.
    void latestRequestWins() {
        int served = 0;
        m_fixture->server().on("GET", kPageRoute, [&served](const RecordedRequest& request) {
            ++served;
            const bool chilonzor = queryValue(request, QStringLiteral("branchId")) == u"b-2";
            FakeResponse answer = FakeResponse::json(200, pageOfProducts(chilonzor ? 2 : 7, 0, 1));
            // The first branch's answer is slow.
            if (queryValue(request, QStringLiteral("branchId")) == u"b-1")
                answer.withDelay(std::chrono::milliseconds(600));
            return answer;
        });
        openPage();
        auto* branches = m_page->findChild<QComboBox*>(QStringLiteral("productionBranchFilter"));
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        // The picker is hidden behind the progress ring meanwhile; pick the next as a user
        // would once it is back, by the same signal.
        branches->setCurrentIndex(2);
        Q_EMIT branches->activated(2);
        QTRY_VERIFY(!m_page->loading());
        QTRY_COMPARE(served, 3);
        QTest::qWait(800);
        QCOMPARE(m_page->selectedBranch(), std::optional(QStringLiteral("b-2")));
        QCOMPARE(cards().size(), 2);
    }

private:
    void answerPages(int totalPages) {
        m_fixture->server().on("GET", kPageRoute, [totalPages](const RecordedRequest& request) {
            const int number = queryValue(request, QStringLiteral("page")).toInt();
            return FakeResponse::json(200, pageOfProducts(10, number, totalPages));
        });
    }

    void openPage() {
        m_page = new ProductionReports(
            *m_fixture->shell.client, *m_fixture->users, *m_fixture->shell.tr, *m_fixture->formats,
            [] { return QDate(2026, 3, 15); }, &m_fixture->window);
        m_fixture->window.setLayout(new QVBoxLayout);
        m_fixture->window.layout()->addWidget(m_page);
        m_page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!m_page->loading(), 5000);
    }

    void step(const QString& arrow) {
        const qsizetype before = m_fixture->summaryRequests().size();
        m_page->findChild<QToolButton*>(arrow)->click();
        QTRY_COMPARE(m_fixture->summaryRequests().size(), before + 1);
        QTRY_VERIFY(!m_page->loading());
    }

    void chooseBranch(int index) {
        const qsizetype before = m_fixture->summaryRequests().size();
        auto* branches = m_page->findChild<QComboBox*>(QStringLiteral("productionBranchFilter"));
        branches->setCurrentIndex(index);
        Q_EMIT branches->activated(index);
        QTRY_COMPARE(m_fixture->summaryRequests().size(), before + 1);
        QTRY_VERIFY(!m_page->loading());
    }

    void pickDate(const QString& button, QDate day) {
        const qsizetype before = m_fixture->summaryRequests().size();
        m_page->findChild<QPushButton*>(button)->click();
        QPointer<AppDialog> dialog;
        QTRY_VERIFY((dialog = m_fixture->window.findChild<AppDialog*>(QStringLiteral("productionDatePicker"))) &&
                    dialog->isVisible());
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("productionDateCalendar"));
        QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 15));
        QCOMPARE(calendar->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2030, 1, 1));
        calendar->setSelectedDate(day);
        Q_EMIT calendar->activated(day);
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(m_fixture->summaryRequests().size(), before + 1);
        QTRY_VERIFY(!m_page->loading());
    }

    QList<QWidget*> cards() const { return m_page->findChildren<QWidget*>(QStringLiteral("productionSummaryCard")); }

    QString text(const QString& name) const {
        const QList<QLabel*> labels = m_page->findChildren<QLabel*>(name);
        return labels.isEmpty() ? QString() : labels.last()->text();
    }

    std::unique_ptr<ProductionFixture> m_fixture;
    QPointer<ProductionReports> m_page;
};

KAVSAR_TEST_MAIN(TestProductionReportsPage)
#include "test_production_reports_page.moc"
