#include "../stock_fixture.h"

#include "models/user_model/user_model.h"
#include "products/bazadanbazaga/transfer_list_bloc.h"
#include "products/bazadanbazaga/view/new_exchange_screen.h"
#include "products/bazadanbazaga/view/transfer_list_page.h"

#include <boost/json/value.hpp>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>

using namespace kavsar;
using namespace kavsar::products;
using namespace kavsar::testing;

namespace {

const QString kPagePath = QStringLiteral("/api/exchange-product-branch/get-my-allowed-exchanges");

boost::json::object incoming(const char* id, const char* createdBy) {
    return boost::json::object{
        {"id", id},
        {"createdAt", 10},
        {"createdById", createdBy},
        {"exchangeDate", 1765756800000},
        {"shippedBranch", {{"id", "b-9"}, {"name", "Sklad"}}},
        {"receivedBranch", {{"id", "b-1"}, {"name", "Markaz"}}},
        {"exchangeStatus", {{"id", 1}, {"status", "KUTILMOQDA"}}},
        {"exchangeProductList",
         boost::json::array{{{"exchangeProductQuantity", "2"}, {"buyPrice", "1500"}, {"productName", "Olma"}}}}};
}

}  // namespace

class TestTransferPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        // At b-1 every holder of the role "manager" may accept and reject waiting transfers.
        m_fixture->server.on(
            "GET", QStringLiteral("/api/exchange/workflow/config"), [](const RecordedRequest& request) {
                if (request.queryValue(QStringLiteral("branchId")) != QStringLiteral("b-1"))
                    return StockFixture::ok(boost::json::array{});
                boost::json::object audience{
                    {"roleName", "manager"}, {"allUsersInRole", true}, {"canAccept", true}, {"canReject", true}};
                return StockFixture::ok(
                    boost::json::array{{{"statusId", 1}, {"audiences", boost::json::array{audience}}}});
            });
        m_fixture->server.on("GET", kPagePath,
                             StockFixture::ok(boost::json::array{incoming("t-1", "u-7"), incoming("t-2", "u-1")}));
        UserModel user;
        user.id = QStringLiteral("u-1");
        user.role.name = QStringLiteral("Manager");
        runTask(m_fixture->userStorage->setUser(user));
    }
    void cleanup() { m_fixture.reset(); }

    void theCardsOfferWhatTheRightsAllow() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.findChild<QWidget*>(QStringLiteral("transferCard_t-2")));
        QTRY_VERIFY(page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1")));
        QVERIFY(page.findChild<QPushButton*>(QStringLiteral("transferReject_t-1")));
        // What the user made is answered by others.
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-2")));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferReject_t-2")));
    }

    void acceptingReloadsTheList() {
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1"),
                             StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.show();
        QPushButton* accept = nullptr;
        QTRY_VERIFY((accept = page.findChild<QPushButton*>(QStringLiteral("transferAccept_t-1"))));
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QCOMPARE(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/accept/t-1")).size(),
                 qsizetype(1));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("transferNotice"))->text().startsWith(QStringLiteral("✅ ")));
    }

    void rejectingAsksTheReason() {
        m_fixture->server.on("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1"),
                             StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.show();
        QPushButton* reject = nullptr;
        QTRY_VERIFY((reject = page.findChild<QPushButton*>(QStringLiteral("transferReject_t-1"))));
        QTest::mouseClick(reject, Qt::LeftButton);
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferRejectDialog"));
        QVERIFY(dialog);
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("transferRejectConfirm"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1")).isEmpty());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("transferRejectReason")),
                         QStringLiteral("Yaroqsiz"));
        QTest::mouseClick(confirm, Qt::LeftButton);
        QTRY_COMPARE(m_fixture->sent("PUT", QStringLiteral("/api/exchange-product-branch/reject/t-1")).size(),
                     qsizetype(1));
    }

    void theDetailsShowTheLinesAndTheirTotal() {
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.show();
        QPushButton* details = nullptr;
        QTRY_VERIFY((details = page.findChild<QPushButton*>(QStringLiteral("transferDetails_t-1"))));
        QTest::mouseClick(details, Qt::LeftButton);
        auto* dialog = page.findChild<QDialog*>(QStringLiteral("transferDetailsDialog"));
        QVERIFY(dialog);
        const QString total = dialog->findChild<QLabel*>(QStringLiteral("transferDetailTotal"))->text();
        QVERIFY2(total.endsWith(QStringLiteral("3") + QChar(0x00A0) + QStringLiteral("000 so'm")), qPrintable(total));
    }

    // The editor opened from the create menu closes itself after a save, and the list the
    // page shows is loaded again; the page itself stays.
    void aTransferMadeFromTheCreateMenu() {
        m_fixture->server.on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                             StockFixture::ok(boost::json::array{{{"id", "b-1"}, {"name", "Markaz"}},
                                                                 {{"id", "b-2"}, {"name", "Chilonzor"}}}));
        m_fixture->server.on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                             StockFixture::ok(boost::json::array{{{"id", 1}, {"status", "KUTILMOQDA"}}}));
        m_fixture->server.on("GET", QStringLiteral("/api/product/search/b-1"),
                             StockFixture::ok(boost::json::array{
                                 {{"productId", "p-1"}, {"name", "Olma"}, {"amount", 4}, {"buyPrice", 1000}}}));
        m_fixture->server.on("POST", QStringLiteral("/api/exchange-product-branch"), StockFixture::ok(nullptr));
        BarzadanBazagaScreen page(*m_fixture->client, *m_fixture->tr, &m_fixture->window);
        page.show();
        QTRY_VERIFY(!page.bloc().state().loading);
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferAdd")), Qt::LeftButton);
        auto* menu = page.findChild<QDialog*>(QStringLiteral("transferCreateMenu"));
        QVERIFY(menu);
        QTest::mouseClick(menu->findChild<QPushButton*>(QStringLiteral("transferCreateTransfer")), Qt::LeftButton);
        QTRY_VERIFY(page.editor());
        NewExchangeScreen* editor = page.editor();
        QTRY_VERIFY(editor->bloc().state().loaded);
        auto* search = editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"));
        QTest::keyClicks(search, QStringLiteral("olma"));
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(editor->findChild<QTableWidget*>(QStringLiteral("newExchangeLines"))->rowCount(), 1);
        editor->findChild<QTableWidget*>(QStringLiteral("newExchangeLines"))
            ->item(0, 3)
            ->setText(QStringLiteral("2,5"));
        const qsizetype loads = m_fixture->sent("GET", kPagePath).size();
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave")), Qt::LeftButton);
        QTRY_COMPARE(editor->message(), QStringLiteral("✅ Saqlandi!"));
        const boost::json::object body =
            m_fixture->sent("POST", QStringLiteral("/api/exchange-product-branch")).first().json().as_object();
        QCOMPARE(toolkit::json::toText(body.at("exchangeProductDTOS").as_array()[0].at("exchangeProductQuantity")),
                 std::string("2.5"));
        QCOMPARE(toolkit::json::toText(body.at("receivedBranchId")), std::string(R"("b-2")"));
        QPointer<NewExchangeScreen> closing(editor);
        QTRY_VERIFY_WITH_TIMEOUT(!closing, 5000);
        QVERIFY(!page.editor());
        QTRY_COMPARE(m_fixture->sent("GET", kPagePath).size(), loads + 1);
        QTRY_VERIFY(page.findChild<QListWidget*>(QStringLiteral("transferList"))->isVisibleTo(&page));
    }

private:
    std::unique_ptr<StockFixture> m_fixture;
};

QTEST_MAIN(TestTransferPages)
#include "test_transfer_pages.moc"
