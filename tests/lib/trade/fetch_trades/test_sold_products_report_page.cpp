// The sold-lines page against the fake server: its query, the quantities typed in the rows
// kept across pages, and the bulk return of the chosen lines under one batch id.

#include "support/http/client_fixture.h"
#include "support/printer/fake_printer.h"

#include "persistant_storage/persistant_storage.h"
#include "printer/printer_settings.h"
#include "repositories/trade_repository.h"
#include "repositories/user_repository.h"
#include "trade/fetch_trades/bloc/fetch_trades_bloc.h"
#include "trade/fetch_trades/view/sold_products_report_page.h"
#include "trade/fetch_trades/widgets/bulk_return_dialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::trade;

namespace {

QByteArray soldPage(int page) {
    QByteArrayList lines;
    for (int i = 0; i < 20 && page * 20 + i < 30; ++i) {
        const int n = page * 20 + i + 1;
        lines << QStringLiteral(R"({"tradeProductId":"tp-%1","tradeId":"t%1","branchId":"b1","branchName":"Chilonzor",)"
                                R"("invoice":%2,"productName":"Mahsulot %1","soldQuantity":3,"unitPrice":1000})")
                     .arg(n)
                     .arg(1000 + n)
                     .toUtf8();
    }
    return QByteArray(R"({"success":true,"object":{"list":[)") + lines.join(',') + R"(],"totalElements":30}})";
}

}  // namespace

class TestSoldProductsReportPage : public QObject {
    Q_OBJECT

private:
    QList<RecordedRequest> requests(const QString& path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests())
            if (request.path == path)
                found << request;
        return found;
    }
    QLineEdit* quantityOfRow(int row) const {
        return qobject_cast<QLineEdit*>(m_table->cellWidget(row, 6));
    }

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Chilonzor"))});
        m_storage.emplace(ApiClient::preferences());
        m_printer = std::make_unique<FakePrinter>();
        printer::PrinterSettings settings;
        settings.connectionType = printer::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_printer->port();
        settings.printLogo = false;
        runTask(printer::savePrinterSettings(*m_storage, settings));
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/user/get-traders-by-branch/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
        m_fixture->server.on("GET", QStringLiteral("/api/product-return/sold-list"), [](const RecordedRequest& request) {
            return FakeResponse::json(200, soldPage(request.queryValue(QStringLiteral("page")).toInt()));
        });
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/invoice/"),
                                FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"name":"Dokon"}})")));
        m_fixture->server.on("POST", QStringLiteral("/api/product-return/return"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"message":"Mahsulot muvaffaqiyatli qaytarildi"})")));
        m_trades = std::make_unique<TradeRepository>(*m_fixture->client);
        m_users = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
        m_bloc = std::make_unique<FetchTradesBloc>(*m_trades, *m_users);
        m_bloc->add(BranchLoaded{});
        m_page = std::make_unique<SoldProductsReportPage>(
            *m_fixture->client, ReceiptServices{*m_fixture->client, *m_storage, *m_fixture->tr}, *m_bloc, nullptr,
            std::function<void()>());
        m_page->resize(1200, 800);
        m_page->show();
        m_table = m_page->findChild<QTableWidget*>(QStringLiteral("soldProductsTable"));
        QTRY_COMPARE_WITH_TIMEOUT(m_table->rowCount(), 20, 5000);
    }
    void cleanup() {
        m_page.reset();
        m_bloc.reset();
        m_users.reset();
        m_trades.reset();
        m_printer.reset();
        m_fixture.reset();
    }

    void quantitiesOnTwoPagesReturnTogether() {
        const RecordedRequest first = requests(QStringLiteral("/api/product-return/sold-list")).first();
        QCOMPARE(first.rawQuery, QByteArray("businessId=biz-1&page=0&size=20"));
        QTest::keyClicks(quantityOfRow(2), QStringLiteral("2,5"));
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsNextPage")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_table->rowCount(), 10, 5000);
        QTest::keyClicks(quantityOfRow(0), QStringLiteral("1"));
        QTest::keyClicks(quantityOfRow(1), QStringLiteral("x"));  // not a number: not chosen
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsPrevPage")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_table->rowCount(), 20, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(quantityOfRow(2)->text(), QStringLiteral("2,5"), 3000);
        QVERIFY(quantityOfRow(2)->property("chosen").toBool());

        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsReturnChosen")), Qt::LeftButton);
        BulkReturnDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_page->findChild<BulkReturnDialog*>()), 3000);
        const QList<QLineEdit*> quantities = dialog->findChildren<QLineEdit*>(QStringLiteral("bulkReturnQuantity"));
        QCOMPARE(quantities.size(), qsizetype(2));
        QCOMPARE(quantities[0]->text(), QStringLiteral("2.5"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bulkReturnConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(requests(QStringLiteral("/api/product-return/return")).size(), qsizetype(2), 5000);
        const QList<RecordedRequest> returns = requests(QStringLiteral("/api/product-return/return"));
        const boost::json::object one = returns[0].json().as_object();
        const boost::json::object two = returns[1].json().as_object();
        QCOMPARE(one.at("tradeProductId").as_string(), "tp-3");
        QCOMPARE(one.at("quantity").as_double(), 2.5);
        QCOMPARE(one.at("reason").as_string(), "Ommaviy qaytarish");
        QCOMPARE(two.at("tradeProductId").as_string(), "tp-21");
        QVERIFY(!one.at("returnBatchId").as_string().empty());
        QCOMPARE(one.at("returnBatchId"), two.at("returnBatchId"));
        // One return receipt for the batch; then every quantity is emptied.
        QTRY_VERIFY_WITH_TIMEOUT(m_printer->closedCount() >= 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(quantityOfRow(2) ? quantityOfRow(2)->text() : QStringLiteral("?"), QString(), 5000);
        QVERIFY(!quantityOfRow(2)->property("chosen").toBool());
    }

    void nothingChosenIsRefused() {
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("soldProductsReturnChosen")), Qt::LeftButton);
        QVERIFY(!m_page->findChild<BulkReturnDialog*>());
    }

private:
    std::unique_ptr<ShellFixture> m_fixture;
    std::optional<PersistentStorage> m_storage;
    std::unique_ptr<FakePrinter> m_printer;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<FetchTradesBloc> m_bloc;
    std::unique_ptr<SoldProductsReportPage> m_page;
    QTableWidget* m_table = nullptr;
};

QTEST_MAIN(TestSoldProductsReportPage)
#include "test_sold_products_report_page.moc"
