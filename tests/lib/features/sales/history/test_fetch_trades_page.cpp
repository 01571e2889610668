// The sales list page against the fake server: the first page and the totals, the permission
// buttons, the filters and the query they send, the invoice search after its pause, paging,
// the cards, the reprint of a sale's receipt, and the deletion of a sale announced only after
// the server accepted it.

#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"
#include "support/printer/fake_printer.h"

#include "core/printer/printer_settings.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/storage/persistent_storage.h"
#include "features/sales/history/models/trades_data_source.h"
#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/widgets/trade_cards_view.h"
#include "features/sales/receipts/dialog/trade_info_dialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::sales;

namespace {

// "key=value" of a request's query items in order.
QStringList queryOf(const RecordedRequest& request) {
    QStringList out;
    for (const auto& [key, value] : request.queryItems)
        out << key + u'=' + value;
    return out;
}

QByteArray saleJson(int n, double debt, double paid, bool backing = false, bool canEdit = true) {
    return QStringLiteral(R"({"id":"t%1","invoice":%2,"payDate":1718000000000,)"
                          R"("trader":{"id":"%8","username":"ali"},"branch":{"id":"b1","name":"Chilonzor"},)"
                          R"("paymentStatus":{"status":""},"payMethod":{"type":"naqd"},)"
                          R"("totalSum":%3,"paidSum":%4,"debtSum":%5,"totalProfit":-5.0,"backing":%6,"canEdit":%7})")
        .arg(n)
        .arg(1000 + n)
        .arg(paid + debt)
        .arg(paid)
        .arg(debt)
        .arg(backing ? "true" : "false")
        .arg(canEdit ? "true" : "false")
        // The signed-in user sold the odd ones, another seller the even ones.
        .arg(n % 2 ? "u-1" : "u-7")
        .toUtf8();
}

}  // namespace

class TestFetchTradesPage : public QObject {
    Q_OBJECT

private:
    QList<RecordedRequest> listRequests() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path.startsWith(QStringLiteral("/api/trade/get-by-filter-by/")))
                found << request;
        }
        return found;
    }
    // By default the codes of one who sees and changes every seller's sales.
    void makePage(const QStringList& permissions = {QStringLiteral("ADD_TRADE"), QStringLiteral("VIEW_TRADE"),
                                                    QStringLiteral("VIEW_TRADE_ADMIN"), QStringLiteral("EDIT_TRADE"),
                                                    QStringLiteral("DELETE_TRADE")}) {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), permissions,
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor")),
                               branch(QStringLiteral("b2"), QStringLiteral("Yunusobod"))});
        SalesListServices services{*m_fixture->client,
                                   *m_trades,
                                   *m_users,
                                   *m_fixture->userStorage,
                                   ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr},
                                   *m_fixture->tr,
                                   *m_formats};
        services.push = [this](const QString& location, std::any) { m_pushed << location; };
        m_page = std::make_unique<FetchTradesPage>(std::move(services));
        m_page->resize(1200, 800);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    int cards() const { return m_page->cards().count(); }
    // A click on an action button of a card, through the view's row of that card.
    void clickAction(int row, TradeCardAction action) {
        TradeCardsView& view = m_page->cards();
        view.scrollTo(view.model()->index(row, 0));
        const QRect button = view.actionRect(row, action);
        QVERIFY(!button.isEmpty());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, button.center());
    }
    QString noticeText() const {
        auto* bar = m_page->window()->findChild<QLabel*>(QStringLiteral("noticeBarText"));
        return bar ? bar->text() : QString();
    }
    // The last sales request once `count` of them have gone out.
    RecordedRequest waitForList(qsizetype count) {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(listRequests().size() >= count, 5000); }();
        return listRequests().isEmpty() ? RecordedRequest{} : listRequests().last();
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_storage.emplace(ApiClient::preferences());
        m_formats = std::make_unique<NumberFormatStore>(*m_storage);
        m_trades = std::make_unique<TradeRepository>(*m_fixture->client);
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/user/get-traders-by-branch/"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[)"
                                               R"({"id":"u-7","firstName":"Vali","lastName":"Karimov"}]})")));
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"), [](const RecordedRequest& request) {
                const int size = request.queryValue(QStringLiteral("size")).toInt();
                const int page = request.queryValue(QStringLiteral("page")).toInt();
                QByteArrayList rows;
                for (int i = 0; i < size && page * size + i < 25; ++i) {
                    const int n = page * size + i + 1;
                    rows << saleJson(n, n % 2 ? 100.0 : 0.0, n % 3 ? 50.0 : 0.0);
                }
                return FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trades":{"content":[)") +
                                                   rows.join(',') +
                                                   R"(],"totalElements":25},"totalSum":125000.0,"totalCount":25}})");
            });
        m_pushed.clear();
    }
    void cleanup() {
        m_page.reset();
        m_users.reset();
        m_trades.reset();
        m_fixture.reset();
    }

    void aRoleSeesAndChangesWhatItsCodesAllow_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("seller");  // the seller the list is kept to; empty: every seller
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("deleteOwn");
        QTest::addColumn<bool>("deleteOthers");
        const QStringList seller{QStringLiteral("ADD_TRADE"), QStringLiteral("EDIT_TRADE"), QStringLiteral("VIEW_TRADE"),
                                 QStringLiteral("VIEW_MY_TRADE"), QStringLiteral("DELETE_MY_TRADE")};
        QTest::newRow("a seller: its own sales") << seller << QStringLiteral("u-1") << true << true << false;
        QTest::newRow("viewing only") << QStringList{QStringLiteral("VIEW_MY_TRADE")} << QStringLiteral("u-1") << false
                                      << false << false;
        QTest::newRow("every seller, deleting any")
            << QStringList{QStringLiteral("VIEW_TRADE_ADMIN"), QStringLiteral("DELETE_TRADE")} << QString() << false
            << true << true;
        QTest::newRow("every seller, deleting its own")
            << QStringList{QStringLiteral("VIEW_TRADE_ADMIN"), QStringLiteral("DELETE_MY_TRADE")} << QString() << false
            << true << false;
    }
    void aRoleSeesAndChangesWhatItsCodesAllow() {
        QFETCH(QStringList, codes);
        QFETCH(QString, seller);
        QFETCH(bool, edit);
        QFETCH(bool, deleteOwn);
        QFETCH(bool, deleteOthers);
        makePage(codes);
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        for (const RecordedRequest& request : listRequests()) {
            const QString asked = request.queryValue(QStringLiteral("filterTraderId"));
            QCOMPARE(asked, seller);
        }
        QCOMPARE(!m_page->findChild<QComboBox*>(QStringLiteral("tradesTraderFilter"))->isHidden(), seller.isEmpty());
        TradeCardsView& view = m_page->cards();
        QCOMPARE(view.trade(0).trader.id, QStringLiteral("u-1"));
        QCOMPARE(view.trade(1).trader.id, QStringLiteral("u-7"));
        QCOMPARE(view.offers(0, TradeCardAction::edit), edit);
        QCOMPARE(view.offers(0, TradeCardAction::remove), deleteOwn);
        QCOMPARE(view.offers(1, TradeCardAction::remove), deleteOthers);
        QVERIFY(view.offers(1, TradeCardAction::view));
        // A button not offered is not there to press: no confirmation opens.
        if (!deleteOthers) {
            const QRect button = view.actionRect(1, TradeCardAction::remove);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, button.center());
            QTest::qWait(100);
            QVERIFY(!m_page->window()->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")));
        }
    }

    void showsTheFirstPageAndTheTotals() {
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        auto* sum = m_page->findChild<QLabel*>(QStringLiteral("tradesTotalSum"));
        auto* count = m_page->findChild<QLabel*>(QStringLiteral("tradesTotalCount"));
        QTRY_COMPARE_WITH_TIMEOUT(count->text(), QStringLiteral("25"), 5000);
        QVERIFY(sum->text().startsWith(QStringLiteral("125")));
        // Without filters: the business id and only the paging keys.
        const RecordedRequest first = listRequests().first();
        QCOMPARE(first.path, QStringLiteral("/api/trade/get-by-filter-by/biz-1"));
        QCOMPARE(queryOf(first), (QStringList{QStringLiteral("size=10"), QStringLiteral("page=0")}));
        QCOMPARE(m_page->cards().trade(0).id, QStringLiteral("t1"));
    }

    // The list's total and the cards' sums are written anew in a format chosen while the list is shown.
    void sumsFollowTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("debt");
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("cardTotal");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "125 000.00" << "50.00" << "100.00" << "-5.00"
                                   << ": 150.00";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "125.000,00" << "50,00" << "100,00" << "-5,00"
                                   << ": 150,00";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "125,000.00" << "50.00" << "100.00" << "-5.00"
                                   << ": 150.00";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "125 000" << "50" << "100" << "-5" << ": 150";
    }
    void sumsFollowTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        auto* sum = m_page->findChild<QLabel*>(QStringLiteral("tradesTotalSum"));
        QTRY_VERIFY_WITH_TIMEOUT(sum->text().startsWith(QStringLiteral("125")), 5000);
        runTask(m_formats->setOption(option));
        QTEST(sum->text(), "total");
        const TradeCardContent& card = m_page->cards().card(0);
        QStringList values;
        for (const char* name : {"paid", "debt", "profit"}) {
            const auto tile = std::find_if(card.tiles.cbegin(), card.tiles.cend(),
                                           [name](const TradeCardTile& each) { return each.name == QLatin1String(name); });
            QVERIFY(tile != card.tiles.cend());
            values << tile->value;
        }
        QFETCH(QString, paid);
        QFETCH(QString, debt);
        QFETCH(QString, profit);
        QCOMPARE(values, (QStringList{paid, debt, profit}));
        QFETCH(QString, cardTotal);
        QVERIFY2(card.total.endsWith(cardTotal), qPrintable(card.total));
    }

    // An unread list is no list of no sales: no zero stands in the totals, the failure is
    // told in the user's words and its retry shows the sales.
    void aFailedLoadShowsTheFailureAndNoFigures_data() { addFailedLoadRows(); }
    void aFailedLoadShowsTheFailureAndNoFigures() {
        QFETCH(FakeResponse, failure);
        failRequestsTo(m_fixture->server, {QStringLiteral("/api/trade/get-by-filter-by/")}, failure);
        makePage();
        QTRY_VERIFY_WITH_TIMEOUT(shownLoadFailure(m_page.get()), 5000);
        const QString told = shownLoadFailure(m_page.get())->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        for (const char* technical : {"Http", "JSON", "status", "html", "Xatolik yuz berdi"})
            QVERIFY2(!told.contains(QLatin1String(technical)), qPrintable(told));
        QTest::qWait(100);
        auto* sum = m_page->findChild<QLabel*>(QStringLiteral("tradesTotalSum"));
        auto* count = m_page->findChild<QLabel*>(QStringLiteral("tradesTotalCount"));
        QVERIFY2(!count->text().startsWith(u'0') && !sum->text().startsWith(u'0'), qPrintable(count->text()));
        QVERIFY(!m_page->cards().isVisible());

        failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(retryShownLoad(m_page.get()));
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!shownLoadFailure(m_page.get()), 5000);
        QVERIFY(m_page->cards().isVisible());
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("tradesPaging"))->isVisible());
    }

    // A page still loading as its user signs out reads no business id: no list request goes to
    // the path without it. Signed in again, the next load goes to the business.
    void aLoadAfterSignOutSendsNothing() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_TRADE")},
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
        SalesListServices services{*m_fixture->client,
                                   *m_trades,
                                   *m_users,
                                   *m_fixture->userStorage,
                                   ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr},
                                   *m_fixture->tr,
                                   *m_formats};
        m_page = std::make_unique<FetchTradesPage>(std::move(services));
        runTask(m_fixture->userStorage->clearOnLogout());
        QTest::qWait(300);
        for (const RecordedRequest& request : listRequests())
            QVERIFY2(request.path != u"/api/trade/get-by-filter-by/", qPrintable(request.path));

        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_TRADE")},
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
        auto* size = m_page->findChild<QComboBox*>(QStringLiteral("tradesPageSize"));
        QVERIFY(size);
        size->setCurrentIndex(1);
        Q_EMIT size->activated(1);
        QCOMPARE(waitForList(1).path, QStringLiteral("/api/trade/get-by-filter-by/biz-1"));
    }

    void permissionButtons_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("newSale");
        QTest::addColumn<bool>("returns");
        QTest::newRow("none") << QStringList{} << false << false;
        QTest::newRow("add") << QStringList{QStringLiteral("ADD_TRADE")} << true << false;
        QTest::newRow("view") << QStringList{QStringLiteral("VIEW_TRADE")} << false << true;
    }
    void permissionButtons() {
        QFETCH(QStringList, permissions);
        QFETCH(bool, newSale);
        QFETCH(bool, returns);
        makePage(permissions);
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        auto* add = m_page->findChild<QPushButton*>(QStringLiteral("tradesNewSale"));
        auto* back = m_page->findChild<QPushButton*>(QStringLiteral("tradesReturns"));
        QTRY_COMPARE_WITH_TIMEOUT(add->isVisible(), newSale, 3000);
        QCOMPARE(back->isVisible(), returns);
        QVERIFY(m_page->findChild<QPushButton*>(QStringLiteral("tradesFiltersToggle"))->isVisible());
        if (returns) {
            QTest::mouseClick(back, Qt::LeftButton);
            QCOMPARE(m_pushed, QStringList{QStringLiteral("/sold-products-report")});
        }
    }

    void filtersGoToTheFirstPageWithTheirQuery() {
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("tradesNextPage")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(queryOf(listRequests().last()).last(), QStringLiteral("page=1"), 5000);

        auto* branches = m_page->findChild<QComboBox*>(QStringLiteral("tradesBranchFilter"));
        QTRY_COMPARE_WITH_TIMEOUT(branches->count(), 2, 5000);
        Q_EMIT branches->activated(1);
        QTRY_COMPARE_WITH_TIMEOUT(listRequests().last().path, QStringLiteral("/api/trade/get-by-filter-by/b2"), 5000);
        QCOMPARE(queryOf(listRequests().last()).last(), QStringLiteral("page=0"));
        QVERIFY(!m_page->findChild<QToolButton*>(QStringLiteral("tradesBranchClear"))->isHidden());

        auto* status = m_page->findChild<QComboBox*>(QStringLiteral("tradesBackingFilter"));
        Q_EMIT status->activated(1);
        QTRY_VERIFY_WITH_TIMEOUT(queryOf(listRequests().last()).contains(QStringLiteral("backing=false")), 5000);

        // One date alone restricts nothing; both go as a pair.
        m_page->bloc().add(StartDateChanged{QStringLiteral("2024/06/01")});
        const qsizetype before = listRequests().size();
        QTRY_VERIFY_WITH_TIMEOUT(listRequests().size() > before, 5000);
        QVERIFY(!queryOf(listRequests().last()).join(u'&').contains(QStringLiteral("Date")));
        m_page->bloc().add(EndDateChanged{QStringLiteral("2024/06/30")});
        QTRY_VERIFY_WITH_TIMEOUT(queryOf(listRequests().last()).contains(QStringLiteral("endDate=2024/06/30")), 5000);
        QCOMPARE(
            queryOf(listRequests().last()),
            (QStringList{QStringLiteral("backing=false"), QStringLiteral("startDate=2024/06/01"),
                         QStringLiteral("endDate=2024/06/30"), QStringLiteral("size=10"), QStringLiteral("page=0")}));
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("tradesStartDate"))->text(),
                 QStringLiteral("01.06.2024"));
    }

    // Each date button opens a calendar in the application's dialog frame, titled by the day
    // it sets; the day activated there becomes the filter's.
    void theDayPickersSetTheirDay_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("title");
        QTest::newRow("start") << QStringLiteral("tradesStartDate") << QStringLiteral("tradesStartDatePicker")
                               << QStringLiteral("start_date");
        QTest::newRow("end") << QStringLiteral("tradesEndDate") << QStringLiteral("tradesEndDatePicker")
                             << QStringLiteral("end_date");
    }
    void theDayPickersSetTheirDay() {
        QFETCH(QString, button);
        QFETCH(QString, picker);
        QFETCH(QString, title);
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        auto* dateButton = m_page->findChild<QPushButton*>(button);
        dateButton->click();
        QPointer<AppDialog> dialog;
        QTRY_VERIFY((dialog = m_page->findChild<AppDialog*>(picker)) && dialog->isVisible());
        Tr& tr = *m_fixture->tr;
        QCOMPARE(dialog->title(), tr.text(title));
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(dialog->title(), tr.text(title));
        QVERIFY(tr.setLanguage(language));
        Q_EMIT dialog->findChild<QCalendarWidget*>(QStringLiteral("tradesDateCalendar"))->activated(QDate(2024, 6, 15));
        QTRY_VERIFY(!dialog);
        QTRY_COMPARE(dateButton->text(), QStringLiteral("15.06.2024"));
    }

    void theInvoiceSearchWaitsForTheLastKeystroke() {
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        QTest::qWait(300);
        const qsizetype before = listRequests().size();
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("tradesSearch"));
        QTest::keyClicks(search, QStringLiteral("1002"));
        QTest::qWait(500);
        QCOMPARE(listRequests().size(), before);
        QTRY_COMPARE_WITH_TIMEOUT(listRequests().size(), before + 1, 3000);
        QVERIFY(queryOf(listRequests().last()).contains(QStringLiteral("invoice=1002")));
        search->clear();
        QTRY_COMPARE_WITH_TIMEOUT(listRequests().size(), before + 2, 3000);
        QVERIFY(!queryOf(listRequests().last()).join(u'&').contains(QStringLiteral("invoice")));
    }

    void aRefusedDeletionIsAnnouncedAsAFailure() {
        int deletes = 0;
        m_fixture->server.route("DELETE", Match::Prefix, QStringLiteral("/api/trade/"), [&](const RecordedRequest&) {
            ++deletes;
            return deletes == 1
                       ? FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Ruxsat berilmadi"})"))
                       : FakeResponse::json(200, QByteArray(R"({"success":true})"));
        });
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->bloc().state().status, FetchTradesStatus::success, 5000);
        const auto removeFirst = [this] {
            clickAction(0, TradeCardAction::remove);
            QPushButton* yes = nullptr;
            QTRY_VERIFY((yes = m_page->window()->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))));
            QTest::mouseClick(yes, Qt::LeftButton);
        };
        const auto notice = [this]() -> QString {
            auto* bar = m_page->window()->findChild<QLabel*>(QStringLiteral("noticeBarText"));
            return bar ? bar->text() : QString();
        };
        removeFirst();
        QTRY_COMPARE_WITH_TIMEOUT(deletes, 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(notice().startsWith(QStringLiteral("Xatolik: O'chirishda xatolik bo'ldi")), 5000);
        QCOMPARE(m_fixture->server.lastRequest().path, QStringLiteral("/api/trade/t1"));
        // The list stays usable: the next deletion goes through and reloads the list.
        const qsizetype before = listRequests().size();
        removeFirst();
        QTRY_COMPARE_WITH_TIMEOUT(deletes, 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(notice(), QStringLiteral("Muvaffaqiyatli: Savdo muvaffaqiyatli o‘chirildi"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(listRequests().size() > before, 5000);
    }

    void printingReportsWhereTheReceiptWent_data() {
        QTest::addColumn<int>("saleStatus");
        QTest::addColumn<QByteArray>("saleBody");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("notice");
        // The code page switch and the receipt go in two connections of one job.
        QTest::addColumn<int>("connections");
        const QByteArray sale =
            QByteArray("{\"success\":true,\"object\":{\"trade\":") + saleJson(2, 0, 10) + ",\"tradeProductList\":[]}}";
        const QString failed = QStringLiteral("Xatolik: Chek chiqarishda xatolik");
        const QString refused = failed + QStringLiteral(": Savdo ma'lumotlarini olishda xatolik: ");
        QTest::newRow("printed") << 200 << sale << QByteArray("application/json")
                                 << QStringLiteral("Chek yuborildi: Printerga muvaffaqiyatli yuborildi") << 2;
        // The user reads the server's message or the status, never the answer's raw text.
        QTest::newRow("sale refused as plain text")
            << 500 << QByteArray("yo'q") << QByteArray("text/plain") << refused + QStringLiteral("500") << 0;
        QTest::newRow("sale refused with a message")
            << 404 << QByteArray("{\"success\":false,\"message\":\"Savdo topilmadi\"}")
            << QByteArray("application/json") << refused + QStringLiteral("Savdo topilmadi") << 0;
        QTest::newRow("proxy page") << 502 << QByteArray("<html><body>Bad Gateway</body></html>")
                                    << QByteArray("text/html") << refused + QStringLiteral("server o‘z vaqtida javob bermadi, qayta urinib ko‘ring") << 0;
        // A field of the wrong kind: the reader's text goes to the log only.
        QByteArray wrongKind = sale;
        wrongKind.replace("\"totalSum\":10", "\"totalSum\":\"10 som\"");
        QTest::newRow("sale with a field of the wrong kind")
            << 200 << wrongKind << QByteArray("application/json") << failed << 0;
    }
    void printingReportsWhereTheReceiptWent() {
        QFETCH(int, saleStatus);
        QFETCH(QByteArray, saleBody);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, notice);
        QFETCH(int, connections);
        FakePrinter printer;
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        m_fixture->server.on("GET", QStringLiteral("/api/trade/t2"),
                             FakeResponse::text(saleStatus, saleBody, contentType));
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        clickAction(1, TradeCardAction::print);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(), notice, 5000);
        if (connections > 0)
            QVERIFY(printer.waitForClosed(connections));
        QCOMPARE(printer.closedCount(), connections);
        QCOMPARE(printer.allBytes().contains("*** Dokon ***"), connections > 0);
        // The receipt's header came from the sale's own branch.
        const QList<RecordedRequest> sent = m_fixture->server.requests();
        QVERIFY(std::any_of(sent.cbegin(), sent.cend(), [](const RecordedRequest& request) {
            return request.path == QStringLiteral("/api/invoice/b1");
        }));
    }

    void printFailureIsToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("printerIp");
        QTest::addColumn<QString>("notice");
        const QString loopback = QStringLiteral("127.0.0.1");
        QTest::newRow("ru, sale refused") << QStringLiteral("ru") << loopback
                                          << QString::fromUtf8(
                                                 "Ошибка: Ошибка печати чека: Ошибка получения данных "
                                                 "продажи: Savdo topilmadi");
        QTest::newRow("en, sale refused")
            << QStringLiteral("en") << loopback
            << QStringLiteral("Error: The receipt could not be printed: The sale could not be read: Savdo topilmadi");
        QTest::newRow("ru, no printer address") << QStringLiteral("ru") << QString()
                                                << QString::fromUtf8(
                                                       "Ошибка: Ошибка печати чека: IP-адрес принтера "
                                                       "не указан!");
        QTest::newRow("en, no printer address")
            << QStringLiteral("en") << QString()
            << QStringLiteral("Error: The receipt could not be printed: The printer's LAN IP is not set!");
        // A composed failure: the printer's phrase and its cause, with the address as it was set.
        QTest::newRow("ru, printer outside loopback")
            << QStringLiteral("ru") << QStringLiteral("192.168.1.200")
            << QString::fromUtf8("Ошибка: Ошибка печати чека: Ошибка LAN: адрес 192.168.1.200 вне локального "
                                 "диапазона (KAVSAR_LOOPBACK_ONLY)");
        QTest::newRow("en, printer outside loopback")
            << QStringLiteral("en") << QStringLiteral("192.168.1.200")
            << QStringLiteral("Error: The receipt could not be printed: LAN error: the address 192.168.1.200 is "
                              "outside the loopback range (KAVSAR_LOOPBACK_ONLY)");
    }
    void printFailureIsToldInTheInterfaceLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, printerIp);
        QFETCH(QString, notice);
        const bool refusedSale = printerIp == u"127.0.0.1";
        Tr& tr = *m_fixture->tr;
        const auto restore = qScopeGuard([&tr, before = tr.language()] { tr.setLanguage(before); });
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = printerIp;
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        // With a printer to go to the sale is refused; otherwise the sale is read and the printer is missed.
        const QByteArray sale =
            QByteArray("{\"success\":true,\"object\":{\"trade\":") + saleJson(2, 0, 10) + ",\"tradeProductList\":[]}}";
        m_fixture->server.on(
            "GET", QStringLiteral("/api/trade/t2"),
            refusedSale ? FakeResponse::json(404, QByteArray(R"({"success":false,"message":"Savdo topilmadi"})"))
                             : FakeResponse::json(200, sale));
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        // Chosen on the open page, before the print.
        QVERIFY(tr.setLanguage(language));
        clickAction(1, TradeCardAction::print);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(), notice, 5000);
    }

    void aDeclinedDeletionDeletesNothing() {
        int deletes = 0;
        m_fixture->server.route("DELETE", Match::Prefix, QStringLiteral("/api/trade/"), [&](const RecordedRequest&) {
            ++deletes;
            return FakeResponse::json(200, QByteArray(R"({"success":true})"));
        });
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        const qsizetype before = listRequests().size();
        clickAction(0, TradeCardAction::remove);
        QPushButton* no = nullptr;
        QTRY_VERIFY((no = m_page->window()->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"))));
        QCOMPARE(no->text(), QStringLiteral("Yo'q"));
        QTest::mouseClick(no, Qt::LeftButton);
        QTest::qWait(700);
        QCOMPARE(deletes, 0);
        QCOMPARE(noticeText(), QString());
        QCOMPARE(listRequests().size(), before);
    }

    void editingIsRefusedWithItsReason_data() {
        QTest::addColumn<bool>("backing");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<QString>("notice");
        QTest::newRow("edited before") << true << true
                                       << QStringLiteral("Diqqat: Taxrirlangan savdo qayta taxrirlay olmaysiz");
        QTest::newRow("period over") << false << false
                                     << QStringLiteral(
                                            "Diqqat: Savdoni taxrirlash muddati tugagan yoki ikkinchi martta "
                                            "taxrirlash mumkin emas");
        QTest::newRow("editable") << false << true << QString();
    }
    void editingIsRefusedWithItsReason() {
        QFETCH(bool, backing);
        QFETCH(bool, canEdit);
        QFETCH(QString, notice);
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trades":{"content":[)") +
                                        saleJson(1, 0, 10, backing, canEdit) +
                                        R"(],"totalElements":1},"totalSum":10.0,"totalCount":1}})"));
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 1, 5000);
        TradeCardsView& view = m_page->cards();
        QCOMPARE(view.card(0).editable, notice.isEmpty());
        // The refused edit button is grey, not disabled.
        const QRect edit = view.actionRect(0, TradeCardAction::edit);
        const QImage shot = view.viewport()->grab().toImage();
        QCOMPARE(shot.pixelColor(edit.left() + 3, edit.center().y()),
                 notice.isEmpty() ? QColor(0xFFE8F1FF) : QColor(0xFFF2F4F7));
        clickAction(0, TradeCardAction::edit);
        auto* bar = m_page->window()->findChild<QLabel*>(QStringLiteral("noticeBarText"));
        QCOMPARE(bar ? bar->text() : QString(), notice);
        QCOMPARE(m_pushed, notice.isEmpty() ? QStringList{QStringLiteral("/trade-window")} : QStringList{});
    }

    // What the page tells for a moment (the deletion question, the notices after a deletion, a
    // print and a refused edit, the filters' clear buttons) is in the chosen language, never
    // in the Uzbek it was written in.
    void passingTextsAreInTheChosenLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("editRefused");
        QTest::addColumn<QString>("clear");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Удаление продажи")
                            << QStringLiteral("Вы действительно хотите удалить эту продажу?") << QStringLiteral("Да")
                            << QStringLiteral("Нет") << QStringLiteral("Успешно: продажа удалена")
                            << QStringLiteral("Чек отправлен: успешно отправлен на принтер")
                            << QStringLiteral("Внимание: изменённую продажу нельзя изменить повторно")
                            << QStringLiteral("Очистить");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Delete the sale")
                            << QStringLiteral("Do you really want to delete this sale?") << QStringLiteral("Yes")
                            << QStringLiteral("No") << QStringLiteral("Done: the sale was deleted")
                            << QStringLiteral("Receipt sent: sent to the printer")
                            << QStringLiteral("Note: a sale already edited cannot be edited again")
                            << QStringLiteral("Clear");
    }
    void passingTextsAreInTheChosenLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, question);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        QFETCH(QString, deleted);
        QFETCH(QString, printed);
        QFETCH(QString, editRefused);
        QFETCH(QString, clear);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        FakePrinter printer;
        kavsar::PrinterSettings settings;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = printer.port();
        settings.printLogo = false;
        runTask(kavsar::savePrinterSettings(*m_storage, settings));
        m_fixture->server.on("GET", QStringLiteral("/api/invoice/b1"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        m_fixture->server.on("GET", QStringLiteral("/api/trade/t2"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"trade\":") +
                                                         saleJson(2, 0, 10) + ",\"tradeProductList\":[]}}"));
        m_fixture->server.route("DELETE", Match::Prefix, QStringLiteral("/api/trade/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true})")));
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trades":{"content":[)") +
                                        saleJson(1, 0, 10, true, true) + ',' + saleJson(2, 0, 10) +
                                        R"(],"totalElements":2},"totalSum":20.0,"totalCount":2}})"));
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(m_page->bloc().state().status, FetchTradesStatus::success, 5000);
        // The clear buttons were made in Uzbek and follow the change.
        QVERIFY(tr.setLanguage(language));
        auto* branchClear = m_page->findChild<QToolButton*>(QStringLiteral("tradesBranchClear"));
        QVERIFY(branchClear);
        QCOMPARE(branchClear->toolTip(), clear);

        clickAction(0, TradeCardAction::edit);
        QCOMPARE(noticeText(), editRefused);

        clickAction(1, TradeCardAction::print);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(), printed, 5000);
        QVERIFY(printer.waitForClosed(2));

        clickAction(0, TradeCardAction::remove);
        AppDialog* asked = nullptr;
        QTRY_VERIFY((asked = m_page->window()->findChild<AppDialog*>(QStringLiteral("confirmDialog"))));
        QCOMPARE(asked->title(), title);
        auto* message = asked->findChild<QLabel*>(QStringLiteral("confirmDialogMessage"));
        QVERIFY(message);
        QCOMPARE(message->text(), question);
        auto* accept = asked->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"));
        auto* cancel = asked->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"));
        QVERIFY(accept && cancel);
        QCOMPARE(accept->text(), yes);
        QCOMPARE(cancel->text(), no);
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(noticeText(), deleted, 5000);
    }

    void cardsFollowTheWindowWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tiles");
        QTest::newRow("wide") << 901 << 6;
        QTest::newRow("900 is narrow") << 900 << 4;
    }
    void cardsFollowTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, tiles);
        makePage();
        m_page->resize(width, 700);
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        TradeCardsView& view = m_page->cards();
        QTRY_COMPARE_WITH_TIMEOUT(view.wide(), tiles == 6, 3000);
        QCOMPARE(view.card(0).tiles.size(), qsizetype(tiles));
    }

    // A card is as tall as what it shows: scanned down its middle, no white band inside its
    // frame is taller than its padding, and header, customer, tiles and footer stay apart.
    void cardsFitTheirContent_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("status");
        QTest::newRow("wide") << 1200 << QString();
        QTest::newRow("narrow") << 900 << QString();
        // The status and date wrap under the invoice and the total sits above the buttons.
        QTest::newRow("narrow, wrapped") << 380 << QStringLiteral("Bo‘lib to‘lanadi muddatli");
    }
    void cardsFitTheirContent() {
        QFETCH(int, width);
        QFETCH(QString, status);
        QByteArray sale = saleJson(1, 5, 10);
        sale.replace(R"("status":"")", R"("status":")" + status.toUtf8() + '"');
        m_fixture->server.route(
            "GET", Match::Prefix, QStringLiteral("/api/trade/get-by-filter-by/"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trades":{"content":[)") + sale +
                                        R"(],"totalElements":1},"totalSum":15.0,"totalCount":1}})"));
        makePage();
        m_page->resize(width, 900);
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 1, 5000);
        TradeCardsView& view = m_page->cards();
        QTRY_COMPARE_WITH_TIMEOUT(view.wide(), width > 900, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(view.visualRect(view.model()->index(0, 0)).width() == view.viewport()->width(), 3000);
        QTest::qWait(50);
        const QRect frame = tradeCardFrame(view.visualRect(view.model()->index(0, 0)));
        const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shot.devicePixelRatio();
        // Between the rounded corners.
        const auto blank = [&](int y) {
            for (int x = frame.left() + 14; x < frame.right() - 13; ++x) {
                if (shot.pixel(int(x * ratio), int(y * ratio)) != qRgb(255, 255, 255))
                    return false;
            }
            return true;
        };
        QList<int> bands;  // the heights of the white bands from the frame's top down
        int run = 0;
        for (int y = frame.top() + 1; y < frame.bottom(); ++y) {
            if (blank(y)) {
                ++run;
            } else if (run > 0) {
                bands << run;
                run = 0;
            }
        }
        bands << run;
        const int padding = tradeCardPadding(view.wide());
        const QString seen = QString::number(bands.size()) + QStringLiteral(" bands: ") +
                             QStringList([&] {
                                 QStringList out;
                                 for (int band : bands)
                                     out << QString::number(band);
                                 return out;
                             }())
                                 .join(u' ');
        QVERIFY2(*std::max_element(bands.begin(), bands.end()) <= padding, qPrintable(seen));
        // The padding above and below, and a gap between each of the four blocks.
        QVERIFY2(bands.size() >= 5, qPrintable(seen));
        QVERIFY2(bands.first() >= padding - 1 && bands.last() >= padding - 1, qPrintable(seen));
    }

    void narrowWindowsHideTheTopWhileScrolled_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("hides");
        QTest::newRow("900 is narrow") << 900 << true;
        QTest::newRow("wide") << 1200 << false;
    }
    void narrowWindowsHideTheTopWhileScrolled() {
        QFETCH(int, width);
        QFETCH(bool, hides);
        makePage();
        m_page->resize(width, 600);
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        TradeCardsView& view = m_page->cards();
        QTRY_COMPARE_WITH_TIMEOUT(view.wide(), !hides, 3000);
        auto* search = m_page->findChild<QLineEdit*>(QStringLiteral("tradesSearch"));
        auto* sum = m_page->findChild<QLabel*>(QStringLiteral("tradesTotalSum"));
        QScrollBar* bar = view.verticalScrollBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 19, 3000);
        bar->setValue(19);
        QTRY_COMPARE_WITH_TIMEOUT(search->isVisible(), !hides, 3000);
        QCOMPARE(sum->isVisible(), !hides);
        // Back at 18 pixels the top returns.
        bar->setValue(18);
        QTRY_VERIFY_WITH_TIMEOUT(search->isVisible(), 3000);
        QVERIFY(sum->isVisible());
    }

    void statusChipAndCustomer_data() {
        QTest::addColumn<double>("debt");
        QTest::addColumn<double>("paid");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        // The text column is the translation key, or the text shown as it is.
        QTest::newRow("paid") << 0.0 << 10.0 << QString() << QStringLiteral("payment_status.paid") << kTradeGreen;
        QTest::newRow("debt, nothing paid")
            << 5.0 << 0.0 << QString() << QStringLiteral("payment_status.debtor") << kTradeRed;
        QTest::newRow("debt, part paid") << 5.0 << 1.0 << QString() << QStringLiteral("payment_status.debtor")
                                         << kTradeAmber;
        QTest::newRow("server's partly paid") << 5.0 << 1.0 << QStringLiteral("QISMAN_TOLANGAN")
                                              << QStringLiteral("payment_status.partial") << kTradeAmber;
        QTest::newRow("server's unpaid") << 5.0 << 0.0 << QStringLiteral("TOLANMAGAN")
                                         << QStringLiteral("payment_status.unpaid") << kTradeRed;
        QTest::newRow("a status of the server's own")
            << 0.0 << 10.0 << QStringLiteral("Bo‘lib to‘lanadi") << QStringLiteral("Bo‘lib to‘lanadi") << kTradeGreen;
    }
    void statusChipAndCustomer() {
        QFETCH(double, debt);
        QFETCH(double, paid);
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        TradeContent trade;
        trade.debtSum = debt;
        trade.paidSum = paid;
        trade.paymentStatus.status = status;
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        for (const QString& language : Tr::supportedLanguages()) {
            QVERIFY(tr.setLanguage(language));
            const TradeStatusChip chip = tradeStatusChip(trade, tr);
            if (text.contains(u'.')) {
                QVERIFY2(tr.text(text) != text, qPrintable(language + u' ' + text));
                QCOMPARE(chip.text, tr.text(text));
            } else {
                QCOMPARE(chip.text, text);
            }
            QCOMPARE(chip.colour, colour);
        }
        QVERIFY(tr.setLanguage(before));
    }

    // The painted chip reads as a word of the chosen language, and follows a switch at once.
    void cardStatusesShowTheirNames() {
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        const qsizetype requests = listRequests().size();
        for (const QString& language : Tr::supportedLanguages()) {
            QVERIFY(tr.setLanguage(language));
            for (int row = 0; row < cards(); ++row) {
                const TradeContent& trade = m_page->cards().trade(row);
                const QString key =
                    trade.debtSum > 0 ? QStringLiteral("payment_status.debtor") : QStringLiteral("payment_status.paid");
                QCOMPARE(m_page->cards().card(row).status.text, tr.text(key));
                QVERIFY(!m_page->cards().card(row).status.text.contains(u'_'));
            }
        }
        QCOMPARE(listRequests().size(), requests);
    }

    void payTypesReadAsTheirNames_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::newRow("cash, ru") << "Naqd"
                                  << "ru" << QString::fromUtf8("Наличные");
        QTest::newRow("cash, en") << "Naqd"
                                  << "en"
                                  << "Cash";
        QTest::newRow("cash, uz") << "Naqd"
                                  << "uz"
                                  << "Naqd";
        QTest::newRow("card, en") << "PlastikKarta"
                                  << "en"
                                  << "Card";
        QTest::newRow("customer balance, ru") << "Mijoz_balance"
                                              << "ru" << QString::fromUtf8("Баланс клиента");
        QTest::newRow("a method the server added later") << "Click"
                                                         << "en"
                                                         << "Click";
        QTest::newRow("none") << ""
                              << "ru"
                              << "-";
    }

    void payTypesReadAsTheirNames() {
        QFETCH(QString, type);
        QFETCH(QString, language);
        QFETCH(QString, shown);
        Tr& tr = *m_fixture->tr;
        const QString before = tr.language();
        const auto restore = qScopeGuard([&tr, before] { tr.setLanguage(before); });
        QVERIFY(tr.setLanguage(language));
        TradeContent trade;
        trade.payMethod.type = type;
        QCOMPARE(tradePayTypeText(trade, tr), shown);
        const TradeCardContent card = tradeCardContent(trade, false, tr, m_formats->formatter());
        const auto tile = std::find_if(card.tiles.cbegin(), card.tiles.cend(), [](const TradeCardTile& each) {
            return each.name == QStringLiteral("payment_type");
        });
        QVERIFY(tile != card.tiles.cend());
        QCOMPARE(tile->value, shown);
    }

    void aCustomerWithOnlyAPhoneIsAttached() {
        TradeContent trade;
        QVERIFY(!tradeHasCustomer(trade));
        QCOMPARE(tradeInvoiceText(trade), QStringLiteral("-"));
        QCOMPARE(tradeSellerText(trade), QStringLiteral("-"));
        trade.customer = CustomerTradeModel{};
        trade.customer->phoneNumber = QStringLiteral(" +998901234567 ");
        trade.invoice = QStringLiteral("  ");
        trade.trader.firstName = QStringLiteral("Ali");
        trade.trader.lastName = QStringLiteral("Valiyev");
        QVERIFY(tradeHasCustomer(trade));
        QCOMPARE(tradeInvoiceText(trade), QStringLiteral("-"));
        QCOMPARE(tradeSellerText(trade), QStringLiteral("Ali Valiyev"));
        Tr& tr = *m_fixture->tr;
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        const TradeCardContent card = tradeCardContent(trade, true, tr, m_formats->formatter());
        QCOMPARE(card.customerName, QStringLiteral("Mijoz biriktirilmagan"));
        QCOMPARE(card.customerPhone, QStringLiteral("☎ +998901234567"));
        QVERIFY(card.attached);
        QVERIFY(card.invoice.endsWith(QStringLiteral(": -")));
        // A profit of 0 and a debt of 0 count as good.
        QStringList names;
        for (const TradeCardTile& tile : card.tiles) {
            names << tile.name;
            if (tile.name == QStringLiteral("profit") || tile.name == QStringLiteral("debt"))
                QCOMPARE(tile.colour, kTradeGreen);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("seller"), QStringLiteral("branch"), QStringLiteral("payment_type"),
                                     QStringLiteral("paid"), QStringLiteral("debt"), QStringLiteral("profit")}));
        QCOMPARE(card.tiles.first().value, QStringLiteral("Ali Valiyev"));
        QCOMPARE(card.tiles.last().label, QStringLiteral("Foyda"));
        // The card's own words read in the chosen language.
        TradeContent bare;
        bare.customer = CustomerTradeModel{};
        bare.customer->name = QStringLiteral("Ali");
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        const TradeCardContent uzbek = tradeCardContent(bare, true, tr, m_formats->formatter());
        QCOMPARE(uzbek.customerPhone, QStringLiteral("☎ Telefon raqam yo‘q"));
        for (const QString& shownIn : {QStringLiteral("ru"), QStringLiteral("en")}) {
            QVERIFY(tr.setLanguage(shownIn));
            const TradeCardContent shown = tradeCardContent(trade, true, tr, m_formats->formatter());
            QVERIFY(shown.customerName != card.customerName);
            QVERIFY(shown.tiles.last().label != QStringLiteral("Foyda"));
            QVERIFY(tradeCardContent(bare, true, tr, m_formats->formatter()).customerPhone != uzbek.customerPhone);
        }
    }

    void viewOpensTheSaleDetail() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/trade/t8"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"trade":)") + saleJson(8, 0, 10) +
                                        R"(,"tradeProductList":[{"id":"l1","product":{"name":"Non"},)"
                                        R"("tradedQuantity":2,"totalSalePrice":10.0}]}})"));
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        // A click on a card beside its buttons does nothing.
        TradeCardsView& view = m_page->cards();
        const QRect row = view.visualRect(view.model()->index(0, 0));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row.center());
        QTest::qWait(50);
        QVERIFY(!m_page->findChild<TradeInfoDialog*>());
        // The eighth card, scrolled to, opens its own sale.
        clickAction(7, TradeCardAction::view);
        TradeInfoDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_page->findChild<TradeInfoDialog*>()), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->findChild<QWidget*>(QStringLiteral("tradeInfoLoaded")), 5000);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("tradeInfoValue_total_amount"))->text(),
                 QStringLiteral("10.00 so'm"));
        // The sums are written anew in a number format chosen while the detail is open.
        // (The sale drawn before stays until the event loop deletes it.)
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("tradeInfoValue_total_amount"))->text(),
                     QStringLiteral("10,00 so'm"));
        runTask(m_formats->setOption(NumberFormatOption::space0));
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("tradeInfoValue_total_amount"))->text(),
                     QStringLiteral("10 so'm"));
        QCOMPARE(dialog->findChild<QTableWidget*>(QStringLiteral("tradeInfoProducts"))->item(0, 2)->text(),
                 QStringLiteral("10 so'm"));
        QVERIFY(
            dialog->findChild<QLabel*>(QStringLiteral("tradeInfoInvoice"))->text().endsWith(QStringLiteral(": 1008")));
        QCOMPARE(m_fixture->server.requests().last().path, QStringLiteral("/api/trade/t8"));
        // It sits in the application's dialog frame, whose title names it once, and Escape
        // closes it.
        QCOMPARE(dialog->title(), m_fixture->tr->text(QStringLiteral("view_trade_info")));
        QCOMPARE(dialog->findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), 1);
        // A change of language redraws the sale in it: title, tiles and button.
        Tr& tr = *m_fixture->tr;
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(dialog->title(), tr.text(QStringLiteral("view_trade_info")));
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("tradeInfoInvoice"))
                    ->text()
                    .startsWith(tr.text(QStringLiteral("purchase.invoice"))));
        QCOMPARE(dialog->findChild<QPushButton*>(QStringLiteral("tradeInfoClose"))->text(),
                 tr.text(QStringLiteral("close")));
        QTRY_COMPARE(dialog->findChild<QLabel*>(QStringLiteral("tradeInfoValue_total_amount"))->text(),
                     QStringLiteral("10 so'm"));
        QPointer<TradeInfoDialog> shown(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!shown || !shown->isVisible());
    }

    void actionButtonsNameWhatTheyDo_data() {
        QTest::addColumn<TradeCardAction>("action");
        QTest::addColumn<QString>("tip");
        QTest::newRow("edit") << TradeCardAction::edit << QStringLiteral("Tahrirlash");
        QTest::newRow("print") << TradeCardAction::print << QStringLiteral("Chop etish");
        QTest::newRow("view") << TradeCardAction::view << QStringLiteral("Ko‘rish");
        QTest::newRow("delete") << TradeCardAction::remove << QStringLiteral("O‘chirish");
    }
    void actionButtonsNameWhatTheyDo() {
        QFETCH(TradeCardAction, action);
        QFETCH(QString, tip);
        makePage();
        QTRY_COMPARE_WITH_TIMEOUT(cards(), 10, 5000);
        TradeCardsView& view = m_page->cards();
        const QPoint at = view.actionRect(1, action).center();
        QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view.viewport(), &help);
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), tip, 2000);
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::optional<PersistentStorage> m_storage;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<FetchTradesPage> m_page;
    QStringList m_pushed;
};

KAVSAR_TEST_MAIN(TestFetchTradesPage)
#include "test_fetch_trades_page.moc"
