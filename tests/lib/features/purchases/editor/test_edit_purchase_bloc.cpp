#include "../purchase_fixture.h"
#include "core/repositories/lost_answer.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "support/main/test_main.h"

#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::purchases::edit_purchase_event;
using namespace kavsar::testing;

namespace {

const QByteArray kStoredPurchase =
    R"({"success":true,"object":{"purchase":{"id":"p-9","supplier":{"id":"s-2","name":"Sharq savdo"},)"
    R"("branch":{"id":"b-2","name":"Chilonzor"},"purchaseStatus":{"id":"gs-2","status":"YOLDA"},)"
    R"("date":1767225600000,"description":"Eski yuk","totalSum":4000.0},)"
    R"("purchaseProductList":[{"id":"pp-1","product":{"id":"p-1","name":"Un 50 kg","barcode":"4780001"},)"
    R"("purchasedQuantity":4.0,"buyPrice":1000.0,"salePrice":1200.0,"totalSum":4000.0}]}})";

ProductForTradeModel flour() {
    ProductForTradeModel p;
    p.productId = QStringLiteral("p-1");
    p.name = QStringLiteral("Un 50 kg");
    p.barcode = QStringLiteral("4780001");
    p.measurementName = QStringLiteral("qop");
    p.buyPrice = 250000;
    p.salePrice = 280000;
    p.buyPriceDollar = 20;
    p.salePriceDollar = 22.4;
    p.amount = 12;
    return p;
}

// Bought in dollars, sold in so'm.
ProductForTradeModel sugar() {
    ProductForTradeModel p;
    p.productId = QStringLiteral("p-2");
    p.name = QStringLiteral("Shakar");
    p.barcode = QStringLiteral("4780002");
    p.measurementName = QStringLiteral("kg");
    p.buyPrice = 25000;
    p.buyPriceDollar = 2;
    p.buyDollar = true;
    p.salePrice = 30000;
    p.salePriceDollar = 2.4;
    p.amount = 40;
    return p;
}

PaymentStatusModel goodsStatus() {
    return {QStringLiteral("gs-1"), QStringLiteral("QABUL_QILINDI")};
}

SupplierModel supplier() {
    SupplierModel s;
    s.id = QStringLiteral("s-1");
    s.name = QStringLiteral("Olmazor ulgurji");
    s.debt = 1500;
    return s;
}

// What the form sends for each kind of body the table below checks.
enum class Filling { somLinesCostPartPayment, dollarLineDollarPayment, editedFullPayment };

}  // namespace

Q_DECLARE_METATYPE(Filling)

class TestEditPurchaseBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_fixture->serveEditorLists();
        FakeHttpServer& server = m_fixture->server();
        server.on("POST", QStringLiteral("/api/purchase"), FakeResponse::json(200, QByteArray(R"({"id":"p-new"})")));
        server.on("PUT", QStringLiteral("/api/purchase/p-9"),
                  FakeResponse::json(200, QByteArray(R"({"success":true})")));
        server.on("GET", QStringLiteral("/api/purchase/p-9"), FakeResponse::json(200, kStoredPurchase));
    }
    void cleanup() {
        m_bloc.reset();
        m_fixture.reset();
    }

    void savesTheExactBody_data();
    void savesTheExactBody();
    void payStatusComesFromThisSave_data();
    void payStatusComesFromThisSave();
    void priceModeKeepsBothCurrencies();
    void extraCostOfALineReplacesTheEarlierOne();
    void aNewRateKeepsALinesCostShareInSom();
    void anAmountSwitchedBackIsWhatWasTyped_data();
    void anAmountSwitchedBackIsWhatWasTyped();
    void aNewRateRepricesTheFoundProducts();
    void eventsOutsideTheListsChangeNothing();
    void saveIsBlockedWithoutAQuantityOrARate_data();
    void saveIsBlockedWithoutAQuantityOrARate();
    void refusedEditIsAFailureAndCanBeRetried();
    void aLostAnswerBooksThePurchaseOnce_data();
    void aLostAnswerBooksThePurchaseOnce();
    void failedLoadIsAFailure();
    void draftIsRestoredIntoANewForm();
    void draftOfAnEditedPurchaseBecomesANewPurchase();
    void unreadableDraftIsRemoved();
    void clearFormKeepsTheEditedPurchase();
    void searchSendsOnlyTheLastText();

private:
    EditPurchaseBloc& open(std::optional<QString> purchaseId = std::nullopt) {
        m_bloc = std::make_unique<EditPurchaseBloc>(purchaseId, *m_fixture->purchases, *m_fixture->users,
                                                    m_fixture->storage);
        m_bloc->add(DataLoaded{});
        [&] { QTRY_COMPARE(m_bloc->state().status, EditPurchaseStatus::success); }();
        return *m_bloc;
    }
    // Branch, supplier and goods status chosen.
    void chooseHeader(EditPurchaseBloc& bloc) {
        bloc.add(BranchChanged{bloc.state().branches.first()});
        bloc.add(SupplierChanged{supplier()});
        bloc.add(ExchangeStatusChanged{goodsStatus()});
    }
    // A save after an earlier one: its end is waited for, not the earlier one's.
    bool submitAgainAndWait(EditPurchaseBloc& bloc) {
        bool started = false;
        const QMetaObject::Connection watch =
            QObject::connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, &bloc,
                             [&] { started = started || bloc.state().status == EditPurchaseStatus::submitLoading; });
        bloc.add(Submit{});
        const bool ended = QTest::qWaitFor(
            [&] {
                return started && (bloc.state().status == EditPurchaseStatus::editing ||
                                   bloc.state().status == EditPurchaseStatus::failure);
            },
            10000);
        QObject::disconnect(watch);
        return ended;
    }
    bool submitAndWait(EditPurchaseBloc& bloc) {
        bloc.add(Submit{});
        return QTest::qWaitFor([&] {
            return bloc.state().status == EditPurchaseStatus::editing ||
                   bloc.state().status == EditPurchaseStatus::failure;
        });
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<EditPurchaseBloc> m_bloc;
};

void TestEditPurchaseBloc::savesTheExactBody_data() {
    QTest::addColumn<Filling>("filling");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("som lines, a cost and a part payment")
        << Filling::somLinesCostPartPayment << QByteArray("POST") << QStringLiteral("/api/purchase")
        << QByteArray(
               R"({"branchId":"b-1","date":1767225600000,"debtSum":450000.0,"paidSumDollar":0.0,"deliveryPrice":0.0,)"
               R"("description":"Yanvar yuki","paidSum":300000.0,"paymentMethodId":"pm-1","paymentStatusId":"ps-3",)"
               R"("purchaseProductsDto":[{"buyPrice":25000.0,"buyPriceDollar":2.0,"salePriceDollar":2.4,)"
               R"("salePrice":30000.0,"basePrice":null,"delete":false,"productId":"p-2","productTypePriceId":"",)"
               R"("purchaseProductId":null,"purchasedQuantity":10.0,"totalSum":250000.0,"outlayAmount":0.0,)"
               R"("expirationDate":null,"isBuyPriceDollar":false,"isSalePriceDollar":false,"productName":"Shakar",)"
               R"("barcode":"4780002","measurementName":"kg","amount":40.0},{"buyPrice":250000.0,)"
               R"("buyPriceDollar":20.0,"salePriceDollar":22.4,"salePrice":280000.0,"basePrice":null,)"
               R"("delete":false,"productId":"p-1","productTypePriceId":"","purchaseProductId":null,)"
               R"("purchasedQuantity":2.0,"totalSum":500000.0,"outlayAmount":0.0,"expirationDate":null,)"
               R"("isBuyPriceDollar":false,"isSalePriceDollar":false,"productName":"Un 50 kg","barcode":"4780001",)"
               R"("measurementName":"qop","amount":12.0}],"purchaseOutlayDtoList":[{"businessId":"b-1",)"
               R"("categoryId":"pc-1","categoryName":"Yetkazib berish","id":"ROW","purchaseId":"",)"
               R"("totalPrice":50000.0,"isDollar":false,"payMethodId":"pm-1"}],"paymentPurchaseDtoList":[)"
               R"({"isDollar":false,"paidSum":300000.0,"paidSumDollar":0.0,"paymentMethodId":"pm-1","purchaseId":""}],)"
               R"("purchaseStatusId":"gs-1","seller":"u-1","supplerId":"s-1","totalSum":750000.0,"id":null})");
    // The dollar line counts in so'm at the rate (2.5 $ x 12500 x 3), and so does the payment.
    QTest::newRow("a dollar line and a dollar payment")
        << Filling::dollarLineDollarPayment << QByteArray("POST") << QStringLiteral("/api/purchase")
        << QByteArray(
               R"({"branchId":"b-1","date":1767225600000,"debtSum":31250.0,"paidSumDollar":0.0,"deliveryPrice":0.0,)"
               R"("description":"","paidSum":62500.0,"paymentMethodId":"pm-2","paymentStatusId":"ps-3",)"
               R"("purchaseProductsDto":[{"buyPrice":31250.0,"buyPriceDollar":2.5,"salePriceDollar":2.4,)"
               R"("salePrice":30000.0,"basePrice":null,"delete":false,"productId":"p-2","productTypePriceId":"",)"
               R"("purchaseProductId":null,"purchasedQuantity":3.0,"totalSum":93750.0,"outlayAmount":0.0,)"
               R"("expirationDate":null,"isBuyPriceDollar":true,"isSalePriceDollar":false,"productName":"Shakar",)"
               R"("barcode":"4780002","measurementName":"kg","amount":40.0}],"purchaseOutlayDtoList":[],)"
               R"("paymentPurchaseDtoList":[{"isDollar":true,"paidSum":62500.0,"paidSumDollar":5.0,)"
               R"("paymentMethodId":"pm-2","purchaseId":""}],"purchaseStatusId":"gs-1","seller":"u-1",)"
               R"("supplerId":"s-1","totalSum":93750.0,"id":null})");
    // The stored note and date stay; the line keeps the stored line it changes.
    QTest::newRow("an edited purchase paid in full")
        << Filling::editedFullPayment << QByteArray("PUT") << QStringLiteral("/api/purchase/p-9")
        << QByteArray(R"({"branchId":"b-2","date":1767225600000,"debtSum":0.0,"paidSumDollar":0.0,"deliveryPrice":0.0,)"
                      R"("description":"Eski yuk","paidSum":4000.0,"paymentMethodId":"pm-1","paymentStatusId":"ps-1",)"
                      R"("purchaseProductsDto":[{"buyPrice":1000.0,"buyPriceDollar":0.0,"salePriceDollar":0.0,)"
                      R"("salePrice":1200.0,"basePrice":null,"delete":false,"productId":"p-1","productTypePriceId":"",)"
                      R"("purchaseProductId":"pp-1","purchasedQuantity":4.0,"totalSum":4000.0,"outlayAmount":0.0,)"
                      R"("expirationDate":null,"isBuyPriceDollar":false,"isSalePriceDollar":false,)"
                      R"("productName":"Un 50 kg","barcode":"4780001","measurementName":"","amount":0.0}],)"
                      R"("purchaseOutlayDtoList":[],"paymentPurchaseDtoList":[{"isDollar":false,"paidSum":4000.0,)"
                      R"("paidSumDollar":0.0,"paymentMethodId":"pm-1","purchaseId":"p-9"}],"purchaseStatusId":"gs-2",)"
                      R"("seller":"u-1","supplerId":"s-2","totalSum":4000.0,"id":"p-9"})");
}

void TestEditPurchaseBloc::savesTheExactBody() {
    QFETCH(Filling, filling);
    QString rowId;
    if (filling == Filling::editedFullPayment) {
        EditPurchaseBloc& bloc = open(QStringLiteral("p-9"));
        QCOMPARE(bloc.state().branch->id, QStringLiteral("b-2"));
        QCOMPARE(bloc.state().supplier->id, QStringLiteral("s-2"));
        QCOMPARE(bloc.state().exchangeStatus->id, QStringLiteral("gs-2"));
        bloc.add(AddPayment{});
        bloc.add(UpdatePaymentAmount{0, 4000});
        bloc.add(UpdatePaymentMethod{0, QStringLiteral("pm-1")});
    } else {
        EditPurchaseBloc& bloc = open();
        chooseHeader(bloc);
        bloc.add(DateChanged{1767225600000});
        if (filling == Filling::somLinesCostPartPayment) {
            bloc.add(ChangePurchasePriceMode{PurchasePriceMode::som});
            bloc.add(AddProduct{flour()});
            bloc.add(AddProduct{sugar()});
            bloc.add(ProductAmountChanged{0, 10});
            bloc.add(ProductAmountChanged{1, 2});
            bloc.add(DescriptionChanged{QStringLiteral("Yanvar yuki")});
            bloc.add(AddNewOutlay{});
            QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseOutlayDtoList.size(), 1);
            rowId = bloc.state().purchaseUploadModel.purchaseOutlayDtoList.first().id;
            bloc.add(UpdateOutlayCategory{rowId, QStringLiteral("pc-1"), 50000, false});
            bloc.add(UpdateOutlayPaymethod{rowId, QStringLiteral("pc-1"), QStringLiteral("pm-1")});
            bloc.add(AddPayment{});
            bloc.add(UpdatePaymentAmount{0, 300000});
            bloc.add(UpdatePaymentMethod{0, QStringLiteral("pm-1")});
            QTRY_COMPARE(bloc.state().totalOutlaySum, 50000.0);
        } else {
            bloc.add(AddProduct{sugar()});
            bloc.add(ProductAmountChanged{0, 3});
            bloc.add(ProductBuyPriceChanged{0, 2.5});
            bloc.add(AddPayment{});
            bloc.add(UpdatePaymentDollarStatus{0, true});
            bloc.add(UpdatePaymentAmount{0, 5});
            bloc.add(UpdatePaymentMethod{0, QStringLiteral("pm-2")});
        }
    }
    QTRY_VERIFY(m_bloc->state().isValid());
    QVERIFY(submitAndWait(*m_bloc));
    QCOMPARE(m_bloc->state().status, EditPurchaseStatus::editing);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    const std::optional<RecordedRequest> sent = m_fixture->lastRequest(method, path);
    QVERIFY(sent);
    QCOMPARE(sent->body, QByteArray(body).replace("\"ROW\"", '"' + rowId.toUtf8() + '"'));
    QCOMPARE(m_fixture->count(method, path), 1);
}

void TestEditPurchaseBloc::payStatusComesFromThisSave_data() {
    QTest::addColumn<double>("paid");
    QTest::addColumn<bool>("paidInDollars");
    QTest::addColumn<QString>("status");
    QTest::addColumn<double>("debt");

    // The goods cost 100000 so'm.
    QTest::newRow("nothing paid") << 0.0 << false << QStringLiteral("TOLANMAGAN") << 100000.0;
    QTest::newRow("part paid") << 40000.0 << false << QStringLiteral("QISMAN_TOLANGAN") << 60000.0;
    QTest::newRow("paid in full") << 100000.0 << false << QStringLiteral("TOLANGAN") << 0.0;
    QTest::newRow("paid more") << 120000.0 << false << QStringLiteral("TOLANGAN") << -20000.0;
    QTest::newRow("paid in full in dollars") << 8.0 << true << QStringLiteral("TOLANGAN") << 0.0;
    QTest::newRow("a dollar part") << 4.0 << true << QStringLiteral("QISMAN_TOLANGAN") << 50000.0;
}

void TestEditPurchaseBloc::payStatusComesFromThisSave() {
    QFETCH(double, paid);
    QFETCH(bool, paidInDollars);
    QFETCH(QString, status);
    QFETCH(double, debt);
    EditPurchaseState state;
    state.currency = 12500;
    state.payStatuses = {{QStringLiteral("ps-1"), QStringLiteral("TOLANGAN")},
                         {QStringLiteral("ps-2"), QStringLiteral("TOLANMAGAN")},
                         {QStringLiteral("ps-3"), QStringLiteral("QISMAN_TOLANGAN")}};
    ProductForTradeModel product = flour();
    product.buyPrice = 100000;
    state = kavsar::purchases::edit_purchase_rules::addProduct(state, product);
    PaymentPurchaseDto payment;
    payment.isDollar = paidInDollars;
    payment.paidSum = paid;
    state.purchaseUploadModel.paymentPurchaseDtoList = {payment};
    // What an earlier save left in the record does not decide this one.
    state.purchaseUploadModel.paidSum = 0;
    state.purchaseUploadModel.debtSum = 0;
    const kavsar::purchases::edit_purchase_rules::SubmitBody body =
        kavsar::purchases::edit_purchase_rules::submitBody(state, QStringLiteral("u-1"));
    QCOMPARE(body.problem, QString());
    QString sentStatus;
    for (const PaymentStatusModel& s : state.payStatuses) {
        if (s.id == body.record.paymentStatusId)
            sentStatus = s.status;
    }
    QCOMPARE(sentStatus, status);
    QCOMPARE(body.record.debtSum, debt);
}

void TestEditPurchaseBloc::priceModeKeepsBothCurrencies() {
    EditPurchaseState state;
    state.currency = 12500;
    state.priceMode = PurchasePriceMode::dollar;
    state = kavsar::purchases::edit_purchase_rules::addProduct(state, sugar());
    state = kavsar::purchases::edit_purchase_rules::amountChanged(state, 0, 3);
    const PurchaseProductsDto& dollars = state.purchaseUploadModel.purchaseProductsDto.first();
    QVERIFY(dollars.isBuyPriceDollar);
    QCOMPARE(dollars.buyPriceDollar, 2.0);
    QCOMPARE(dollars.buyPrice, 25000.0);
    QCOMPARE(state.totalSum(), 75000.0);

    state = kavsar::purchases::edit_purchase_rules::priceModeChanged(state, PurchasePriceMode::som);
    const PurchaseProductsDto& som = state.purchaseUploadModel.purchaseProductsDto.first();
    QVERIFY(!som.isBuyPriceDollar);
    QCOMPARE(som.buyPrice, 25000.0);
    QCOMPARE(som.totalSum, 75000.0);

    state = kavsar::purchases::edit_purchase_rules::priceModeChanged(state, PurchasePriceMode::dollar);
    const PurchaseProductsDto& back = state.purchaseUploadModel.purchaseProductsDto.first();
    QVERIFY(back.isBuyPriceDollar);
    QCOMPARE(back.buyPriceDollar, 2.0);
    QCOMPARE(back.totalSum, 75000.0);

    // A so'm price typed into a so'm line gives its dollar price at the rate.
    state = kavsar::purchases::edit_purchase_rules::priceModeChanged(state, PurchasePriceMode::som);
    state = kavsar::purchases::edit_purchase_rules::buyPriceChanged(state, 0, 30000);
    QCOMPARE(state.purchaseUploadModel.purchaseProductsDto.first().buyPriceDollar, 2.4);
    QCOMPARE(state.totalSum(), 90000.0);
}

void TestEditPurchaseBloc::extraCostOfALineReplacesTheEarlierOne() {
    EditPurchaseBloc& bloc = open();
    chooseHeader(bloc);
    ProductForTradeModel product = flour();
    product.buyPrice = 1000;
    bloc.add(AddProduct{product});
    bloc.add(AddProduct{product});
    bloc.add(ProductAmountChanged{0, 4});
    bloc.add(UpdateProductPrice{0, 100});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.first().buyPrice, 1025.0);
    bloc.add(UpdateProductPrice{0, 200});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.first().buyPrice, 1050.0);
    const PurchaseProductsDto line = bloc.state().purchaseUploadModel.purchaseProductsDto.first();
    QCOMPARE(line.basePrice, std::optional<double>(1000));
    QCOMPARE(line.outlayAmount, 200.0);
    QCOMPARE(line.totalSum, 4000.0);
    // The other line of the same product keeps its own values.
    QCOMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.at(1).buyPrice, 1000.0);
    QCOMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.at(1).outlayAmount, 0.0);
    // A line without a quantity takes the whole amount on its unit price.
    bloc.add(ProductAmountChanged{1, 0});
    bloc.add(UpdateProductPrice{1, 300});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.at(1).buyPrice, 1300.0);
}

// A line that carries a share of the costs: the price typed before the costs follows its
// currency, the share stays so'm.
void TestEditPurchaseBloc::aNewRateKeepsALinesCostShareInSom() {
    ProductForTradeModel flourAtThousand = flour();
    flourAtThousand.buyPrice = 1000;
    EditPurchaseBloc& bloc = open();
    chooseHeader(bloc);
    bloc.add(AddProduct{sugar()});
    bloc.add(ProductAmountChanged{0, 4});
    // $2 × 12 500 = 25 000 a unit; 20 000 of costs over 4 units: 30 000, the line 100 000.
    bloc.add(UpdateProductPrice{0, 20000});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.first().buyPrice, 30000.0);
    bloc.add(AddProduct{flourAtThousand});
    bloc.add(ProductAmountChanged{0, 2});
    // 1 000 a unit and 500 of costs over 2 units: 1 250, the line 2 000.
    bloc.add(UpdateProductPrice{0, 500});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.first().buyPrice, 1250.0);
    bloc.add(ExchangeRateChanged{13000});
    QTRY_COMPARE(bloc.state().currency, 13000.0);
    const PurchaseProductsDto dollarLine = bloc.state().purchaseUploadModel.purchaseProductsDto.at(1);
    // $2 × 13 000 = 26 000, plus the 5 000 share: 31 000 a unit; the line 26 000 × 4 = 104 000.
    QCOMPARE(dollarLine.basePrice, std::optional<double>(26000));
    QCOMPARE(dollarLine.buyPrice, 31000.0);
    QCOMPARE(dollarLine.totalSum, 104000.0);
    QCOMPARE(dollarLine.outlayAmount, 20000.0);
    const PurchaseProductsDto somLine = bloc.state().purchaseUploadModel.purchaseProductsDto.at(0);
    QCOMPARE(somLine.buyPrice, 1250.0);
    QCOMPARE(somLine.totalSum, 2000.0);
    QCOMPARE(bloc.state().totalSum(), 106000.0);
}

void TestEditPurchaseBloc::anAmountSwitchedBackIsWhatWasTyped_data() {
    QTest::addColumn<bool>("payment");
    QTest::addColumn<double>("typed");
    QTest::addColumn<bool>("editedInDollars");  // typed anew while in dollars: that is converted back
    QTest::addColumn<double>("dollars");
    QTest::addColumn<double>("back");
    // At 13 000: 100 000 so'm is $7.69, and $7.69 is 99 970 so'm.
    QTest::newRow("a cost row") << false << 100000.0 << false << 7.69 << 100000.0;
    QTest::newRow("a payment") << true << 100000.0 << false << 7.69 << 100000.0;
    QTest::newRow("a cost row edited in dollars") << false << 100000.0 << true << 7.69 << 99970.0;
}

void TestEditPurchaseBloc::anAmountSwitchedBackIsWhatWasTyped() {
    QFETCH(bool, payment);
    QFETCH(double, typed);
    QFETCH(bool, editedInDollars);
    QFETCH(double, dollars);
    QFETCH(double, back);
    EditPurchaseBloc& bloc = open();
    chooseHeader(bloc);
    bloc.add(ExchangeRateChanged{13000});
    QTRY_COMPARE(bloc.state().currency, 13000.0);
    const auto amount = [&bloc, payment] {
        const PurchaseUploadModel& model = bloc.state().purchaseUploadModel;
        return payment ? model.paymentPurchaseDtoList.first().paidSum : model.purchaseOutlayDtoList.first().totalPrice;
    };
    QString rowId;
    const auto inDollars = [&](bool on, double value) {
        if (payment)
            bloc.add(UpdatePaymentDollarStatus{0, on});
        else
            bloc.add(UpdateOutlayCategory{rowId, QStringLiteral("pc-1"), value, on});
    };
    if (payment) {
        bloc.add(AddPayment{});
        bloc.add(UpdatePaymentAmount{0, typed});
    } else {
        bloc.add(AddNewOutlay{});
        QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseOutlayDtoList.size(), 1);
        rowId = bloc.state().purchaseUploadModel.purchaseOutlayDtoList.first().id;
        bloc.add(UpdateOutlayCategory{rowId, QStringLiteral("pc-1"), typed, false});
    }
    QTRY_COMPARE(amount(), typed);
    inDollars(true, typed);
    QTRY_COMPARE(amount(), dollars);
    if (editedInDollars) {
        bloc.add(UpdateOutlayCategory{rowId, QStringLiteral("pc-1"), 7.7, true});
        QTRY_COMPARE(amount(), 7.7);
        bloc.add(UpdateOutlayCategory{rowId, QStringLiteral("pc-1"), dollars, true});
        QTRY_COMPARE(amount(), dollars);
    }
    inDollars(false, dollars);
    QTRY_COMPARE(amount(), back);
}

// The products a search found before the change are offered at the new rate: a dollar price
// keeps its dollars, a so'm price its so'm.
void TestEditPurchaseBloc::aNewRateRepricesTheFoundProducts() {
    EditPurchaseState state;
    state.currency = 12500;
    ProductForTradeModel som = flour();
    som.buyPrice = 26000;
    som.buyPriceDollar = 2.08;
    state.products = {sugar(), som};
    state = kavsar::purchases::edit_purchase_rules::rateChanged(state, 13000);
    // Shakar, bought in dollars: $2 × 13 000 = 26 000; sold in so'm: 30 000 stays.
    QCOMPARE(state.products.at(0).buyPrice, 26000.0);
    QCOMPARE(state.products.at(0).buyPriceDollar, 2.0);
    QCOMPARE(state.products.at(0).salePrice, 30000.0);
    // 26 000 so'm is $2 at 13 000.
    QCOMPARE(state.products.at(1).buyPrice, 26000.0);
    QCOMPARE(state.products.at(1).buyPriceDollar, 2.0);
    state.priceMode = PurchasePriceMode::dollar;
    state = kavsar::purchases::edit_purchase_rules::addProduct(state, state.products.at(0));
    QCOMPARE(state.purchaseUploadModel.purchaseProductsDto.first().buyPrice, 26000.0);
    QCOMPARE(state.totalSum(), 26000.0);
}

void TestEditPurchaseBloc::eventsOutsideTheListsChangeNothing() {
    EditPurchaseBloc& bloc = open();
    bloc.add(AddProduct{flour()});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.size(), 1);
    const EditPurchaseState before = bloc.state();
    QSignalSpy changes(&bloc, &toolkit::bloc::BlocBase::stateChanged);
    bloc.add(RemoveProduct{1});
    bloc.add(ProductAmountChanged{-1, 5});
    bloc.add(ProductBuyPriceChanged{3, 5});
    bloc.add(UpdatePaymentAmount{0, 5});
    bloc.add(RemovePayment{0});
    bloc.add(ProductExpirationDateChanged{0, std::nullopt});
    QTest::qWait(50);
    QCOMPARE(changes.count(), 0);
    QVERIFY(bloc.state() == before);
}

void TestEditPurchaseBloc::saveIsBlockedWithoutAQuantityOrARate_data() {
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("problem");

    QTest::newRow("no quantity") << kPurchaseRate << 0.0
                                 << QStringLiteral("Mahsulot miqdori 0 dan katta bo'lishi kerak");
    QTest::newRow("negative quantity") << kPurchaseRate << -2.0
                                       << QStringLiteral("Mahsulot miqdori 0 dan katta bo'lishi kerak");
    QTest::newRow("dollars without a rate") << QByteArray(R"({"success":true,"object":{"course":0}})") << 1.0
                                            << QStringLiteral("Dollar kursi aniqlanmagan");
}

void TestEditPurchaseBloc::saveIsBlockedWithoutAQuantityOrARate() {
    QFETCH(QByteArray, rate);
    QFETCH(double, quantity);
    QFETCH(QString, problem);
    m_fixture->server().on("GET", QStringLiteral("/api/currency/biz-1"), FakeResponse::json(200, rate));
    EditPurchaseBloc& bloc = open();
    chooseHeader(bloc);
    bloc.add(AddProduct{sugar()});
    bloc.add(ProductAmountChanged{0, quantity});
    QTRY_COMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.first().purchasedQuantity, quantity);
    QCOMPARE(bloc.state().blockingProblem(), problem);
    QVERIFY(!bloc.state().isValid());
    QVERIFY(submitAndWait(bloc));
    QCOMPARE(bloc.state().errorText, problem);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase")), 0);
}

void TestEditPurchaseBloc::refusedEditIsAFailureAndCanBeRetried() {
    m_fixture->server().on("PUT", QStringLiteral("/api/purchase/p-9"),
                           FakeResponse::json(400, QByteArray(R"({"success":false,"message":"bad"})")));
    EditPurchaseBloc& bloc = open(QStringLiteral("p-9"));
    QVERIFY(submitAndWait(bloc));
    QCOMPARE(bloc.state().status, EditPurchaseStatus::failure);
    QCOMPARE(bloc.state().errorText, QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi"));
    QVERIFY(bloc.state().isValid());
    m_fixture->server().on("PUT", QStringLiteral("/api/purchase/p-9"),
                           FakeResponse::json(201, QByteArray(R"({"success":true})")));
    QVERIFY(submitAndWait(bloc));
    QTRY_COMPARE(bloc.state().status, EditPurchaseStatus::editing);
    QCOMPARE(m_fixture->count("PUT", QStringLiteral("/api/purchase/p-9")), 2);
}

// A new purchase whose answer is lost, dropped or cut half-way, is stored once however often
// it is saved again: found among its supplier's purchases it is saved, not found it goes out
// again, and while they cannot be read nothing is sent and the form says the outcome is unknown.
void TestEditPurchaseBloc::aLostAnswerBooksThePurchaseOnce_data() {
    QTest::addColumn<bool>("storedBeforeTheLoss");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QList<bool>>("listUnreadable");  // per save
    QTest::addColumn<int>("posts");

    QTest::newRow("stored, then dropped") << true << false << QList<bool>{false} << 1;
    QTest::newRow("stored, then cut half-way") << true << true << QList<bool>{false} << 1;
    QTest::newRow("dropped before storing") << false << false << QList<bool>{false, false} << 2;
    QTest::newRow("stored, dropped, list unreadable twice") << true << false << QList<bool>{true, true, false} << 1;
    QTest::newRow("stored, cut, list unreadable once") << true << true << QList<bool>{true, false} << 1;
}

void TestEditPurchaseBloc::aLostAnswerBooksThePurchaseOnce() {
    QFETCH(bool, storedBeforeTheLoss);
    QFETCH(bool, cut);
    QFETCH(QList<bool>, listUnreadable);
    QFETCH(int, posts);
    FakeHttpServer& server = m_fixture->server();
    boost::json::array stored;
    // The same goods booked a minute ago by another seller are not this purchase.
    stored.push_back(boost::json::object{{"id", "p-older"},
                                         {"createdAt", QDateTime::currentMSecsSinceEpoch() - 60000},
                                         {"seller", boost::json::object{{"id", "u-other"}}},
                                         {"supplier", boost::json::object{{"id", "s-1"}}},
                                         {"branch", boost::json::object{{"id", "b-1"}}},
                                         {"totalSum", 500000.0},
                                         {"paidSum", 300000.0},
                                         {"description", "Yanvar yuki"}});
    bool lost = false;
    bool unreadable = false;
    server.on("POST", QStringLiteral("/api/purchase"), [&](const RecordedRequest& request) {
        const bool loseIt = !lost;
        lost = true;
        if (loseIt && !storedBeforeTheLoss)
            return FakeResponse::drop();
        const boost::json::object sent = request.json().as_object();
        const QString id = QStringLiteral("p-%1").arg(stored.size());
        stored.push_back(boost::json::object{{"id", toolkit::json::toJsonString(id)},
                                             {"createdAt", QDateTime::currentMSecsSinceEpoch()},
                                             {"seller", boost::json::object{{"id", sent.at("seller")}}},
                                             {"supplier", boost::json::object{{"id", sent.at("supplerId")}}},
                                             {"branch", boost::json::object{{"id", sent.at("branchId")}}},
                                             {"totalSum", sent.at("totalSum")},
                                             {"paidSum", sent.at("paidSum")},
                                             {"description", sent.at("description")}});
        const FakeResponse answer =
            FakeResponse::json(200, boost::json::value(boost::json::object{{"id", toolkit::json::toJsonString(id)}}));
        if (!loseIt)
            return answer;
        return cut ? FakeResponse::cutHalfWay(answer) : FakeResponse::drop();
    });
    server.route("GET", Match::Prefix, QStringLiteral("/api/purchase/get-by-branch/"), [&](const RecordedRequest&) {
        if (unreadable)
            return FakeResponse::drop();
        boost::json::array newestFirst(stored.rbegin(), stored.rend());
        return FakeResponse::json(200, boost::json::value(boost::json::object{
                                           {"success", true},
                                           {"object", boost::json::object{{"totalItem", newestFirst.size()},
                                                                          {"totalPage", 1},
                                                                          {"list", newestFirst},
                                                                          {"currentPage", 0}}}}));
    });
    EditPurchaseBloc& bloc = open();
    chooseHeader(bloc);
    bloc.add(AddProduct{flour()});
    bloc.add(ProductAmountChanged{0, 2});
    bloc.add(DescriptionChanged{QStringLiteral("Yanvar yuki")});
    bloc.add(AddPayment{});
    bloc.add(UpdatePaymentAmount{0, 300000});
    bloc.add(UpdatePaymentMethod{0, QStringLiteral("pm-1")});
    QTRY_VERIFY(bloc.state().isValid());
    QCOMPARE(bloc.state().totalSum(), 500000.0);
    QCOMPARE(bloc.state().branch->id, QStringLiteral("b-1"));
    for (qsizetype save = 0; save < listUnreadable.size(); ++save) {
        unreadable = listUnreadable.at(save);
        QVERIFY(submitAgainAndWait(bloc));
        if (save + 1 == listUnreadable.size())
            break;
        QCOMPARE(bloc.state().status, EditPurchaseStatus::failure);
        QCOMPARE(bloc.state().errorText == QLatin1String(kOutcomeUnknownKey), unreadable);
        // The form is as it was typed.
        QCOMPARE(bloc.state().purchaseUploadModel.purchaseProductsDto.size(), 1);
        QCOMPARE(bloc.state().purchaseUploadModel.description, QStringLiteral("Yanvar yuki"));
    }
    QCOMPARE(bloc.state().status, EditPurchaseStatus::editing);
    QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/purchase")), posts);
    QCOMPARE(stored.size(), std::size_t(2));
}

void TestEditPurchaseBloc::failedLoadIsAFailure() {
    m_fixture->server().on("GET", QStringLiteral("/api/paystatus"), FakeResponse::json(500, QByteArray("{}")));
    m_bloc =
        std::make_unique<EditPurchaseBloc>(std::nullopt, *m_fixture->purchases, *m_fixture->users, m_fixture->storage);
    m_bloc->add(DataLoaded{});
    QTRY_COMPARE(m_bloc->state().status, EditPurchaseStatus::failure);
    QVERIFY(!m_bloc->state().errorText.isEmpty());
}

void TestEditPurchaseBloc::draftIsRestoredIntoANewForm() {
    {
        EditPurchaseBloc& bloc = open();
        chooseHeader(bloc);
        bloc.add(AddProduct{flour()});
        bloc.add(ProductAmountChanged{0, 7});
        bloc.add(DescriptionChanged{QStringLiteral("Qoralama yuk")});
        bloc.add(SaveDraft{});
        QTRY_COMPARE(bloc.state().status, EditPurchaseStatus::draftSaved);
    }
    EditPurchaseBloc& again = open();
    const EditPurchaseState& state = again.state();
    QCOMPARE(state.purchaseUploadModel.purchaseProductsDto.size(), 1);
    QCOMPARE(state.purchaseUploadModel.purchaseProductsDto.first().purchasedQuantity, 7.0);
    QCOMPARE(state.purchaseUploadModel.description, QStringLiteral("Qoralama yuk"));
    QCOMPARE(state.lineIds.size(), 1);
    QCOMPARE(state.supplier->id, QStringLiteral("s-1"));
    QCOMPARE(state.branch->id, QStringLiteral("b-1"));
    QVERIFY(!state.exchangeStatus);
}

void TestEditPurchaseBloc::draftOfAnEditedPurchaseBecomesANewPurchase() {
    {
        EditPurchaseBloc& bloc = open(QStringLiteral("p-9"));
        bloc.add(AddPayment{});
        bloc.add(SaveDraft{});
        QTRY_COMPARE(bloc.state().status, EditPurchaseStatus::draftSaved);
    }
    EditPurchaseBloc& fresh = open();
    const PurchaseUploadModel& record = fresh.state().purchaseUploadModel;
    QCOMPARE(record.id, std::nullopt);
    QCOMPARE(record.purchaseProductsDto.size(), 1);
    QCOMPARE(record.purchaseProductsDto.first().purchaseProductId, std::nullopt);
    QCOMPARE(record.paymentPurchaseDtoList.first().purchaseId, QString());
    fresh.add(SupplierChanged{supplier()});
    fresh.add(ExchangeStatusChanged{goodsStatus()});
    QVERIFY(submitAndWait(fresh));
    QCOMPARE(fresh.state().status, EditPurchaseStatus::editing);
    QCOMPARE(m_fixture->count("PUT", QStringLiteral("/api/purchase/p-9")), 0);
    const std::optional<RecordedRequest> post = m_fixture->lastRequest("POST", QStringLiteral("/api/purchase"));
    QVERIFY(post);
    QVERIFY(post->body.endsWith(R"("id":null})"));
    QVERIFY(!post->body.contains("pp-1"));
}

void TestEditPurchaseBloc::unreadableDraftIsRemoved() {
    runTask(m_fixture->storage.write(QStringLiteral("purchase_draft"), QStringLiteral("{\"purchaseProductsDto\":7")));
    EditPurchaseBloc& bloc = open();
    QVERIFY(bloc.state().purchaseUploadModel.purchaseProductsDto.isEmpty());
    QCOMPARE(runTask(m_fixture->storage.read(QStringLiteral("purchase_draft"))), std::nullopt);
}

void TestEditPurchaseBloc::clearFormKeepsTheEditedPurchase() {
    EditPurchaseBloc& bloc = open(QStringLiteral("p-9"));
    bloc.add(ClearForm{});
    QTRY_VERIFY(bloc.state().purchaseUploadModel.purchaseProductsDto.isEmpty());
    QVERIFY(!bloc.state().supplier);
    QVERIFY(!bloc.state().isValid());
    chooseHeader(bloc);
    bloc.add(AddProduct{flour()});
    QTRY_VERIFY(bloc.state().isValid());
    QVERIFY(submitAndWait(bloc));
    QCOMPARE(bloc.state().status, EditPurchaseStatus::editing);
    QCOMPARE(m_fixture->count("PUT", QStringLiteral("/api/purchase/p-9")), 1);
}

void TestEditPurchaseBloc::searchSendsOnlyTheLastText() {
    m_fixture->server().on(
        "GET", QStringLiteral("/api/product/search/b-1"),
        FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"productId":"p-1","name":"Un 50 kg"}]})")));
    EditPurchaseBloc& bloc = open();
    bloc.add(ProductSearched{QStringLiteral("u")});  // no branch yet: nothing is searched
    chooseHeader(bloc);
    bloc.add(ProductSearched{QStringLiteral("U")});
    bloc.add(ProductSearched{QStringLiteral("Un")});
    QTRY_COMPARE(bloc.state().status, EditPurchaseStatus::searchLoaded);
    QCOMPARE(bloc.state().products.size(), 1);
    QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/product/search/b-1")), 1);
    QCOMPARE(
        m_fixture->lastRequest("GET", QStringLiteral("/api/product/search/b-1"))->queryValue(QStringLiteral("name")),
        QStringLiteral("Un"));
}

KAVSAR_TEST_MAIN(TestEditPurchaseBloc)
#include "test_edit_purchase_bloc.moc"
