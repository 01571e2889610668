#include "../manufacture_answers.h"
#include "../manufacture_fixture.h"
#include "features/manufacturing/edit_content/edit_content_bloc.h"
#include "support/main/test_main.h"

#include <QSignalSpy>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::manufacturing::edit_content_event;
using namespace kavsar::testing;

namespace {

ProductForTradeModel material(const QString& id, double buyPrice, double salePrice) {
    ProductForTradeModel product;
    product.productId = id;
    product.name = QStringLiteral("Mahsulot ") + id;
    product.buyPrice = buyPrice;
    product.salePrice = salePrice;
    return product;
}

ProductForTradeModel finished() {
    ProductForTradeModel product;
    product.productId = QStringLiteral("p-non");
    product.name = QStringLiteral("Non");
    return product;
}

// A stored recipe of biscuits: one line of flour, one cost line.
const QByteArray kPechenye =
    R"({"success":true,"object":{"content":{"id":"c-1","product":{"id":"p-pech","name":"Pechenye"},)"
    R"("quantity":4,"cost":700,"costEachOne":false,"contentPrice":2000,"totalPrice":2700},)"
    R"("costGetDtoList":[{"costTypeId":"ct-1","costTypeName":"Gaz","sum":700}],)"
    R"("contentProductList":[{"id":"l-1","product":{"id":"m-1","name":"Un","buyPrice":1000},)"
    R"("quantity":2,"totalPrice":2000,"byProduct":false}]}})";

}  // namespace

class TestEditContentBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        m_fixture->server().on("GET", QStringLiteral("/api/cost-type/get-by-branch/b-1"),
                               FakeResponse::json(200, kBranchCostTypes));
        m_fixture->server().on("POST", QStringLiteral("/api/content"), FakeResponse::json(200, kNullObject));
        m_fixture->server().on("PUT", QStringLiteral("/api/content/c-1"), FakeResponse::json(200, kNullObject));
    }
    void cleanup() {
        m_bloc.reset();
        m_fixture.reset();
    }

    // Raw materials 100 000 + 50 000, a by-product worth 20 000, costs 5 000 and 3 000, a salary
    // of 2 000: per batch or per unit, with the body each one sends.
    void costRuleAndBody_data() {
        QTest::addColumn<bool>("eachOne");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("perPiece");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("body");
        const QByteArray lines =
            R"("contentProductDtoList":[{"byProduct":false,"productId":"m-1","quantity":1.0,"totalPrice":100000.0,)"
            R"("productWarehouseAmount":0.0,"productTypePriceId":""},{"byProduct":false,"productId":"m-2",)"
            R"("quantity":1.0,"totalPrice":50000.0,"productWarehouseAmount":0.0,"productTypePriceId":""},)"
            R"({"byProduct":true,"productId":"m-3","quantity":1.0,"totalPrice":20000.0,"productWarehouseAmount":0.0,)"
            R"("productTypePriceId":""}],"cost":10000.0,"salaryCost":2000.0,"costDtoList":[{"costTypeId":"ct-1",)"
            R"("sum":5000.0},{"costTypeId":"ct-2","sum":3000.0}],)";
        QTest::newRow("per batch") << false << 10.0 << 140000.0 << 14000.0 << true
                                   << QByteArray(R"({"branchId":"b-1","contentPrice":130000.0,)" + lines +
                                                 R"("costEachOne":false,"productId":"p-non","productTypePriceId":"",)"
                                                 R"("quantity":10.0,"totalPrice":140000.0})");
        QTest::newRow("per unit: costs times the batch, cost sent unmultiplied")
            << true << 10.0 << 230000.0 << 23000.0 << true
            << QByteArray(R"({"branchId":"b-1","contentPrice":130000.0,)" + lines +
                          R"("costEachOne":true,"productId":"p-non","productTypePriceId":"",)"
                          R"("quantity":10.0,"totalPrice":230000.0})");
        QTest::newRow("per unit without a quantity carries no costs")
            << true << 0.0 << 130000.0 << 0.0 << false << QByteArray();
    }

    void costRuleAndBody() {
        QFETCH(bool, eachOne);
        QFETCH(double, quantity);
        EditContentBloc& bloc = open(std::nullopt, false);
        QCOMPARE(bloc.state().contentUploadModel.costDtoList.size(), 1);
        bloc.add(ProductSelected{material(QStringLiteral("m-1"), 100000, 110000)});
        bloc.add(ProductSelected{material(QStringLiteral("m-2"), 50000, 60000)});
        bloc.add(ProductSelected{material(QStringLiteral("m-3"), 15000, 20000)});
        bloc.add(ProductByChanged{2, true});
        bloc.add(CostTypeChanged{0, bloc.state().costTypes[0]});
        bloc.add(CostTypePriceChanged{0, 5000});
        QVERIFY(!bloc.state().isAddCostTypeValid());
        bloc.add(CostAdded{});
        QVERIFY(bloc.state().isAddCostTypeValid());
        bloc.add(CostTypeChanged{1, bloc.state().costTypes[1]});
        bloc.add(CostTypePriceChanged{1, 3000});
        bloc.add(SalaryCostChanged{2000});
        bloc.add(QuantityChanged{quantity});
        bloc.add(CostEachOneChanged{eachOne ? CostEachOne::eachOne : CostEachOne::price});
        QTRY_COMPARE(bloc.state().contentUploadModel.quantity, quantity);
        QCOMPARE(bloc.state().cleanRowMaterialPrice(), 130000.0);
        QCOMPARE(bloc.state().additionalCosts(), 10000.0);
        QTEST(bloc.state().totalSum(), "total");
        QTEST(bloc.state().pricePerPiece(), "perPiece");
        QTEST(bloc.state().isValid(), "valid");
        bloc.add(Submit{});
        QFETCH(QByteArray, body);
        if (body.isEmpty()) {
            QTest::qWait(100);
            QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/content")), 0);
            return;
        }
        QTRY_COMPARE(bloc.state().status, EditContentStatus::editing);
        QCOMPARE(m_fixture->server().lastRequest().body, body);
    }

    // A new recipe's blank cost line holds the save until it has a cost type, whatever the
    // salary; without any cost line the salary must be above 0.
    void saveWaitsForACostTypeOrASalary_data() {
        QTest::addColumn<bool>("withoutCostLines");
        QTest::addColumn<bool>("typeChosen");
        QTest::addColumn<double>("salary");
        QTest::addColumn<bool>("valid");
        QTest::newRow("blank cost line, a salary") << false << false << 2000.0 << false;
        QTest::newRow("cost type, no salary") << false << true << 0.0 << true;
        QTest::newRow("no cost lines, no salary") << true << false << 0.0 << false;
        QTest::newRow("no cost lines, a salary") << true << false << 1.0 << true;
    }

    void saveWaitsForACostTypeOrASalary() {
        QFETCH(bool, withoutCostLines);
        QFETCH(bool, typeChosen);
        QFETCH(double, salary);
        EditContentBloc& bloc = open(std::nullopt, false);
        QCOMPARE(bloc.state().contentUploadModel.costDtoList.size(), 1);
        QVERIFY(bloc.state().contentUploadModel.costDtoList[0].costTypeId.isEmpty());
        bloc.add(ProductSelected{material(QStringLiteral("m-1"), 100, 150)});
        bloc.add(QuantityChanged{2});
        if (withoutCostLines)
            bloc.add(CostDeleted{0});
        if (typeChosen)
            bloc.add(CostTypeChanged{0, bloc.state().costTypes[0]});
        bloc.add(SalaryCostChanged{salary});
        QTRY_COMPARE(bloc.state().contentUploadModel.salaryCost, salary);
        QTEST(bloc.state().isValid(), "valid");
    }

    void switchingALineRevaluesIt() {
        EditContentBloc& bloc = open(std::nullopt, false);
        bloc.add(ProductSelected{material(QStringLiteral("m-1"), 400, 700)});
        bloc.add(ProductAmountChanged{0, 3});
        QTRY_COMPARE(bloc.state().cleanRowMaterialPrice(), 1200.0);
        bloc.add(ProductByChanged{0, true});
        QTRY_COMPARE(bloc.state().cleanRowMaterialPrice(), -2100.0);
        bloc.add(ProductByChanged{0, false});
        QTRY_COMPARE(bloc.state().contentUploadModel.contentProductDtoList[0].totalPrice, 1200.0);
    }

    // A stored recipe with decimals everywhere is saved back with every one of them.
    void resaveKeepsEveryDecimal() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/content/c-1"),
            FakeResponse::json(
                200,
                QByteArray(
                    R"({"success":true,"object":{"content":{"id":"c-1","product":{"id":"p-non","name":"Non"},)"
                    R"("quantity":12.5,"cost":1500.75,"costEachOne":false,"contentPrice":1234.56,"totalPrice":2735.31},)"
                    R"("costGetDtoList":[{"costTypeId":"ct-1","costTypeName":"Gaz","sum":1500.75}],)"
                    R"("contentProductList":[{"id":"l-1","product":{"id":"m-1","name":"Un","buyPrice":493.824},)"
                    R"("quantity":2.5,"totalPrice":1234.56,"byProduct":false}]}})")));
        EditContentBloc& bloc = open(QStringLiteral("c-1"), true);
        QCOMPARE(bloc.state().status, EditContentStatus::success);
        QCOMPARE(bloc.state().contentUploadModel.costDtoList[0].lessProduct->name, QStringLiteral("Gaz"));
        QVERIFY(bloc.state().isValid());
        bloc.add(Submit{});
        QTRY_COMPARE(bloc.state().status, EditContentStatus::editing);
        QCOMPARE(m_fixture->server().lastRequest().target, QByteArray("/api/content/c-1"));
        QCOMPARE(m_fixture->server().lastRequest().body,
                 QByteArray(R"({"branchId":"b-1","contentPrice":1234.56,"contentProductDtoList":[{"byProduct":false,)"
                            R"("productId":"m-1","quantity":2.5,"totalPrice":1234.56,"productWarehouseAmount":0.0,)"
                            R"("productTypePriceId":""}],"cost":1500.75,"salaryCost":0.0,"costDtoList":[{"costTypeId":)"
                            R"("ct-1","sum":1500.75}],"costEachOne":false,"productId":"p-non","productTypePriceId":"",)"
                            R"("quantity":12.5,"totalPrice":2735.31})"));
    }

    // A recipe chosen to copy brings its lines and costs; saved, it is a new recipe of the
    // product chosen, the one copied staying as it was.
    void aCopiedRecipeIsSavedAsANewOne() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/c-1"), FakeResponse::json(200, kPechenye));
        EditContentBloc& bloc = open(QStringLiteral("c-1"), false);
        QCOMPARE(bloc.state().status, EditContentStatus::success);
        QCOMPARE(bloc.state().contentUploadModel.contentProductDtoList.size(), 1);
        QCOMPARE(bloc.state().contentUploadModel.costDtoList.size(), 1);
        QVERIFY(bloc.state().isValid());
        bloc.add(Submit{});
        QTRY_COMPARE(bloc.state().status, EditContentStatus::editing);
        QCOMPARE(m_fixture->count("PUT", QStringLiteral("/api/content/c-1")), 0);
        const RecordedRequest sent = m_fixture->server().lastRequest();
        QCOMPARE(sent.method + ' ' + sent.target, QByteArray("POST /api/content"));
        const boost::json::value body = sent.json();
        QCOMPARE(body.at("productId").as_string(), "p-non");
        QCOMPARE(body.at("contentProductDtoList").at(0).at("productId").as_string(), "m-1");
        QCOMPARE(body.at("costDtoList").at(0).at("sum").to_number<double>(), 700.0);
    }

    void aRecipeThatCouldNotBeReadIsNeverSaved() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/c-1"), FakeResponse::json(500, kNullObject));
        EditContentBloc& bloc = open(QStringLiteral("c-1"), true);
        QCOMPARE(bloc.state().status, EditContentStatus::failure);
        QVERIFY(!bloc.state().errorText.isEmpty());
        bloc.add(ProductSelected{material(QStringLiteral("m-1"), 100, 150)});
        bloc.add(QuantityChanged{2});
        bloc.add(SalaryCostChanged{10});
        bloc.add(CostDeleted{0});
        QTRY_COMPARE(bloc.state().contentUploadModel.quantity, 2.0);
        QVERIFY(!bloc.state().isValid());
        bloc.add(Submit{});
        QTest::qWait(100);
        QCOMPARE(m_fixture->count("PUT", QStringLiteral("/api/content/c-1")), 0);
    }

    void editingWithoutAnIdFailsWithoutARequest() {
        EditContentBloc& bloc = open(std::nullopt, true);
        bloc.add(ProductSelected{material(QStringLiteral("m-1"), 100, 150)});
        bloc.add(QuantityChanged{2});
        bloc.add(CostTypeChanged{0, bloc.state().costTypes[0]});
        bloc.add(Submit{});
        QTRY_COMPARE(bloc.state().status, EditContentStatus::failure);
        QCOMPARE(bloc.state().errorText, QStringLiteral("Content ID is missing for editing"));
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/content")) +
                     m_fixture->count("PUT", QStringLiteral("/api/content/c-1")),
                 0);
    }

    void refusedSaveCanBeSentAgain_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << 400;
        QTest::newRow("server error") << 500;
    }

    void refusedSaveCanBeSentAgain() {
        QFETCH(int, status);
        m_fixture->server().on("POST", QStringLiteral("/api/content"), FakeResponse::json(status, kNullObject));
        EditContentBloc& bloc = open(std::nullopt, false);
        bloc.add(ProductSelected{material(QStringLiteral("m-1"), 100, 150)});
        bloc.add(QuantityChanged{2});
        bloc.add(CostTypeChanged{0, bloc.state().costTypes[0]});
        bloc.add(Submit{});
        QTRY_COMPARE(bloc.state().status, EditContentStatus::failure);
        QVERIFY(!bloc.state().errorText.isEmpty());
        QCOMPARE(bloc.state().contentUploadModel.contentProductDtoList.size(), 1);
        QVERIFY(bloc.state().isValid());
    }

    void quickSearchesSendTheLastOnly() {
        m_fixture->server().on(
            "GET", QStringLiteral("/api/product/search/b-1"),
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"productId":"m-9","name":"Un"}]})")));
        EditContentBloc& bloc = open(std::nullopt, false);
        bloc.add(ProductSearched{QStringLiteral("u")});
        bloc.add(ProductSearched{QStringLiteral("un")});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.state().status, EditContentStatus::searchLoaded, 5000);
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/product/search/b-1")), 1);
        QCOMPARE(m_fixture->server().lastRequest().queryValue(QStringLiteral("name")), QStringLiteral("un"));
        QCOMPARE(bloc.state().products.value(0).name, QStringLiteral("Un"));
    }

private:
    EditContentBloc& open(std::optional<QString> contentId, bool editing) {
        m_bloc = std::make_unique<EditContentBloc>(QStringLiteral("b-1"), std::move(contentId), editing,
                                                   *m_fixture->manufacture, finished());
        m_bloc->add(DataLoaded{});
        (void)QTest::qWaitFor(
            [this] {
                const EditContentStatus status = m_bloc->state().status;
                return status == EditContentStatus::success || status == EditContentStatus::failure;
            },
            5000);
        return *m_bloc;
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<EditContentBloc> m_bloc;
};

KAVSAR_TEST_MAIN(TestEditContentBloc)
#include "test_edit_content_bloc.moc"
