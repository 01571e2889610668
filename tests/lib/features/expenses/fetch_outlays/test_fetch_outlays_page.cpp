#include "../outlay_fixture.h"
#include "features/expenses/common/outlay_date_picker.h"
#include "features/expenses/fetch_outlays/fetch_outlays_page.h"
#include "kit/widgets/async_paged_table.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::expenses;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

// `count` expenses; the first one in dollars, created on 1 March 2026 whatever its day.
QByteArray outlayList(int count) {
    boost::json::array list;
    for (int i = 0; i < count; ++i) {
        list.push_back(
            boost::json::object{{"id", QStringLiteral("o-%1").arg(i).toStdString()},
                                {"createdAt", QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC).toMSecsSinceEpoch()},
                                {"date", QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()},
                                {"totalSum", i == 0 ? 1234.5 : 100.0 + i},
                                {"dollarOutlay", i == 0},
                                {"description", QStringLiteral("Xarajat %1").arg(i).toStdString()},
                                {"branch", boost::json::object{{"id", "b-1"}, {"name", "Markaz"}}},
                                {"spender", boost::json::object{{"id", "u-1"}, {"username", "ali"}}},
                                {"paymentMethod", boost::json::object{{"id", "pm-1"}, {"type", "Naqd"}}}});
    }
    return QByteArray::fromStdString(toolkit::json::toText(boost::json::object{{"success", true}, {"object", list}}));
}

const QString kByBusiness = QStringLiteral("/api/outlay/get-by-businessId/biz-1");

}  // namespace

class TestFetchOutlaysPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<OutlayFixture>();
        m_fixture->server().route("GET", Match::Prefix, QStringLiteral("/api/outlay/"),
                                  FakeResponse::json(200, outlayList(3)));
        m_fixture->server().on("GET", kByBusiness, FakeResponse::json(200, outlayList(25)));
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void filtersChooseTheRequest() {
        openPage();
        QCOMPARE(lastList(), QByteArray("GET /api/outlay/get-by-businessId/biz-1"));
        chooseBranch(0);
        QTRY_COMPARE(lastList(), QByteArray("GET /api/outlay/get-by-branchId/b-1"));
        QTRY_VERIFY(!m_page->table().isLoading());
        pickDay(QDate(2026, 3, 5));
        QTRY_COMPARE(lastList(), QByteArray("GET /api/outlay/get-by-date/2026-03-05T00%3A00%3A00.000/b-1"));
        QTRY_VERIFY(!m_page->table().isLoading());
        QCOMPARE(m_page->findChild<QLineEdit*>(QStringLiteral("outlayDateField"))->text(),
                 QStringLiteral("05.03.2026"));
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("outlaysBranchClear")), Qt::LeftButton);
        QTRY_COMPARE(lastList(), QByteArray("GET /api/outlay/get-all-by-date/biz-1/2026-03-05T00%3A00%3A00.000"));
        QTRY_VERIFY(!m_page->table().isLoading());
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("outlayDateClear")), Qt::LeftButton);
        QTRY_COMPARE(lastList(), QByteArray("GET /api/outlay/get-by-businessId/biz-1"));
    }

    void pagesTheWholeListOnTheComputer() {
        openPage();
        AsyncPagedTable& table = m_page->table();
        QCOMPARE(table.total(), 25);
        QCOMPARE(table.shownRows(), 10);
        for (int page = 0; page < 2; ++page) {
            QTest::mouseClick(table.findChild<QPushButton*>(QStringLiteral("pagedTableNext")), Qt::LeftButton);
            QTRY_VERIFY(!table.isLoading());
        }
        QCOMPARE(table.shownRows(), 5);
        QVERIFY(m_page->findChild<QFrame*>(QStringLiteral("outlayCard_o-24")));
        QCOMPARE(m_fixture->count("GET", kByBusiness), 3);
    }

    void cardShowsTheCreationDayAndASomSum_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("sum");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 234.50";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.234,50";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,234.50";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 235";
    }
    // The sum in the chosen number format, written anew when another is chosen with the list open.
    void cardShowsTheCreationDayAndASomSum() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, sum);
        openPage();
        runTask(m_fixture->formats->setOption(option));
        QTRY_VERIFY(!m_page->table().isLoading());
        auto* card = m_page->findChild<QFrame*>(QStringLiteral("outlayCard_o-0"));
        QVERIFY(card);
        QStringList texts;
        for (QLabel* label : card->findChildren<QLabel*>())
            texts.append(label->text());
        const Tr& tr = *m_fixture->shell.tr;
        QVERIFY(texts.contains(tr.text(QStringLiteral("date")) + QStringLiteral(": 01.03.2026")));
        QVERIFY(texts.contains(tr.text(QStringLiteral("employee")) + QStringLiteral(": ali")));
        QTRY_COMPARE(m_page->findChild<QFrame*>(QStringLiteral("outlayCard_o-0"))
                         ->findChild<QLabel*>(QStringLiteral("outlayCardSum"))
                         ->text(),
                     tr.text(QStringLiteral("total_sum")) + QStringLiteral(": ") + sum);
    }

    void actions_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reloads");
        QTest::addColumn<QString>("toast");
        const QString done = QStringLiteral("expense.success_message");
        QTest::newRow("delete") << "outlayDelete_o-1" << QByteArray("DELETE") << "/api/outlay/o-1" << 200 << true
                                << done;
        QTest::newRow("delete refused") << "outlayDelete_o-1" << QByteArray("DELETE") << "/api/outlay/o-1" << 403
                                        << false << "Malumot mavjud emas: 403";
        QTest::newRow("copy") << "outlayCopy_o-1" << QByteArray("GET") << "/api/outlay/copyOutlay" << 200 << true
                              << done;
        QTest::newRow("copy answered 201") << "outlayCopy_o-1" << QByteArray("GET") << "/api/outlay/copyOutlay" << 201
                                           << false << "Malumot mavjud emas: 201";
    }

    void actions() {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(bool, reloads);
        QFETCH(QString, toast);
        m_fixture->server().on(method, path, FakeResponse::json(status, kOk));
        openPage();
        QFETCH(QString, button);
        QTest::mouseClick(m_page->findChild<QPushButton*>(button), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->toasts().size(), 1);
        QCOMPARE(m_fixture->toasts().first(), toast.contains(u'.') ? m_fixture->shell.tr->text(toast) : toast);
        QCOMPARE(m_fixture->count(method, path), 1);
        if (method == "GET")
            QCOMPARE(m_fixture->lastRequest(method, path)->target, QByteArray("/api/outlay/copyOutlay?outlayId=o-1"));
        QTRY_VERIFY(!m_page->table().isLoading());
        QCOMPARE(m_fixture->count("GET", kByBusiness), reloads ? 2 : 1);
    }

    void failedLoadOffersAnExpense() {
        m_fixture->server().on("GET", kByBusiness, FakeResponse::json(500, kOk));
        m_page = std::make_unique<FetchOutlaysPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->table().hasError());
        auto* view = m_page->findChild<QWidget*>(QStringLiteral("outlaysErrorView"));
        QVERIFY(view);
        QVERIFY(view->findChild<QPushButton*>(QStringLiteral("outlaysErrorAdd")));
        QVERIFY(m_fixture->toasts().isEmpty());
    }

    // An unread list is no "Xarajatlar topilmadi": the failure is told in the user's words and
    // its retry shows the expenses.
    void aFailedLoadIsToldWithARetry_data() { addFailedLoadRows(); }
    void aFailedLoadIsToldWithARetry() {
        QFETCH(FakeResponse, failure);
        failRequestsTo(m_fixture->server(), {kByBusiness}, failure);
        m_page = std::make_unique<FetchOutlaysPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_VERIFY(shownLoadFailure(m_page.get()));
        const QString told = shownLoadFailure(m_page.get())->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        for (QLabel* label : m_page->findChildren<QLabel*>())
            QVERIFY(!label->isVisible() || label->text() != m_fixture->shell.tr->text(QStringLiteral("no_expenses")));

        failRequestsTo(m_fixture->server(), {}, failure);
        QVERIFY(retryShownLoad(m_page.get()));
        QTRY_VERIFY(m_page->findChild<QFrame*>(QStringLiteral("outlayCard_o-0")));
        QTRY_VERIFY(!shownLoadFailure(m_page.get()));
        QCOMPARE(m_page->table().total(), 25);
    }

    void aDoubleClickCopiesOnce() {
        const QString copy = QStringLiteral("/api/outlay/copyOutlay");
        m_fixture->server().on("GET", copy, FakeResponse::json(200, kOk).withDelay(300ms));
        openPage();
        auto* button = m_page->findChild<QPushButton*>(QStringLiteral("outlayCopy_o-1"));
        // What a double click is to a button: two clicks.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(m_fixture->count("GET", kByBusiness) > 1);
        QTRY_VERIFY(!m_page->table().isLoading());
        QCOMPARE(m_fixture->count("GET", copy), 1);
        QCOMPARE(m_fixture->count("GET", kByBusiness), 2);
        QCOMPARE(m_fixture->toasts(),
                 QStringList{m_fixture->shell.tr->text(QStringLiteral("expense.success_message"))});
        // Once answered, the next copy is sent.
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("outlayCopy_o-1")), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->count("GET", copy), 2);
    }

    void closedBeforeTheFirstAnswer() {
        m_fixture->server().on("GET", kByBusiness, FakeResponse::json(200, outlayList(3)).withDelay(300ms));
        m_page = std::make_unique<FetchOutlaysPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_COMPARE(m_fixture->count("GET", kByBusiness), 1);
        m_page.reset();
        // Asked after the held one, this answer comes after it too.
        QCOMPARE(runTask(m_fixture->outlays->fetchOutlaysByBusiness()).size(), 3);
        QVERIFY(m_fixture->window.findChildren<QFrame*>().isEmpty());
        QVERIFY(m_fixture->toasts().isEmpty());
    }

private:
    void openPage() {
        m_page = std::make_unique<FetchOutlaysPage>(m_fixture->services(), &m_fixture->window);
        m_page->show();
        QTRY_VERIFY(m_page->table().total() > 0);
        QTRY_VERIFY(!m_page->table().isLoading());
    }
    QByteArray lastList() const {
        const QList<QByteArray> lines = m_fixture->requestLines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->startsWith("GET /api/outlay/get-"))
                return *line;
        }
        return {};
    }
    void chooseBranch(int index) {
        auto* combo = m_page->findChild<QWidget*>(QStringLiteral("outlaysBranchFilter"))->findChild<QComboBox*>();
        QTRY_COMPARE(combo->count(), 2);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    void pickDay(QDate day) {
        auto* picker = m_page->findChild<OutlayDatePicker*>(QStringLiteral("outlaysDateFilter"));
        picker->openPicker();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture->window.findChild<QDialog*>(QStringLiteral("outlayDatePickerDialog"))));
        dialog->findChild<QCalendarWidget*>()->setSelectedDate(day);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("outlayDatePickerOk")), Qt::LeftButton);
    }

    std::unique_ptr<OutlayFixture> m_fixture;
    std::unique_ptr<FetchOutlaysPage> m_page;
};

KAVSAR_TEST_MAIN(TestFetchOutlaysPage)
#include "test_fetch_outlays_page.moc"
