// The market settings service against the fake server: only 404 is "no settings yet", every
// other failed read fails; the exact update body (with and without the Click keys) and that
// neither the body nor the answer reaches the log; slides, uploads and products.

#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/log_recorder.h"
#include "support/main/test_main.h"

#include "core/api_client/http/http_types.h"
#include "core/api_client/server_call.h"
#include "features/online_market/settings/web_settings_service.h"
#include "features/online_market/widgets/market_common.h"
#include "toolkit/json/json.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::online_market;
using namespace kavsar::testing;

namespace {

const char* const kExpectedUpdate = R"({
            "buttonColors":{"buttonColor":"#0A84FF","appbarColor":"#111827","priceColor":"#10B981"},
            "theme":"THEME2","showPriceProduct":true,"showGrossPrice":false,"freeDelivery":false,
            "paidDelivery":true,"deliveryType":"PER_KM","deliveryPrice":1500.5,
            "deliveryTimeType":"BUSINESS_FIXED","deliveryTimeMinutes":90,"marketRadiusKm":12.5,
            "marketOpenTime":"09:00","marketCloseTime":"02:00","marketOpen24Hours":false,
            "marketBranchHours":[{"branchId":"b-1","marketOpenTime":"08:00","marketCloseTime":"20:00",
                "marketOpen24Hours":false,"deliveryMultiPolygon":"{\"type\":\"MultiPolygon\",\"coordinates\":[]}"}],
            "showClickPay":true,"showOfflinePay":true,"halolNasiyaEnabled":false,
            "creditVerificationRequired":false,
            "halolNasiyaRules":[{"downPaymentPercent":20.0,"termMonths":12,"markupPercent":50.0}],
            "clickService":"555","clickMerchat":"merchant-secret-2","secretKey":"body-secret-3",
            "subscription":true,"productSale":true,"bronQilish":false,"offCount":true})";
const char* const kTwoSlides = R"([{"imageId":"i-1","productId":"p-1","badge":"NEW","position":0},)"
                               R"({"imageId":"i-2","productId":"p-2","badge":"SALE","position":1}])";
const char* const kProducts = R"({"products":[{"id":"p-1","name":"Olma","type":"PRODUCT"},
                                 {"id":"s-1","name":"Xizmat","type":"SERVICE"},{"id":"p-2","name":"Nok"}]})";

WebSettingsValues someValues() {
    WebSettingsValues values;
    values.buttonColor = QStringLiteral("#0A84FF");
    values.appbarColor = QStringLiteral("#111827");
    values.priceColor = QStringLiteral("#10B981");
    values.theme = QStringLiteral("THEME2");
    values.freeDelivery = false;
    values.paidDelivery = true;
    values.deliveryType = QStringLiteral("PER_KM");
    values.deliveryPrice = 1500.5;
    values.deliveryTimeType = QStringLiteral("BUSINESS_FIXED");
    values.deliveryTimeMinutes = 90;
    values.marketRadiusKm = 12.5;
    values.marketOpenTime = QStringLiteral("09:00");
    values.marketCloseTime = QStringLiteral("02:00");
    values.marketBranchHours = {{QStringLiteral("b-1"), QStringLiteral("08:00"), QStringLiteral("20:00"), false,
                                 QStringLiteral("{\"type\":\"MultiPolygon\",\"coordinates\":[]}")}};
    values.halolNasiyaRules = {{20, 12, 50}};
    return values;
}

}  // namespace

class TestWebSettingsService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn();
        m_service = std::make_unique<WebSettingsService>(*m_fixture->client);
    }
    void cleanup() {
        m_service.reset();
        m_fixture.reset();
    }

    void aRecordIsReadAndOnly404MeansNoneYet() {
        m_fixture->server.on("GET", QStringLiteral("/api/web-settings/biz-1"),
                             FakeResponse::json(200, QByteArray(R"({"theme":"THEME2","businessId":"biz-1"})")));
        const std::optional<boost::json::object> record = runTask(m_service->fetch(QStringLiteral("biz-1")));
        QVERIFY(record);
        QCOMPARE(toolkit::json::readText(record->at("theme"), "theme"), QStringLiteral("THEME2"));

        m_fixture->server.on("GET", QStringLiteral("/api/web-settings/biz-1"),
                             FakeResponse::json(404, QByteArray(R"({"message":"topilmadi"})")));
        QVERIFY(!runTask(m_service->fetch(QStringLiteral("biz-1"))));
    }

    void anyOtherFailedReadFails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("403") << 403 << QByteArray(R"({"message":"ruxsat yo‘q"})");
        QTest::newRow("400") << 400 << QByteArray("{}");
        QTest::newRow("200 not an object") << 200 << QByteArray("[1,2]");
        QTest::newRow("500") << 500 << QByteArray("{}");
    }
    void anyOtherFailedReadFails() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", QStringLiteral("/api/web-settings/biz-1"), FakeResponse::json(status, body));
        bool failed = false;
        try {
            runTask(m_service->fetch(QStringLiteral("biz-1")));
        } catch (const std::exception&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    // What a failed read of the record or of the slides tells: the server's words or the
    // phrase with the refusal's status; a proxy's page or a body of another kind sent with 200
    // gives no status, as 200 is no reason.
    void aFailedReadIsWorded_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        const QString record = QStringLiteral("/api/web-settings/biz-1");
        const QString slides = QStringLiteral("/api/web-sliders/biz-1");
        const FakeResponse proxy = FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html");
        QTest::newRow("record: proxy's page") << record << proxy << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("record: a list") << record << FakeResponse::json(200, QByteArray("[]"))
                                        << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("record: refused") << record << FakeResponse::json(403, QByteArray("{}"))
                                         << QStringLiteral("Web sozlamalari yuklanmadi: 403");
        QTest::newRow("slides: proxy's page") << slides << proxy << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("slides: an object") << slides << FakeResponse::json(200, QByteArray(R"({"id":1})"))
                                           << QStringLiteral("Server bilan aloqa yo‘q");
        QTest::newRow("slides: refused in words")
            << slides << FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})"))
            << QStringLiteral("Ruxsat yo‘q");
        QTest::newRow("slides: refused") << slides << FakeResponse::json(400, QByteArray("{}"))
                                         << QStringLiteral("Sliderlarni yuklab bo‘lmadi: 400");
    }
    void aFailedReadIsWorded() {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        m_fixture->server.on("GET", path, answer);
        QString failure;
        try {
            if (path.contains(u"sliders"))
                runTask(m_service->fetchSliders(QStringLiteral("biz-1")));
            else
                runTask(m_service->fetch(QStringLiteral("biz-1")));
        } catch (const std::exception& error) {
            failure = failureText(error);
        }
        QCOMPARE(failure, shown);
    }

    void theUpdateBodyIsExactAndNeverLogged() {
        LogRecorder log;
        m_fixture->server.on(
            "PUT", QStringLiteral("/api/web-settings/biz-1"),
            FakeResponse::json(200, QByteArray(R"({"secretKey":"answer-secret-1","theme":"THEME2"})")));
        WebSettingsValues values = someValues();
        values.clickService = QStringLiteral("555");
        values.clickMerchat = QStringLiteral("merchant-secret-2");
        values.secretKey = QStringLiteral("body-secret-3");
        const boost::json::object answer = runTask(m_service->update(QStringLiteral("biz-1"), values));
        QCOMPARE(toolkit::json::readText(answer.at("theme"), "theme"), QStringLiteral("THEME2"));
        const RecordedRequest put = m_fixture->server.lastRequest();
        QCOMPARE(put.header("Authorization"), QByteArray("Bearer tok-1"));
        const boost::json::value expected = toolkit::json::parse(std::string_view(kExpectedUpdate));
        QCOMPARE(QString::fromStdString(toolkit::json::toText(put.json())),
                 QString::fromStdString(toolkit::json::toText(expected)));
        // Every debug line was on, and still no key of the request or the answer was printed.
        QVERIFY(log.all().contains(QStringLiteral("web-settings")));
        for (const char* secret : {"answer-secret-1", "merchant-secret-2", "body-secret-3"})
            QVERIFY2(!log.all().contains(QLatin1String(secret)), secret);
    }

    void withoutClickValuesTheKeysAreLeftOut() {
        m_fixture->server.on("PUT", QStringLiteral("/api/web-settings/biz-1"),
                             FakeResponse::json(200, QByteArray("{}")));
        runTask(m_service->update(QStringLiteral("biz-1"), someValues()));
        const boost::json::object sent = m_fixture->server.lastRequest().json().as_object();
        QVERIFY(!sent.contains("clickService") && !sent.contains("clickMerchat") && !sent.contains("secretKey"));

        WebSettingsValues empty = someValues();
        empty.clickService = empty.clickMerchat = empty.secretKey = QString();
        runTask(m_service->update(QStringLiteral("biz-1"), empty));
        const boost::json::object withEmpty = m_fixture->server.lastRequest().json().as_object();
        QCOMPARE(withEmpty.at("secretKey"), boost::json::value(""));
        QCOMPARE(withEmpty.at("clickService"), boost::json::value(""));
    }

    // The refusal keeps the server's words for the page, never the body it came in.
    void aRefusedUpdateCarriesTheServersWords() {
        m_fixture->server.on("PUT", QStringLiteral("/api/web-settings/biz-1"),
                             FakeResponse::json(400, QByteArray(R"({"message":"Radius noto‘g‘ri"})")));
        std::optional<QString> words;
        try {
            runTask(m_service->update(QStringLiteral("biz-1"), someValues()));
        } catch (const ServerRefusal& refusal) {
            words = refusal.shownWords();
        }
        QCOMPARE(words, std::optional<QString>(QStringLiteral("Radius noto‘g‘ri")));
    }

    void slidesNoneYetOnlyFor404() {
        m_fixture->server.on("GET", QStringLiteral("/api/web-sliders/biz-1"),
                             FakeResponse::json(404, QByteArray("{}")));
        QVERIFY(runTask(m_service->fetchSliders(QStringLiteral("biz-1"))).isEmpty());
        m_fixture->server.on("GET", QStringLiteral("/api/web-sliders/biz-1"),
                             FakeResponse::json(403, QByteArray("{}")));
        bool failed = false;
        try {
            runTask(m_service->fetchSliders(QStringLiteral("biz-1")));
        } catch (const std::exception& error) {
            failed = QString::fromUtf8(error.what()).contains(QStringLiteral("403"));
        }
        QVERIFY(failed);
        m_fixture->server.on("GET", QStringLiteral("/api/web-sliders/biz-1"),
                             FakeResponse::json(200, QByteArray(R"([{"imageId":"i-1","productId":"p-1"}])")));
        QCOMPARE(runTask(m_service->fetchSliders(QStringLiteral("biz-1"))).size(), 1);
    }

    void slidesAreSavedWithTheirPositions() {
        m_fixture->server.on("PUT", QStringLiteral("/api/web-sliders/biz-1"),
                             FakeResponse::json(200, QByteArray("[]")));
        runTask(m_service->saveSliders(QStringLiteral("biz-1"),
                                       {{QStringLiteral("i-1"), QStringLiteral("p-1"), QStringLiteral("NEW")},
                                        {QStringLiteral("i-2"), QStringLiteral("p-2"), QStringLiteral("SALE")}}));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(kTwoSlides));
        m_fixture->server.on("PUT", QStringLiteral("/api/web-sliders/biz-1"),
                             FakeResponse::json(200, QByteArray("{}")));
        bool failed = false;
        try {
            runTask(m_service->saveSliders(QStringLiteral("biz-1"), {}));
        } catch (const std::exception& error) {
            failed = QString::fromUtf8(error.what()) == u"Exception: Sliderlarni saqlashda yaroqsiz javob keldi";
        }
        QVERIFY(failed);
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray("[]"));
    }

    void anUploadedPictureGetsItsIdAsText() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("slide.png"));
        QImage(8, 8, QImage::Format_RGB32).save(path);
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"id":4521}})")));
        const UploadedPicture picture = runTask(m_service->uploadSliderImage(QFileInfo(path)));
        QCOMPARE(picture.id, QStringLiteral("4521"));
        QCOMPARE(picture.url, m_fixture->server.apiBase().toString() + QStringLiteral("attachment/download/4521"));
        m_fixture->server.on("POST", QStringLiteral("/api/attachment/upload"),
                             FakeResponse::json(200, QByteArray(R"({"object":{"id":""}})")));
        bool failed = false;
        try {
            runTask(m_service->uploadSliderImage(QFileInfo(path)));
        } catch (const std::exception& error) {
            failed = QString::fromUtf8(error.what()) == u"Exception: Rasmni yuklab bo‘lmadi";
        }
        QVERIFY(failed);
    }

    void onlyProductsAreOffered() {
        m_fixture->server.on("GET", QStringLiteral("/api/public/order-products-by-business"),
                             FakeResponse::json(200, QByteArray(kProducts)));
        const QList<boost::json::object> products = runTask(m_service->fetchOnlineProducts(QStringLiteral("biz-1")));
        QCOMPARE(products.size(), 1);
        QCOMPARE(toolkit::json::readText(products.first().at("id"), "id"), QStringLiteral("p-1"));
        const RecordedRequest asked = m_fixture->server.lastRequest();
        QCOMPARE(asked.queryValue(QStringLiteral("businessId")), QStringLiteral("biz-1"));
        QCOMPARE(asked.queryValue(QStringLiteral("size")), QStringLiteral("500"));
    }

    void aLogoAnswerWithoutSuccessFails() {
        m_fixture->server.on("POST", QStringLiteral("/api/web-settings/biz-1/market-logo/ai"),
                             FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Limit tugadi"})")));
        QString message;
        try {
            runTask(m_service->generateMarketLogo(QStringLiteral("biz-1"), QStringLiteral("olma")));
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        }
        QCOMPARE(message, QStringLiteral("Exception: Limit tugadi"));
        m_fixture->server.on(
            "POST", QStringLiteral("/api/web-settings/biz-1/market-logo/ai"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"marketLogoId":"l-9"}})")));
        const boost::json::object logo =
            runTask(m_service->generateMarketLogo(QStringLiteral("biz-1"), QStringLiteral("olma")));
        QCOMPARE(toolkit::json::readText(logo.at("marketLogoId"), "marketLogoId"), QStringLiteral("l-9"));
        QCOMPARE(m_fixture->server.lastRequest().body, QByteArray(R"({"prompt":"olma"})"));
    }

private:
    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<WebSettingsService> m_service;
};

KAVSAR_TEST_MAIN(TestWebSettingsService)
#include "test_web_settings_service.moc"
