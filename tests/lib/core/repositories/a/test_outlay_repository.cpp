#include "core/repositories/outlay_repository.h"
#include "summary.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

class TestOutlayRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }

    void init() {
        QVERIFY(m_fixture.startServer());
        useClient(true);
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz-1")));
    }

    void cleanup() {
        m_repository.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    void operations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("outcome");

        const QByteArray list = R"({"success":true,"object":[{"id":"1"},{"id":"2"}]})";
        // The date is path data: percent-encoded like any segment (the server decodes it).
        const QByteArray day = "2026-03-05T00%3A00%3A00.000";

        QTest::newRow("by business") << "fetchOutlaysByBusiness" << 200 << list
                                     << QByteArray("GET /api/outlay/get-by-businessId/biz-1") << "list:2";
        QTest::newRow("by business, empty") << "fetchOutlaysByBusiness" << 200 << QByteArray(R"({"object":[]})")
                                            << QByteArray("GET /api/outlay/get-by-businessId/biz-1") << "list:0";
        QTest::newRow("by business 201") << "fetchOutlaysByBusiness" << 201 << list
                                         << QByteArray("GET /api/outlay/get-by-businessId/biz-1")
                                         << "NoInternetConnection";
        QTest::newRow("by business 502") << "fetchOutlaysByBusiness" << 502 << QByteArray()
                                         << QByteArray("GET /api/outlay/get-by-businessId/biz-1")
                                         << "NetworkExceptions(Server down, 502)";
        QTest::newRow("by business, element not an object")
            << "fetchOutlaysByBusiness" << 200 << QByteArray(R"({"object":[1]})")
            << QByteArray("GET /api/outlay/get-by-businessId/biz-1")
            << "FetchOutlaysByBusinessFailure holding JsonTypeError(object[0])";
        QTest::newRow("by date") << "fetchOutlaysByDate" << 200 << list
                                 << QByteArray("GET /api/outlay/get-all-by-date/biz-1/") + day << "list:2";
        QTest::newRow("by branch") << "fetchOutlaysByBranch" << 200 << list
                                   << QByteArray("GET /api/outlay/get-by-branchId/b-1") << "list:2";
        QTest::newRow("by date and branch: date first")
            << "fetchOutlaysByDateAndBranch" << 200 << list << QByteArray("GET /api/outlay/get-by-date/") + day + "/b-1"
            << "list:2";
        QTest::newRow("kitchen by default")
            << "fetchOutlaysByType" << 200 << QByteArray(R"({"object":{"list":[{}],"total":1}})")
            << QByteArray("GET /api/outlay/type?branchId=b-1&limit=30&page=1&type=KITCHEN") << "list:1";
        QTest::newRow("construction") << "fetchOutlaysByType CONSTRUCTION" << 200
                                      << QByteArray(R"({"object":{"list":[]}})")
                                      << QByteArray(
                                             "GET /api/outlay/type?branchId=b-1&limit=30&page=1&type=CONSTRUCTION")
                                      << "list:0";
        QTest::newRow("by type without list")
            << "fetchOutlaysByType" << 200 << QByteArray(R"({"object":{}})")
            << QByteArray("GET /api/outlay/type?branchId=b-1&limit=30&page=1&type=KITCHEN")
            << "FetchOutlaysByTypeFailure holding JsonTypeError(list)";
        QTest::newRow("item lines") << "fetchOutlayTypeInfo" << 200 << list
                                    << QByteArray("GET /api/outlay/type/info/o-1") << "list:2";
        QTest::newRow("categories") << "getOutlayCategory" << 200 << list
                                    << QByteArray("GET /api/outlayCategory/get-by-businessId/biz-1") << "list:2";
        QTest::newRow("categories of a branch")
            << "getOutlayCategoryByBranch" << 200 << list << QByteArray("GET /api/outlayCategory/get-by-branchId/b-1")
            << "list:2";
        QTest::newRow("cars") << "fetchCars" << 200 << list << QByteArray("GET /api/car/get-by-business/biz-1")
                              << "list:2";
        QTest::newRow("pay methods, a customer failure") << "getPaymethods" << 200 << QByteArray(R"({"object":{}})")
                                                         << QByteArray("GET /api/paymethod/get-by-business/biz-1")
                                                         << "PaymethodsFailure holding JsonTypeError(object)";

        QTest::newRow("add 201") << "addOutlay" << 201 << QByteArray() << QByteArray("POST /api/outlay") << "accepted";
        QTest::newRow("add 400") << "addOutlay" << 400 << QByteArray() << QByteArray("POST /api/outlay")
                                 << "NetworkExceptions(, 400)";
        QTest::newRow("copy") << "copyOutlay" << 200 << QByteArray()
                              << QByteArray("GET /api/outlay/copyOutlay?outlayId=o-1") << "true";
        QTest::newRow("copy 201") << "copyOutlay" << 201 << QByteArray()
                                  << QByteArray("GET /api/outlay/copyOutlay?outlayId=o-1") << "NoInternetConnection";
        QTest::newRow("delete") << "deleteOutlay" << 200 << QByteArray() << QByteArray("DELETE /api/outlay/o-1")
                                << "true";
        QTest::newRow("delete 404") << "deleteOutlay" << 404 << QByteArray() << QByteArray("DELETE /api/outlay/o-1")
                                    << "NoInternetConnection";
        QTest::newRow("add type 201") << "addOutlayType" << 201 << QByteArray()
                                      << QByteArray("POST /api/outlay/add-type") << "accepted";
        QTest::newRow("edit type 201") << "editOutlayType" << 201 << QByteArray()
                                       << QByteArray("PUT /api/outlay/type/o-1") << "accepted";
        QTest::newRow("add category") << "addOutlayCategory" << 200 << QByteArray()
                                      << QByteArray("POST /api/outlayCategory") << "accepted";
        QTest::newRow("edit category 409") << "editOutlayCategory" << 409 << QByteArray()
                                           << QByteArray("PUT /api/outlayCategory/k-1") << "NetworkExceptions(, 409)";
        QTest::newRow("delete category 400") << "deleteOutlayCategory" << 400 << QByteArray()
                                             << QByteArray("DELETE /api/outlayCategory/k-1") << "NoInternetConnection";
        QTest::newRow("add car 201") << "addCar" << 201 << QByteArray() << QByteArray("POST /api/car") << "accepted";
        QTest::newRow("car invoice 204") << "addCarInvoice" << 204 << QByteArray()
                                         << QByteArray("POST /api/car/invoice") << "NetworkExceptions(, 204)";

        QTest::newRow("driver's car") << "fetchCarIdByUserId" << 200 << QByteArray(R"({"carId":"car-7"})")
                                      << QByteArray("GET /api/car/get-by-driver/u-1") << "value:car-7";
        QTest::newRow("driver's car null") << "fetchCarIdByUserId" << 200 << QByteArray(R"({"carId":null})")
                                           << QByteArray("GET /api/car/get-by-driver/u-1") << "none";
        QTest::newRow("driver without car key")
            << "fetchCarIdByUserId" << 200 << QByteArray(R"({"object":{"carId":"x"}})")
            << QByteArray("GET /api/car/get-by-driver/u-1") << "none";
        QTest::newRow("driver's car 404")
            << "fetchCarIdByUserId" << 404 << QByteArray() << QByteArray("GET /api/car/get-by-driver/u-1") << "none";
        QTest::newRow("driver's car 500")
            << "fetchCarIdByUserId" << 500 << QByteArray() << QByteArray("GET /api/car/get-by-driver/u-1") << "none";
        QTest::newRow("driver's car a number")
            << "fetchCarIdByUserId" << 200 << QByteArray(R"({"carId":7})")
            << QByteArray("GET /api/car/get-by-driver/u-1") << "JsonTypeError(carId)";
        QTest::newRow("planning categories") << "planning" << 200 << QByteArray(R"([{"id":"k"}])")
                                             << QByteArray("GET /api/outlayCategory/for-planning/biz-1") << "list:1";
        QTest::newRow("planning categories, empty")
            << "planning" << 200 << QByteArray("[]") << QByteArray("GET /api/outlayCategory/for-planning/biz-1")
            << "list:0";
        QTest::newRow("planning categories, an object") << "planning" << 200 << QByteArray(R"({"object":[]})")
                                                        << QByteArray("GET /api/outlayCategory/for-planning/biz-1")
                                                        << "PlainException(Exception: Kategoriya olishda xatolik: 200)";
    }

    void operations() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, request);
        QFETCH(QString, outcome);
        m_fixture.answerAll(status, answer);

        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 1);
        QCOMPARE(requestLine(m_fixture.server().lastRequest()), request);
    }

    void bodiesAsSent() {
        m_fixture.answerAll(200, "");
        OutlayUploadModel outlay;
        outlay.branchId = QStringLiteral("b-1");
        QCOMPARE(outcomeOf(m_repository->addOutlay(outlay)), QStringLiteral("accepted"));
        QCOMPARE(m_fixture.server().lastRequest().body, toolkit::json::toBytes(outlay.toJson()));
        KitchenUploadModel kitchen;
        QCOMPARE(outcomeOf(m_repository->editOutlayType(kitchen, QStringLiteral("o-1"))), QStringLiteral("accepted"));
        QCOMPARE(m_fixture.server().lastRequest().body, toolkit::json::toBytes(kitchen.toJson()));
    }

    // An expense this client saw booked is stamped on the clock its sends are stamped with: a
    // lost one sent well after it is told from it among the branch's expenses, whatever the
    // machine's own clock says.
    void aLostExpenseIsToldFromOneSeenBookedByTheSendersClock_data() {
        QTest::addColumn<qint64>("lostSentAfterMs");
        QTest::addColumn<bool>("lostStored");
        QTest::addColumn<bool>("found");
        QTest::newRow("sent an hour later, stored") << qint64(3'600'000) << true << true;
        QTest::newRow("sent an hour later, not stored") << qint64(3'600'000) << false << false;
        QTest::newRow("sent a minute later, not stored: the booked one is not it") << qint64(60'000) << false << false;
        QTest::newRow("sent a minute later, stored") << qint64(60'000) << true << true;
    }

    void aLostExpenseIsToldFromOneSeenBookedByTheSendersClock() {
        QFETCH(qint64, lostSentAfterMs);
        QFETCH(bool, lostStored);
        QFETCH(bool, found);
        // Long before the machine's own time, so a stamp taken from it would fall in any range.
        const QDateTime booked(QDate(2020, 3, 1), QTime(10, 0));
        m_repository = std::make_unique<OutlayRepository>(*m_client, [booked] { return booked; });
        OutlayUploadModel outlay;
        outlay.branchId = QStringLiteral("b-1");
        outlay.spenderId = QStringLiteral("s-1");
        outlay.paymentMethodId = QStringLiteral("pm-1");
        outlay.totalSum = 4200;
        outlay.description = QStringLiteral("choy");
        m_fixture.answerAll(200, "");
        QCOMPARE(outcomeOf(m_repository->addOutlay(outlay)), QStringLiteral("accepted"));

        const qint64 lostSentAt = booked.toMSecsSinceEpoch() + lostSentAfterMs;
        boost::json::array list;
        for (const qint64 at : {booked.toMSecsSinceEpoch(), lostSentAt}) {
            if (at == lostSentAt && !lostStored)
                continue;
            OutlayModel stored;
            stored.id = QStringLiteral("o-%1").arg(list.size() + 1);
            stored.createdAt = at;
            stored.totalSum = outlay.totalSum;
            stored.spender.id = outlay.spenderId;
            stored.paymentMethod.id = outlay.paymentMethodId;
            stored.description = outlay.description;
            list.push_back(stored.toJson());
        }
        m_fixture.answerAll(200, toolkit::json::toBytes(boost::json::object{{"object", list}}));
        const std::optional<QString> lost = runTask(m_repository->findLostOutlay(outlay, lostSentAt));
        QCOMPARE(lost.has_value(), found);
    }

    void offline_data() {
        QTest::addColumn<QString>("operation");
        for (const char* operation : {"fetchOutlaysByBusiness",
                                      "fetchOutlaysByDate",
                                      "fetchOutlaysByBranch",
                                      "fetchOutlaysByDateAndBranch",
                                      "fetchOutlaysByType",
                                      "fetchOutlayTypeInfo",
                                      "getOutlayCategory",
                                      "getOutlayCategoryByBranch",
                                      "fetchCars",
                                      "getPaymethods",
                                      "addOutlay",
                                      "copyOutlay",
                                      "deleteOutlay",
                                      "addOutlayType",
                                      "editOutlayType",
                                      "addOutlayCategory",
                                      "editOutlayCategory",
                                      "deleteOutlayCategory",
                                      "addCar",
                                      "addCarInvoice"})
            QTest::newRow(operation) << operation;
    }

    void offline() {
        QFETCH(QString, operation);
        useClient(false);
        m_fixture.answerAll(200, R"({"object":[]})");
        QCOMPARE(run(operation), QStringLiteral("NoInternetConnection"));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void dotSegmentsRefused() {
        m_fixture.answerAll(200, R"({"object":[]})");
        QCOMPARE(outcomeOf(m_repository->fetchOutlaysByDateAndBranch(QStringLiteral(".."), QStringLiteral("d"))),
                 QStringLiteral("FetchOutlaysByDateAndBranchFailure holding InvalidPathSegment"));
        QCOMPARE(outcomeOf(m_repository->deleteOutlay(QStringLiteral("."))),
                 QStringLiteral("DeleteOutlayFailure holding InvalidPathSegment"));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

private:
    void useClient(bool online) {
        m_repository.reset();
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(online));
        m_repository = std::make_unique<OutlayRepository>(*m_client);
    }

    QString run(const QString& operation) {
        OutlayRepository& repository = *m_repository;
        const QString day = QStringLiteral("2026-03-05T00:00:00.000");
        const QString branch = QStringLiteral("b-1");
        const QString outlay = QStringLiteral("o-1");
        const QString category = QStringLiteral("k-1");
        if (operation == u"fetchOutlaysByBusiness")
            return outcomeOf(repository.fetchOutlaysByBusiness());
        if (operation == u"fetchOutlaysByDate")
            return outcomeOf(repository.fetchOutlaysByDate(day));
        if (operation == u"fetchOutlaysByBranch")
            return outcomeOf(repository.fetchOutlaysByBranch(branch));
        if (operation == u"fetchOutlaysByDateAndBranch")
            return outcomeOf(repository.fetchOutlaysByDateAndBranch(branch, day));
        if (operation == u"fetchOutlaysByType")
            return outcomeOf(repository.fetchOutlaysByType(branch));
        if (operation == u"fetchOutlaysByType CONSTRUCTION")
            return outcomeOf(repository.fetchOutlaysByType(branch, QStringLiteral("CONSTRUCTION")));
        if (operation == u"fetchOutlayTypeInfo")
            return outcomeOf(repository.fetchOutlayTypeInfo(outlay));
        if (operation == u"getOutlayCategory")
            return outcomeOf(repository.getOutlayCategory());
        if (operation == u"getOutlayCategoryByBranch")
            return outcomeOf(repository.getOutlayCategoryByBranch(branch));
        if (operation == u"fetchCars")
            return outcomeOf(repository.fetchCars());
        if (operation == u"getPaymethods")
            return outcomeOf(repository.getPaymethods());
        if (operation == u"addOutlay")
            return outcomeOf(repository.addOutlay(OutlayUploadModel()));
        if (operation == u"copyOutlay")
            return outcomeOf(repository.copyOutlay(outlay));
        if (operation == u"deleteOutlay")
            return outcomeOf(repository.deleteOutlay(outlay));
        if (operation == u"addOutlayType")
            return outcomeOf(repository.addOutlayType(KitchenUploadModel()));
        if (operation == u"editOutlayType")
            return outcomeOf(repository.editOutlayType(KitchenUploadModel(), outlay));
        if (operation == u"addOutlayCategory")
            return outcomeOf(repository.addOutlayCategory(OutlayCategoryUploadModel()));
        if (operation == u"editOutlayCategory")
            return outcomeOf(repository.editOutlayCategory(category, OutlayCategoryUploadModel()));
        if (operation == u"deleteOutlayCategory")
            return outcomeOf(repository.deleteOutlayCategory(category));
        if (operation == u"addCar")
            return outcomeOf(repository.addCar(CarUploadModel()));
        if (operation == u"addCarInvoice")
            return outcomeOf(repository.addCarInvoice(CarInvoiceModel()));
        if (operation == u"fetchCarIdByUserId")
            return outcomeOf(fetchCarIdByUserId(*m_client, QStringLiteral("u-1")));
        if (operation == u"planning")
            return outcomeOf(getOutlayCategoriesForPlanning(*m_client));
        return QStringLiteral("no such operation");
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<OutlayRepository> m_repository;
};

KAVSAR_TEST_GUILESS_MAIN(TestOutlayRepository)
#include "test_outlay_repository.moc"
