#include "shell/home/widgets/animated_pie_chart.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"

#include <QFrame>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using namespace kavsar;

namespace {

constexpr PieProgress kDone{1, 1, 1, 1};
constexpr double kMinSweep = 0.37699111843077515;

}  // namespace

class TestAnimatedPieChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(m_tr.setLanguage(QStringLiteral("ru"))); }

    void slicesOfTheFigures_data() {
        QTest::addColumn<QList<double>>("figures");
        QTest::addColumn<QList<int>>("drawn");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<double>>("radii");
        QTest::newRow("a usual period") << QList<double>{1000000, 200000, 50000, 150000} << QList<int>{0, 1, 2, 3}
                                        << QStringList{"71.4", "14.3", "3.6", "10.7"}
                                        << QList<double>{130, 140, 150, 140};
        // A loss has no slice: the others share the pie (1000 + 100 + 150 = 1250).
        QTest::newRow("a loss") << QList<double>{1000, 100, 150, -50} << QList<int>{0, 1, 2}
                                << QStringList{"80.0", "8.0", "12.0"} << QList<double>{130, 140, 140};
        QTest::newRow("expenses far above sales") << QList<double>{4200, 800, 350000, -349200} << QList<int>{0, 1, 2}
                                                  << QStringList{"1.2", "0.2", "98.6"} << QList<double>{150, 150, 130};
        QTest::newRow("profit cancels sales") << QList<double>{100, -50, 0, -50} << QList<int>{0, 2}
                                              << QStringList{"100.0", "0.0"} << QList<double>{130, 150};
        QTest::newRow("cents that cancel") << QList<double>{0.1, 0.2, -0.3, 0} << QList<int>{0, 1, 3}
                                           << QStringList{"33.3", "66.7", "0.0"} << QList<double>{140, 130, 150};
    }
    void slicesOfTheFigures() {
        QFETCH(QList<double>, figures);
        QFETCH(QList<int>, drawn);
        QFETCH(QStringList, labels);
        QFETCH(QList<double>, radii);
        const QList<PieSliceShape> slices = pieSlices({figures[0], figures[1], figures[2], figures[3]}, kDone);
        QCOMPARE(slices.size(), drawn.size());
        double start = -std::numbers::pi / 2;
        double shares = 0;
        for (qsizetype i = 0; i < slices.size(); ++i) {
            QCOMPARE(slices[i].figure, drawn[i]);
            QCOMPARE(QString::number(slices[i].percent, 'f', 1), labels[i]);
            QCOMPARE(slices[i].radius, radii[i]);
            QCOMPARE(slices[i].startAngle, start);
            QVERIFY(slices[i].percent >= 0 && slices[i].percent <= 100);
            QVERIFY(slices[i].sweep >= kMinSweep);
            start += slices[i].sweep;
            shares += slices[i].percent;
        }
        QCOMPARE(std::round(shares * 1000) / 1000, 100.0);
    }

    // A tiny figure still gets the smallest wedge; a negative one gets none at all.
    void aSmallSliceKeepsTheSmallestWedge() {
        const QList<PieSliceShape> slices = pieSlices({100000, 100, 150, 50}, kDone);
        QCOMPARE(slices[3].sweep, kMinSweep);
        for (const PieSliceShape& slice : pieSlices({500000, 88413, 425000, -336587}, kDone))
            QVERIFY(slice.figure != 3);
    }

    void zeroTotalPaintsNothing_data() {
        QTest::addColumn<QList<double>>("figures");
        QTest::newRow("all zero") << QList<double>{0, 0, 0, 0};
        QTest::newRow("below a cent") << QList<double>{0.001, -0.004, 0, 0.002};
    }
    void zeroTotalPaintsNothing() {
        QFETCH(QList<double>, figures);
        QVERIFY(pieSlices({figures[0], figures[1], figures[2], figures[3]}, kDone).isEmpty());
    }

    void firstFrameHasNoRadius() {
        const QList<PieSliceShape> slices = pieSlices({1000000, 200000, 50000, 150000}, {0, 0, 0, 0});
        for (const PieSliceShape& slice : slices) {
            QCOMPARE(slice.radius, 0.0);
            QCOMPARE(slice.sweep, kMinSweep);
        }
    }

    void faceColours() {
        QCOMPARE(pieFaceColor(0, QStringLiteral("top")).rgba(), 0xFF7B1FA2u);
        QCOMPARE(pieFaceColor(2, QStringLiteral("left")).rgba(), 0xFFB71C1Cu);
        QCOMPARE(pieFaceColor(3, QStringLiteral("bottom")).rgba(), 0xFF1976D2u);
        QCOMPARE(pieFaceColor(1, QStringLiteral("side")), QColor(Qt::gray));
        QCOMPARE(pieLegendColor(3).rgba(), 0xFF448AFFu);
    }

    // Whole so'm grouped as the chosen format groups, the unit of the interface language after them.
    void legendAmounts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        const QString nbsp(QChar(0x00A0));
        const NumberFormatOption spaceDot = NumberFormatOption::spaceDot2;
        QTest::newRow("grouped") << "uz" << spaceDot << 1250000.4 << "1 250 000" + nbsp + "so'm";
        QTest::newRow("rounded half away") << "uz" << spaceDot << 999.5 << "1 000" + nbsp + "so'm";
        QTest::newRow("negative") << "uz" << spaceDot << -50.0 << "-50" + nbsp + "so'm";
        QTest::newRow("zero") << "uz" << spaceDot << 0.0 << "0" + nbsp + "so'm";
        QTest::newRow("in Russian") << "ru" << spaceDot << 1500.0 << "1 500" + nbsp + QString::fromUtf8("сум");
        QTest::newRow("in English") << "en" << spaceDot << 1500.0 << "1 500" + nbsp + "UZS";
        QTest::newRow("dot groups") << "ru" << NumberFormatOption::dotComma2 << 350000.0
                                    << "350.000" + nbsp + QString::fromUtf8("сум");
        QTest::newRow("comma groups") << "uz" << NumberFormatOption::commaDot2 << -1159850.4
                                      << "-1,159,850" + nbsp + "so'm";
        QTest::newRow("no decimals") << "en" << NumberFormatOption::space0 << 1234567.5 << "1 234 568" + nbsp + "UZS";
    }
    void legendAmounts() {
        QFETCH(QString, language);
        QFETCH(NumberFormatOption, option);
        QFETCH(double, amount);
        QFETCH(QString, text);
        QVERIFY(m_tr.setLanguage(language));
        QCOMPARE(formatSom(amount, AppNumberFormatter(configOf(option)), m_tr), text);
    }

    void legendKeepsClearOfThePie_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("beside");
        QTest::newRow("wide: bottom right, pie in the middle") << 1000 << true;
        QTest::newRow("room beside: pie moves left") << 700 << true;
        QTest::newRow("narrow: legend under the pie") << 380 << false;
    }

    void legendKeepsClearOfThePie() {
        QFETCH(int, width);
        QFETCH(bool, beside);
        QWidget window;
        auto* chart = new AnimatedPieChart(m_tr, m_formats, &window);
        chart->setFigures(1000000, 200000, 50000, 150000);
        chart->setGeometry(0, 0, width, chart->height());
        window.resize(width, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* legend = chart->findChild<QFrame*>(QStringLiteral("pieLegend"));
        QVERIFY(legend);
        // The pie's square: the largest slice reaches 150 from the centre.
        const QRectF pie(chart->pieCentreX() - 150, 0, 300, 300);
        QVERIFY2(!pie.intersects(QRectF(legend->geometry())),
                 qPrintable(QStringLiteral("legend at %1,%2").arg(legend->x()).arg(legend->y())));
        QVERIFY(pie.left() >= 0);
        QCOMPARE(legend->y() < 300, beside);
        if (beside) {
            QCOMPARE(legend->geometry().right(), width - 2);
            QCOMPARE(chart->height(), 300);
        } else {
            QVERIFY(chart->height() >= legend->geometry().bottom());
        }
        if (width == 1000)
            QCOMPARE(chart->pieCentreX(), 500.0);
        if (width == 700)
            QVERIFY(chart->pieCentreX() < 350.0);
    }

    // All figures at nothing draw no pie: the chart is only as tall as its legend, which
    // it holds whole, at any width; figures that draw one bring the pie's area back.
    void nothingToPaintKeepsNoEmptyArea_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow column") << 348;
        QTest::newRow("wide") << 1000;
    }
    void nothingToPaintKeepsNoEmptyArea() {
        QFETCH(int, width);
        QWidget window;
        auto* chart = new AnimatedPieChart(m_tr, m_formats, &window);
        chart->setFigures(0, 0, 0, 0);
        chart->setGeometry(0, 0, width, chart->height());
        window.resize(width, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* legend = chart->findChild<QFrame*>(QStringLiteral("pieLegend"));
        QVERIFY(!chart->paintsPie());
        QCOMPARE(chart->height(), legend->height() + 6);
        QVERIFY(chart->rect().contains(legend->geometry()));
        QVERIFY(legend->x() >= 0);

        chart->setFigures(4200, 800, 350000, -349200);
        QVERIFY(chart->paintsPie());
        QVERIFY(chart->height() >= 300);
        // The legend grew with the new amounts and still lies whole inside the chart.
        QVERIFY2(chart->rect().contains(legend->geometry()),
                 qPrintable(QStringLiteral("legend %1,%2 %3x%4").arg(legend->x()).arg(legend->y())
                                .arg(legend->width()).arg(legend->height())));
    }

    // Expenses against a loss paint a whole disc, with no unpainted wedge torn out of it.
    void aLossCoversTheDisc() {
        QWidget window;
        auto* chart = new AnimatedPieChart(m_tr, m_formats, &window);
        chart->setFigures(4200, 800, 350000, -349200);
        chart->setGeometry(0, 0, 1000, 300);
        window.resize(1000, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE_WITH_TIMEOUT(chart->progress(), kDone, 5000);
        QImage image(chart->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        chart->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const QPointF centre(chart->pieCentreX(), 150);
        for (int step = 0; step < 360; step += 3) {
            const double angle = step * std::numbers::pi / 180;
            for (const double radius : {30.0, 70.0, 110.0}) {
                const QPoint at = (centre + QPointF(radius * std::cos(angle), radius * std::sin(angle))).toPoint();
                QVERIFY2(qAlpha(image.pixel(at)) == 255,
                         qPrintable(QStringLiteral("unpainted at %1° r %2").arg(step).arg(radius)));
            }
        }
    }

    void legendAndEntrance() {
        QVERIFY(m_tr.setLanguage(QStringLiteral("ru")));
        AnimatedPieChart chart(m_tr, m_formats);
        chart.setFigures(1000000, 200000, 50000, 150000);
        const QString nbsp(QChar(0x00A0));
        const QString som = nbsp + QString::fromUtf8("сум");
        QCOMPARE(chart.legendTexts(),
                 (QStringList{QString::fromUtf8("Объем продаж: 1 000 000") + som,
                              QString::fromUtf8("Прибыль: 200 000") + som, QString::fromUtf8("расходы: 50 000") + som,
                              QString::fromUtf8("Чистая прибыль: 150 000") + som}));
        QCOMPARE(chart.progress(), (PieProgress{0, 0, 0, 0}));
        chart.resize(400, 300);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // The slices grow one after another: the first has started before the last.
        QTRY_VERIFY(chart.progress()[0] > 0);
        QCOMPARE(chart.progress()[3], 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(chart.progress(), (PieProgress{1, 1, 1, 1}), 5000);
        chart.setFigures(1, 2, 3, 4);
        QCOMPARE(chart.progress(), (PieProgress{1, 1, 1, 1}));
    }

    // Made in one language, the legend reads in the next one at once, amounts kept.
    void legendFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("unit");
        QTest::newRow("uz") << "uz" << QStringList{"Savdo hajmi: ", "Foyda: ", "Xarajatlar: ", "Sof foyda: "} << "so'm";
        QTest::newRow("en") << "en" << QStringList{"Sales volume: ", "Profit: ", "Expenses: ", "Net profit: "} << "UZS";
    }
    void legendFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, captions);
        QFETCH(QString, unit);
        AnimatedPieChart chart(m_tr, m_formats);
        chart.setFigures(1000, 200, 50, 150);
        QVERIFY(m_tr.setLanguage(language));
        const QStringList legend = chart.legendTexts();
        QCOMPARE(legend.size(), captions.size());
        const QString nbsp(QChar(0x00A0));
        const QStringList amounts{"1 000", "200", "50", "150"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(legend[i], captions[i] + amounts[i] + nbsp + unit);
    }

private:
    QTemporaryDir m_dir;
    QSettings m_preferences{m_dir.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    Tr m_tr{m_preferences, QStringLiteral("ru_RU")};
    NumberFormatStore m_formats{PersistentStorage(
        std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("formats.ini")), QSettings::IniFormat))};
};

KAVSAR_TEST_MAIN(TestAnimatedPieChart)
#include "test_animated_pie_chart.moc"
