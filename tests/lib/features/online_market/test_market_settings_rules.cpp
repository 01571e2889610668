// The market settings without widgets: the record's load rules, the save's checks and values,
// the one number reader, the instalment rules, the branch hours, the delivery area's GeoJSON
// both ways, the colours and which picture addresses may be fetched.

#include "support/main/test_main.h"

#include "features/online_market/delivery_areas/delivery_area_geojson.h"
#include "features/online_market/hours/branch_market_hours.h"
#include "features/online_market/settings/halol_nasiya_rules.h"
#include "features/online_market/settings/web_settings_form.h"
#include "features/online_market/widgets/market_common.h"
#include "features/online_market/widgets/market_picture.h"
#include "toolkit/json/json.h"

#include <QBuffer>
#include <QTest>

using namespace kavsar;
using namespace kavsar::online_market;

namespace {

boost::json::object record(std::string_view text) {
    return toolkit::json::parse(text).as_object();
}

WebSettingsForm loaded(std::string_view text, const QList<BranchEntry>& branches = {}) {
    WebSettingsForm form;
    applyRecord(form, record(text), branches);
    return form;
}

WebSettingsValues saved(const WebSettingsForm& form) {
    auto result = prepareSave(form);
    if (auto* refused = std::get_if<SaveRefusal>(&result))
        qFatal("refused: %s %s", qPrintable(refused->notice), qPrintable(refused->fields.keys().join(u',')));
    return std::get<WebSettingsValues>(result);
}

}  // namespace

class TestMarketSettingsRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOneNumberReader_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << QStringLiteral("1500") << true << 1500.0;
        QTest::newRow("thousands") << QStringLiteral("2 500") << true << 2500.0;
        QTest::newRow("comma") << QStringLiteral("12,5") << true << 12.5;
        QTest::newRow("letters") << QStringLiteral("12km") << false << 0.0;
        QTest::newRow("empty") << QString() << false << 0.0;
        QTest::newRow("two points") << QStringLiteral("1.2.3") << false << 0.0;
    }
    void theOneNumberReader() {
        QFETCH(QString, text);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> read = readTypedNumber(text);
        QCOMPARE(read.has_value(), reads);
        if (reads)
            QCOMPARE(*read, value);
    }

    void unreadableNumbersStopTheSave() {
        WebSettingsForm form = loaded("{}");
        form.deliveryType = QStringLiteral("PER_KM");
        form.deliveryPrice = QStringLiteral("1 5oo");
        form.radius = QStringLiteral("o'n");
        auto result = prepareSave(form);
        const auto* refused = std::get_if<SaveRefusal>(&result);
        QVERIFY(refused);
        QVERIFY(refused->fields.contains(field::deliveryPrice));
        QVERIFY(refused->fields.contains(field::radius));
        form.deliveryPrice = QStringLiteral("1 500");
        form.radius = QStringLiteral("7,5");
        const WebSettingsValues values = saved(form);
        QCOMPARE(values.deliveryPrice, 1500.0);
        QCOMPARE(values.marketRadiusKm, 7.5);
    }

    void theTermLoadsAsShown_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("two days") << QByteArray(R"({"deliveryTimeMinutes":2880})") << "2" << "DAYS";
        QTest::newRow("90 minutes") << QByteArray(R"({"deliveryTimeMinutes":90})") << "90" << "MINUTES";
        QTest::newRow("zero") << QByteArray(R"({"deliveryTimeMinutes":0})") << "1" << "MINUTES";
        QTest::newRow("missing") << QByteArray("{}") << "1" << "DAYS";
    }
    void theTermLoadsAsShown() {
        QFETCH(QByteArray, text);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        const WebSettingsForm form = loaded(std::string_view(text.constData(), size_t(text.size())));
        QCOMPARE(form.deliveryTermValue, value);
        QCOMPARE(form.deliveryTermUnit, unit);
    }

    void theTermIsSentInMinutes() {
        WebSettingsForm form = loaded("{}");
        form.deliveryTermValue = QStringLiteral("400");
        form.deliveryTermUnit = QStringLiteral("DAYS");
        QCOMPARE(saved(form).deliveryTimeMinutes, 525600);
        form.deliveryTermValue = QStringLiteral("5");
        form.deliveryTermUnit = QStringLiteral("MINUTES");
        QCOMPARE(saved(form).deliveryTimeMinutes, 5);
        form.deliveryTimeType = QStringLiteral("PRODUCT_BASED");
        form.deliveryTermValue = QStringLiteral("nonsense");
        QCOMPARE(saved(form).deliveryTimeMinutes, 1440);
        form.deliveryTimeType = QStringLiteral("BUSINESS_FIXED");
        form.deliveryTermValue = QStringLiteral("0");
        auto result = prepareSave(form);
        QCOMPARE(std::get<SaveRefusal>(result).fields.value(field::deliveryTerm), QStringLiteral("Musbat son kiriting"));
    }

    void theDeliveryTypeLoads() {
        QCOMPARE(loaded(R"({"paidDelivery":true,"freeDelivery":false})").deliveryType, QStringLiteral("PER_KM"));
        QCOMPARE(loaded(R"({"paidDelivery":true,"freeDelivery":true})").deliveryType, QStringLiteral("FREE"));
        QCOMPARE(loaded(R"({"deliveryType":"taxi_customer_pays"})").deliveryType, QStringLiteral("TAXI_CUSTOMER_PAYS"));
        // Without paid delivery the hidden price is not sent.
        WebSettingsForm form = loaded(R"({"deliveryType":"FREE","deliveryPrice":4000})");
        form.deliveryPrice = QStringLiteral("not a number");
        QCOMPARE(saved(form).deliveryPrice, 0.0);
    }

    void aWrongTypedValueFailsTheLoad() {
        WebSettingsForm form;
        QVERIFY_THROWS_EXCEPTION(std::exception, applyRecord(form, record(R"({"showClickPay":"yes"})"), {}));
        QVERIFY_THROWS_EXCEPTION(std::exception, applyRecord(form, record(R"({"buttonColors":[1]})"), {}));
    }

    void theClickKeysGoOnlyWithClickPay() {
        WebSettingsForm form = loaded(R"({"secretKey":"s-1","clickMerchat":"m-1","clickService":"c-1"})");
        QCOMPARE(saved(form).secretKey, std::optional<QString>(QStringLiteral("s-1")));
        form.showClickPay = false;
        const WebSettingsValues values = saved(form);
        QVERIFY(!values.secretKey && !values.clickMerchat && !values.clickService);
    }

    void colours() {
        QVERIFY(isHexColor(QStringLiteral("0a84ff")));
        QVERIFY(isHexColor(QStringLiteral("#80FF0000")));
        QVERIFY(!isHexColor(QStringLiteral("#abc")));
        QVERIFY(!isHexColor(QString()));
        WebSettingsForm form = loaded("{}");
        form.priceColor = QStringLiteral("#abc");
        QVERIFY(fieldErrors(form).contains(field::priceColor));
    }

    void instalmentRules() {
        const WebHalolNasiyaRuleDraft fresh = WebHalolNasiyaRuleDraft::initial();
        NasiyaFigures figures = nasiyaFigures(fresh);
        QCOMPARE(figures.markup, QStringLiteral("0%"));
        QCOMPARE(figures.monthly, QStringLiteral("8 333"));
        WebHalolNasiyaRuleDraft rule{QStringLiteral("20"), QStringLiteral("12"), QStringLiteral("150 000")};
        figures = nasiyaFigures(rule);
        QCOMPARE(figures.markup, QStringLiteral("50%"));
        QCOMPARE(figures.downPayment, QStringLiteral("30 000"));
        QCOMPARE(figures.monthly, QStringLiteral("10 000"));
        auto rules = serializeHalolNasiyaRules({rule});
        const QList<HalolNasiyaRule> list = std::get<QList<HalolNasiyaRule>>(rules);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().downPaymentPercent, 20.0);
        QCOMPARE(list.first().termMonths, 12);
        QCOMPARE(list.first().markupPercent, 50.0);
        // A stored markup keeps the precision of a whole-som price.
        const WebHalolNasiyaRuleDraft stored = WebHalolNasiyaRuleDraft::fromJson(
            record(R"({"downPaymentPercent":"x","termMonths":6,"markupPercent":12.3456})"));
        QCOMPARE(stored.price, QStringLiteral("112 346"));
        QCOMPARE(stored.percent, QStringLiteral("0.0"));
        QCOMPARE(std::get<QList<HalolNasiyaRule>>(serializeHalolNasiyaRules({stored})).first().markupPercent, 12.346);
        // A term of 0 is refused, and so is the same rule twice.
        rule.term = QStringLiteral("0");
        QVERIFY(std::holds_alternative<RuleRefusal>(serializeHalolNasiyaRules({rule})));
        rule.term = QStringLiteral("12");
        QCOMPARE(std::get<RuleRefusal>(serializeHalolNasiyaRules({rule, rule})).message,
                 QStringLiteral("Bir xil bosh to‘lovi va muddatli qoida takrorlangan"));
        rule.price = QStringLiteral("150 ming");
        QVERIFY(std::holds_alternative<RuleRefusal>(serializeHalolNasiyaRules({rule})));
    }

    void branchHours() {
        const QList<BranchEntry> branches{{QStringLiteral("b-1"), QStringLiteral("Markaz"), QStringLiteral("41.3"),
                                           QStringLiteral("69.2")},
                                          {QStringLiteral("b-2"), QStringLiteral("Filial"), QStringLiteral("0.0"),
                                           QStringLiteral("0.0")}};
        const QList<MarketBranchHoursDraft> drafts = branchHoursDrafts(
            record(R"({"marketBranchHours":[{"branchId":"b-1","marketOpenTime":"09:00:00","marketCloseTime":"9:00:00"},
                       {"branchId":"b-1","marketOpenTime":"10:00"}]})"),
            branches);
        QCOMPARE(drafts.size(), 2);
        QCOMPARE(drafts[0].openTime, QStringLiteral("09:00"));
        QCOMPARE(drafts[0].closeTime, QStringLiteral("9:00:00"));
        QCOMPARE(validateMarketTime(false, drafts[0].closeTime, drafts[0].openTime),
                 std::optional<QString>(QStringLiteral("Vaqt noto‘g‘ri")));
        QCOMPARE(validateMarketTime(false, QString(), QStringLiteral("10:00")),
                 std::optional<QString>(QStringLiteral("Ikkala ish vaqtini ham tanlang")));
        QCOMPARE(validateMarketTime(true, QString(), QStringLiteral("10:00")), std::nullopt);
        // A branch at 0, 0 opens the map in Tashkent.
        const MapCentre centre = editorCentre(drafts[1]);
        QCOMPARE(centre.latitude, 41.2995);
        QCOMPARE(centre.longitude, 69.2401);
        QVERIFY(std::holds_alternative<HoursRefusal>(serializeMarketBranchHours(drafts)));
    }

    void theDeliveryAreaBothWays() {
        const DeliveryPolygons polygons{{{41.3, 69.2}, {41.31, 69.25}, {41.28, 69.27}}};
        const QString text = writeDeliveryArea(polygons);
        QCOMPARE(text, QStringLiteral(R"({"type":"MultiPolygon","coordinates":[[[[69.2,41.3],[69.25,41.31],[69.27,41.28],[69.2,41.3]]]]})"));
        QCOMPARE(readDeliveryArea(text), polygons);
        // Numeric texts read, a position of one value is skipped, a Polygon reads as nothing.
        const DeliveryPolygons read = readDeliveryArea(QStringLiteral(
            R"({"type":"MultiPolygon","coordinates":[[[["69.2","41.3"],[69.25],[69.25,41.31],[69.27,41.28],[69.3,41.29],[69.2,41.3]]],[[[1,2],[3,4]]]]})"));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read.first().size(), 4);
        QCOMPARE(read.first().first(), GeoPoint(41.3, 69.2));
        QVERIFY(readDeliveryArea(QStringLiteral(R"({"type":"Polygon","coordinates":[[[1,2],[3,4],[5,6]]]})")).isEmpty());
        QVERIFY(readDeliveryArea(QStringLiteral("not json")).isEmpty());
        QVERIFY(readDeliveryArea(std::nullopt).isEmpty());
    }

    // Stored areas written by other hands: blanks, the keys the other way round, holes, a
    // third (height) value, a number beyond a double's range, a Feature around the geometry.
    void storedAreasOfOtherShapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DeliveryPolygons>("expected");
        const DeliveryPolygons triangle{{{41.3, 69.2}, {41.31, 69.25}, {41.28, 69.27}}};
        QTest::newRow("blanks and the keys swapped")
            << QStringLiteral(
                   "\n { \"coordinates\" : [ [ [ [69.2, 41.3], [69.25 , 41.31],\r\n\t[69.27,41.28] ] ] ] ,"
                   " \"type\" : \"MultiPolygon\" } \n")
            << triangle;
        QTest::newRow("a hole and a height")
            << QStringLiteral(R"({"type":"MultiPolygon","coordinates":[[[[69.2,41.3,410],[69.25,41.31,0],)"
                              R"([6.927e1,4128e-2],[69.2,41.3]],[[1,2],[3,4],[5,6]]]]})")
            << triangle;
        QTest::newRow("out of range, empty and one-value positions skipped")
            << QStringLiteral(R"({"type":"MultiPolygon","coordinates":[[],[[]],[[[69.2,41.3],[1e400,2],[],[5],)"
                              R"([69.25,41.31],[69.27,41.28]]]]})")
            << triangle;
        QTest::newRow("a numeric text among numbers")
            << QStringLiteral(
                   R"({"type":"MultiPolygon","coordinates":[[[[69.2,"41.3"],[69.25,41.31],[69.27,41.28]]]]})")
            << triangle;
        QTest::newRow("another key")
            << QStringLiteral(
                   R"({"type":"MultiPolygon","bbox":[0,0,1,1],"coordinates":[[[[69.2,41.3],[69.25,41.31],[69.27,41.28]]]]})")
            << triangle;
        QTest::newRow("a feature")
            << QStringLiteral(
                   R"({"type":"Feature","geometry":{"type":"MultiPolygon","coordinates":[[[[69.2,41.3],[69.25,41.31],[69.27,41.28]]]]}})")
            << DeliveryPolygons{};
        QTest::newRow("a number JSON does not allow")
            << QStringLiteral(R"({"type":"MultiPolygon","coordinates":[[[[069.2,41.3],[69.25,41.31],[69.27,41.28]]]]})")
            << DeliveryPolygons{};
        QTest::newRow("cut short")
            << QStringLiteral(R"({"type":"MultiPolygon","coordinates":[[[[69.2,41.3],[69.25,41.31],[69.27,41.28]]]])")
            << DeliveryPolygons{};
    }
    void storedAreasOfOtherShapes() {
        QFETCH(QString, text);
        QFETCH(DeliveryPolygons, expected);
        QCOMPARE(readDeliveryArea(text), expected);
    }

    // Each coordinate is written as the shortest text that reads back as the same double, the
    // way the JSON writer writes decimals, and reads back exactly.
    void deliveryAreaNumbersRoundTrip() {
        const DeliveryPolygons odd{{{41.0, 69.0}, {-0.0, 1.5e-7}, {-33.868820000000007, 151.20929}}};
        QCOMPARE(writeDeliveryArea(odd),
                 QStringLiteral(R"({"type":"MultiPolygon","coordinates":[[[[69.0,41.0],[0.00000015,-0.0],)"
                                R"([151.20929,-33.86882000000001],[69.0,41.0]]]]})"));
        QCOMPARE(writeDeliveryArea({}), QStringLiteral(R"({"type":"MultiPolygon","coordinates":[]})"));
        DeliveryPolygons many(3);
        quint64 state = 88172645463325252ULL;
        const auto next = [&state] {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
        };
        for (QList<GeoPoint>& ring : many) {
            for (int i = 0; i < 400; ++i)
                ring.append({next() * 170 - 85, next() * 360 - 180});
        }
        boost::json::array coordinates;
        for (const QList<GeoPoint>& polygon : std::as_const(many)) {
            boost::json::array ring;
            for (const GeoPoint& point : polygon)
                ring.push_back(boost::json::array{point.longitude, point.latitude});
            ring.push_back(boost::json::array{polygon.first().longitude, polygon.first().latitude});
            coordinates.push_back(boost::json::array{std::move(ring)});
        }
        boost::json::object tree;
        tree["type"] = "MultiPolygon";
        tree["coordinates"] = std::move(coordinates);
        const QString text = writeDeliveryArea(many);
        QCOMPARE(text, QString::fromUtf8(toolkit::json::toBytes(tree)));
        QCOMPARE(readDeliveryArea(text), many);
    }

    void onlyHttpAddressesAreFetched() {
        QVERIFY(MarketPictures::fetchable(QStringLiteral("https://cdn.example.uz/a.png")));
        QVERIFY(MarketPictures::fetchable(QStringLiteral("http://127.0.0.1:8080/api/attachment/download/1")));
        QVERIFY(!MarketPictures::fetchable(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!MarketPictures::fetchable(QStringLiteral("ftp://example.uz/a.png")));
        QVERIFY(!MarketPictures::fetchable(QStringLiteral("/api/attachment/download/1")));
        QVERIFY(!MarketPictures::fetchable(QStringLiteral("https://")));
    }

    void picturesAreDecodedAtTheirShownSize() {
        QImage big(1200, 800, QImage::Format_RGB32);
        big.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "PNG");
        const QImage cover = MarketPictures::decodeAt(bytes, QSize(120, 120), PictureFit::cover);
        QCOMPARE(cover.size(), QSize(180, 120));
        const QImage contain = MarketPictures::decodeAt(bytes, QSize(120, 120), PictureFit::contain);
        QCOMPARE(contain.size(), QSize(120, 80));
        // Never enlarged.
        QCOMPARE(MarketPictures::decodeAt(bytes, QSize(4000, 4000), PictureFit::cover).size(), QSize(1200, 800));
    }
};

KAVSAR_TEST_MAIN(TestMarketSettingsRules)
#include "test_market_settings_rules.moc"
