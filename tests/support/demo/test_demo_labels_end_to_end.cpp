// The program against the demo server, driven through its real pages offscreen: the owner
// signs in, prints a product's TSPL label from "/barcode" and its price tag from "/narx" to
// the demo shop's printer, which receives exactly the bytes of those jobs.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/printer/printer_settings.h"
#include "features/labels/barcode_settings.h"
#include "features/labels/barcode_utils.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/labels/tspl_helper.h"
#include "features/labels/view/label_pages.h"
#include "features/price_tags/price_tag_card.h"
#include "features/price_tags/price_tag_generator_page.h"
#include "features/price_tags/price_tag_raster.h"
#include "shell/root/app.h"
#include "support/http/run_task.h"
#include "toolkit/json/json.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::labels;
using namespace kavsar::price_tags;
using kavsar::testing::runTask;

class TestDemoLabelsEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerPrintsATsplLabel() {
        BarcodeSettings settings;
        settings.printerKind = PrinterKind::labelTspl;
        settings.connectionType = kavsar::ConnectionType::network;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_program.server().printerPort();
        runTask(saveBarcodeSettings(storage(), settings));
        const boost::json::object design = toolkit::json::parse(std::string_view(
            R"({"labelWidthMm":58.0,"labelHeightMm":40.0,"canvasWidthPx":348.0,"canvasHeightPx":240.0,"widgets":[)"
            R"({"id":"n","type":"text_product_name","x":10.0,"y":10.0,"width":300.0,"height":40.0,"properties":{"fontSize":16.0}},)"
            R"({"id":"p","type":"text_price","x":10.0,"y":60.0,"width":300.0,"height":40.0,"properties":{"fontSize":18.0}},)"
            R"({"id":"b","type":"barcode","x":20.0,"y":120.0,"width":300.0,"height":90.0,"properties":{"barcodeType":"code128"}}]})"))
                                             .as_object();
        runTask(LabelTemplateManager(storage()).saveTemplate(QStringLiteral("58x40"), design));
        const ProductForTradeModel product = shelf().first();

        router().go(QStringLiteral("/barcode"));
        SearchProductsBarcodePage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<SearchProductsBarcodePage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->chosenBranchId().has_value(), 10000);
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("searchField")), product.barcode);
        QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<LabelPreviewCard*>().size(), 1, 10000);
        page->findChildren<LabelPreviewCard*>().first()->findChild<QPushButton*>(QStringLiteral("addButton"))->click();
        page->findChild<QToolButton*>(QStringLiteral("selectionButton"))->click();
        SelectedProductsPage* selected = nullptr;
        QTRY_VERIFY((selected = page->findChild<SelectedProductsPage*>()));
        QTRY_COMPARE_WITH_TIMEOUT(selected->templates().size(), qsizetype(1), 10000);
        selected->findChild<QToolButton*>(QStringLiteral("printButton"))->click();

        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().printer().closedCount(), 1, 10000);
        const kavsar::PrinterSettings receipt;
        const AppNumberFormatter& amounts = m_program.app().numberFormatStore().formatter();
        const LabelItem item{product.name, labelPriceText(product.salePrice, amounts, receipt),
                             labelPriceText(product.grossPrice, amounts, receipt), product.barcode, 1};
        const QByteArray expected = tsplJob(settings.codepage, {item}, design);
        QCOMPARE(m_program.server().printer().connections().first().bytes, expected);
        QVERIFY(expected.contains(QByteArray("BARCODE ")));
        QVERIFY(expected.contains(("\"" + product.barcode + "\"").toUtf8()));
        QVERIFY(expected.contains(("Narxi: " + item.salePriceText).toUtf8()));
    }

    void ownerPrintsAPriceTag() {
        PriceTagSettings settings;
        settings.printerIp = QStringLiteral("127.0.0.1");
        settings.printerPort = m_program.server().printerPort();
        runTask(savePriceTagSettings(storage(), settings));
        const ProductForTradeModel product = shelf().at(1);
        const int before = m_program.server().printer().closedCount();

        router().go(QStringLiteral("/narx"));
        PriceTagGeneratorPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<PriceTagGeneratorPage*>()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->settings(), settings, 10000);
        QLineEdit* search = page->findChild<QLineEdit*>(QStringLiteral("searchField"));
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget*>(QStringLiteral("branchChoice"))->isVisible(), 10000);
        QTest::keyClicks(search, product.barcode);
        QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<PriceTagCard*>().size(), 1, 10000);
        page->findChildren<PriceTagCard*>().first()->findChild<QPushButton*>(QStringLiteral("printTagButton"))->click();

        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().printer().closedCount(), before + 1, 10000);
        const PriceTagContent content = PriceTagContent::fromProduct(page->results().first());
        QCOMPARE(content.name, product.name);
        QCOMPARE(content.code, product.barcode);
        const QByteArray expected = buildEscPosFromImage(
            renderPriceTag(content, settings, m_program.app().numberFormatStore().formatter()), settings.widthMm);
        QCOMPARE(m_program.server().printer().connections().last().bytes, expected);
    }

private:
    toolkit::router::Router& router() { return m_program.router(); }
    const PersistentStorage& storage() { return m_program.app().persistentStorage(); }
    QList<ProductForTradeModel> shelf() {
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        return shop.products.value(shop.branches.first().id);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoLabelsEndToEnd)
#include "test_demo_labels_end_to_end.moc"
