#include "../manufacture_fixture.h"
#include "core/translation/tr.h"
#include "features/manufacturing/production_info/production_info_sheet.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::testing;

namespace {

QByteArray runAnswer(const QByteArray& totals, const QByteArray& lines, const QByteArray& costs) {
    return R"({"success":true,"object":{"production":{"id":"run-1","branch":{"id":"b-1","name":"Markaz"},)"
           R"("productId":"p","productName":"Non","productBarcode":"478","description":"","status":"",)"
           R"("date":0,"quantity":10,"invalid":1,"contentPrice":4000,)" +
           totals + R"(,"costEachOne":false,"done":true},"costGetDtoList":[)" + costs + R"(],"contentProductList":[)" +
           lines + "]}}";
}

QByteArray line(const char* name, bool byProduct, bool lost) {
    return QByteArray(R"({"id":"l","product":{"id":"m","name":")") + name +
           R"(","barcode":"1","salePrice":1},"quantity":2.5,"totalPrice":1200,"byProduct":)" +
           (byProduct ? "true" : "false") + R"(,"lossProduct":)" + (lost ? "true" : "false") +
           R"(,"measurementName":"kg"})";
}

}  // namespace

class TestProductionInfoSheet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_fixture = std::make_unique<ManufactureFixture>(); }
    void cleanup() {
        m_sheet.reset();
        m_fixture.reset();
    }

    void unitPriceAndShares_data() {
        QTest::addColumn<double>("totalQuantity");
        QTest::addColumn<double>("totalPrice");
        QTest::addColumn<double>("unitPrice");
        QTest::addColumn<double>("cost");
        QTest::addColumn<QString>("share");
        QTest::newRow("made") << 8.0 << 10000.0 << 1250.0 << 4000.0 << "75.0%";
        QTest::newRow("nothing made, no cost") << 0.0 << 10000.0 << 0.0 << 0.0 << "0.0%";
        QTest::newRow("cost below zero") << 4.0 << 10000.0 << 2500.0 << -500.0 << "0.0%";
    }

    void unitPriceAndShares() {
        QFETCH(double, totalQuantity);
        QFETCH(double, totalPrice);
        QFETCH(double, cost);
        ProductionModelNew production;
        production.totalQuantity = totalQuantity;
        production.totalPrice = totalPrice;
        QTEST(unitPriceOf(production), "unitPrice");
        QTEST(costShareText(3000, cost), "share");
    }

    void showsTheGroupsThatHaveItems() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/production/run-1"),
            FakeResponse::json(200, runAnswer(R"("totalQuantity":0,"totalPrice":6000,"cost":2000)",
                                              line("Un", false, false) + ',' + line("Kepak", false, true),
                                              R"({"costTypeId":"c","costTypeName":"Gaz","sum":2000})")));
        ProductionInfoSheet& sheet = open();
        // The application's dialog frame names the run's product, once.
        QCOMPARE(sheet.title(), QStringLiteral("Non"));
        QCOMPARE(sheet.findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), qsizetype(1));
        QCOMPARE(sheet.findChild<QLabel*>(QStringLiteral("infoUnitPrice"))->text(), QStringLiteral("0.00"));
        QCOMPARE(sheet.findChild<QLabel*>(QStringLiteral("infoDescription"))->text(), QStringLiteral("-"));
        QVERIFY(sheet.findChild<QLabel*>(QStringLiteral("infoGroup_H")));
        QVERIFY(!sheet.findChild<QLabel*>(QStringLiteral("infoGroup_B")));
        QVERIFY(sheet.findChild<QLabel*>(QStringLiteral("infoGroup_Y")));
        QVERIFY(sheet.findChild<QWidget*>(QStringLiteral("infoChart")));
    }

    // The tiles label the planned quantity and the one made; a run that only lost products
    // shows the losses' group alone.
    void onlyLossesAndTheQuantities() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/run-1"),
                               FakeResponse::json(200, runAnswer(R"("totalQuantity":8,"totalPrice":6000,"cost":0)",
                                                                 line("Un", false, true), "")));
        ProductionInfoSheet& sheet = open();
        Tr& tr = *m_fixture->shell.tr;
        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        const std::pair<const char*, const char*> tiles[] = {{"infoPlan", "production2.plan_quantity"},
                                                             {"infoActual", "production2.actual_quantity"}};
        // The labels are in the language shown, also after it is changed with the sheet open.
        for (const QString& shownIn : {QStringLiteral("uz"), QStringLiteral("ru")}) {
            QVERIFY(tr.setLanguage(shownIn));
            for (const auto& [name, key] : tiles) {
                auto* value = sheet.findChild<QLabel*>(QLatin1String(name));
                QVERIFY2(value, name);
                QStringList texts;
                for (const QLabel* label : value->parentWidget()->findChildren<QLabel*>())
                    texts << label->text();
                QVERIFY2(texts.contains(tr.text(QLatin1String(key))), qPrintable(shownIn + u' ' + QLatin1String(name)));
            }
        }
        QCOMPARE(sheet.findChild<QLabel*>(QStringLiteral("infoPlan"))->text(), QStringLiteral("10.0"));
        QCOMPARE(sheet.findChild<QLabel*>(QStringLiteral("infoActual"))->text(), QStringLiteral("8.0"));
        QVERIFY(sheet.findChild<QLabel*>(QStringLiteral("infoGroup_Y")));
        QVERIFY(!sheet.findChild<QLabel*>(QStringLiteral("infoGroup_H")));
        QVERIFY(!sheet.findChild<QLabel*>(QStringLiteral("infoGroup_B")));
    }

    void withoutCostsThereIsNoAnalysis() {
        m_fixture->server().on("GET", QStringLiteral("/api/production/run-1"),
                               FakeResponse::json(200, runAnswer(R"("totalQuantity":4,"totalPrice":6000,"cost":0)",
                                                                 line("Un", false, false), "")));
        ProductionInfoSheet& sheet = open();
        QCOMPARE(sheet.findChild<QLabel*>(QStringLiteral("infoUnitPrice"))->text(), QStringLiteral("1 500.00"));
        QVERIFY(!sheet.findChild<QWidget*>(QStringLiteral("infoChart")));
        QVERIFY(!sheet.findChild<QLabel*>(QStringLiteral("infoCostAnalysis")));
    }

    // The sums are written in the chosen number format: the tiles and the unit price with its
    // decimals, a line's total in whole so'm, a cost's sum in the legend.
    void sumsAreInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("lineTotal");
        QTest::addColumn<QString>("cost");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "6 000.50"
                                   << "1 500.13"
                                   << "1 200 so'm"
                                   << "2 000.25 soʻm";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "6.000,50"
                                   << "1.500,13"
                                   << "1.200 so'm"
                                   << "2.000,25 soʻm";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "6,000.50"
                                   << "1,500.13"
                                   << "1,200 so'm"
                                   << "2,000.25 soʻm";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "6 001"
                                     << "1 500"
                                     << "1 200 so'm"
                                     << "2 000 soʻm";
    }
    void sumsAreInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        NumberFormatStore& formats = *m_fixture->formats;
        const auto restore = qScopeGuard([&formats] { runTask(formats.setOption(NumberFormatOption::spaceDot2)); });
        runTask(formats.setOption(option));
        m_fixture->server().on(
            "GET", QStringLiteral("/api/production/run-1"),
            FakeResponse::json(200, runAnswer(R"("totalQuantity":4,"totalPrice":6000.5,"cost":2000.25)",
                                              line("Un", false, false),
                                              R"({"costTypeId":"c","costTypeName":"Gaz","sum":2000.25})")));
        ProductionInfoSheet& sheet = open();
        QTEST(sheet.findChild<QLabel*>(QStringLiteral("infoTotal"))->text(), "total");
        QTEST(sheet.findChild<QLabel*>(QStringLiteral("infoUnitPrice"))->text(), "unitPrice");
        QStringList shown;
        for (const QLabel* label : sheet.findChildren<QLabel*>())
            shown << label->text();
        QFETCH(QString, lineTotal);
        QVERIFY2(shown.contains(lineTotal), qPrintable(shown.join(u'|')));
        QTEST(sheet.findChild<QLabel*>(QStringLiteral("costChartSum"))->text(), "cost");
    }

    void failuresSayWhat_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 404 << QByteArray(R"({"success":false})");
        QTest::newRow("no record") << 200 << QByteArray(R"({"success":true,"object":null})");
        QTest::newRow("a required figure missing")
            << 200 << QByteArray(R"({"success":true,"object":{"production":{}}})");
    }

    void failuresSayWhat() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server().on("GET", QStringLiteral("/api/production/run-1"), FakeResponse::json(status, body));
        ProductionInfoSheet& sheet = open();
        QCOMPARE(sheet.bloc().state().status, ProductionInfoStatus::failure);
        const QString text = sheet.findChild<QLabel*>(QStringLiteral("productionInfoMessage"))->text();
        QVERIFY2(text.startsWith(QStringLiteral("Xatolik: ")) && text.size() > 9, qPrintable(text));
    }

private:
    ProductionInfoSheet& open() {
        m_sheet = std::make_unique<ProductionInfoSheet>(m_fixture->services(), QStringLiteral("run-1"));
        m_sheet->show();
        (void)QTest::qWaitFor(
            [this] {
                const ProductionInfoStatus status = m_sheet->bloc().state().status;
                return status == ProductionInfoStatus::success || status == ProductionInfoStatus::failure;
            },
            5000);
        return *m_sheet;
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<ProductionInfoSheet> m_sheet;
};

KAVSAR_TEST_MAIN(TestProductionInfoSheet)
#include "test_production_info_sheet.moc"
