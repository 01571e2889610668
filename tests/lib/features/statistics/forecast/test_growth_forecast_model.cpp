#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/statistics/forecast/models/growth_forecast_model.h"
#include "features/statistics/forecast/widgets/forecast_growth_card.h"
#include "features/statistics/forecast/widgets/overall_growth_gauge_widget.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::statistics;
using namespace kavsar::testing;

namespace {

// The ten growth keys in the order the screen lists them.
const char* const kModelGrowthKeys[] = {
    "tradeCountGrowth", "tradeTotalSumGrowth", "tradeAverageCheckGrowth", "tradeProfitGrowth", "customerCountGrowth",
    "outlaySumGrowth",  "purchaseSumGrowth",   "waitingCountGrowth",      "waitingSumGrowth",  "productStockSumGrowth"};

GrowthForecastModel modelWithGrowths(const QList<double>& growths) {
    boost::json::object json;
    for (int i = 0; i < growths.size(); ++i)
        json[kModelGrowthKeys[i]] = growths[i];
    return GrowthForecastModel::fromJson(boost::json::value(json));
}

}  // namespace

class TestGrowthForecastModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsLeniently_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("tradeCount");
        QTest::addColumn<double>("tradeSum");
        QTest::addColumn<bool>("hasPeriod");
        QTest::newRow("a whole count") << QByteArray("{\"tradeCountCurrent\": 12, \"period\": \"1m\"}") << qint64(12)
                                       << 0.0 << true;
        QTest::newRow("a count with a fraction keeps its whole part")
            << QByteArray("{\"tradeCountCurrent\": 12.9}") << qint64(12) << 0.0 << false;
        QTest::newRow("a negative fraction is cut toward zero")
            << QByteArray("{\"tradeCountCurrent\": -3.7}") << qint64(-3) << 0.0 << false;
        QTest::newRow("absent and null read 0")
            << QByteArray("{\"tradeCountCurrent\": null, \"period\": null}") << qint64(0) << 0.0 << false;
        QTest::newRow("a decimal takes an integer")
            << QByteArray("{\"tradeTotalSumCurrent\": 1500}") << qint64(0) << 1500.0 << false;
    }
    void readsLeniently() {
        QFETCH(QByteArray, json);
        QFETCH(qint64, tradeCount);
        QFETCH(double, tradeSum);
        QFETCH(bool, hasPeriod);
        const boost::json::value value = toolkit::json::parse(json);
        const GrowthForecastModel model = GrowthForecastModel::fromJson(value);
        QCOMPARE(model.tradeCountCurrent, tradeCount);
        QCOMPARE(model.tradeTotalSumCurrent, tradeSum);
        QCOMPARE(model.period.has_value(), hasPeriod);
        QVERIFY(!model.businessId.has_value());
    }

    void aValueOfTheWrongKindFailsTheWholeReading_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("period as a number") << QByteArray("{\"period\": 7}");
        QTest::newRow("a count as text") << QByteArray("{\"tradeCountCurrent\": \"12\"}");
        QTest::newRow("a growth as true") << QByteArray("{\"outlaySumGrowth\": true}");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
    }
    void aValueOfTheWrongKindFailsTheWholeReading() {
        QFETCH(QByteArray, json);
        const boost::json::value value = toolkit::json::parse(json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, GrowthForecastModel::fromJson(value));
    }

    // All 33 keys in the order of the record; null texts stay null, counts stay integers.
    void writesEveryKeyInOrder() {
        GrowthForecastModel model;
        model.businessId = QStringLiteral("biz-1");
        model.period = QStringLiteral("3m");
        model.tradeCountCurrent = 4;
        model.tradeTotalSumGrowth = 12.5;
        model.productStockSumGrowth = -3.0;
        const boost::json::object json = model.toJson();
        QCOMPARE(json.size(), std::size_t(33));
        QCOMPARE(json.begin()->key(), boost::json::string_view("businessId"));
        QCOMPARE((json.end() - 1)->key(), boost::json::string_view("productStockSumGrowth"));
        const QByteArray text = toolkit::json::toBytes(boost::json::value(json));
        QVERIFY(
            text.startsWith("{\"businessId\":\"biz-1\",\"branchId\":null,\"period\":\"3m\",\"tradeCountCurrent\":4,"));
        QVERIFY(text.contains("\"tradeTotalSumGrowth\":12.5,"));
        QVERIFY(text.contains("\"tradeCountPrevious\":0,\"tradeCountGrowth\":0.0,"));
        QVERIFY(text.endsWith("\"productStockSumGrowth\":-3.0}"));
        QCOMPARE(GrowthForecastModel::fromJson(boost::json::value(json)), model);
    }

    void overallGrowthIsTheMeanOfTheGrowthsThatAreNotZero_data() {
        QTest::addColumn<QList<double>>("growths");
        QTest::addColumn<double>("overall");
        QTest::addColumn<QString>("shown");
        QTest::newRow("10, 0, -4 and seven zeros")
            << QList<double>{10, 0, -4, 0, 0, 0, 0, 0, 0, 0} << 3.0 << QStringLiteral("3.0%");
        QTest::newRow("all zero") << QList<double>(10, 0.0) << 0.0 << QStringLiteral("0.0%");
        QTest::newRow("the last figure alone")
            << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, -12.34} << -12.34 << QStringLiteral("-12.3%");
        QTest::newRow("every figure") << QList<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 5.5 << QStringLiteral("5.5%");
    }
    void overallGrowthIsTheMeanOfTheGrowthsThatAreNotZero() {
        QFETCH(QList<double>, growths);
        QFETCH(double, overall);
        QFETCH(QString, shown);
        const GrowthForecastModel model = modelWithGrowths(growths);
        QCOMPARE(overallGrowth(model), overall);
        QCOMPARE(OverallGrowthGaugeWidget::overallText(overallGrowth(model)), shown);
    }

    // A rise from nothing is no percentage: it stays out of the mean, its ring says "—", and with
    // nothing at all before the gauge says there is nothing to compare with.
    void aRiseFromNothingHasNoPercentage() {
        ShellFixture fixture;
        const auto model = [](boost::json::object json) {
            return GrowthForecastModel::fromJson(boost::json::value(json));
        };
        const GrowthForecastModel mixed = model({{"tradeCountCurrent", 5}, {"tradeCountGrowth", 100.0},
                                                 {"tradeTotalSumCurrent", 1000.0}, {"tradeTotalSumPrevious", 800.0},
                                                 {"tradeTotalSumGrowth", 25.0}});
        QVERIFY(hasOverallGrowthBase(mixed));
        QCOMPARE(overallGrowth(mixed), 25.0);
        const GrowthForecastModel fromNothing = model({{"tradeCountCurrent", 5}, {"tradeCountGrowth", 100.0}});
        QVERIFY(!hasOverallGrowthBase(fromNothing));
        QCOMPARE(overallGrowth(fromNothing), 0.0);
        const OverallGrowthGaugeWidget gauge(fromNothing, *fixture.tr);
        QCOMPARE(gauge.findChild<QLabel*>(QStringLiteral("overallGrowthValue"))->text(), QStringLiteral("—"));
        QCOMPARE(gauge.findChild<QLabel*>(QStringLiteral("overallGrowthSentence"))->text(),
                 fixture.tr->text(QStringLiteral("forecast.no_previous_period")));
        const AppNumberFormatter format;
        const ForecastGrowthCard card(QStringLiteral("Savdo"), 500, 0, 100, format, QStringLiteral("Joriy"),
                                      QStringLiteral("Oldingi"));
        const auto* ring = card.findChild<ForecastRing*>(QStringLiteral("forecastRing"));
        QCOMPARE(ring->text(), QStringLiteral("—"));
        QCOMPARE(ring->fraction(), 0.0);
    }

    // The gauge's figure, its colour and the sentence with the magnitude.
    void theGaugeSaysGrowthOrDecline_data() {
        QTest::addColumn<QList<double>>("growths");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("sentenceNumber");
        QTest::addColumn<bool>("green");
        QTest::newRow("a rise") << QList<double>{10, 0, -4, 0, 0, 0, 0, 0, 0, 0} << QStringLiteral("3.0%")
                                << QStringLiteral("3.0") << true;
        QTest::newRow("nothing moved") << QList<double>(10, 0.0) << QStringLiteral("0.0%") << QStringLiteral("0.0")
                                       << true;
        QTest::newRow("a fall") << QList<double>{-12.34, 0, 0, 0, 0, 0, 0, 0, 0, 0} << QStringLiteral("-12.3%")
                                << QStringLiteral("12.3") << false;
    }
    void theGaugeSaysGrowthOrDecline() {
        QFETCH(QList<double>, growths);
        QFETCH(QString, figure);
        QFETCH(QString, sentenceNumber);
        QFETCH(bool, green);
        ShellFixture fixture;
        const OverallGrowthGaugeWidget gauge(modelWithGrowths(growths), *fixture.tr);
        const auto* value = gauge.findChild<QLabel*>(QStringLiteral("overallGrowthValue"));
        QCOMPARE(value->text(), figure);
        QCOMPARE(value->palette().color(QPalette::WindowText),
                 green ? QColor::fromRgba(0xFF4CAF50) : QColor::fromRgba(0xFFF44336));
        const QString sentence = gauge.findChild<QLabel*>(QStringLiteral("overallGrowthSentence"))->text();
        const QString key = green ? QStringLiteral("growth") : QStringLiteral("decline");
        QCOMPARE(sentence, fixture.tr->text(key).arg(sentenceNumber));
        QVERIFY(sentence.contains(sentenceNumber));
        QVERIFY(!sentence.contains(QStringLiteral("-")));
    }

    void theNeedleStaysOnTheScale_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("target");
        QTest::newRow("inside") << 3.0 << 3.0;
        QTest::newRow("below") << -250.0 << -100.0;
        QTest::newRow("above") << 900.0 << 600.0;
    }
    void theNeedleStaysOnTheScale() {
        QFETCH(double, value);
        QFETCH(double, target);
        const GrowthGaugeDial dial(value);
        QCOMPARE(dial.needleTarget(), target);
        // The scale runs clockwise from 130° at its start to 50° past a full turn at its end.
        QCOMPARE(GrowthGaugeDial::angleOf(-100), 130.0);
        QCOMPARE(GrowthGaugeDial::angleOf(600), 410.0);
    }

    void titlesOfAveragesShowTwoDecimals_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("digits");
        QTest::newRow("turned comma, any case") << QStringLiteral("O‘RTACHA chek") << 2;
        QTest::newRow("straight apostrophe") << QStringLiteral("O'rtacha chek") << 2;
        QTest::newRow("english") << QStringLiteral("Average receipt") << 2;
        QTest::newRow("abbreviated") << QStringLiteral("Avg. check") << 2;
        QTest::newRow("none of the words") << QStringLiteral("Savdo summasi") << 0;
        QTest::newRow("russian") << QStringLiteral("Средний чек") << 0;
    }
    void titlesOfAveragesShowTwoDecimals() {
        QFETCH(QString, title);
        QFETCH(int, digits);
        QCOMPARE(ForecastGrowthCard::fractionDigitsForTitle(title), digits);
    }

    void growthColourByBand_data() {
        QTest::addColumn<double>("growth");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("-0.1 red") << -0.1 << QRgb(0xFFF44336);
        QTest::newRow("0 orange accent") << 0.0 << QRgb(0xFFFFAB40);
        QTest::newRow("9.9 orange accent") << 9.9 << QRgb(0xFFFFAB40);
        QTest::newRow("10 deep orange") << 10.0 << QRgb(0xFFFF5722);
        QTest::newRow("25 blue") << 25.0 << QRgb(0xFF2196F3);
        QTest::newRow("50 green") << 50.0 << QRgb(0xFF4CAF50);
    }
    void growthColourByBand() {
        QFETCH(double, growth);
        QFETCH(QRgb, colour);
        QCOMPARE(ForecastGrowthCard::growthColor(growth).rgba(), colour);
    }

    void barsAndRing_data() {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("growth");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("bar");
        QTest::addColumn<double>("ring");
        QTest::newRow("nothing before") << 500.0 << 0.0 << 0.0 << 1.0 << 1.0 << 0.0;
        QTest::newRow("a quarter of before") << 50.0 << 200.0 << -75.0 << 0.25 << 0.25 << 0.75;
        QTest::newRow("three times before, clamped") << 300.0 << 100.0 << 200.0 << 2.0 << 1.0 << 1.0;
        QTest::newRow("growth 250 fills the ring") << 350.0 << 100.0 << 250.0 << 2.0 << 1.0 << 1.0;
        QTest::newRow("a fall of 30") << 70.0 << 100.0 << -30.0 << 0.7 << 0.7 << 0.3;
    }
    void barsAndRing() {
        QFETCH(double, current);
        QFETCH(double, previous);
        QFETCH(double, growth);
        QFETCH(double, ratio);
        QFETCH(double, bar);
        QFETCH(double, ring);
        QCOMPARE(ForecastGrowthCard::ratio(current, previous), ratio);
        const AppNumberFormatter format;
        const ForecastGrowthCard card(QStringLiteral("Savdo"), current, previous, growth, format,
                                      QStringLiteral("Joriy"), QStringLiteral("Oldingi"));
        const auto* previousBar = card.findChild<ForecastBar*>(QStringLiteral("forecastPreviousBar"));
        QCOMPARE(previousBar->fraction(), bar);
        QCOMPARE(previousBar->fillColor(), ForecastGrowthCard::growthColor(growth));
        const auto* shownRing = card.findChild<ForecastRing*>(QStringLiteral("forecastRing"));
        QCOMPARE(shownRing->fraction(), ring);
        QCOMPARE(shownRing->textColour(), growth >= 0 ? QColor::fromRgba(0xFF4CAF50) : QColor::fromRgba(0xFFF44336));
    }

    // The values and the growth in the chosen format: no decimals for most figures, two for an
    // average, exactly one for the growth, and none where the format shows none.
    void valuesFollowTheNumberFormat_data() {
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("growth");
        QTest::newRow("spaces, a sum") << int(NumberFormatOption::spaceDot2) << QStringLiteral("Savdo summasi")
                                       << QStringLiteral("Joriy: 1 234 568") << QStringLiteral("-4.5%");
        QTest::newRow("spaces, an average") << int(NumberFormatOption::spaceDot2) << QStringLiteral("O‘rtacha chek")
                                            << QStringLiteral("Joriy: 1 234 567.89") << QStringLiteral("-4.5%");
        QTest::newRow("dots and a comma") << int(NumberFormatOption::dotComma2) << QStringLiteral("O‘rtacha chek")
                                          << QStringLiteral("Joriy: 1.234.567,89") << QStringLiteral("-4,5%");
        QTest::newRow("no decimals") << int(NumberFormatOption::space0) << QStringLiteral("O‘rtacha chek")
                                     << QStringLiteral("Joriy: 1 234 568") << QStringLiteral("-5%");
    }
    void valuesFollowTheNumberFormat() {
        QFETCH(int, option);
        QFETCH(QString, title);
        QFETCH(QString, current);
        QFETCH(QString, growth);
        const AppNumberFormatter format(configOf(NumberFormatOption(option)));
        const ForecastGrowthCard card(title, 1234567.891, -20, -4.5, format, QStringLiteral("Joriy"),
                                      QStringLiteral("Oldingi"));
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("forecastCurrent"))->text(), current);
        QVERIFY(card.findChild<QLabel*>(QStringLiteral("forecastPrevious"))
                    ->text()
                    .startsWith(QStringLiteral("Oldingi: -20")));
        QCOMPARE(card.findChild<ForecastRing*>(QStringLiteral("forecastRing"))->text(), growth);
    }
};

KAVSAR_TEST_MAIN(TestGrowthForecastModel)
#include "test_growth_forecast_model.moc"
