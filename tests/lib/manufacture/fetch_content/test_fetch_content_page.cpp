#include "../manufacture_fixture.h"
#include "app_ui/money_formatter.h"
#include "manufacture/fetch_content/fetch_content_page.h"
#include "ui_custom/async_paged_table.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace kavsar;
using namespace kavsar::manufacture;
using namespace kavsar::testing;

namespace {

QByteArray recipesPage(int count, int total) {
    QByteArrayList content;
    for (int i = 0; i < count; ++i)
        content << QStringLiteral(
                       R"({"id":"c%1","branch":{"id":"b-1","name":"Markaz"},"product":{"id":"p","name":"Non"},)"
                       R"("quantity":5,"totalPrice":12500})")
                       .arg(i)
                       .toUtf8();
    return R"({"success":true,"object":{"content":[)" + content.join(',') + R"(],"totalElements":)" +
           QByteArray::number(total) + "}}";
}

}  // namespace

class TestFetchContentPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ManufactureFixture>(); }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    void rowTexts_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("totalPrice");
        QTest::addColumn<QString>("quantityText");
        QTest::addColumn<QString>("unitPrice");
        QTest::newRow("five") << 5.0 << 12500.0 << "5.0 dona" << MoneyFormatterX::formatToSum(2500);
        QTest::newRow("a fraction") << 2.5 << 1000.0 << "2.5 dona" << MoneyFormatterX::formatToSum(400);
        // A recipe that yields nothing has no unit price to divide out.
        QTest::newRow("nothing made") << 0.0 << 1000.0 << "0.0 dona"
                                      << "-";
    }

    void rowTexts() {
        QFETCH(double, quantity);
        QFETCH(double, totalPrice);
        ContentModel content;
        content.quantity = quantity;
        content.totalPrice = totalPrice;
        const ContentRowTexts texts = contentRowTexts(content);
        QTEST(texts.quantity, "quantityText");
        QTEST(texts.unitPrice, "unitPrice");
        QCOMPARE(texts.name, QStringLiteral("-"));
        QCOMPARE(texts.section, QStringLiteral("-"));
    }

    // The server is asked for each page; the numbering restarts on every page, and another
    // branch starts again from its first page.
    void pagesAreAskedOfTheServer() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(10, 35)));
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-2"),
                               FakeResponse::json(200, recipesPage(1, 1)));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        m_page->show();
        QTRY_COMPARE(m_page->table().total(), 35);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("0"));
        m_page->table().setRowsPerPage(10);
        auto* next = m_page->table().findChild<QPushButton*>(QStringLiteral("pagedTableNext"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(m_page->table().startIndex(), 10);
        QTRY_VERIFY(!m_page->table().isLoading());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(m_page->table().startIndex(), 20);
        QTRY_COMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("size")), QStringLiteral("10"));
        QTRY_VERIFY(!m_page->table().isLoading());
        QCOMPARE(qobject_cast<QLabel*>(m_page->table().cellAt(0, 0))->text(), QStringLiteral("1"));

        QComboBox* branch = m_page->findChild<QWidget*>(QStringLiteral("contentsBranch"))->findChild<QComboBox*>();
        branch->setCurrentIndex(1);
        Q_EMIT branch->activated(1);
        QTRY_COMPARE(m_page->table().total(), 1);
        QCOMPARE(m_page->table().startIndex(), 0);
        QCOMPARE(m_fixture->server().lastRequest().path, QStringLiteral("/api/content/by-branch-pageable/b-2"));
    }

    void twoDeletesInARowBothReport() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/by-branch-pageable/b-1"),
                               FakeResponse::json(200, recipesPage(2, 2)));
        m_fixture->server().route("DELETE", Match::Prefix, QStringLiteral("/api/content/"),
                                  FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        m_page = std::make_unique<FetchContentPage>(m_fixture->services());
        QTRY_COMPARE(m_page->table().total(), 2);
        connect(&m_page->bloc(), &toolkit::bloc::BlocBase::stateChanged, m_page.get(),
                [this] { m_successes += m_page->bloc().state().status == FetchContentStatus::success ? 1 : 0; });
        m_page->bloc().add(fetch_content_event::DeleteContent{QStringLiteral("c0")});
        QTRY_COMPARE(m_successes, 1);
        m_page->bloc().add(fetch_content_event::DeleteContent{QStringLiteral("c1")});
        QTRY_COMPARE(m_successes, 2);
        QCOMPARE(m_fixture->count("DELETE", QStringLiteral("/api/content/c1")), 1);
    }

private:
    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<FetchContentPage> m_page;
    int m_successes = 0;
};

QTEST_MAIN(TestFetchContentPage)
#include "test_fetch_content_page.moc"
