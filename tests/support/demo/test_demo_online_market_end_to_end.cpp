// The program against the demo server, driven through its real pages offscreen: the owner
// sets up the shop on the online market. The settings are not there yet (404), so the page
// starts from its defaults; the owner picks paid delivery, a radius and a term, the general
// and a branch's hours, types the Click keys (hidden), draws the branch's delivery area by
// clicks on the map and saves; the exact body goes out. Then a slide with an uploaded picture.

#include "demo_program.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"

#include "features/online_market/delivery_areas/delivery_area_geojson.h"
#include "features/online_market/delivery_areas/market_delivery_area_editor.h"
#include "features/online_market/settings/web_settings_page.h"
#include "features/online_market/sliders/web_slider_settings_section.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using namespace kavsar;
using namespace kavsar::online_market;

namespace {

template <typename T>
T* shownChild(QObject& root, const QString& name) {
    for (T* widget : root.findChildren<T*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

boost::json::value parsedBody(const testing::RecordedRequest& request) {
    return toolkit::json::parse(request.body);
}

}  // namespace

class TestDemoOnlineMarketEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerSetsUpTheShopAfterA404() {
        testing::LogRecorder log;
        WebSettingsPage& page = openSettings();
        // The first load found nothing: that is "none yet", and the page may save.
        const testing::RecordedRequest* load = nullptr;
        const QList<testing::RecordedRequest> sent = m_program.server().requests();
        for (const testing::RecordedRequest& request : sent) {
            if (request.method == "GET" && request.path == QStringLiteral("/api/web-settings/") + businessId())
                load = &request;
        }
        QVERIFY(load);
        auto* save = page.findChild<QPushButton*>(QStringLiteral("webSettingsSaveBottom"));
        QVERIFY(save->isEnabled());

        // Paid delivery by the kilometre, typed with a space between the thousands.
        auto* perKm = page.findChild<QRadioButton*>(QStringLiteral("deliveryTypePER_KM"));
        QTest::mouseClick(perKm, Qt::LeftButton, {}, QPoint(8, perKm->height() / 2));
        QVERIFY(perKm->isChecked());
        type(page, QStringLiteral("deliveryPrice"), QStringLiteral("2 500"));
        type(page, QStringLiteral("radius"), QStringLiteral("15"));
        type(page, QStringLiteral("deliveryTerm"), QStringLiteral("2"));

        // The general hours through the time picker.
        pickTime(page, *page.findChild<QLineEdit*>(QStringLiteral("openTime")), QTime(9, 0));
        pickTime(page, *page.findChild<QLineEdit*>(QStringLiteral("closeTime")), QTime(21, 30));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("closeTime"))->text(), QStringLiteral("21:30"));

        // The Click keys: the merchant key and the secret are never shown.
        type(page, QStringLiteral("clickService"), QStringLiteral("48213"));
        type(page, QStringLiteral("clickMerchat"), QStringLiteral("merchant-7781"));
        type(page, QStringLiteral("secretKey"), QStringLiteral("s3cr3t-KEY-9090"));
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("clickMerchat"))->echoMode(), QLineEdit::Password);
        QCOMPARE(page.findChild<QLineEdit*>(QStringLiteral("secretKey"))->echoMode(), QLineEdit::Password);

        // The first branch's own hours.
        pickTime(page, *page.findChildren<QLineEdit*>(QStringLiteral("branchOpenTime")).first(), QTime(8, 0));
        pickTime(page, *page.findChildren<QLineEdit*>(QStringLiteral("branchCloseTime")).first(), QTime(22, 0));

        // Its delivery area: four clicks on the map, one polygon, saved.
        QTest::mouseClick(page.findChildren<QPushButton*>(QStringLiteral("branchDeliveryArea")).first(),
                          Qt::LeftButton);
        MarketDeliveryAreaEditor* editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = page.findChild<MarketDeliveryAreaEditor*>()) && editor->isVisible(), 10000);
        DeliveryAreaMap& map = *editor->map();
        const QPoint centre = map.rect().center();
        QList<GeoPoint> expectedCorners;
        for (const QPoint offset : {QPoint(-80, -60), QPoint(90, -70), QPoint(110, 80), QPoint(-70, 90)}) {
            expectedCorners.append(map.pointAt(QPointF(centre + offset)));
            QTest::mouseClick(&map, Qt::LeftButton, {}, centre + offset);
            // A tap counts once the double-click time has passed without a second click.
            QTRY_COMPARE_WITH_TIMEOUT(editor->currentPoints().size(), expectedCorners.size(), 5000);
        }
        QCOMPARE(editor->currentPoints(), expectedCorners);
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("deliveryAreaFinish")), Qt::LeftButton);
        QCOMPARE(editor->finishedPolygons().size(), 1);
        const QString area = writeDeliveryArea(editor->finishedPolygons());
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("deliveryAreaSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(save->isVisible(), 10000);
        QCOMPARE(page.form().branchHours.first().deliveryArea, std::optional<QString>(area));

        QTest::mouseClick(save, Qt::LeftButton);
        const testing::RecordedRequest* put = nullptr;
        QList<testing::RecordedRequest> after;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    after = m_program.server().requests();
                    for (const testing::RecordedRequest& request : after) {
                        if (request.method == "PUT" && request.path == QStringLiteral("/api/web-settings/") + businessId())
                            put = &request;
                    }
                    return put != nullptr;
                }(),
                10000);
        }();
        QTRY_VERIFY_WITH_TIMEOUT(!page.saving(), 10000);

        // The exact body: the defaults of a shop with no settings, and what the owner chose.
        boost::json::array branchHours;
        const QList<BranchModel>& branches = m_program.server().catalogue().branches;
        for (qsizetype i = 0; i < branches.size(); ++i) {
            branchHours.push_back(boost::json::object{
                {"branchId", toolkit::json::toJsonString(branches[i].id)},
                {"marketOpenTime", i == 0 ? "08:00" : ""},
                {"marketCloseTime", i == 0 ? "22:00" : ""},
                {"marketOpen24Hours", false},
                {"deliveryMultiPolygon", i == 0 ? toolkit::json::toJsonString(area) : boost::json::string()},
            });
        }
        const boost::json::object expected{
            {"buttonColors",
             boost::json::object{{"buttonColor", "#0A84FF"}, {"appbarColor", "#111827"}, {"priceColor", "#10B981"}}},
            {"theme", "THEME1"},
            {"showPriceProduct", true},
            {"showGrossPrice", false},
            {"freeDelivery", false},
            {"paidDelivery", true},
            {"deliveryType", "PER_KM"},
            {"deliveryPrice", 2500.0},
            {"deliveryTimeType", "BUSINESS_FIXED"},
            {"deliveryTimeMinutes", 2880},
            {"marketRadiusKm", 15.0},
            {"marketOpenTime", "09:00"},
            {"marketCloseTime", "21:30"},
            {"marketOpen24Hours", false},
            {"marketBranchHours", branchHours},
            {"showClickPay", true},
            {"showOfflinePay", true},
            {"halolNasiyaEnabled", false},
            {"creditVerificationRequired", false},
            {"halolNasiyaRules", boost::json::array()},
            {"clickService", "48213"},
            {"clickMerchat", "merchant-7781"},
            {"secretKey", "s3cr3t-KEY-9090"},
            {"subscription", true},
            {"productSale", true},
            {"bronQilish", false},
            {"offCount", true},
        };
        const boost::json::object body = parsedBody(*put).as_object();
        for (const auto& entry : expected)
            QVERIFY2(body.contains(entry.key()) && body.at(entry.key()) == entry.value(),
                     qPrintable(QString::fromStdString(std::string(entry.key()))));
        QCOMPARE(QString::fromStdString(toolkit::json::toText(body)),
                 QString::fromStdString(toolkit::json::toText(boost::json::value(expected))));
        // The area went out as GeoJSON, longitude first, and reads back as the clicked corners.
        QVERIFY(area.startsWith(QStringLiteral("{\"type\":\"MultiPolygon\",\"coordinates\":[[[[")));
        const DeliveryPolygons readBack = readDeliveryArea(area);
        QCOMPARE(readBack.size(), 1);
        QCOMPARE(readBack.first().size(), 4);
        for (qsizetype i = 0; i < 4; ++i) {
            QVERIFY(std::abs(readBack.first()[i].latitude - expectedCorners[i].latitude) < 1e-6);
            QVERIFY(std::abs(readBack.first()[i].longitude - expectedCorners[i].longitude) < 1e-6);
        }
        // The keys never reach the client's log, even with every debug line on.
        QVERIFY(!log.all().contains(QStringLiteral("s3cr3t-KEY-9090")));
        QVERIFY(!log.all().contains(QStringLiteral("merchant-7781")));

        // The server now has the settings: the page opened again reads them back.
        m_program.router().go(QStringLiteral("/a"));
        WebSettingsPage& again = openSettings();
        QCOMPARE(again.form().deliveryType, QStringLiteral("PER_KM"));
        QCOMPARE(again.form().branchHours.first().deliveryArea, std::optional<QString>(area));
        QCOMPARE(again.form().branchHours.first().openTime, QStringLiteral("08:00"));
    }

    void ownerAddsASlide() {
        WebSettingsPage& page = openSettings();
        auto* section = page.findChild<WebSliderSettingsSection*>();
        QVERIFY(section);
        QTRY_VERIFY_WITH_TIMEOUT(section->loaded() && !section->products().isEmpty(), 10000);
        // Services are not offered for slides.
        for (const OnlineProduct& product : section->products())
            QVERIFY(product.id != u"service-1");

        QTest::mouseClick(section->findChild<QPushButton*>(QStringLiteral("sliderAdd")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownChild<QDialog>(m_program.app(), QStringLiteral("sliderEditorDialog"))),
                                 10000);
        QTemporaryDir folder;
        const QString picturePath = folder.filePath(QStringLiteral("aksiya.png"));
        QImage picture(320, 140, QImage::Format_RGB32);
        picture.fill(QColor(0xF5, 0x7C, 0x00));
        QVERIFY(picture.save(picturePath));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("sliderImageArea")), Qt::LeftButton);
        QFileDialog* files = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((files = m_program.app().findChild<QFileDialog*>(QStringLiteral("pickImageDialog"))),
                                 10000);
        files->selectFile(picturePath);
        static_cast<QDialog*>(files)->accept();

        auto* product = dialog->findChild<QComboBox*>(QStringLiteral("sliderProduct"));
        product->setCurrentIndex(1);
        Q_EMIT product->activated(1);
        const QString productId = product->itemData(1).toString();
        auto* done = dialog->findChild<QPushButton*>(QStringLiteral("sliderEditorDone"));
        QTRY_VERIFY_WITH_TIMEOUT(done->isEnabled(), 10000);
        QTest::mouseClick(done, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(section->sliders().size(), 1, 10000);
        const QString imageId = section->sliders().first().imageId;
        QVERIFY(!imageId.isEmpty());

        QTest::mouseClick(section->findChild<QPushButton*>(QStringLiteral("sliderSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!section->saving(), 10000);
        const testing::RecordedRequest* put = nullptr;
        const QList<testing::RecordedRequest> sent = m_program.server().requests();
        for (const testing::RecordedRequest& request : sent) {
            if (request.method == "PUT" && request.path == QStringLiteral("/api/web-sliders/") + businessId())
                put = &request;
        }
        QVERIFY(put);
        const boost::json::array expected{boost::json::object{{"imageId", toolkit::json::toJsonString(imageId)},
                                                              {"productId", toolkit::json::toJsonString(productId)},
                                                              {"badge", "NEW"},
                                                              {"position", 0}}};
        QCOMPARE(QString::fromStdString(toolkit::json::toText(parsedBody(*put))),
                 QString::fromStdString(toolkit::json::toText(boost::json::value(expected))));
        // The server's answer names the product and gives the picture's address.
        QTRY_VERIFY_WITH_TIMEOUT(!section->sliders().first().productName.isEmpty(), 10000);
        QVERIFY(section->sliders().first().imageUrl.startsWith(QStringLiteral("http://127.0.0.1:")));
    }

private:
    QString businessId() { return m_program.server().catalogue().businessId; }

    WebSettingsPage& openSettings() {
        m_program.router().go(QStringLiteral("/web-settings"));
        WebSettingsPage* page = nullptr;
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT((page = shownChild<WebSettingsPage>(m_program.app(), QStringLiteral("webSettingsPage"))),
                                     10000);
        }();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->loading() && page->loaded(), 10000); }();
        return *page;
    }

    void type(QWidget& page, const QString& name, const QString& text) {
        auto* edit = page.findChild<QLineEdit*>(name);
        QVERIFY2(edit, qPrintable(name));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QCOMPARE(edit->text(), text);
    }

    void pickTime(WebSettingsPage& page, QLineEdit& field, QTime time) {
        QTest::mouseClick(&field, Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownChild<QDialog>(m_program.app(), QStringLiteral("marketTimePicker"))),
                                 5000);
        dialog->findChild<QTimeEdit*>(QStringLiteral("marketTimeEdit"))->setTime(time);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("marketTimeConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(field.text(), time.toString(QStringLiteral("HH:mm")), 5000);
        Q_UNUSED(page);
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoOnlineMarketEndToEnd)
#include "test_demo_online_market_end_to_end.moc"
