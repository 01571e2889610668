// The AI assistant's customer corner against the fake server: the card grid by width, the
// cards that navigate, the map card's customer load, the QR card's branch check.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/ai_crm/ai_crm_dashboard_page.h"

#include <QMouseEvent>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

struct Visit {
    QString location;
    qsizetype customers = -1;  // -1: no customers handed over
};

boost::json::object customerNamed(int index) {
    return {{"id", QStringLiteral("c%1").arg(index).toStdString()},
            {"name", QStringLiteral("Mijoz %1").arg(index).toStdString()}};
}

FakeResponse crmCustomerPage(int count) {
    boost::json::array data;
    for (int i = 0; i < count; ++i)
        data.push_back(customerNamed(i));
    return okObject(boost::json::object{{"totalItems", count}, {"data", data}, {"totalPages", 1}, {"currentPage", 0}});
}

void tap(QWidget* card) {
    QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
}

}  // namespace

class TestAiCrmDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() {
        m_fixture.reset();
        m_visits.clear();
    }
    void cleanup() { m_fixture.cleanup(); }

    void columnsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardHeight");
        QTest::newRow("wide") << 1180 << 3 << 170;
        QTest::newRow("just under wide") << 1179 << 2 << 170;
        QTest::newRow("middle") << 720 << 2 << 170;
        QTest::newRow("narrow") << 719 << 1 << 150;
    }
    void columnsByWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(int, cardHeight);
        std::unique_ptr<AiCrmDashboardPage> page = makePage();
        page->resize(width, 700);
        page->show();
        QTRY_COMPARE(page->columns(), columns);
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("crmCard_customers"))->height(), cardHeight);
        QCOMPARE(AiCrmDashboardPage::columnsFor(width), columns);
    }

    void cardsAndTheHeaderNavigate() {
        std::unique_ptr<AiCrmDashboardPage> page = makePage();
        page->resize(1200, 800);
        page->show();
        tap(page->findChild<QWidget*>(QStringLiteral("crmCard_groups")));
        tap(page->findChild<QWidget*>(QStringLiteral("crmCard_customer_report")));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("crmBackButton")), Qt::LeftButton);
        QCOMPARE(locations(), (QStringList{"/customer-groups", "/customer-report", "/socialdash"}));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void mapCardHandsOverTheFirstCustomers() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-all-pageable/biz1"), crmCustomerPage(3));
        std::unique_ptr<AiCrmDashboardPage> page = makePage();
        page->handleTap(QStringLiteral("customer_map"));
        QTRY_COMPARE(m_visits.size(), qsizetype(1));
        QCOMPARE(m_visits.first().location, QStringLiteral("/customer-maps"));
        QCOMPARE(m_visits.first().customers, qsizetype(3));
        const RecordedRequest asked = m_fixture.server().lastRequest();
        QCOMPARE(asked.queryValue(QStringLiteral("page")), QStringLiteral("0"));
        QCOMPARE(asked.queryValue(QStringLiteral("size")), QStringLiteral("100"));
    }

    void mapCardWithoutCustomersStays() {
        m_fixture.server().on("GET", QStringLiteral("/api/customer/get-all-pageable/biz1"), crmCustomerPage(0));
        std::unique_ptr<AiCrmDashboardPage> page = makePage();
        page->handleTap(QStringLiteral("customer_map"));
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("Mijozlar topilmadi")));
        QVERIFY(m_visits.isEmpty());
    }

    void qrCardWithoutBranchesOpensNothing() {
        runTask(m_fixture.storage().setBranches({}));
        std::unique_ptr<AiCrmDashboardPage> page = makePage();
        page->handleTap(QStringLiteral("customer_qr"));
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("Avval filialni tanlang")));
        QCOMPARE(m_fixture.server().requestCount(), 0);
        runTask(m_fixture.storage().setBranches({customerBranch("b1", "Markaz"), customerBranch("b2", "Bozor")}));
    }

private:
    std::unique_ptr<AiCrmDashboardPage> makePage() {
        return std::make_unique<AiCrmDashboardPage>(
            m_fixture.services(),
            [this](const QString& location, std::optional<QList<CustomerTradeModel>> customers) {
                m_visits.append({location, customers ? customers->size() : -1});
            },
            m_fixture.window());
    }

    QStringList locations() const {
        QStringList shown;
        for (const Visit& visit : m_visits)
            shown.append(visit.location);
        return shown;
    }

    CustomerFixture m_fixture;
    QList<Visit> m_visits;
};

KAVSAR_TEST_MAIN(TestAiCrmDashboard)
#include "test_ai_crm_dashboard.moc"
