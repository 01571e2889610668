#include "../manufacture_fixture.h"
#include "manufacture/edit_production/edit_production_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kavsar;
using namespace kavsar::manufacture;
using namespace kavsar::testing;

namespace {

// A recipe for 10 with 2.5 of flour (3 in stock) and a by-product line.
const QByteArray kRecipe =
    R"({"success":true,"object":{"id":"r-1","branch":{"id":"b-1","name":"Markaz"},)"
    R"("product":{"id":"p-non","name":"Non","barcode":"478","salePrice":3000},"quantity":10,"cost":0,)"
    R"("costEachOne":false,"contentPrice":25000,"totalPrice":25000,"contentProducts":[)"
    R"({"id":"l-1","product":{"id":"m-un","name":"Un","barcode":"1","salePrice":12000},"quantity":2.5,)"
    R"("totalPrice":25000,"byProduct":false,"lossProduct":false,"measurementName":"kg","productWarehouseAmount":3},)"
    R"({"id":"l-2","product":{"id":"m-kepak","name":"Kepak","barcode":"2","salePrice":400},"quantity":1,)"
    R"("totalPrice":300,"byProduct":true,"lossProduct":false,"measurementName":"kg","productWarehouseAmount":0}],)"
    R"("costGetDtoList":[]}})";

}  // namespace

class TestEditProductionPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_fixture->server().on(
            "GET", QStringLiteral("/api/content/by-branch/b-1"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"r-1","quantity":10,)"
                                               R"("product":{"id":"p-non","name":"Non"}}]})")));
        m_fixture->server().on("GET", QStringLiteral("/api/cost-type/get-by-branch/b-1"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":[]})")));
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/r-1"), FakeResponse::json(200, kRecipe));
        m_fixture->server().on("POST", QStringLiteral("/api/production"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        m_closed.reset();
        m_page = std::make_unique<EditProductionPage>(m_fixture->services(), [this](bool saved) { m_closed = saved; });
        m_page->resize(1200, 900);
        m_page->show();
        auto* recipe = m_page->findChild<QComboBox*>(QStringLiteral("productionContent"));
        QTRY_COMPARE(recipe->count(), 1);
        recipe->setCurrentIndex(0);
        Q_EMIT recipe->activated(0);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList.size(), 2);
    }
    void cleanup() {
        m_page.reset();
        m_fixture.reset();
    }

    // The amount boxes take the amounts scaled to the run quantity, and the totals follow.
    void amountsFollowTheRunQuantity_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("flour");
        QTest::addColumn<double>("flourTotal");
        QTest::newRow("the recipe's own") << QString() << "2.5" << 25000.0;
        QTest::newRow("doubled") << "20"
                                 << "5" << 50000.0;
        QTest::newRow("a fraction") << "3"
                                    << "0.75" << 7500.0;
    }

    void amountsFollowTheRunQuantity() {
        QFETCH(QString, typed);
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        QCOMPARE(quantity->text(), QStringLiteral("10"));
        if (!typed.isEmpty()) {
            quantity->clear();
            QTest::keyClicks(quantity, typed);
        }
        QFETCH(QString, flour);
        QFETCH(double, flourTotal);
        auto* amount = m_page->findChild<QLineEdit*>(QStringLiteral("productionLineAmount_0"));
        QTRY_COMPARE(amount->text(), flour);
        QTRY_COMPARE(m_page->bloc().state().productionUploadModel.contentProductDtoList[0].totalPrice, flourTotal);
    }

    void shortStockIsMarkedOnMaterialsOnly() {
        auto* note = m_page->findChild<QLabel*>(QStringLiteral("productionLineShort_0"));
        auto* quantity = m_page->findChild<QLineEdit*>(QStringLiteral("productionQuantity"));
        quantity->clear();
        QTest::keyClicks(quantity, QStringLiteral("20"));
        QTRY_VERIFY(note->isVisible());
        m_page->findChild<QRadioButton*>(QStringLiteral("productionLineByProduct_0"))->click();
        QTRY_VERIFY(m_page->bloc().state().productionUploadModel.contentProductDtoList[0].byProduct);
        note = m_page->findChild<QLabel*>(QStringLiteral("productionLineShort_0"));
        QTRY_VERIFY(!note->isVisible());
    }

    void saveNeedsDescriptionAndShift() {
        auto* save = m_page->findChild<QPushButton*>(QStringLiteral("productionSave"));
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(m_page->findChild<QPlainTextEdit*>(QStringLiteral("productionDescription")),
                         QStringLiteral("Kechki"));
        QVERIFY(!save->isEnabled());
        auto* shift = m_page->findChild<QComboBox*>(QStringLiteral("productionShift"));
        shift->setCurrentIndex(1);
        Q_EMIT shift->activated(1);
        QTRY_VERIFY(save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE(m_closed, std::optional<bool>(true));
        const boost::json::object sent = m_fixture->server().lastRequest().json().as_object();
        QCOMPARE(sent.at("selectedSmen").as_string(), "NOCH");
        QCOMPARE(sent.at("description").as_string(), "Kechki");
        QVERIFY(!sent.at("date").as_string().empty());
    }

private:
    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<EditProductionPage> m_page;
    std::optional<bool> m_closed;
};

QTEST_MAIN(TestEditProductionPage)
#include "test_edit_production_page.moc"
