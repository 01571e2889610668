// The main menu's customer entries against the fake server: the map gets at most the first
// ten customers, an empty page says so in a dialog, and the branch codes need a stored branch.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/menu/customer_menu_actions.h"

#include "kit/widgets/app_dialog.h"

#include <QDialog>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

FakeResponse menuCustomerPage(int count) {
    boost::json::array data;
    for (int i = 0; i < count; ++i)
        data.push_back(boost::json::object{{"id", QStringLiteral("c%1").arg(i).toStdString()},
                                           {"name", QStringLiteral("Mijoz %1").arg(i).toStdString()}});
    return okObject(boost::json::object{{"totalItems", count}, {"data", data}, {"totalPages", 1}, {"currentPage", 0}});
}

QDialog* shownDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(top);
        if (dialog && dialog->isVisible() && dialog->objectName() == name)
            return dialog;
    }
    return nullptr;
}

}  // namespace

class TestCustomerMenuActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void theMapGetsTheFirstPage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("onThePage");
        // Customers handed to the map; -1: the map does not open.
        QTest::addColumn<int>("handed");
        QTest::addColumn<bool>("saysNone");
        QTest::newRow("three") << 200 << 3 << 3 << false;
        // A server that answers more than it was asked for still gives the map ten.
        QTest::newRow("twelve") << 200 << 12 << 10 << false;
        QTest::newRow("none") << 200 << 0 << -1 << true;
        QTest::newRow("refused") << 500 << 0 << -1 << false;
    }

    void theMapGetsTheFirstPage() {
        QFETCH(int, status);
        QFETCH(int, onThePage);
        QFETCH(int, handed);
        QFETCH(bool, saysNone);
        const QString path = QStringLiteral("/api/customer/get-all-pageable/biz1");
        if (status == 200)
            m_fixture.server().on("GET", path, menuCustomerPage(onThePage));
        else
            m_fixture.server().on("GET", path, FakeResponse::json(status, QByteArray("{\"message\":\"x\"}")));
        int opened = -1;
        showCustomersOnMap(m_fixture.window(), m_fixture.client(), m_fixture.services().tr,
                           [&opened](QList<CustomerTradeModel> customers) { opened = int(customers.size()); });
        QTRY_COMPARE(m_fixture.requestsTo("GET", path).size(), qsizetype(1));
        const RecordedRequest asked = m_fixture.requestsTo("GET", path).first();
        QCOMPARE(asked.queryValue(QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(asked.queryValue(QStringLiteral("size")), QStringLiteral("10"));
        if (handed >= 0) {
            QTRY_COMPARE(opened, handed);
            return;
        }
        if (saysNone) {
            QDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = shownDialog(QStringLiteral("clientsNotFoundDialog"))));
            QCOMPARE(static_cast<AppDialog*>(dialog)->title(),
                     m_fixture.services().tr.text(QStringLiteral("clients_not_found")));
        }
        QTest::qWait(50);
        QCOMPARE(opened, -1);
        QCOMPARE(bool(shownDialog(QStringLiteral("clientsNotFoundDialog"))), saysNone);
    }

    void theBranchCodesNeedAStoredBranch() {
        runTask(m_fixture.storage().setBranches({}));
        showBranchQrCodes(m_fixture.window(), m_fixture.client(), m_fixture.storage(), m_fixture.services().tr);
        QTest::qWait(100);
        QVERIFY(!shownDialog(QStringLiteral("branchQrDialog")));
        QCOMPARE(m_fixture.server().requestCount(), 0);
        runTask(m_fixture.storage().setBranches({customerBranch("b1", "Markaz"), customerBranch("b2", "Bozor")}));
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerMenuActions)
#include "test_customer_menu_actions.moc"
