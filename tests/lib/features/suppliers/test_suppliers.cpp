#include "../purchases/purchase_fixture.h"
#include "core/api_client/server_call.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/write_once_against_records.h"
#include "features/orders/checkout/cart_item.h"
#include "features/purchases/list/models/payment_purchase_model.h"
#include "features/suppliers/bloc/supplier_repayment_bloc.h"
#include "features/suppliers/models/supplier_model.h"
#include "features/suppliers/service/purchase_edit_history.h"
#include "features/suppliers/service/purchase_return.h"
#include "features/suppliers/service/supplier_repository.h"
#include "support/http/answer_mangler.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <functional>

using kavsar::ApiClient;
using kavsar::PlainException;
using kavsar::SupplierInput;
using kavsar::SupplierRequestRefused;
using kavsar::TradeRepository;
using kavsar::WriteOnceAgainstRecords;
using namespace kavsar::suppliers;
using namespace kavsar::suppliers::supplier_repayment_event;
using namespace kavsar::testing;
using kavsar::orders::CartItem;

namespace {

const QByteArray kOk = R"({"success":true,"message":"ok"})";

QDateTime fixedMoment() {
    return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 589));
}

CartItem goodLine(const QString& id, double price, qint64 quantity) {
    CartItem item;
    item.name = QStringLiteral("Un");
    item.productId = id;
    item.salePrice = price;
    item.quantity = quantity;
    return item;
}

CartItem variantLine(const QString& id, double price, qint64 quantity) {
    CartItem item;
    item.name = QStringLiteral("Un 2kg");
    item.productTypePriceId = id;
    item.salePrice = price;
    item.quantity = quantity;
    return item;
}

QList<ReturnLine> twoReturnLines() {
    const boost::json::value answer = toolkit::json::parse(
        std::string_view(R"([{"name":"Un","buyPrice":150,"quantity":5,"productId":"p-1","productTypePriceId":"v-1"},)"
                         R"({"name":"Shakar","buyPrice":900.5,"quantity":2,"productId":"p-2"}])"));
    return toolkit::json::readList<ReturnLine>(answer, "lines");
}

using Operation = std::function<void(ApiClient&)>;

// How the server treats one return: it takes it and the answer is lost on the way back
// (dropped or cut), or the connection drops before it took anything.
enum class LostReturn {
    DropAfterStoring,
    CutAfterStoring,
    DropBeforeStoring,
    GatewayTimeoutAfterStoring,  // a proxy's 504 page after the server took it
    ServerErrorBeforeStoring,    // the server's 500 envelope, nothing taken
};

// One purchase as the server holds it: its lines' bought quantities, less what was returned.
struct ReturnBook {
    double flour = 5;
    double sugar = 2;
    QList<LostReturn> lost;  // per return sent, while any are left; then answered
    int puts = 0;
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.on("PUT", QStringLiteral("/api/purchase/return/pu-1"), [this](const RecordedRequest& request) {
            ++puts;
            const std::optional<LostReturn> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostReturn::DropBeforeStoring)
                return FakeResponse::drop();
            if (how == LostReturn::ServerErrorBeforeStoring)
                return misbehave(Misbehaviour::ServerErrorEnvelope, request, FakeResponse::empty(200));
            const boost::json::value sent = request.json();
            for (const boost::json::value& item : sent.at("purchaseProductsDto").as_array()) {
                const double quantity = item.at("purchasedQuantity").to_number<double>();
                (item.at("productId").as_string() == "p-1" ? flour : sugar) -= quantity;
            }
            const FakeResponse answer = FakeResponse::json(200, kOk);
            if (how == LostReturn::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostReturn::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            if (how == LostReturn::GatewayTimeoutAfterStoring)
                return misbehave(Misbehaviour::GatewayTimeoutPage, request, answer);
            return answer;
        });
        server.on("GET", QStringLiteral("/api/purchase/view/pu-1"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            const boost::json::array lines{
                {{"name", "Un"},
                 {"buyPrice", 150},
                 {"quantity", flour},
                 {"productId", "p-1"},
                 {"productTypePriceId", "v-1"}},
                {{"name", "Shakar"}, {"buyPrice", 900.5}, {"quantity", sugar}, {"productId", "p-2"}}};
            return FakeResponse::json(
                200, boost::json::value{{"success", true}, {"object", {{"purchaseProductGetDtoList", lines}}}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostReturn>)

class TestSuppliers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        m_trades = std::make_unique<TradeRepository>(*m_fixture->shell.client);
        m_repository = std::make_unique<SupplierRepository>(*m_fixture->shell.client);
    }
    void cleanup() {
        m_repository.reset();
        m_trades.reset();
        m_fixture.reset();
    }

    void supplierRecordReads_data();
    void supplierRecordReads();
    void supplierRecordRefusesAJuridicalOfAnotherKind();
    void supplierRecordWritesTheBranchAsItsId();
    void requestBodies_data();
    void requestBodies();
    void refusedAnswersAreFailures_data();
    void refusedAnswersAreFailures();
    void aProxysPageIsNoSave_data();
    void aProxysPageIsNoSave();
    void searchSendsTheTermAsTyped();
    void repaymentAmountsAndRates_data();
    void repaymentAmountsAndRates();
    void repaymentStateLoadsMethodsThenTheRate();
    void repaymentStateReportsAFailedLoad_data();
    void repaymentStateReportsAFailedLoad();
    void repaymentArrangements_data();
    void repaymentArrangements();
    void returnQuantities_data();
    void returnQuantities();
    void returnWithoutLinesHasNothingToSend();
    void returnRefusalCarriesTheServersMessage();
    void returnAnswersAreJudged_data();
    void returnAnswersAreJudged();
    void aLostReturnIsTakenOnce_data();
    void aLostReturnIsTakenOnce();
    void editHistoryReads_data();
    void editHistoryReads();
    void editHistoryRefusesARecordOfAnotherForm();
    void supplierCatalogueReads();
    void cartQuantities();
    void orderTotals();

private:
    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<SupplierRepository> m_repository;
};

void TestSuppliers::supplierRecordReads_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("givenId");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("canOrder");
    QTest::newRow("no name") << QByteArray(R"({"id":"s-1"})") << QString() << "s-1"
                             << "Unknown" << QString() << false;
    QTest::newRow("old phone key") << QByteArray(R"({"id":7,"name":"Ali","phone_number":"998901"})") << QString() << "7"
                                   << "Ali"
                                   << "998901" << false;
    QTest::newRow("given id wins") << QByteArray(R"({"id":"s-9","name":"Ali"})") << "s-1"
                                   << "s-1"
                                   << "Ali" << QString() << false;
    QTest::newRow("branch without id") << QByteArray(R"({"id":"s-1","supplierBranch":{"name":"x"}})") << QString()
                                       << "s-1"
                                       << "Unknown" << QString() << false;
    QTest::newRow("partner branch") << QByteArray(R"({"id":"s-1","supplierBranch":{"id":"b-7"}})") << QString() << "s-1"
                                    << "Unknown" << QString() << true;
    QTest::newRow("empty partner branch")
        << QByteArray(R"({"id":"s-1","supplierBranch":{"id":""}})") << QString() << "s-1"
        << "Unknown" << QString() << false;
}

void TestSuppliers::supplierRecordReads() {
    QFETCH(QByteArray, json);
    QFETCH(QString, givenId);
    std::optional<QString> supplierId;
    if (!givenId.isEmpty())
        supplierId = givenId;
    const SupplierModel supplier = SupplierModel::fromJson(toolkit::json::parse(json), supplierId);
    QTEST(supplier.id, "id");
    QTEST(supplier.name, "name");
    QTEST(supplier.phoneNumber, "phone");
    QTEST(supplier.canOrder(), "canOrder");
}

void TestSuppliers::supplierRecordRefusesAJuridicalOfAnotherKind() {
    const boost::json::value supplier = toolkit::json::parse(std::string_view(R"({"id":"s-1","juridical":"yes"})"));
    QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, SupplierModel::fromJson(supplier));
}

void TestSuppliers::supplierRecordWritesTheBranchAsItsId() {
    const SupplierModel supplier = SupplierModel::fromJson(toolkit::json::parse(
        std::string_view(R"({"id":"s-1","name":"Ali","debt":1500.5,"debtDollar":-3,"supplierBranch":{"id":"b-7"}})")));
    QCOMPARE(
        QString::fromStdString(toolkit::json::toText(supplier.toJson())),
        QStringLiteral(R"({"id":"s-1","name":"Ali","phoneNumber":"","telegram":"","juridical":false,)"
                       R"("companyName":null,"inn":null,"debt":1500.5,"debtDollar":-3.0,"supplierBranch":"b-7"})"));
}

void TestSuppliers::requestBodies_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("add, all empty") << Operation([](ApiClient& c) { runTask(createSupplier(c, SupplierInput{})); })
                                    << QByteArray("POST") << "/api/supplier"
                                    << QByteArray(R"({"name":"","phoneNumber":"","telegram":"","juridical":false,)"
                                                  R"("businessId":"biz-1"})");
    QTest::newRow("edit") << Operation([](ApiClient& c) {
        runTask(updateSupplier(
            c, QStringLiteral("s-1"),
            SupplierInput{QStringLiteral("Ali"), QStringLiteral("+998 90-1"), QStringLiteral("ali_t"), true}));
    }) << QByteArray("PUT")
                          << "/api/supplier/s-1"
                          << QByteArray(
                                 R"({"name":"Ali","phoneNumber":"+998 90-1","telegram":"ali_t","juridical":true})");

    auto repayment = [](double amount, bool negative, bool debtIsDollar, bool paymentIsDollar, double rate) {
        return Operation([=](ApiClient& c) {
            RepaymentInput input;
            input.amount = amount;
            input.negative = negative;
            input.debtIsDollar = debtIsDollar;
            input.paymentIsDollar = paymentIsDollar;
            input.exchangeRate = rate;
            input.description = QStringLiteral("naqd");
            input.paymentMethodId = QStringLiteral("pm-1");
            input.branchId = QStringLiteral("b-1");
            input.payDate = fixedMoment();
            runTask(addRepayment(c, QStringLiteral("s-1"), input));
        });
    };
    const QString tail = QStringLiteral(R"("payDate":"2025-03-14T09:26:53.589","description":"naqd",)"
                                        R"("paymentMethodId":"pm-1","branchId":"b-1"})");
    QTest::newRow("repay so'm") << repayment(250000, false, false, false, 12800) << QByteArray("POST")
                                << "/api/supplier/repayment/s-1"
                                << (R"({"repayment":250000.0,"repaymentDollar":0.0,"isDollar":false,)"
                                    R"("debtIsDollar":false,"paymentIsDollar":false,"exchangeRate":12800.0,)" +
                                    tail)
                                       .toUtf8();
    QTest::newRow("repay dollars, minus")
        << repayment(100, true, true, true, 12800) << QByteArray("POST") << "/api/supplier/repayment/s-1"
        << (R"({"repayment":0.0,"repaymentDollar":-100.0,"isDollar":true,)"
            R"("debtIsDollar":true,"paymentIsDollar":true,"exchangeRate":12800.0,)" +
            tail)
               .toUtf8();
    QTest::newRow("dollar debt paid in so'm")
        << repayment(100, false, true, false, 11500) << QByteArray("POST") << "/api/supplier/repayment/s-1"
        << (R"({"repayment":0.0,"repaymentDollar":100.0,"isDollar":false,)"
            R"("debtIsDollar":true,"paymentIsDollar":false,)"
            R"("exchangeRate":11500.0,)" +
            tail)
               .toUtf8();
    QTest::newRow("return") << Operation([](ApiClient& c) {
        PurchaseReturnForm form(twoReturnLines());
        form.setTyped(0, QStringLiteral("2"));
        runTask(submitPurchaseReturn(c, QStringLiteral("pu-1"), *form.body()));
    }) << QByteArray("PUT") << "/api/purchase/return/pu-1"
                            << QByteArray(R"({"totalSum":300.0,"purchaseProductsDto":[{"purchasedQuantity":2.0,)"
                                          R"("productId":"p-1","productTypePriceId":"v-1"}]})");
    QTest::newRow("return, no variant id") << Operation([](ApiClient& c) {
        PurchaseReturnForm form(twoReturnLines());
        form.setTyped(1, QStringLiteral("1.5"));
        runTask(submitPurchaseReturn(c, QStringLiteral("pu-1"), *form.body()));
    }) << QByteArray("PUT") << "/api/purchase/return/pu-1"
                                           << QByteArray(R"({"totalSum":1350.75,"purchaseProductsDto":[)"
                                                         R"({"purchasedQuantity":1.5,"productId":"p-2",)"
                                                         R"("productTypePriceId":null}]})");
    QTest::newRow("order") << Operation([](ApiClient& c) {
        kavsar::orders::SupplierOrder order{QStringLiteral("u-1"), QStringLiteral("b-1"),
                                            QDateTime(QDate(2025, 4, 1), QTime(14, 30)), QString()};
        const QList<CartItem> cart{goodLine(QStringLiteral("p-1"), 1500, 3),
                                   variantLine(QStringLiteral("v-1"), 250, 2)};
        QVERIFY(runTask(kavsar::orders::submitSupplierOrder(c, order, cart)));
    }) << QByteArray("POST")
                           << "/api/partner-waiting/create"
                           << QByteArray(R"({"userId":"u-1","branchId":"b-1","deliveryDate":"2025-04-01 14:30:00",)"
                                         R"("dollar":"0","gross":"0","description":"","totalSum":5000.0,)"
                                         R"("quantity":5.0,"waitingProductDtoList":[)"
                                         R"({"productId":"p-1","productTypePriceId":null,"salePrice":1500.0,)"
                                         R"("quantity":3,"totalPrice":4500.0,"subMeasurement":false,)"
                                         R"("measurementName":null},)"
                                         R"({"productId":null,"productTypePriceId":"v-1","salePrice":250.0,)"
                                         R"("quantity":2,"totalPrice":500.0,"subMeasurement":false,)"
                                         R"("measurementName":null}]})");
}

void TestSuppliers::requestBodies() {
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    m_fixture->server().on(method, path, FakeResponse::json(200, kOk));
    operation(*m_fixture->shell.client);
    const std::optional<RecordedRequest> sent = m_fixture->lastRequest(method, path);
    QVERIFY(sent);
    QCOMPARE(sent->body, body);
    QCOMPARE(sent->header("Authorization"), QByteArray("Bearer tok-1"));
}

void TestSuppliers::refusedAnswersAreFailures_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::newRow("add 400") << Operation([](ApiClient& c) { runTask(createSupplier(c, SupplierInput{})); })
                             << QByteArray("POST") << "/api/supplier" << 400 << "Failed to add supplier: 400";
    QTest::newRow("edit 404") << Operation([](ApiClient& c) {
        runTask(updateSupplier(c, QStringLiteral("s-1"), SupplierInput{}));
    }) << QByteArray("PUT") << "/api/supplier/s-1"
                              << 404 << "Failed to update supplier: 404";
    QTest::newRow("delete 409") << Operation([](ApiClient& c) { runTask(deleteSupplier(c, QStringLiteral("s-1"))); })
                                << QByteArray("DELETE") << "/api/supplier/s-1" << 409
                                << "Failed to delete supplier: 409";
    QTest::newRow("repayment 400") << Operation([](ApiClient& c) {
        runTask(addRepayment(c, QStringLiteral("s-1"), RepaymentInput{}));
    }) << QByteArray("POST") << "/api/supplier/repayment/s-1"
                                   << 400 << "Failed to add repayment: 400";
    QTest::newRow("load 404") << Operation([](ApiClient& c) { runTask(fetchSuppliers(c, QString())); })
                              << QByteArray("GET") << "/api/supplier/get-by-business/biz-1" << 404
                              << "Failed to fetch suppliers: 404";
}

void TestSuppliers::refusedAnswersAreFailures() {
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, message);
    m_fixture->server().on(method, path, FakeResponse::json(status, QByteArray(R"({"success":false})")));
    try {
        operation(*m_fixture->shell.client);
        QFAIL("a refused answer was taken");
    } catch (const SupplierRequestRefused& refused) {
        QCOMPARE(refused.status(), status);
        QCOMPARE(QString::fromUtf8(refused.what()), message);
        // What a user is told: the status, never the request's English line.
        QCOMPARE(shownReason(refused), QString::number(status));
    }
}

void TestSuppliers::aProxysPageIsNoSave_data() {
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::newRow("add") << Operation([](ApiClient& c) { runTask(createSupplier(c, SupplierInput{})); })
                         << QByteArray("POST") << "/api/supplier";
    QTest::newRow("edit") << Operation([](ApiClient& c) {
        runTask(updateSupplier(c, QStringLiteral("s-1"), SupplierInput{}));
    }) << QByteArray("PUT")
                          << "/api/supplier/s-1";
    QTest::newRow("load") << Operation([](ApiClient& c) { runTask(fetchSuppliers(c, QString())); }) << QByteArray("GET")
                          << "/api/supplier/get-by-business/biz-1";
}

// A 200 whose body is a proxy's page stored nothing and read nothing.
void TestSuppliers::aProxysPageIsNoSave() {
    QFETCH(Operation, operation);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    m_fixture->server().on(method, path,
                           FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html"));
    QVERIFY_THROWS_EXCEPTION(kavsar::ServerFault, operation(*m_fixture->shell.client));
}

void TestSuppliers::searchSendsTheTermAsTyped() {
    FakeHttpServer& server = m_fixture->server();
    server.on("GET", QStringLiteral("/api/supplier/search"),
              FakeResponse::json(
                  200, QByteArray(R"({"success":true,"object":[{"id":"s-2","name":"Sharq savdo","debt":-200}]})")));
    const QList<SupplierModel> found = runTask(fetchSuppliers(*m_fixture->shell.client, QStringLiteral("  ")));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().debt, -200.0);
    const RecordedRequest sent = *m_fixture->lastRequest("GET", QStringLiteral("/api/supplier/search"));
    QCOMPARE(sent.queryItems,
             (QList<std::pair<QString, QString>>{{QStringLiteral("businessId"), QStringLiteral("biz-1")},
                                                 {QStringLiteral("searchTerm"), QStringLiteral("  ")}}));
    const QList<SupplierModel> all = runTask(fetchSuppliers(*m_fixture->shell.client, QString()));
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(1).name, QStringLiteral("Sharq savdo"));
}

void TestSuppliers::repaymentAmountsAndRates_data() {
    QTest::addColumn<QString>("amountText");
    QTest::addColumn<double>("amount");  // -1: cannot be booked
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("kept");  // what the field keeps of the text
    QTest::newRow("whole") << "250000" << 250000.0 << "11500" << 11500.0 << "250000";
    QTest::newRow("cents") << "12.345" << 12.35 << "" << 12800.0 << "12.345";
    QTest::newRow("lone point") << "." << -1.0 << "0" << 12800.0 << ".";
    QTest::newRow("zero") << "0" << -1.0 << "-5" << 12800.0 << "0";
    QTest::newRow("half a cent") << "0.004" << -1.0 << "abc" << 12800.0 << "0.004";
    QTest::newRow("not a number") << "nan" << -1.0 << "inf" << 12800.0 << "";
    QTest::newRow("pasted with a letter") << "12a.5" << -1.0 << "11500.5" << 11500.5 << "12";
}

void TestSuppliers::repaymentAmountsAndRates() {
    QFETCH(QString, amountText);
    QFETCH(double, amount);
    QFETCH(QString, rateText);
    QFETCH(double, rate);
    QTEST(leadingDecimalRun(amountText), "kept");
    if (amountText == leadingDecimalRun(amountText)) {
        const std::optional<double> read = repaymentAmountOf(amountText);
        QCOMPARE(read.value_or(-1.0), amount);
    }
    QCOMPARE(repaymentRateOf(rateText, 12800.0), rate);
}

void TestSuppliers::repaymentStateLoadsMethodsThenTheRate() {
    SupplierRepaymentBloc bloc(*m_repository, *m_trades);
    QCOMPARE(bloc.state().exchangeRate, 12800.0);
    bloc.add(LoadPayMethods{});
    QTRY_COMPARE(bloc.state().exchangeRate, 12500.0);
    QCOMPARE(bloc.state().status, SupplierRepaymentStatus::success);
    QCOMPARE(bloc.state().payMethods.size(), 2);
    QCOMPARE(bloc.state().payMethods.at(1).type, QStringLiteral("PlastikKarta"));
    QCOMPARE(statusText(bloc.state().status), QStringLiteral("SupplierRepaymentStatus.success"));
}

// The pay methods' failure after its phrase: the server's words, else the status, else a plain
// word; never a type name, the client's own English or a reader's words.
void TestSuppliers::repaymentStateReportsAFailedLoad_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("reason");
    QTest::newRow("refused") << FakeResponse::json(404, QByteArray(R"({"success":false})")) << QStringLiteral("404");
    QTest::newRow("refused in words") << FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})"))
                                      << QStringLiteral("Ruxsat yo‘q");
    QTest::newRow("a proxy's page with 200")
        << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
        << QStringLiteral("Server bilan aloqa yo‘q");
    QTest::newRow("a list of the wrong kind")
        << FakeResponse::json(200, QByteArray(R"({"object":{"id":1}})")) << QStringLiteral("Server bilan aloqa yo‘q");
}

void TestSuppliers::repaymentStateReportsAFailedLoad() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, reason);
    m_fixture->server().on("GET", QStringLiteral("/api/paymethod/get-by-business/biz-1"), answer);
    SupplierRepaymentBloc bloc(*m_repository, *m_trades);
    bloc.add(LoadPayMethods{});
    QTRY_COMPARE(bloc.state().status, SupplierRepaymentStatus::failure);
    QCOMPARE(bloc.state().errorText, QString::fromUtf8("To‘lov usullarini yuklashda xato: ") + reason);
    QTest::qWait(50);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/currency/biz-1")), 0);
    QCOMPARE(bloc.state().exchangeRate, 12800.0);
}

// The tick boxes of the dialog, by what each one sends.
enum ArrangementStep { dollarsOn, dollarsOff, dollarDebtInSom, somDebtInDollars };

void TestSuppliers::repaymentArrangements_data() {
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("isDollar");
    QTest::addColumn<bool>("debtIsDollar");
    QTest::addColumn<bool>("paymentIsDollar");
    QTest::newRow("start") << QList<int>{} << false << false << false;
    QTest::newRow("dollars") << QList<int>{dollarsOn} << true << true << true;
    QTest::newRow("dollars and back") << QList<int>{dollarsOn, dollarsOff} << false << false << false;
    QTest::newRow("dollar debt in so'm") << QList<int>{dollarsOn, dollarDebtInSom} << false << true << false;
    QTest::newRow("so'm debt in dollars") << QList<int>{somDebtInDollars} << false << false << true;
    QTest::newRow("one cross to the other") << QList<int>{dollarDebtInSom, somDebtInDollars} << false << false << true;
}

void TestSuppliers::repaymentArrangements() {
    QFETCH(QList<int>, steps);
    SupplierRepaymentBloc bloc(*m_repository, *m_trades);
    for (const int step : steps) {
        switch (step) {
        case dollarsOn:
            bloc.add(ToggleDollarMode{true});
            break;
        case dollarsOff:
            bloc.add(ToggleDollarMode{false});
            break;
        case dollarDebtInSom:
            bloc.add(SetCrossCurrencyMode{true, false});
            break;
        default:
            bloc.add(SetCrossCurrencyMode{false, true});
            break;
        }
    }
    QCoreApplication::processEvents();
    QTEST(bloc.state().isDollar, "isDollar");
    QTEST(bloc.state().debtIsDollar, "debtIsDollar");
    QTEST(bloc.state().paymentIsDollar, "paymentIsDollar");
}

void TestSuppliers::returnQuantities_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("fault");
    QTest::addColumn<double>("total");
    // A first, accepted 2 stands until a later text is accepted.
    QTest::newRow("all bought") << "5" << int(ReturnQuantityFault::none) << 750.0;
    QTest::newRow("a half") << "2.5" << int(ReturnQuantityFault::none) << 375.0;
    QTest::newRow("emptied") << "" << int(ReturnQuantityFault::none) << 0.0;
    QTest::newRow("above bought") << "6" << int(ReturnQuantityFault::aboveBought) << 300.0;
    QTest::newRow("negative") << "-1" << int(ReturnQuantityFault::negative) << 300.0;
    QTest::newRow("letters") << "abc" << int(ReturnQuantityFault::notANumber) << 300.0;
}

void TestSuppliers::returnQuantities() {
    QFETCH(QString, typed);
    QFETCH(int, fault);
    QFETCH(double, total);
    PurchaseReturnForm form(twoReturnLines());
    QCOMPARE(form.setTyped(0, QStringLiteral("2")), ReturnQuantityFault::none);
    QCOMPARE(int(form.setTyped(0, typed)), fault);
    QCOMPARE(form.total(), total);
    QCOMPARE(int(form.blockingFault()), fault);
    // Correcting the line lifts the block.
    form.setTyped(0, QStringLiteral("1"));
    QCOMPARE(form.blockingFault(), ReturnQuantityFault::none);
    QCOMPARE(form.total(), 150.0);
}

void TestSuppliers::returnWithoutLinesHasNothingToSend() {
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/pu-1"),
                           FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"id":"pu-1"}})")));
    const std::optional<QList<ReturnLine>> lines =
        runTask(loadReturnLines(*m_fixture->shell.client, QStringLiteral("pu-1")));
    QVERIFY(lines);
    QVERIFY(lines->isEmpty());
    const PurchaseReturnForm form(*lines);
    QCOMPARE(form.total(), 0.0);
    QVERIFY(!form.body());

    m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/pu-2"),
                           FakeResponse::json(200, QByteArray(R"({"success":false,"object":null})")));
    QVERIFY(!runTask(loadReturnLines(*m_fixture->shell.client, QStringLiteral("pu-2"))));
}

void TestSuppliers::returnRefusalCarriesTheServersMessage() {
    FakeHttpServer& server = m_fixture->server();
    server.on("PUT", QStringLiteral("/api/purchase/return/pu-1"),
              FakeResponse::json(200, QByteArray(R"({"success":false,"message":"Qoldiq yetarli emas"})")));
    const boost::json::object body{{"totalSum", 1.0}};
    ReturnOutcome outcome = runTask(submitPurchaseReturn(*m_fixture->shell.client, QStringLiteral("pu-1"), body));
    QVERIFY(!outcome.accepted);
    QCOMPARE(outcome.message, QStringLiteral("Qoldiq yetarli emas"));
    server.on("PUT", QStringLiteral("/api/purchase/return/pu-1"),
              FakeResponse::json(400, QByteArray(R"({"success":false})")));
    outcome = runTask(submitPurchaseReturn(*m_fixture->shell.client, QStringLiteral("pu-1"), body));
    QCOMPARE(outcome.message, QStringLiteral("Xatolik yuz berdi"));
}

// The purchase's lines: another answer below 500 reads as nothing (the dialog keeps waiting);
// what is no answer of the server fails (the dialog says so). The return: another answer below
// 500 is a refusal in the server's words; what is no answer of the server is never a return.
void TestSuppliers::returnAnswersAreJudged_data() {
    QTest::addColumn<FakeResponse>("answer");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("returned");
    QTest::newRow("accepted") << FakeResponse::json(200, QByteArray(R"({"success":true,"object":{}})")) << "0 lines"
                              << "accepted";
    // What a success envelope says under a status the call does not take is no reason.
    QTest::newRow("201 with success") << FakeResponse::json(201, QByteArray(R"({"success":true,"message":"Kech"})"))
                                      << "nothing"
                                      << "refused: Xatolik yuz berdi";
    QTest::newRow("403 with a message") << FakeResponse::json(403, QByteArray(R"({"message":"Ruxsat yo‘q"})"))
                                        << "nothing"
                                        << "refused: Ruxsat yo‘q";
    QTest::newRow("a proxy's page with 200")
        << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html") << "failed"
        << "failed";
    QTest::newRow("lines of the wrong kind")
        << FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"purchaseProductGetDtoList":{}}})"))
        << "failed"
        << "accepted";
    QTest::newRow("a server error") << FakeResponse::json(500, QByteArray(R"({"success":true,"object":{}})"))
                                    << "failed"
                                    << "failed";
}

void TestSuppliers::returnAnswersAreJudged() {
    QFETCH(FakeResponse, answer);
    QFETCH(QString, lines);
    QFETCH(QString, returned);
    m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/pu-1"), answer);
    m_fixture->server().on("PUT", QStringLiteral("/api/purchase/return/pu-1"), answer);
    ApiClient& client = *m_fixture->shell.client;
    QString read;
    try {
        const std::optional<QList<ReturnLine>> loaded = runTask(loadReturnLines(client, QStringLiteral("pu-1")));
        read = loaded ? QStringLiteral("%1 lines").arg(loaded->size()) : QStringLiteral("nothing");
    } catch (const std::exception&) {
        read = QStringLiteral("failed");
    }
    QCOMPARE(read, lines);
    QString outcome;
    try {
        const ReturnOutcome sent =
            runTask(submitPurchaseReturn(client, QStringLiteral("pu-1"), boost::json::object{{"totalSum", 1.0}}));
        outcome = sent.accepted ? QStringLiteral("accepted") : QStringLiteral("refused: ") + sent.message;
    } catch (const std::exception&) {
        outcome = QStringLiteral("failed");
    }
    QCOMPARE(outcome, returned);
}

// A record as the server keeps it: "oldData" is a JSON text inside the record.
static QString editRecord(const QByteArray& oldData,
                          const QByteArray& head = R"("editor":"ali","editDate":1741944413000,)") {
    boost::json::object record = toolkit::json::parse(QByteArray("{") + head + QByteArray(R"("x":0})")).as_object();
    record.erase("x");
    record["oldData"] = toolkit::json::toJsonString(QString::fromUtf8(oldData));
    return QString::fromStdString(toolkit::json::toText(record));
}

void TestSuppliers::editHistoryReads_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<double>("newTotal");
    QTest::addColumn<double>("newDebt");
    QTest::addColumn<QStringList>("lines");  // name:old:new:change
    QTest::newRow("before and after")
        << editRecord(
               R"({"before":{"totalSum":150000,"debtSum":50000,"products":[{"productName":"Un","quantity":5,"buyPrice":1000},)"
               R"({"productName":"Tuz","quantity":2,"buyPrice":500}]},"after":{"totalSum":150000.0,"debtSum":40000,)"
               R"("products":[{"productName":"Un","quantity":3},{"productName":"Tuz","quantity":2},)"
               R"({"productName":"Yangi","quantity":9}]}})")
        << "ali" << 150000.0 << 40000.0 << QStringList{"Un:5.0:3.0:changed", "Tuz:2.0:2.0:unchanged"};
    QTest::newRow("one snapshot")
        << editRecord(R"({"totalSum":90000,"debtSum":0,"products":[{"productName":"Un","quantity":5,"buyPrice":1000},)"
                      R"({"productName":"Shakar","quantity":1,"buyPrice":900}]})",
                      R"("editDate":0,)")
        << "Noma'lum" << 120000.0 << 30000.0 << QStringList{"Un:5.0:4.0:changed", "Shakar:1.0:0.0:deleted"};
    QTest::newRow("after without lines")
        << editRecord(
               R"({"before":{"totalSum":1,"debtSum":1,"products":[{"productName":"Un","quantity":4,"buyPrice":1}]},)"
               R"("after":{"totalSum":2,"debtSum":2}})")
        << "ali" << 2.0 << 2.0 << QStringList{"Un:4.0:4.0:unchanged"};
}

void TestSuppliers::editHistoryReads() {
    QFETCH(QString, record);
    kavsar::purchases::HistoryPurchaseModel purchase;
    purchase.totalSum = 120000;
    purchase.debtSum = 30000;
    kavsar::purchases::HistoryProductModel current;
    current.name = QStringLiteral("Un");
    current.purchasedQuantity = 4;
    const PurchaseEdit edit = readPurchaseEdit(record, purchase, {current});
    QTEST(edit.editor, "editor");
    QTEST(edit.newTotal, "newTotal");
    QTEST(edit.newDebt, "newDebt");
    QStringList lines;
    static const char* const kChanges[] = {"unchanged", "changed", "deleted"};
    for (const EditedLine& line : edit.lines)
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(line.productName, historyQuantity(line.oldQuantity), historyQuantity(line.newQuantity),
                          QLatin1String(kChanges[int(line.change)]));
    QTEST(lines, "lines");
}

void TestSuppliers::editHistoryRefusesARecordOfAnotherForm() {
    const kavsar::purchases::HistoryPurchaseModel purchase;
    QVERIFY_THROWS_EXCEPTION(std::exception, readPurchaseEdit(editRecord("not json"), purchase, {}));
    QVERIFY_THROWS_EXCEPTION(std::exception, readPurchaseEdit(editRecord("[1,2]"), purchase, {}));
    QVERIFY_THROWS_EXCEPTION(
        std::exception, readPurchaseEdit(editRecord(R"({"totalSum":"x","debtSum":0,"products":[]})"), purchase, {}));
}

void TestSuppliers::supplierCatalogueReads() {
    FakeHttpServer& server = m_fixture->server();
    server.on("GET", QStringLiteral("/api/supplier-products/s-1"),
              FakeResponse::json(
                  200, QByteArray(R"([{"id":"g-1","name":"Un","barcode":"47","salePrice":1500,"grossPrice":1400},)"
                                  R"({"id":"g-2","name":"Guruch","barcode":"48","salePrice":9000.5,)"
                                  R"("grossPrice":8000,"measurementName":"kg","variants":[{"id":"v-1",)"
                                  R"("name":"5 kg","barcode":"49","salePrice":45000,"grossPrice":40000}]}])")));
    const QList<ProductGlobalDto> goods = runTask(m_repository->getProductsBySupplierId(QStringLiteral("s-1")));
    QCOMPARE(goods.size(), 2);
    QVERIFY(goods.at(0).variants.isEmpty());
    QCOMPARE(goods.at(1).variants.at(0).salePrice, 45000.0);
    QCOMPARE(goods.at(1).measurementName, std::optional<QString>(QStringLiteral("kg")));

    server.on("GET", QStringLiteral("/api/supplier-products/s-2"), FakeResponse::json(200, QByteArray("[]")));
    QVERIFY(runTask(m_repository->getProductsBySupplierId(QStringLiteral("s-2"))).isEmpty());
    server.on("GET", QStringLiteral("/api/supplier-products/s-3"),
              FakeResponse::json(
                  200, QByteArray(R"([{"id":"g-1","name":"Un","barcode":"47","salePrice":"1500","grossPrice":1}])")));
    QVERIFY_THROWS_EXCEPTION(kavsar::ServerFault,
                             runTask(m_repository->getProductsBySupplierId(QStringLiteral("s-3"))));
    server.on("GET", QStringLiteral("/api/supplier-products/s-4"), FakeResponse::json(404, QByteArray("[]")));
    try {
        runTask(m_repository->getProductsBySupplierId(QStringLiteral("s-4")));
        QFAIL("a 404 was taken");
    } catch (const kavsar::ServerRefusal& error) {
        QCOMPARE(error.status(), 404);
    }
}

void TestSuppliers::cartQuantities() {
    QList<CartItem> cart;
    kavsar::orders::applyCartLine(cart, goodLine(QStringLiteral("p-1"), 1500, 1));
    kavsar::orders::applyCartLine(cart, variantLine(QStringLiteral("v-1"), 250, 1));
    kavsar::orders::applyCartLine(cart, variantLine(QStringLiteral("v-2"), 300, 4));
    QCOMPARE(cart.size(), 3);
    kavsar::orders::applyCartLine(cart, goodLine(QStringLiteral("p-1"), 1500, 3));
    QCOMPARE(cart.size(), 3);
    QCOMPARE(kavsar::orders::cartQuantityOfProduct(cart, QStringLiteral("p-1")), 3);
    // A variant dialog opened again starts from what the cart holds.
    QCOMPARE(kavsar::orders::cartQuantityOfVariant(cart, QStringLiteral("v-2")), 4);
    QCOMPARE(kavsar::orders::cartQuantityOfVariant(cart, QStringLiteral("v-3")), 0);
    kavsar::orders::applyCartLine(cart, goodLine(QStringLiteral("p-1"), 1500, 0));
    QCOMPARE(cart.size(), 2);
    QCOMPARE(kavsar::orders::cartQuantityOfProduct(cart, QStringLiteral("p-1")), 0);
    QVERIFY(cart.at(0).productTypePriceId == QStringLiteral("v-1"));
    // A line at 0 that is not in the cart is no line.
    kavsar::orders::applyCartLine(cart, goodLine(QStringLiteral("p-9"), 10, 0));
    QCOMPARE(cart.size(), 2);
}

void TestSuppliers::orderTotals() {
    const QList<CartItem> cart{goodLine(QStringLiteral("p-1"), 0.1, 3), goodLine(QStringLiteral("p-2"), 0.2, 1)};
    const boost::json::object body = kavsar::orders::supplierOrderBody({}, cart);
    QCOMPARE(body.at("totalSum").as_double(), 0.5);
    QCOMPARE(body.at("quantity").as_double(), 4.0);
    QCOMPARE(body.at("waitingProductDtoList").as_array().at(0).as_object().at("totalPrice").as_double(), 0.3);
}

// A return whose answer is lost takes the goods back once, however often it is sent again, from
// the same dialog or one opened again: the purchase's lines (bought less returned, or as they
// were when it went out) tell whether the server took it; while they cannot be read it stays
// unknown and nothing is sent.
void TestSuppliers::aLostReturnIsTakenOnce_data() {
    QTest::addColumn<QList<LostReturn>>("lost");
    QTest::addColumn<int>("unreadableTries");  // the first tries find the lines unreadable once sent
    QTest::addColumn<int>("tries");            // until the return is taken
    QTest::addColumn<int>("puts");
    QTest::addColumn<bool>("reopened");  // every try after the first from the dialog opened again
    QTest::newRow("stored, then dropped") << QList<LostReturn>{LostReturn::DropAfterStoring} << 0 << 1 << 1 << false;
    QTest::newRow("stored, then cut") << QList<LostReturn>{LostReturn::CutAfterStoring} << 0 << 1 << 1 << false;
    QTest::newRow("dropped before storing") << QList<LostReturn>{LostReturn::DropBeforeStoring} << 0 << 2 << 2 << false;
    QTest::newRow("stored, dropped, the lines unreadable")
        << QList<LostReturn>{LostReturn::DropAfterStoring} << 2 << 3 << 1 << false;
    // A 5xx says nothing of whether the goods went back: it is looked up as a dropped answer.
    QTest::newRow("stored, then a proxy's 504")
        << QList<LostReturn>{LostReturn::GatewayTimeoutAfterStoring} << 0 << 1 << 1 << false;
    QTest::newRow("not stored, the server's 500")
        << QList<LostReturn>{LostReturn::ServerErrorBeforeStoring} << 0 << 2 << 2 << false;
    // The dialog opened again reads the lines the return already took from, and still asks
    // against what they showed when it went out.
    QTest::newRow("stored, a proxy's 504, the lines unreadable, the dialog opened again")
        << QList<LostReturn>{LostReturn::GatewayTimeoutAfterStoring} << 1 << 2 << 1 << true;
    QTest::newRow("not stored, the server's 500, the dialog opened again")
        << QList<LostReturn>{LostReturn::ServerErrorBeforeStoring} << 0 << 2 << 2 << true;
}

void TestSuppliers::aLostReturnIsTakenOnce() {
    QFETCH(QList<LostReturn>, lost);
    QFETCH(int, unreadableTries);
    QFETCH(int, tries);
    QFETCH(int, puts);
    QFETCH(bool, reopened);
    ReturnBook book;
    book.lost = lost;
    book.route(m_fixture->server());
    ApiClient& client = *m_fixture->shell.client;
    // What a dialog holds: its returns, and the lines it loaded with the quantities typed.
    struct Dialog {
        explicit Dialog(ApiClient& client)
            : returns(client.writesInDoubt(), QString::fromLatin1(kPurchaseReturnWrites)),
              form(*runTask(loadReturnLines(client, QStringLiteral("pu-1")))) {
            form.setTyped(0, QStringLiteral("2"));
            form.setTyped(1, QStringLiteral("0.5"));
        }
        WriteOnceAgainstRecords returns;
        PurchaseReturnForm form;
    };
    auto dialog = std::make_unique<Dialog>(client);
    for (int attempt = 1; attempt <= tries; ++attempt) {
        book.readsDropped = attempt <= unreadableTries;
        if (attempt > 1 && reopened)
            dialog = std::make_unique<Dialog>(client);
        const ReturnAttempt sent = runTask(
            returnOnce(dialog->returns, client, QStringLiteral("pu-1"), *dialog->form.body(), dialog->form.lines()));
        QCOMPARE(sent.outcome.accepted, attempt == tries);
        QCOMPARE(sent.unknown, book.readsDropped);
        // Not stored: the lost answer is the failure, and the return is still asked for before
        // it goes again.
        QCOMPARE(bool(sent.failure), attempt < tries && !book.readsDropped);
        QCOMPARE(dialog->returns.holdsLost(), attempt < tries);
    }
    QCOMPARE(book.flour, 3.0);
    QCOMPARE(book.sugar, 1.5);
    QCOMPARE(book.puts, puts);
}

KAVSAR_TEST_MAIN(TestSuppliers)
#include "test_suppliers.moc"
