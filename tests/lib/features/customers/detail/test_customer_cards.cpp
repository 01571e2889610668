// The customer detail's cards: the figures and rows of a sale, payment or return card, the
// receipt outline, the debt-for-products note, the profile's readings and links, and the
// header card offscreen with its map, details and contact buttons.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/common/circle_picture.h"
#include "features/customers/detail/view/customer_detail_page.h"
#include "features/customers/detail/view/customer_profile_cards.h"
#include "features/customers/detail/view/customer_sale_cards.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

CustomerTradeInfoModel saleEntry(double total, double paid, double discount, double current) {
    CustomerTradeInfoModel entry;
    entry.trade = true;
    entry.totalSumma = total;
    entry.poidSum = paid;
    entry.discountSum = discount;
    entry.currentDebt = current;
    return entry;
}

CustomerTradeInfoModel paymentEntry(double paid, std::optional<double> old) {
    CustomerTradeInfoModel entry;
    entry.poidSum = paid;
    entry.oldDebt = old;
    return entry;
}

// A device whose location service answers as told; counts the permission requests.
class FakeDevice : public kavsar::PositionProvider {
public:
    bool enabled = true;
    Permission permission = Permission::granted;
    Permission afterAsking = Permission::denied;
    int asked = 0;
    QCoro::Task<bool> isServiceEnabled() override { co_return enabled; }
    QCoro::Task<Permission> checkPermission() override { co_return permission; }
    QCoro::Task<Permission> requestPermission() override {
        ++asked;
        co_return afterAsking;
    }
    QCoro::Task<std::optional<kavsar::GeoPoint>> currentPosition() override { co_return kavsar::GeoPoint{41.3, 69.25}; }
};

}  // namespace

Q_DECLARE_METATYPE(CustomerTradeInfoModel)

class TestCustomerCards : public QObject {
    Q_OBJECT

private:
    QString sum(double value) { return m_fixture.services().formats.formatter().format(value, 0); }
    Tr& tr() { return m_fixture.services().tr; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() { m_fixture.reset(); }
    void cleanup() { m_fixture.cleanup(); }

    void theSectionWorksOutTheBalance_data() {
        QTest::addColumn<CustomerTradeInfoModel>("entry");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("icons");
        QTest::addColumn<QList<QColor>>("colors");
        const QColor red(0xF4, 0x43, 0x36), green(0x4C, 0xAF, 0x50), yellow(0xFF, 0xC1, 0x07), blue(0x21, 0x96, 0xF3);
        const QColor purple(0x9C, 0x27, 0xB0);
        QTest::newRow("part paid sale") << saleEntry(100000, 60000, 0, 50000)
                                        << QStringList{"To'langan: 60000", "Savdogacha qarz: 50000",
                                                       "Savdo qarzi: 40000", "Savdodan so'ng qarz: 90000",
                                                       "description_empty"}
                                        << QStringList{"warning", "cancel", "remove_circle", "remove_circle", "info"}
                                        << QList<QColor>{yellow, red, red, red, yellow};
        QTest::newRow("payment over an old debt")
            << paymentEntry(30000, 20000)
            << QStringList{"To'lovgacha qarz: 20000", "To'lovdan so'ng xaq: 10000", "description_empty"}
            << QStringList{"cancel", "check_circle", "info"} << QList<QColor>{red, green, yellow};
        QTest::newRow("small balance hides the after row")
            << saleEntry(1000, 0, 0, 50)
            << QStringList{"To'langan: 0", "Savdogacha qarz: 50", "Savdo qarzi: 1000", "description_empty"}
            << QStringList{"cancel", "cancel", "remove_circle", "info"} << QList<QColor>{red, red, red, yellow};
        CustomerTradeInfoModel discounted = saleEntry(10000, 9000, 1000, 0);
        discounted.tradeDescription = QStringLiteral("tez");
        QTest::newRow("paid in full with a discount")
            << discounted
            << QStringList{"Chegirma: 1000", "To'langan: 9000", "Savdogacha qarz: 0", "Ortiqcha to'lov: 0", "Izoh: tez"}
            << QStringList{"local_offer", "check_circle", "check_circle", "check_circle", "comment"}
            << QList<QColor>{purple, green, green, green, blue};
        CustomerTradeInfoModel noted = paymentEntry(500, std::nullopt);
        noted.currentDebt2 = -200;
        noted.paidDescription = QStringLiteral(" {\"sum\":1}");
        // The debt block of a JSON note replaces the description row.
        QTest::newRow("second debt, JSON note")
            << noted << QStringList{"To'lovgacha qarz: 300", "To'lovdan so'ng xaq: 200"}
            << QStringList{"cancel", "check_circle"} << QList<QColor>{red, green};
    }
    void theSectionWorksOutTheBalance() {
        QFETCH(CustomerTradeInfoModel, entry);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, icons);
        QFETCH(QList<QColor>, colors);
        const QList<SaleCardRow> rows = saleCardRows(entry, m_fixture.services().formats, tr());
        QStringList shown;
        QStringList names;
        QList<QColor> inks;
        for (const SaleCardRow& row : rows) {
            shown << row.text;
            names << row.icon;
            inks << row.color;
        }
        QStringList expected;
        for (QString text : texts) {
            if (text == u"description_empty") {
                expected << tr().text(text);
                continue;
            }
            if (text.startsWith(QStringLiteral("Izoh: "))) {
                expected << trWith(tr(), QStringLiteral("description_with_value"), text.mid(6));
                continue;
            }
            const qsizetype colon = text.lastIndexOf(QStringLiteral(": "));
            expected << text.left(colon + 2) + sum(text.mid(colon + 2).toDouble());
        }
        QCOMPARE(shown, expected);
        QCOMPARE(names, icons);
        QCOMPARE(inks, colors);
    }

    void aReturnIsOrangeAndSumsItsProducts() {
        CustomerTradeInfoModel entry;
        ProductCutomerDtoList one;
        one.productName = QStringLiteral("Olma");
        one.totalSalePrice = 1500.0;
        ProductCutomerDtoList two = one;
        two.totalSalePrice = qint64{2500};
        entry.productCutomerDtoList = {one, two};
        QCOMPARE(saleEntryKind(entry), SaleEntryKind::returned);
        QCOMPARE(saleCardFigures(entry).returnedSum, 4000.0);
        QCOMPARE(saleCardBackground(entry), QColor::fromRgba(0xFFFFF3E0));
        QCOMPARE(saleCardTitle(entry, m_fixture.services().formats, tr()),
                 QStringLiteral("Mahsulot qaytarildi (Inv: -)"));
        entry.paidDescription = QStringLiteral("ID: 7");
        // A refund note titles every kind but a return.
        QCOMPARE(saleCardTitle(entry, m_fixture.services().formats, tr()),
                 QStringLiteral("Mahsulot qaytarildi (Inv: -)"));
        CustomerTradeInfoModel payment = paymentEntry(100, std::nullopt);
        payment.paidDescription = QStringLiteral("ID: 7");
        QCOMPARE(saleCardTitle(payment, m_fixture.services().formats, tr()), tr().text(QStringLiteral("refund_given")));
        payment.paidDescription.reset();
        QCOMPARE(saleCardTitle(payment, m_fixture.services().formats, tr()),
                 trWith(tr(), QStringLiteral("debt_cleared"), sum(100)));
    }

    void theBackgroundFollowsTheStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("color");
        QTest::newRow("paid") << "TOLANGAN" << QColor::fromRgba(0xFFE8F5E9);
        QTest::newRow("partly") << "QISMAN_TOLANGAN" << QColor::fromRgba(0xFFFFFDE7);
        QTest::newRow("unpaid") << "TOLANMAGAN" << QColor::fromRgba(0xFFFFEBEE);
        QTest::newRow("other") << "X" << QColor::fromRgba(0xFFE3FFE1);
    }
    void theBackgroundFollowsTheStatus() {
        QFETCH(QString, status);
        QFETCH(QColor, color);
        CustomerTradeInfoModel entry = saleEntry(1, 1, 0, 0);
        entry.paymentStatus = status;
        QCOMPARE(saleCardBackground(entry), color);
    }

    void theReceiptHasTeethTopAndBottom() {
        const QPainterPath path = zigZagClip(QSizeF(20, 50));
        QList<QPointF> points;
        for (int i = 0; i < path.elementCount(); ++i)
            points << QPointF(path.elementAt(i));
        const QList<QPointF> expected{{0, 0},   {5, 10},  {10, 0}, {15, 10}, {20, 0}, {20, 50},
                                      {15, 40}, {10, 50}, {5, 40}, {0, 50},  {0, 0}};
        QCOMPARE(points.mid(0, expected.size()), expected);
    }

    void aDebtNoteReadsBothForms() {
        const DebtProductNote shortForm = readDebtProductNote(
            QStringLiteral(R"({"sum":"3000","desc":"qarzga","items":[{"n":"Olma","q":"2","p":"1500"}]})"));
        QCOMPARE(shortForm.shape, DebtProductNote::Shape::block);
        QCOMPARE(shortForm.total, 3000.0);
        QCOMPARE(shortForm.note, QStringLiteral("qarzga"));
        QCOMPARE(shortForm.items.size(), qsizetype(1));
        QCOMPARE(shortForm.items[0].name, QStringLiteral("Olma"));
        QCOMPARE(shortForm.items[0].total, 3000.0);
        const DebtProductNote longForm = readDebtProductNote(QStringLiteral(
            R"({"grandTotal":"nan","products":[{"name":"Non","quantity":1,"price":4000,"total":4000}]})"));
        QCOMPARE(longForm.shape, DebtProductNote::Shape::block);
        QCOMPARE(longForm.total, 0.0);
        QCOMPARE(longForm.items[0].price, 4000.0);
        QCOMPARE(readDebtProductNote(QStringLiteral("  ")).shape, DebtProductNote::Shape::nothing);
        QCOMPARE(readDebtProductNote(QStringLiteral("null")).shape, DebtProductNote::Shape::nothing);
        QCOMPARE(readDebtProductNote(QStringLiteral("naqd")).shape, DebtProductNote::Shape::raw);
        QCOMPARE(readDebtProductNote(QStringLiteral("[1]")).shape, DebtProductNote::Shape::raw);
        const DebtProductNote other = readDebtProductNote(QStringLiteral(R"({"a":1})"));
        QCOMPARE(other.shape, DebtProductNote::Shape::info);
        QCOMPARE(other.text, QStringLiteral(R"(Info: {"a":1})"));
    }

    void theProfileReadsItsValues() {
        QCOMPARE(profileBirthdayText(QStringLiteral("0")), QStringLiteral("N/A"));
        QCOMPARE(profileBirthdayText(QString()), QStringLiteral("N/A"));
        QCOMPARE(profileBirthdayText(QStringLiteral("x")), QStringLiteral("N/A"));
        QCOMPARE(profileBirthdayText(QStringLiteral("86400000")), QStringLiteral("02.01.1970"));
        QCOMPARE(profileLastTradeText(std::nullopt), QStringLiteral("N/A"));
        QCOMPARE(rfmFilledStars(3), 3);
        QCOMPARE(rfmFilledStars(7), 5);
        QCOMPARE(rfmFilledStars(std::nullopt), 0);
        QVERIFY(!customerHasLocation(0, 69.2));
        QVERIFY(customerHasLocation(std::nan(""), 69.2));
    }

    void riskAndLoyaltyColours_data() {
        QTest::addColumn<double>("risk");
        QTest::addColumn<QString>("riskText");
        QTest::addColumn<QColor>("riskColor");
        QTest::addColumn<QString>("loyaltyText");
        QTest::addColumn<QColor>("loyaltyColor");
        const QColor green(0x4C, 0xAF, 0x50), yellow(0xFF, 0xEB, 0x3B), orange(0xFF, 0x98, 0x00), red(0xF4, 0x43, 0x36);
        const QColor accent(0x44, 0x8A, 0xFF);
        QTest::newRow("0.2") << 0.2 << "20.0%" << green << "80.0%" << accent;
        QTest::newRow("0.5") << 0.5 << "50.0%" << yellow << "50.0%" << yellow;
        // 1 - 0.8 lies just below 0.2.
        QTest::newRow("0.8") << 0.8 << "80.0%" << orange << "20.0%" << red;
        QTest::newRow("0.81") << 0.81 << "81.0%" << red << "19.0%" << red;
        QTest::newRow("not a number") << std::nan("") << "nan%" << red << "nan%" << red;
    }
    void riskAndLoyaltyColours() {
        QFETCH(double, risk);
        QFETCH(QString, riskText);
        QFETCH(QColor, riskColor);
        QFETCH(QString, loyaltyText);
        QFETCH(QColor, loyaltyColor);
        if (std::isfinite(risk)) {
            QCOMPARE(profilePercentText(risk), riskText);
            QCOMPARE(profilePercentText(1 - risk), loyaltyText);
        }
        QCOMPARE(churnRiskColor(risk), riskColor);
        QCOMPARE(kavsar::customers::loyaltyColor(1 - risk), loyaltyColor);
    }

    void mapLinksFollowTheDevice_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("permission");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("google");
        QTest::addColumn<QString>("yandex");
        const QString route = QStringLiteral(
            "http://127.0.0.1:7/maps/dir/?api=1&origin=41.3,69.25&destination=40.5,"
            "71.75&travelmode=driving");
        const QString search = QStringLiteral("http://127.0.0.1:7/maps/search/?api=1&query=40.5,71.75");
        const QString routeY =
            QStringLiteral("http://127.0.0.1:8/maps/?mode=routes&rtext=41.3,69.25~40.5,71.75&rtt=auto");
        const QString point = QStringLiteral("http://127.0.0.1:8/maps/?pt=71.75,40.5&z=16&l=map");
        QTest::newRow("granted") << true << int(kavsar::PositionProvider::Permission::granted) << 0 << route << routeY;
        QTest::newRow("service off") << false << int(kavsar::PositionProvider::Permission::granted) << 0 << search
                                     << point;
        QTest::newRow("refused after asking once")
            << true << int(kavsar::PositionProvider::Permission::denied) << 1 << search << point;
    }
    void mapLinksFollowTheDevice() {
        QFETCH(bool, enabled);
        QFETCH(int, permission);
        QFETCH(int, asked);
        QFETCH(QString, google);
        QFETCH(QString, yandex);
        auto device = std::make_shared<FakeDevice>();
        device->enabled = enabled;
        device->permission = kavsar::PositionProvider::Permission(permission);
        const std::optional<kavsar::GeoPoint> position = runTask(profileDevicePosition(device));
        QCOMPARE(device->asked, asked);
        QCOMPARE(googleMapsLink(QUrl(QStringLiteral("http://127.0.0.1:7")), position, 40.5, 71.75), google);
        QCOMPARE(yandexMapsLink(QUrl(QStringLiteral("http://127.0.0.1:8/")), position, 40.5, 71.75), yandex);
    }

    // The header card: the avatar, the details on demand, the map and the contact buttons,
    // which open only through the screens' address opener.
    void theHeaderCardShowsTheProfile() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/get-customer-info/c1"),
            okObject(boost::json::object{{"customerDto", boost::json::object{{"id", "c1"},
                                                                             {"name", "Ali"},
                                                                             {"toliqism", "Ali"},
                                                                             {"familya", "Valiyev"},
                                                                             {"sex", true},
                                                                             {"telegram", "ali v"},
                                                                             {"phoneNumber", "+998901234567"},
                                                                             {"customerGroupPercent", 5},
                                                                             {"latitude", 41.31},
                                                                             {"longitude", 69.28}}},
                                         {"churnRisk", 0.3},
                                         {"rfmScore", 3},
                                         {"totalTradeCount", 4}}));
        for (const char* list :
             {"/api/customer/get-customer-trade-info/c1", "/api/customer/get-customer-prevented-info/c1"})
            m_fixture.server().on("GET", QString::fromLatin1(list), okObject(boost::json::array()));
        QStringList opened;
        CustomerServices services = m_fixture.services();
        services.openUrl = [&opened](const QString& address) {
            opened << address;
            return address.startsWith(QStringLiteral("http"));
        };
        auto* page = new CustomerDetailPage(services, QStringLiteral("c1"), m_fixture.window());
        page->show();
        QTRY_COMPARE(page->bloc().state().status, kavsar::customers::detail::CustomerDetailStatus::success);
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("detailName")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("detailName"))->text(), QStringLiteral("Ali"));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("customerAvatar"))->pixmap().isNull());
        auto* info = page->findChild<UserTradesInfo*>();
        QVERIFY(info);
        auto* person = info->findChild<QWidget*>(QStringLiteral("userPersonCard"));
        QVERIFY(!person->isVisibleTo(info));
        QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("personalInfoToggle")), Qt::LeftButton);
        QVERIFY(person->isVisibleTo(info));
        QCOMPARE(person->findChild<QLabel*>(QStringLiteral("personFullName"))->text(), QStringLiteral("Ali Valiyev"));
        QCOMPARE(person->findChild<QLabel*>(QStringLiteral("personGender"))->text(),
                 tr().text(QStringLiteral("gender_male")));
        QCOMPARE(person->findChild<QLabel*>(QStringLiteral("personGroupDiscount"))->text(), QStringLiteral("5.0%"));
        QCOMPARE(person->findChild<QLabel*>(QStringLiteral("personBirthday"))->text(), QStringLiteral("N/A"));
        QCOMPARE(info->findChild<QWidget*>(QStringLiteral("rfmStars"))->property("filled").toInt(), 3);
        QCOMPARE(info->findChild<QLabel*>(QStringLiteral("churnRisk"))->text(), QStringLiteral("30.0%"));
        QVERIFY(info->findChild<QWidget*>(QStringLiteral("customerPlaceMap")));
        QVERIFY(!info->findChild<QLabel*>(QStringLiteral("addressNotSet")));

        // The messenger's app link is refused by the opener: its web address follows.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("profileTelegramButton")), Qt::LeftButton);
        QCOMPARE(opened, (QStringList{QStringLiteral("tg://resolve?domain=ali%20v"),
                                      QStringLiteral("http://127.0.0.1:9/ali%20v")}));
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("profilePhoneButton")), Qt::LeftButton);
        QCOMPARE(opened.last(), QStringLiteral("tel:+998901234567"));
        // No device position on this computer: the point's link.
        QTest::mouseClick(info->findChild<QPushButton*>(QStringLiteral("openYandexMaps")), Qt::LeftButton);
        QTRY_COMPARE(opened.last(), QStringLiteral("http://127.0.0.1:9/maps/?pt=69.28,41.31&z=16&l=map"));
    }

    // A picture of three bands across its longer side: the avatar keeps the middle band whatever
    // the picture's proportions, and its corners stay see-through.
    void anAvatarIsTheRoundMiddleOfThePicture_data() {
        QTest::addColumn<QSize>("pictureSize");
        QTest::addColumn<int>("side");
        QTest::newRow("wide") << QSize(300, 100) << 48;
        QTest::newRow("tall") << QSize(100, 300) << 48;
        QTest::newRow("square, scaled up") << QSize(30, 30) << 56;
    }

    void anAvatarIsTheRoundMiddleOfThePicture() {
        QFETCH(QSize, pictureSize);
        QFETCH(int, side);
        QImage picture(pictureSize, QImage::Format_ARGB32);
        const bool wide = pictureSize.width() >= pictureSize.height();
        const int band = (wide ? pictureSize.width() : pictureSize.height()) / 3;
        QPainter painter(&picture);
        const QList<QColor> bands{Qt::red, Qt::green, Qt::blue};
        for (int index = 0; index < 3; ++index) {
            const QRect part = wide ? QRect(index * band, 0, band, pictureSize.height())
                                    : QRect(0, index * band, pictureSize.width(), band);
            painter.fillRect(part, bands.at(index));
        }
        painter.end();
        const QImage avatar = circlePicture(picture, side).toImage();
        QCOMPARE(avatar.size(), QSize(side, side));
        QCOMPARE(avatar.pixelColor(side / 2, side / 2), QColor(Qt::green));
        for (const QPoint corner : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
            QCOMPARE(avatar.pixelColor(corner).alpha(), 0);
    }

    void aCustomerWithoutAPlaceHasNoMap() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/customer/get-customer-info/c2"),
            okObject(boost::json::object{
                {"customerDto", boost::json::object{{"id", "c2"}, {"latitude", 0}, {"longitude", 69.2}}}}));
        for (const char* list :
             {"/api/customer/get-customer-trade-info/c2", "/api/customer/get-customer-prevented-info/c2"})
            m_fixture.server().on("GET", QString::fromLatin1(list), okObject(boost::json::array()));
        auto* page = new CustomerDetailPage(m_fixture.services(), QStringLiteral("c2"), m_fixture.window());
        page->show();
        QTRY_COMPARE(page->bloc().state().status, kavsar::customers::detail::CustomerDetailStatus::success);
        QCOMPARE(page->bloc().state().customerInfoModel.customerDto.longitude, 69.2);
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("addressNotSet")));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("customerPlaceMap")));
        QVERIFY(!page->findChild<QPushButton*>(QStringLiteral("openGoogleMaps")));
    }

private:
    CustomerFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestCustomerCards)
#include "test_customer_cards.moc"
