// The product sync to scales against the fake server and the fake scale: the datagrams of
// the after-edit sync, the records a purchase's lines select, failures marked per record,
// postponing, and a lookup that fails.

#include "../../core/repositories/b/repository_fixture.h"
#include "support/main/test_main.h"

#include "core/records/purchase/purchase_upload_model.h"
#include "core/translation/tr.h"
#include "features/settings/scales/scale_product_sync.h"
#include "features/settings/scales/scale_session_manager.h"
#include "support/scale/fake_scale.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace kavsar;
using namespace kavsar::settings;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

FakeResponse syncEnvelope(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

PurchaseProductsDto line(const char* productId, std::optional<QString> variant, bool deleted = false) {
    PurchaseProductsDto dto;
    dto.productId = QString::fromUtf8(productId);
    dto.productTypePriceId = std::move(variant);
    dto.delete_ = deleted;
    return dto;
}

template <typename T>
T* waitForWindow(const QString& name) {
    T* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == name && widget->isVisible())
                    found = qobject_cast<T*>(widget);
            }
            if (!found) {
                for (QWidget* widget : QApplication::allWidgets()) {
                    if (widget->objectName() == name && widget->isVisible())
                        found = qobject_cast<T*>(widget);
                }
            }
            return found != nullptr;
        },
        5000);
    return shown ? found : nullptr;
}

}  // namespace

class TestScaleSync : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_languageSettings =
            std::make_unique<QSettings>(m_languageDir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_languageSettings, QStringLiteral("uz_UZ"));
    }
    void init() {
        m_fixture.server().clearRoutes();
        m_fixture.server().clearRequests();
        m_scale = std::make_unique<FakeScale>();
        QVERIFY(m_scale->isListening());
        m_sessions = std::make_unique<ScaleSessionManager>(*m_client, ScaleConnectionService(QStringLiteral("1234")),
                                                           ScaleSessionSettings{});
        m_context = std::make_unique<QWidget>();
        m_context->show();
        m_fixture.server().route("PUT", Match::Prefix, QStringLiteral("/api/scales/s1/products/"),
                                 syncEnvelope(boost::json::object{{"id", "r"}}));
    }
    void cleanup() {
        m_context.reset();
        m_sessions.reset();
        m_scale.reset();
    }

    void afterAnEditEveryRecordIsWrittenAndSaved() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales/products/by-product/p1"),
                              syncEnvelope(boost::json::array{record("r1", "2900123", 3, 1, 10.5),
                                                              record("r2", "4780012345678", 4, 55, 10.4)}));
        const ScaleProductSyncResult result =
            runTask(syncEditedProductToScales(ScaleSyncServices{*m_client, *m_sessions, *m_tr}, QStringLiteral("b-1"),
                                              m_context.get(), QStringLiteral("p1")));
        QCOMPARE(result, (ScaleProductSyncResult{2, 2, false}));
        QVERIFY(result.allSent());
        QCOMPARE(m_scale->commands(), (QList<quint8>{0xFC, 0x50, 0x51, 0xFC, 0x50, 0x51}));
        // The prefix is dropped from the barcode; a product code without it keeps the record's.
        QCOMPARE(m_scale->slot(3)->itemCode, 123u);
        QCOMPARE(m_scale->slot(3)->price, 11u);
        QCOMPARE(m_scale->slot(4)->itemCode, 55u);
        QCOMPARE(m_scale->slot(4)->price, 10u);
        QStringList bodies;
        for (const RecordedRequest& request : m_fixture.server().requests()) {
            if (request.method == "PUT")
                bodies << QString::fromUtf8(request.requestLine + ' ' + request.body);
        }
        QCOMPARE(bodies, (QStringList{
                             QStringLiteral("PUT /api/scales/s1/products/r1?businessId=b-1 HTTP/1.1 "
                                            R"({"productId":"p1","plu":3,"itemCode":123,"sentPrice":10.5})"),
                             QStringLiteral("PUT /api/scales/s1/products/r2?businessId=b-1 HTTP/1.1 "
                                            R"({"productId":"p1","plu":4,"itemCode":55,"sentPrice":10.4})")}));
        QCOMPARE(m_sessions->statusFor(QStringLiteral("s1")).status, ScaleSessionStatus::connected);
    }

    void noRecordsNoDialog() {
        m_fixture.server().on("GET", QStringLiteral("/api/scales/products/by-product/p1"),
                              syncEnvelope(boost::json::array{}));
        const ScaleProductSyncResult result =
            runTask(syncEditedProductToScales(ScaleSyncServices{*m_client, *m_sessions, *m_tr}, QStringLiteral("b-1"),
                                              m_context.get(), QStringLiteral("p1")));
        QCOMPARE(result, (ScaleProductSyncResult{0, 0, false}));
        QVERIFY(m_scale->received().isEmpty());
    }

    void aFailedRecordIsMarkedAndPostponed() {
        boost::json::object noAddress = record("r2", "2900777", 5, 1, 20.0);
        noAddress["scaleIpAddress"] = "";
        m_fixture.server().on("GET", QStringLiteral("/api/scales/products/by-product/p1"),
                              syncEnvelope(boost::json::array{record("r1", "2900123", 3, 1, 10.0), noAddress}));
        auto syncing = syncEditedProductToScales(ScaleSyncServices{*m_client, *m_sessions, *m_tr},
                                                 QStringLiteral("b-1"), m_context.get(), QStringLiteral("p1"));
        auto* dialog = waitForWindow<ScaleProductSyncDialog>(QStringLiteral("scaleProductSyncDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->isRunning() && dialog->statusOf(QStringLiteral("r2")) == ScaleSyncStatus::failed);
        QCOMPARE(dialog->statusOf(QStringLiteral("r1")), ScaleSyncStatus::sent);
        QCOMPARE(dialog->errorOf(QStringLiteral("r2")), QStringLiteral("Tarozi IP manzili topilmadi"));
        auto* defer = dialog->findChild<QPushButton*>(QStringLiteral("syncDeferButton"));
        QVERIFY(defer->isVisibleTo(dialog));
        defer->click();
        QCOMPARE(runTask(std::move(syncing)), (ScaleProductSyncResult{2, 1, true}));
        // Only the record with an address reached the scale.
        QCOMPARE(m_scale->commands(), (QList<quint8>{0xFC, 0x50, 0x51}));
    }

    void purchaseLinesSelectTheirRecords() {
        // Lines that are deleted or without a product ask nothing.
        const ScaleProductSyncResult none = runTask(
            syncPurchaseProductsToScales(ScaleSyncServices{*m_client, *m_sessions, *m_tr}, QStringLiteral("b-1"),
                                         m_context.get(), {line("p1", std::nullopt, true), line("", std::nullopt)}));
        QCOMPARE(none, (ScaleProductSyncResult{0, 0, false}));
        QVERIFY(m_fixture.server().requests().isEmpty());

        boost::json::object r1 = record("r1", "2900001", 1, 1, 5.0);
        r1["productTypePriceId"] = "v1";
        boost::json::object r2 = record("r2", "2900002", 2, 2, 5.0);
        r2["productTypePriceId"] = "v2";
        boost::json::object r3 = record("r3", "2900003", 3, 3, 5.0);
        r3["productId"] = "p2";
        boost::json::object r4 = record("r4", "2900004", 4, 4, 5.0);
        r4["productId"] = "p2";
        r4["productTypePriceId"] = "v9";
        for (boost::json::object* r : {&r1, &r2, &r3, &r4})
            (*r)["scaleIpAddress"] = "";  // fail fast: the test looks at which records were taken
        m_fixture.server().on("GET", QStringLiteral("/api/scales/products/by-product/p1"), syncEnvelope(boost::json::array{r1, r2}));
        m_fixture.server().on("GET", QStringLiteral("/api/scales/products/by-product/p2"), syncEnvelope(boost::json::array{r3, r4}));
        auto syncing = syncPurchaseProductsToScales(
            ScaleSyncServices{*m_client, *m_sessions, *m_tr}, QStringLiteral("b-1"), m_context.get(),
            {line("p1", QStringLiteral(" v1 ")), line("p2", std::nullopt), line("p1", QStringLiteral("v1"))});
        auto* dialog = waitForWindow<ScaleProductSyncDialog>(QStringLiteral("scaleProductSyncDialog"));
        QVERIFY(dialog);
        QTRY_VERIFY(!dialog->isRunning());
        QCOMPARE(dialog->statusOf(QStringLiteral("r1")), ScaleSyncStatus::failed);
        QCOMPARE(dialog->statusOf(QStringLiteral("r3")), ScaleSyncStatus::failed);
        // Records not taken have no status.
        QCOMPARE(dialog->statusOf(QStringLiteral("r2")), ScaleSyncStatus::pending);
        dialog->defer();
        QCOMPARE(runTask(std::move(syncing)), (ScaleProductSyncResult{2, 0, true}));
    }

    void aLookupThatFailsCanBePutOff() {
        m_fixture.server().route("GET", Match::Prefix, QStringLiteral("/api/scales"),
                                 FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Xato"})")));
        auto syncing = syncEditedProductToScales(ScaleSyncServices{*m_client, *m_sessions, *m_tr},
                                                 QStringLiteral("b-1"), m_context.get(), QStringLiteral("p1"));
        auto* question = waitForWindow<QDialog>(QStringLiteral("scaleLookupFailureDialog"));
        QVERIFY(question);
        QCOMPARE(question->windowTitle(), QString::fromUtf8("Tarozi ma’lumotini tekshirib bo‘lmadi"));
        auto* later = question->findChild<QPushButton*>(QStringLiteral("questionCancelButton"));
        QCOMPARE(later->text(), QStringLiteral("Keyinroq"));
        later->click();
        QCOMPARE(runTask(std::move(syncing)), (ScaleProductSyncResult{0, 0, true}));
    }

private:
    boost::json::object record(const char* id, const char* barcode, int plu, int itemCode, double price) const {
        return boost::json::object{{"id", id},          {"scaleId", "s1"},         {"scaleName", "Kassa"},
                                   {"scaleIpAddress", "127.0.0.1"}, {"scalePort", m_scale->port()},
                                   {"scalePrefix", "29"}, {"productId", "p1"},       {"productName", "Kolbasa"},
                                   {"barcode", barcode}, {"plu", plu},              {"itemCode", itemCode},
                                   {"sentPrice", 1.0},  {"currentPrice", price}};
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<FakeScale> m_scale;
    std::unique_ptr<ScaleSessionManager> m_sessions;
    QTemporaryDir m_languageDir;
    std::unique_ptr<QSettings> m_languageSettings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<QWidget> m_context;
};

KAVSAR_TEST_MAIN(TestScaleSync)
#include "test_scale_sync.moc"
