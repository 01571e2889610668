#include "cash_desk_fixture.h"
#include "support/main/test_main.h"

#include "shell/cash_desk/view/balance_history_page.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

boost::json::object movement(double summa, bool plus, const char* source = nullptr, const char* description = nullptr) {
    boost::json::object o{{"date", 1709800200000}, {"summa", summa},          {"plus", plus},     {"accountSumma", 1.0},
                          {"totalSumma", 5000.5},  {"payMethodType", "Naqd"}, {"currency", "SOM"}};
    if (source)
        o["source"] = source;
    if (description)
        o["description"] = description;
    return o;
}

FakeResponse historyPage(int count, double summa = 10.0) {
    boost::json::array list;
    for (int i = 0; i < count; ++i)
        list.push_back(movement(summa, true, "MANUAL", "row"));
    return FakeResponse::json(200, boost::json::object{{"object", boost::json::object{{"allBalanceHistory", list}}}});
}

QStringList texts(QWidget* parent, const QString& name) {
    QStringList found;
    for (const QLabel* label : parent->findChildren<QLabel*>(name))
        found.append(label->text());
    return found;
}

}  // namespace

class TestBalanceHistoryPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.init());
        qputenv("TZ", "UTC");
    }
    void init() {
        m_fixture.reset();
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance/"),
                                 FakeResponse::json(200, QByteArray(R"({"object":[]})")));
    }

    void pagesUntilAShortPage() {
        int pages = 0;
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [&pages](const RecordedRequest&) { return historyPage(pages++ == 0 ? 10 : 9); });
        auto page = openPage();
        QTRY_VERIFY(!page->hasMore());
        const auto requests = m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/"));
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].target, QByteArray("/api/balance-history/get-by-all-branchId/br1?page=0&size=10"));
        QCOMPARE(requests[1].target, QByteArray("/api/balance-history/get-by-all-branchId/br1?page=1&size=10"));
        QCOMPARE(page->movements().size(), 19);
        QCOMPARE(page->chosenBranchId(), std::optional<QString>(QStringLiteral("br1")));
        QCOMPARE(page->findChild<QComboBox*>(QStringLiteral("branchBox"))->currentText(), QStringLiteral("Chilonzor"));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("moreProgress")));
        QTest::qWait(100);
        QCOMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")).size(), 2);
    }

    void zeroMovementsCountButDoNotShow() {
        int pages = 0;
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [&pages](const RecordedRequest&) { return historyPage(pages++ == 0 ? 10 : 0, 0.0); });
        auto page = openPage();
        QTRY_VERIFY(!page->hasMore());
        QCOMPARE(page->movements().size(), 10);
        QVERIFY(page->findChildren<QWidget*>(QStringLiteral("movementRow")).isEmpty());
        QCOMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")).size(), 2);
    }

    // A list that has ended with nothing to show says so; rows, or more pages to come, do not.
    void anEndedEmptyListSaysSo_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("summa");
        QTest::addColumn<bool>("saysEmpty");
        QTest::newRow("no movements") << 0 << 10.0 << true;
        QTest::newRow("only movements of 0") << 3 << 0.0 << true;
        QTest::newRow("movements") << 3 << 10.0 << false;
    }
    void anEndedEmptyListSaysSo() {
        QFETCH(int, rows);
        QFETCH(double, summa);
        QFETCH(bool, saysEmpty);
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 historyPage(rows, summa));
        auto page = openPage();
        QTRY_VERIFY(!page->hasMore());
        QTRY_VERIFY(!page->isLoadingPage());
        const QStringList empty = texts(page.get(), QStringLiteral("movementsEmpty"));
        QCOMPARE(empty, saysEmpty ? QStringList{QString::fromUtf8("Hozircha kassa harakatlari yo‘q")} : QStringList{});
    }

    // Opened from a window, the page covers it, says what it is and has a way back.
    void opensOverItsWindowWithAWayBack() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"), historyPage(0));
        m_fixture.window()->resize(1280, 720);
        QPointer<BalanceHistoryPage> page = BalanceHistoryPage::open(m_fixture.window(), m_fixture.context());
        QVERIFY(page->isWindow());
        QCOMPARE(page->size(), QSize(1280, 720));
        QCOMPARE(texts(page, QStringLiteral("historyTitle")), QStringList{QStringLiteral("Balans tarixi")});
        auto* back = page->findChild<QToolButton*>(QStringLiteral("historyBack"));
        QVERIFY(back && !back->toolTip().isEmpty());
        // Its loads are in before it goes, so none lands in the next test.
        QTRY_VERIFY(!page->hasMore() && !page->isLoadingPage());
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("stripEmpty")));
        back->click();
        QTRY_VERIFY(!page);
    }

    void failedPageKeepsTheListAndDoesNotLoop() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 FakeResponse::json(500, QByteArray("{}")));
        auto page = openPage();
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")).size(), 1);
        QTRY_VERIFY(!page->isLoadingPage());
        QTest::qWait(200);
        QCOMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")).size(), 1);
        QVERIFY(page->movements().isEmpty());
        QVERIFY(page->hasMore());
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("moreProgress")));
    }

    void unreadableEntryFailsThePage() {
        boost::json::array list{movement(5, true)};
        boost::json::object broken = movement(5, true);
        broken.erase("accountSumma");
        list.push_back(broken);
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
            FakeResponse::json(200, boost::json::object{{"object", boost::json::object{{"allBalanceHistory", list}}}}));
        auto page = openPage();
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")).size(), 1);
        QTRY_VERIFY(!page->isLoadingPage());
        QVERIFY(page->movements().isEmpty());
    }

    void filtersRestartFromPageZero() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest&) { return historyPage(3); });
        auto page = openPage();
        auto* methods = page->findChild<QComboBox*>(QStringLiteral("payMethodBox"));
        QTRY_COMPARE(methods->count(), 3);
        QTRY_VERIFY(!page->hasMore());
        methods->setCurrentIndex(2);
        Q_EMIT methods->activated(2);
        QTRY_VERIFY(!page->hasMore() && !page->isLoadingPage());
        page->chooseDateRange(QDate(2024, 3, 7), QDate(2024, 3, 9));
        QTRY_VERIFY(!page->hasMore() && !page->isLoadingPage());
        QCOMPARE(page->findChild<QPushButton*>(QStringLiteral("dateButton"))->text(), QStringLiteral("07.03 - 09.03"));
        methods->setCurrentIndex(0);
        Q_EMIT methods->activated(0);
        QTRY_VERIFY(!page->hasMore() && !page->isLoadingPage());
        QCOMPARE(page->movements().size(), 3);
        QStringList targets;
        for (const RecordedRequest& request : m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")))
            targets.append(QString::fromUtf8(request.target));
        const QString base = QStringLiteral("/api/balance-history/get-by-all-branchId/br1?page=0&size=10");
        QCOMPARE(targets, (QStringList{base, base + QStringLiteral("&payMethodId=pm-cash"),
                                       base + QStringLiteral("&payMethodId=pm-cash&startDate=2024%2F03%2F07&endDate="
                                                             "2024%2F03%2F09"),
                                       base + QStringLiteral("&startDate=2024%2F03%2F07&endDate=2024%2F03%2F09")}));
    }

    void resetWhileLoadingDropsTheOldPage() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest& request) {
                                     if (request.queryValue(QStringLiteral("payMethodId")).isEmpty())
                                         return historyPage(10).withDelay(300ms);
                                     return historyPage(2);
                                 });
        auto page = openPage();
        auto* methods = page->findChild<QComboBox*>(QStringLiteral("payMethodBox"));
        QTRY_COMPARE(methods->count(), 3);
        QTRY_VERIFY(page->isLoadingPage());
        methods->setCurrentIndex(1);
        Q_EMIT methods->activated(1);
        QTRY_VERIFY(!page->hasMore() && !page->isLoadingPage());
        QCOMPARE(page->movements().size(), 2);
        const auto requests = m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/"));
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[1].queryValue(QStringLiteral("payMethodId")), QStringLiteral("pm-card"));
        QCOMPARE(requests[1].queryValue(QStringLiteral("page")), QStringLiteral("0"));
    }

    void rowsShowDirectionSourceAndTotals() {
        boost::json::array list{movement(-150, false, nullptr, "Chiqim"), movement(150, true, "trade"),
                                movement(20, true), movement(20, false, "SALARY")};
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
            FakeResponse::json(200, boost::json::object{{"object", boost::json::object{{"allBalanceHistory", list}}}}));
        auto page = openPage();
        QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("movementRow")).size(), 4);
        QCOMPARE(texts(page.get(), QStringLiteral("movementTitle")),
                 (QStringList{"Chiqim", "trade", "Noma'lum amaliyot", "SALARY"}));
        QCOMPARE(texts(page.get(), QStringLiteral("movementAmount")),
                 (QStringList{"-150.00", "+150.00", "+20.00", "-20.00"}));
        QCOMPARE(texts(page.get(), QStringLiteral("movementIcon")), (QStringList{"⊖", "🛒", "⊕", "👛"}));
        QCOMPARE(texts(page.get(), QStringLiteral("movementTotal")).first(), QStringLiteral("Jami: 5 000.50"));
        QCOMPARE(texts(page.get(), QStringLiteral("movementDetails")).first(),
                 QStringLiteral("SOM | Naqd | 07.03.2024 08:30"));
    }

    void stripGroupsCardsByPayMethod() {
        m_fixture.server().route(
            "GET", Match::Exact, QStringLiteral("/api/balance/business/B1"),
            FakeResponse::json(
                200, QByteArray(
                         R"({"object":[)"
                         R"({"payMethodName":"Naqd","currency":"SOM","balanceSumma":1500.4,"branchName":"Chilonzor"},)"
                         R"({"payMethodName":"Crypto","currency":"EUR","balanceSumma":7},)"
                         R"({"payMethodName":"Naqd","currency":"DOLLAR","balanceSumma":12.345},)"
                         R"({"payMethodName":"Naqd","currency":"SOM","balanceSumma":0.1}]})")));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest&) { return historyPage(0); });
        auto page = openPage();
        QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("balanceHistoryCard")).size(), 2);
        QCOMPARE(texts(page.get(), QStringLiteral("cardTitle")),
                 (QStringList{m_fixture.tr().text(QStringLiteral("pay_method.cash")), "Crypto"}));
        QCOMPARE(texts(page.get(), QStringLiteral("cardDollarTotal")),
                 (QStringList{QStringLiteral("💵 USD: 12.35"), QStringLiteral("💵 USD: 0.00")}));
        QCOMPARE(texts(page.get(), QStringLiteral("cardSomTotal")),
                 (QStringList{QString::fromUtf8("🇺🇿 SO‘M: 1 501"), QString::fromUtf8("🇺🇿 SO‘M: 0")}));
        QCOMPARE(
            texts(page.get(), QStringLiteral("cardBranch")),
            (QStringList{QStringLiteral("Filial: Chilonzor"),
                         QStringLiteral("Filial: ") + m_fixture.tr().text(QStringLiteral("filter.all_branches"))}));
        // The cards were asked for the whole business before any branch was chosen.
        QCOMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/business/")).size(), 1);
    }

    // A number format chosen while the page is shown rewrites the cards' totals at once.
    void cardsFollowANewNumberFormat() {
        m_fixture.server().route(
            "GET", Match::Exact, QStringLiteral("/api/balance/business/B1"),
            FakeResponse::json(200,
                               QByteArray(R"({"object":[)"
                                          R"({"payMethodName":"Naqd","currency":"SOM","balanceSumma":1234567},)"
                                          R"({"payMethodName":"Naqd","currency":"DOLLAR","balanceSumma":1234.5}]})")));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest&) { return historyPage(0); });
        auto page = openPage();
        QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("balanceHistoryCard")).size(), 1);
        QCOMPARE(texts(page.get(), QStringLiteral("cardDollarTotal")), QStringList{QStringLiteral("💵 USD: 1 234.50")});
        runTask(m_fixture.formats().setOption(NumberFormatOption::dotComma2));
        const auto restore =
            qScopeGuard([this] { runTask(m_fixture.formats().setOption(NumberFormatOption::spaceDot2)); });
        QCOMPARE(texts(page.get(), QStringLiteral("cardDollarTotal")), QStringList{QStringLiteral("💵 USD: 1.234,50")});
        QCOMPARE(texts(page.get(), QStringLiteral("cardSomTotal")),
                 QStringList{QString::fromUtf8("🇺🇿 SO‘M: 1.234.567")});
    }

    // A language chosen while the page is shown renames the cards at once.
    void cardsFollowTheLanguage() {
        m_fixture.server().route(
            "GET", Match::Exact, QStringLiteral("/api/balance/business/B1"),
            FakeResponse::json(200, QByteArray(R"({"object":[)"
                                               R"({"payMethodName":"Naqd","currency":"SOM","balanceSumma":15},)"
                                               R"({"payMethodName":"Crypto","currency":"EUR","balanceSumma":7}]})")));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest&) { return historyPage(0); });
        auto page = openPage();
        QTRY_COMPARE(page->findChildren<QWidget*>(QStringLiteral("balanceHistoryCard")).size(), 2);
        QCOMPARE(texts(page.get(), QStringLiteral("cardTitle")), (QStringList{QStringLiteral("Naqd"), "Crypto"}));
        QCOMPARE(texts(page.get(), QStringLiteral("cardBranch")),
                 (QStringList{QStringLiteral("Filial: Barcha filiallar"), QStringLiteral("Filial: Barcha filiallar")}));
        QVERIFY(m_fixture.setLanguage(QStringLiteral("ru")));
        // The pay method's own name is no translation key and stays as the server gave it.
        QCOMPARE(texts(page.get(), QStringLiteral("cardTitle")), (QStringList{QStringLiteral("Наличные"), "Crypto"}));
        QCOMPARE(texts(page.get(), QStringLiteral("cardBranch")),
                 (QStringList{QStringLiteral("Филиал: Все филиалы"), QStringLiteral("Филиал: Все филиалы")}));
    }

    void stripSaysNoDataOnFailure() {
        m_fixture.server().route("GET", Match::Exact, QStringLiteral("/api/balance/business/B1"), FakeResponse::drop());
        auto page = openPage();
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("stripEmpty")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("stripEmpty"))->text(), QString::fromUtf8("Maʼlumot yoʻq"));
    }

    void choosingABranchReloadsBoth() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest&) { return historyPage(1); });
        auto page = openPage();
        auto* branches = page->findChild<QComboBox*>(QStringLiteral("branchBox"));
        QTRY_VERIFY(!page->hasMore());
        QCOMPARE(branches->count(), 3);
        branches->setCurrentIndex(2);
        Q_EMIT branches->activated(2);
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/br2")).size(), 1);
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/get-by-all-branchId/br2")).size(),
                     1);
        branches->setCurrentIndex(0);
        Q_EMIT branches->activated(0);
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/business/B1")).size(), 2);
        // With no branch chosen the movements return to the first branch.
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/get-by-all-branchId/br1")).size(),
                     2);
        QCOMPARE(branches->currentText(), QStringLiteral("Chilonzor"));
    }

    void cardOperationReloadsThePage() {
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/balance/"),
            FakeResponse::json(
                200, QByteArray(R"({"object":[{"payMethodName":"Naqd","currency":"SOM","balanceSumma":5}]})")));
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/balance-history/"),
                                 [](const RecordedRequest&) { return historyPage(1); });
        auto page = openPage();
        QTRY_VERIFY(page->findChild<QToolButton*>(QStringLiteral("cardAddButton")));
        QTRY_VERIFY(!page->hasMore());
        page->findChild<QToolButton*>(QStringLiteral("cardAddButton"))->click();
        QDialog* sheet = nullptr;
        QTRY_VERIFY((sheet = page->findChild<QDialog*>(QStringLiteral("cardActionSheet"))));
        sheet->findChild<QPushButton*>(QStringLiteral("manualEntry"))->click();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = page->findChild<QDialog*>(QStringLiteral("customBalanceDialog"))));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("payMethodLine"))->text(),
                 QString::fromUtf8("💳 To‘lov usuli: Naqd"));
        dialog->findChild<QLineEdit*>(QStringLiteral("amountField"))->setText(QStringLiteral("3"));
        dialog->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/")).size(), 2, 5000);
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/balance/qoshish/br1")).size(), 1);
        // The movements chose the first branch meanwhile, so the cards reload for it.
        QTRY_COMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance/br1")).size(), 1);
        QCOMPARE(m_fixture.requestsTo("GET", QStringLiteral("/api/balance-history/"))
                     .last()
                     .queryValue(QStringLiteral("page")),
                 QStringLiteral("0"));
    }

private:
    // Tall enough that a page of ten rows does not fill it.
    std::unique_ptr<BalanceHistoryPage> openPage() {
        auto page = std::make_unique<BalanceHistoryPage>(m_fixture.context());
        page->resize(900, 1800);
        page->show();
        return page;
    }

    CashDeskFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestBalanceHistoryPage)
#include "test_balance_history_page.moc"
