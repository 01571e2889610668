#include "features/product_editor/bloc/edit_product_bloc.h"
#include "lib/features/product_editor/edit_product_fixture.h"
#include "support/main/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::catalogue;
using namespace kavsar::product_editor;
using namespace kavsar::testing;

namespace {

using ProductKind = kavsar::product_editor::ProductType;
using Events = QList<EditProductEvent>;
using Replacements = QList<std::pair<QString, QString>>;

const QDateTime kNow(QDate(2026, 3, 1), QTime(9, 30));

BranchModel branchOf(const char* id, const char* name) {
    BranchModel branch;
    branch.id = QString::fromLatin1(id);
    branch.name = QString::fromUtf8(name);
    return branch;
}

QByteArray bodyText(const RecordedRequest& request) {
    return toolkit::json::toBytes(request.json());
}

// The body of a single product typed on a fresh form: name, barcode, three prices in som.
const char* const kSingleBody =
    "{\"agreementExportsId\":\"\",\"agreementExportsPid\":\"\",\"agreementLocalId\":\"\",\"agreementLocal"
    "Pid\":\"\",\"attributes\":\"\",\"barcode\":\"4780001\",\"branchId\":[\"br-1\"],\"branchStockAmounts"
    "\":{},\"brandId\":\"b-1\",\"briefDescription\":\"\",\"businessId\":\"biz-1\",\"buyDollar\":false,\"b"
    "uyPrice\":8000.0,\"categoryId\":\"c-1\",\"childCategoryId\":\"\",\"webCategoryId\":\"\",\"subWebCate"
    "goryId\":\"\",\"dueDate\":\"\",\"expireDate\":\"2028-02-29T09:30:00.000\",\"global\":false,\"onlineD"
    "iscountPercent\":0.0,\"onlineDeliveryTimeMinutes\":1440,\"grossDollar\":false,\"grossPrice\":9000.0,"
    "\"grossPriceControl\":0.0,\"height\":0.0,\"hsCode12\":\"\",\"hsCode22\":\"\",\"hsCode32\":\"\",\"hsC"
    "ode44\":\"\",\"inStock\":false,\"keyWord\":\"\",\"kpi\":0.0,\"kpiPercent\":false,\"langGroup\":\"\","
    "\"language\":\"uz\",\"length\":0.0,\"longDescription\":\"\",\"measurementId\":\"\",\"minQuantity\":1"
    "0.0,\"name\":\"Kola 1 l\",\"photoId\":\"\",\"onlinePhotoIds\":[],\"aiPrompt\":\"\",\"preorder\":fals"
    "e,\"productTypeComboDtoList\":[],\"productTypePricePostDtoList\":[],\"profitPercent\":0.0,\"saleDoll"
    "ar\":false,\"salePrice\":10000.0,\"shippingClass\":\"\",\"soldIndividualy\":false,\"stockAmount\":0."
    "0,\"subChildCategoryId\":\"\",\"tax\":0.0,\"type\":\"SINGLE\",\"uniqueSku\":\"\",\"warehouseCount\":"
    "0.0,\"weight\":0.0,\"width\":0.0,\"cashbackType\":\"AMOUNT\",\"cashbackValue\":0.0,\"subscription\":"
    "false,\"rawMaterial\":false,\"finishedProduct\":false}";

boost::json::object storedProduct(const char* type) {
    boost::json::array photos;
    for (const char* id : {"op-1", "op-2", "op-3", "op-4", "op-5"})
        photos.push_back(boost::json::object{{"id", id}});
    return {{"id", "p-7"},
            {"name", "Kola"},
            {"barcode", "478000"},
            {"type", type},
            {"language", "ru"},
            {"buyPrice", 8000.0},
            {"salePrice", 10000.0},
            {"grossPrice", 9000.0},
            {"grossPriceMyControl", 6.0},
            {"buyDollar", true},
            {"saleDollar", true},
            {"stockAmount", 40.0},
            {"cashbackType", ""},
            {"isGlobal", true},
            {"expireDate", 1772357400000},
            {"category", boost::json::object{{"id", "c-2"}, {"name", "Non"}}},
            {"brand", boost::json::object{{"id", "b-2"}, {"name", "Oila"}}},
            {"measurement", boost::json::object{{"id", "u-2"}, {"name", "kg"}}},
            {"business", boost::json::object{{"id", "biz-1"}}},
            {"branch", boost::json::array{boost::json::object{{"id", "br-2"}, {"name", "Yunusobod"}}}},
            {"onlinePhotos", photos}};
}

boost::json::object storedVariant(const char* id, const char* valueId, const char* valueName, const char* typeId,
                                  const char* typeName) {
    return {{"productTypePriceId", id},
            {"productTypeId", typeId},
            {"productTypeName", typeName},
            {"productTypeValueNameId", valueId},
            {"productTypeValueName", valueName},
            {"subProductTypeId", ""},
            {"barcode", "478000-1"},
            {"buyPrice", 7000.0},
            {"salePrice", 9500.0},
            {"grossPrice", 9000.0},
            {"warehouseCount", 12.0}};
}

}  // namespace

class TestEditProductBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }
    void init() {
        QVERIFY(m_fixture.start());
        m_fixture.serveReferenceLists();
    }
    void cleanup() { m_fixture.stop(); }

    void aNewContainerStartsEmpty() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        const EditProductState& state = bloc.state();
        QCOMPARE(state.status, EditProductStatus::initial);
        QCOMPARE(state.productTypeStatus, ProductKind::unique);
        QCOMPARE(state.currency, 0.0);
        QCOMPARE(state.uploadProductModel.onlineDeliveryTimeMinutes, 1440);
        QCOMPARE(state.uploadProductModel.cashbackType, QStringLiteral("AMOUNT"));
        QVERIFY(!state.productId);
        QVERIFY(!state.isValid());
    }

    // A price typed as no number is kept as 0 but refused rather than missing, until a number
    // is typed again; an amount below 0 or beyond a double is refused too, each naming its field.
    void refusedPricesNameTheirField() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(ProductNameChanged{QStringLiteral("Kola")});
        bloc.add(ProductBarcodeChanged{QStringLiteral("478")});
        bloc.add(BranchesChanged{{branchOf("br-1", "A")}});
        bloc.add(BuyPriceChanged{8000.0});
        bloc.add(SalePriceChanged{std::nullopt});
        bloc.add(WholeSalePriceChanged{9000.0});
        using Refused = QList<RefusedPrice>;
        QCOMPARE(refusedPrices(bloc.state()), (Refused{{PriceField::sale, PriceRefusal::notANumber}}));
        QCOMPARE(bloc.state().uploadProductModel.salePrice, 0.0);
        QVERIFY(missingRequiredFields(bloc.state(), QStringLiteral("Filial")).isEmpty());
        QVERIFY(!bloc.state().isValid());
        // Switching the currency leaves the typed text as it is, so it stays refused.
        bloc.add(SalePriceToggleChanged{true});
        bloc.add(BuyPriceChanged{-5.0});
        QCOMPARE(refusedPrices(bloc.state()),
                 (Refused{{PriceField::buy, PriceRefusal::belowZero}, {PriceField::sale, PriceRefusal::notANumber}}));
        bloc.add(SalePriceToggleChanged{false});
        bloc.add(SalePriceChanged{12500.0});
        bloc.add(BuyPriceChanged{8000.0});
        QVERIFY(refusedPrices(bloc.state()).isEmpty());
        QVERIFY(bloc.state().isValid());
        EditProductState overflowed = bloc.state();
        overflowed.uploadProductModel.grossPrice = qInf();
        QCOMPARE(refusedPrices(overflowed), (Refused{{PriceField::wholesale, PriceRefusal::notANumber}}));
        QVERIFY(!overflowed.isValid());
    }

    void isValidNeedsEveryRequiredValue_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("price");
        QTest::addColumn<bool>("branch");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("complete") << "Kola" << 100.0 << true << true << QStringList{};
        QTest::newRow("a negative price is refused, not missing") << "Kola" << -5.0 << true << false << QStringList{};
        QTest::newRow("no name") << "" << 100.0 << true << false << QStringList{"Nomi"};
        QTest::newRow("zero prices and no branch")
            << "Kola" << 0.0 << false << false
            << QStringList{"Sotib olish narxi", "Sotish narxi", "Ulgurji narx", "Filial tanlanmagan"};
    }
    void isValidNeedsEveryRequiredValue() {
        QFETCH(QString, name);
        QFETCH(double, price);
        QFETCH(bool, branch);
        QFETCH(bool, valid);
        QFETCH(QStringList, missing);
        EditProductState state;
        state.uploadProductModel.name = name;
        state.uploadProductModel.barcode = QStringLiteral("1");
        state.uploadProductModel.buyPrice = state.uploadProductModel.salePrice = state.uploadProductModel.grossPrice =
            price;
        if (branch)
            state.selectedBranches = {branchOf("br-1", "A")};
        QCOMPARE(state.isValid(), valid);
        QCOMPARE(missingRequiredFields(state, QStringLiteral("Filial tanlanmagan")), missing);
    }

    void aNewFormPresetsTheFirstChoices() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.setClock([] { return kNow; });
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        const EditProductState& state = bloc.state();
        QCOMPARE(state.currency, 12650.0);
        QCOMPARE(state.category->id, QStringLiteral("c-1"));
        QCOMPARE(state.brand->id, QStringLiteral("b-1"));
        QCOMPARE(state.selectedBranches.size(), 1);
        QCOMPARE(state.selectedBranches.first().id, QStringLiteral("br-1"));
        QCOMPARE(state.uploadProductModel.branchId, QStringList{"br-1"});
        QCOMPARE(state.uploadProductModel.categoryId, QStringLiteral("c-1"));
        QCOMPARE(state.uploadProductModel.brandId, QStringLiteral("b-1"));
        QCOMPARE(state.uploadProductModel.minQuantity, 10.0);
        QCOMPARE(state.uploadProductModel.expireDate, QStringLiteral("2028-02-29T09:30:00.000"));
        QVERIFY(!state.measurement);
        QCOMPARE(state.productTypes.size(), 2);
        QCOMPARE(state.measurements.size(), 2);
    }

    void theLoadFailsWithoutTheRate_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("server error") << 503 << "Xatolik yuz berdi: yo'q";
        QTest::newRow("no rate") << 404 << "Malumot mavjud emas: yo'q";
    }
    void theLoadFailsWithoutTheRate() {
        QFETCH(int, status);
        QFETCH(QString, errorText);
        m_fixture.server().on("GET", QStringLiteral("/api/currency/biz-1"), refusedAnswer(status, "yo'q"));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == EditProductStatus::failure; }));
        QCOMPARE(bloc.state().errorText, errorText);
        QVERIFY(bloc.state().categories.isEmpty());
    }

    void anExistingProductLoadsIntoTheForm() {
        boost::json::object edit{
            {"product", storedProduct("MANY")},
            {"productTypePriceGetDtoList",
             // The first type matching by id or name wins: "Hajm" comes before the type with the id.
             boost::json::array{storedVariant("ptp-1", "v-s", "S", "t-2", "Hajm"),
                                storedVariant("ptp-2", "v-m", "M", "t-2", "Hajm")}}};
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(edit));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(), QStringLiteral("p-7"));
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        const EditProductState& state = bloc.state();
        const ProductUploadModel& record = state.uploadProductModel;
        QCOMPARE(state.productTypeStatus, ProductKind::many);
        QCOMPARE(state.productType->productTypeId, QStringLiteral("t-1"));
        QVERIFY(!state.secondaryProductType);
        QCOMPARE(state.brand->id, QStringLiteral("b-2"));
        QCOMPARE(state.measurement->id, QStringLiteral("u-2"));
        QCOMPARE(state.selectedBranches.first().id, QStringLiteral("br-2"));
        QCOMPARE(record.onlinePhotoIds, (QStringList{"op-1", "op-2", "op-3"}));
        QCOMPARE(record.grossPriceControl, 6.0);
        QVERIFY(record.buyDollar && record.saleDollar && !record.grossDollar);
        QVERIFY(record.global);
        QCOMPARE(record.language, QStringLiteral("ru"));
        QCOMPARE(record.expireDate, QStringLiteral("2026-03-01T09:30:00.000"));
        QCOMPARE(record.productTypePricePostDtoList.size(), 2);
        const ProductTypePricePostDtoList& row = record.productTypePricePostDtoList.first();
        QCOMPARE(row.productTypePriceId, QStringLiteral("ptp-1"));
        QCOMPARE(row.productTypeValueId, QStringLiteral("v-s"));
        QVERIFY(!row.subProductTypeId && !row.subProductTypeValueId);
        QCOMPARE(row.warehouseCount, 12.0);
    }

    // The rate is changed in the settings while the form is open: a price kept in dollars keeps
    // its dollars and its so'm follows the new rate; a so'm price stays. A change while the
    // form's load is out is newer than the rate that load read.
    void aRateChangedWhileOpenKeepsTheDollarsShown_data() {
        QTest::addColumn<bool>("duringTheLoad");
        QTest::newRow("form open") << false;
        QTest::newRow("while the load is out") << true;
    }
    void aRateChangedWhileOpenKeepsTheDollarsShown() {
        QFETCH(bool, duringTheLoad);
        boost::json::object product = storedProduct("SINGLE");
        // $10 and $11 at 12 650, and a wholesale price of its own in so'm.
        product["buyPrice"] = 126500.0;
        product["salePrice"] = 139150.0;
        product["grossPrice"] = 130000.0;
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"),
                              okAnswer(boost::json::object{{"product", product}}));
        m_fixture.server().holdAnswers(duringTheLoad);
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(), QStringLiteral("p-7"));
        bloc.add(DataLoaded{});
        if (duringTheLoad) {
            // The rate is read at 12 650 and answered only after the change.
            QTRY_VERIFY(hasRequest(QStringLiteral("/api/currency/biz-1")));
            Q_EMIT m_fixture.products().client().dollarRateChanged(13000.0);
            m_fixture.server().holdAnswers(false);
            m_fixture.server().releaseHeldAnswers();
        }
        QVERIFY(waitForState(bloc, loaded));
        if (duringTheLoad) {
            QCOMPARE(bloc.state().currency, 13000.0);
            return;
        }
        QCOMPARE(bloc.state().currency, 12650.0);
        // A variant row priced at $2: 25 300 so'm at 12 650.
        bloc.add(ProductTypeChanged{ProductTypeModel{"t-1", "Hajm", "biz-1", {{"v-m", "M"}}}, false});
        bloc.add(ProductTypeCombinationsAdded{{"v-m"}, {}});
        bloc.add(ProductTypeSalePriceToggled{true, 0});
        bloc.add(ProductTypeSalePriceChanged{2, 0});
        QTRY_COMPARE(bloc.state().uploadProductModel.productTypePricePostDtoList.value(0).salePrice, 25300.0);
        Q_EMIT m_fixture.products().client().dollarRateChanged(13000.0);
        QTRY_COMPARE(bloc.state().currency, 13000.0);
        const ProductUploadModel& record = bloc.state().uploadProductModel;
        // $10 × 13 000 = 130 000 and $11 × 13 000 = 143 000; the so'm wholesale price is as typed;
        // the row's $2 × 13 000 = 26 000.
        QCOMPARE(record.buyPrice, 130000.0);
        QCOMPARE(record.salePrice, 143000.0);
        QCOMPARE(record.grossPrice, 130000.0);
        QCOMPARE(record.productTypePricePostDtoList.value(0).salePrice, 26000.0);
    }

    void anUnknownKindFailsTheLoad() {
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"),
                              okAnswer(boost::json::object{{"product", storedProduct("BUNDLE")}}));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(), QStringLiteral("p-7"));
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == EditProductStatus::failure; }));
        // A form whose product never arrived saves nothing.
        m_fixture.server().clearRequests();
        bloc.add(AddProduct{});
        QTest::qWait(100);
        QCOMPARE(m_fixture.server().requestCount(), 0);
        QCOMPARE(bloc.state().status, EditProductStatus::failure);
    }

    void fieldEventsChangeTheRecord_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<Events>("events");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a dollar sale price is stored in som")
            << 12650.0 << Events{SalePriceToggleChanged{true}, SalePriceChanged{2}} << "salePrice"
            << "25300";
        QTest::newRow("turning the flag off keeps the som amount")
            << 12650.0 << Events{SalePriceToggleChanged{true}, SalePriceChanged{2}, SalePriceToggleChanged{false}}
            << "salePrice"
            << "25300";
        QTest::newRow("a fractional rate gives whole cents")
            << 12650.37 << Events{BuyPriceToggleChanged{true}, BuyPriceChanged{1.15}} << "buyPrice"
            << "14547.93";
        QTest::newRow("a som price is kept as typed")
            << 12650.0 << Events{WholeSalePriceChanged{1234.5}} << "grossPrice"
            << "1234.5";
        QTest::newRow("stock of zero removes the branch")
            << 1.0
            << Events{BranchStockAmountChanged{"br-1", 5}, BranchStockAmountChanged{"br-2", 3},
                      BranchStockAmountChanged{"br-1", 0}}
            << "branchStockAmounts"
            << "br-2=3";
        QTest::newRow("a later positive stock comes back")
            << 1.0 << Events{BranchStockAmountChanged{"br-1", -1}, BranchStockAmountChanged{"br-1", 2.5}}
            << "branchStockAmounts"
            << "br-1=2.5";
        QTest::newRow("delivery time at least a minute")
            << 1.0 << Events{OnlineDeliveryTimeChanged{0}} << "onlineDeliveryTimeMinutes"
            << "1";
        QTest::newRow("delivery time at most a year")
            << 1.0 << Events{OnlineDeliveryTimeChanged{600000}} << "onlineDeliveryTimeMinutes"
            << "525600";
        QTest::newRow("subscription clears both kinds")
            << 1.0 << Events{RawMaterialToggled{true}, FinishedProductToggled{true}, SubscriptionToggled{true}}
            << "kinds"
            << "sub";
        QTest::newRow("raw material clears the subscription only")
            << 1.0 << Events{SubscriptionToggled{true}, FinishedProductToggled{true}, RawMaterialToggled{true}}
            << "kinds"
            << "raw fin";
        QTest::newRow("a web category without sub-category")
            << 1.0 << Events{WebCategoryChanged{"w-1", QStringLiteral("s-1")}, WebCategoryChanged{"w-2", std::nullopt}}
            << "web"
            << "w-2/";
        QTest::newRow("branches set the ids in order")
            << 1.0 << Events{BranchesChanged{{branchOf("br-2", "B"), branchOf("br-1", "A")}}} << "branchId"
            << "br-2,br-1";
    }
    void fieldEventsChangeTheRecord() {
        QFETCH(double, rate);
        QFETCH(Events, events);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        m_fixture.serveReferenceLists(rate);
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        for (const EditProductEvent& event : events)
            bloc.add(event);
        const ProductUploadModel& r = bloc.state().uploadProductModel;
        QString actual;
        if (field == u"salePrice")
            actual = QString::number(r.salePrice, 'g', 12);
        else if (field == u"buyPrice")
            actual = QString::number(r.buyPrice, 'g', 12);
        else if (field == u"grossPrice")
            actual = QString::number(r.grossPrice, 'g', 12);
        else if (field == u"onlineDeliveryTimeMinutes")
            actual = QString::number(r.onlineDeliveryTimeMinutes);
        else if (field == u"web")
            actual = r.webCategoryId + u'/' + r.subWebCategoryId;
        else if (field == u"branchId")
            actual = r.branchId.join(u',');
        else if (field == u"kinds")
            actual =
                QStringList{r.subscription ? "sub" : "", r.rawMaterial ? "raw" : "", r.finishedProduct ? "fin" : ""}
                    .join(u' ')
                    .simplified();
        else {
            QStringList entries;
            for (auto it = r.branchStockAmounts.begin(); it != r.branchStockAmounts.end(); ++it)
                entries << it.key() + u'=' + QString::number(it.value());
            actual = entries.join(u',');
        }
        QCOMPARE(actual, expected);
    }

    void turningGlobalOffClearsTheInstalments() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(IsGlobalChanged{true});
        QCOMPARE(bloc.state().uploadProductModel.global, true);
        bloc.add(IsGlobalChanged{false});
        QVERIFY(!bloc.state().uploadProductModel.global);
        QCOMPARE(bloc.state().uploadProductModel.halolNasiyaPrice, 0.0);
    }

    void theChildListBelongsToTheLastCategory() {
        m_fixture.server().on(
            "GET", QStringLiteral("/api/category/get-child-category-by-parentId/c-1"),
            okAnswer(boost::json::array{namedRecord("cc-1", "Sharbat")}).withDelay(std::chrono::milliseconds(300)));
        m_fixture.server().on("GET", QStringLiteral("/api/category/get-child-category-by-parentId/c-2"),
                              okAnswer(boost::json::array{namedRecord("cc-2", "Lavash")}));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(CategoryChanged{CategoryModel{"c-1", "Ichimlik", {}, {}}});
        bloc.add(CategoryChanged{CategoryModel{"c-2", "Non", {}, {}}});
        QVERIFY(waitForState(bloc, [](const auto& s) { return !s.childCategories.isEmpty(); }));
        QTest::qWait(450);
        QCOMPARE(bloc.state().childCategories.size(), 1);
        QCOMPARE(bloc.state().childCategories.first().id, QStringLiteral("cc-2"));
        QCOMPARE(bloc.state().uploadProductModel.categoryId, QStringLiteral("c-2"));
        QVERIFY(bloc.state().uploadProductModel.childCategoryId.isEmpty());
    }

    void theSaveSendsTheRecord_data() {
        QTest::addColumn<Events>("events");
        QTest::addColumn<Replacements>("changes");
        QTest::newRow("single product") << Events{} << Replacements{};
        QTest::newRow("dollar prices") << Events{BuyPriceToggleChanged{true}, BuyPriceChanged{0.8},
                                                 SalePriceToggleChanged{true}, SalePriceChanged{1.25}}
                                       << Replacements{{"\"buyDollar\":false,\"buyPrice\":8000.0",
                                                        "\"buyDollar\":true,\"buyPrice\":10120.0"},
                                                       {"\"saleDollar\":false,\"salePrice\":10000.0",
                                                        "\"saleDollar\":true,\"salePrice\":15812.5"}};
        QTest::newRow("dollar wholesale price") << Events{WholeSalePriceToggleChanged{true}, WholeSalePriceChanged{0.9}}
                                                << Replacements{{"\"grossDollar\":false,\"grossPrice\":9000.0",
                                                                 "\"grossDollar\":true,\"grossPrice\":11385.0"}};
        // $0.80 × 13 000 = 10 400 and $1.25 × 13 000 = 16 250; the so'm wholesale price stays.
        QTest::newRow("dollar prices, then a new rate")
            << Events{BuyPriceToggleChanged{true}, BuyPriceChanged{0.8}, SalePriceToggleChanged{true},
                      SalePriceChanged{1.25}, ExchangeRateChanged{13000.0}}
            << Replacements{
                   {"\"buyDollar\":false,\"buyPrice\":8000.0", "\"buyDollar\":true,\"buyPrice\":10400.0"},
                   {"\"saleDollar\":false,\"salePrice\":10000.0", "\"saleDollar\":true,\"salePrice\":16250.0"}};
        QTest::newRow("a brand picked") << Events{BrandChanged{BrandModel{"b-2", "Oila"}}}
                                        << Replacements{{"\"brandId\":\"b-1\"", "\"brandId\":\"b-2\""}};
        QTest::newRow("stock per branch")
            << Events{BranchesChanged{{branchOf("br-1", "Chilonzor"), branchOf("br-2", "Yunusobod")}},
                      BranchStockAmountChanged{"br-2", 3}, BranchStockAmountChanged{"br-1", 5},
                      BranchStockAmountChanged{"br-9", 7}}
            << Replacements{{"\"branchId\":[\"br-1\"],\"branchStockAmounts\":{}",
                             "\"branchId\":[\"br-1\",\"br-2\"],\"branchStockAmounts\":{\"br-1\":5.0,\"br-2\":3.0}"},
                            {"\"stockAmount\":0.0", "\"stockAmount\":8.0"}};
        QTest::newRow("an unselected branch sends 0")
            << Events{BranchStockAmountChanged{"br-2", 3}}
            << Replacements{{"\"branchStockAmounts\":{}", "\"branchStockAmounts\":{\"br-1\":0.0}"}};
        QTest::newRow("variants")
            << Events{ProductTypeStatusChanged{ProductKind::many},
                      ProductTypeChanged{ProductTypeModel{"t-1", "Hajm", "biz-1", {{"v-s", "S"}, {"v-m", "M"}}}, false},
                      ProductTypeCombinationsAdded{{"v-m", "v-s"}, {}},
                      ProductTypeSalePriceToggled{true, 1},
                      ProductTypeSalePriceChanged{2, 1},
                      ProductTypeBarcodeChanged{"478-2", 1}}
            << Replacements{
                   {"\"productTypePricePostDtoList\":[]",
                    "\"productTypePricePostDtoList\":[{\"barcode\":\"\",\"buyPrice\":0.0,\"grossPrice\":0.0,"
                    "\"photoId\":\"\",\"productTypePriceId\":\"\",\"productTypeValueId\":\"v-s\","
                    "\"subProductTypeValueId\":null,\"profitPercent\":0.0,\"salePrice\":0.0,"
                    "\"warehouseCount\":0.0,\"taxPrice\":0.0,\"productTypeValueName\":\"S\",\"update\":false},"
                    "{\"barcode\":\"478-2\",\"buyPrice\":0.0,\"grossPrice\":0.0,\"photoId\":\"\","
                    "\"productTypePriceId\":\"\",\"productTypeValueId\":\"v-m\","
                    "\"subProductTypeValueId\":null,\"profitPercent\":0.0,\"salePrice\":25300.0,"
                    "\"warehouseCount\":0.0,\"taxPrice\":0.0,\"productTypeValueName\":\"M\",\"update\":false}]"},
                   {"\"type\":\"SINGLE\"", "\"type\":\"MANY\""}};
    }
    void theSaveSendsTheRecord() {
        QFETCH(Events, events);
        QFETCH(Replacements, changes);
        m_fixture.server().on("POST", QStringLiteral("/api/product"), okAnswer(nullptr));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.setClock([] { return kNow; });
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        bloc.add(ProductNameChanged{"Kola 1 l"});
        bloc.add(ProductBarcodeChanged{"4780001"});
        bloc.add(BuyPriceChanged{8000});
        bloc.add(SalePriceChanged{10000});
        bloc.add(WholeSalePriceChanged{9000});
        for (const EditProductEvent& event : events)
            bloc.add(event);
        m_fixture.server().clearRequests();
        bloc.add(AddProduct{});
        // A second press while the first save waits sends nothing.
        bloc.add(AddProduct{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == EditProductStatus::editing; }));
        QCOMPARE(m_fixture.server().requestCount(), 1);
        QString expected = QString::fromUtf8(kSingleBody);
        for (const auto& [from, to] : changes) {
            QVERIFY2(expected.contains(from), qPrintable(from));
            expected.replace(from, to);
        }
        QCOMPARE(QString::fromUtf8(bodyText(m_fixture.server().lastRequest())), expected);
    }

    // A wholesale price saved in dollars opens in dollars again; a server that does not say
    // opens it in som.
    void theWholesaleCurrencyIsReadBack_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("dollar");
        QTest::newRow("saved in dollars") << "true" << true;
        QTest::newRow("saved in som") << "false" << false;
        QTest::newRow("not told") << "" << false;
    }
    void theWholesaleCurrencyIsReadBack() {
        QFETCH(QString, stored);
        QFETCH(bool, dollar);
        boost::json::object product = storedProduct("SINGLE");
        if (!stored.isEmpty())
            product["grossDollar"] = stored == u"true";
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"),
                              okAnswer(boost::json::object{{"product", product}}));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(), QStringLiteral("p-7"));
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        QCOMPARE(bloc.state().uploadProductModel.grossDollar, dollar);
        QCOMPARE(bloc.state().uploadProductModel.grossPrice, 9000.0);
    }

    void anEditedProductIsPutWithItsKind() {
        boost::json::object edit{
            {"product", storedProduct("MANY")},
            {"productTypePriceGetDtoList", boost::json::array{storedVariant("ptp-1", "v-s", "S", "t-1", "Hajm")}}};
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(edit));
        m_fixture.server().on("PUT", QStringLiteral("/api/product/p-7"), okAnswer(nullptr));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(), QStringLiteral("p-7"));
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        bloc.add(AddProduct{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == EditProductStatus::editing; }));
        const boost::json::object body = m_fixture.server().lastRequest().json().as_object();
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(body.at("type"))), QStringLiteral("\"MANY\""));
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(body.at("language"))), QStringLiteral("\"ru\""));
        // A stored cashback type that is empty goes out as a percentage.
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(body.at("cashbackType"))), QStringLiteral("\"PERCENT\""));
        QCOMPARE(body.at("productTypePricePostDtoList").as_array().size(), 1u);
        QCOMPARE(QString::fromUtf8(toolkit::json::toBytes(body.at("stockAmount"))), QStringLiteral("40.0"));
    }

    void aRefusedSaveKeepsTheForm_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("create refused with a message") << QByteArray("POST") << false << 400 << "Barcode band";
        QTest::newRow("update refused") << QByteArray("PUT") << true << 404 << "Xatolik yuz berdi: Barcode band";
    }
    void aRefusedSaveKeepsTheForm() {
        QFETCH(QByteArray, method);
        QFETCH(bool, edit);
        QFETCH(int, status);
        QFETCH(QString, errorText);
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"),
                              okAnswer(boost::json::object{{"product", storedProduct("SINGLE")}}));
        m_fixture.server().route(method, Match::Prefix, QStringLiteral("/api/product"),
                                 refusedAnswer(status, "Barcode band"));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(),
                             edit ? std::optional(QStringLiteral("p-7")) : std::nullopt);
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        bloc.add(ProductNameChanged{"Kola"});
        bloc.add(AddProduct{});
        QVERIFY(waitForState(bloc, [](const auto& s) { return s.status == EditProductStatus::failure; }));
        QCOMPARE(bloc.state().errorText, errorText);
        QCOMPARE(bloc.state().uploadProductModel.name, QStringLiteral("Kola"));
    }

    // A variant price typed as no number stays refused on its row until a number replaces it:
    // taking the first row's prices mends it, and a row removed and made again starts without
    // it, as a sale price of 0, which is refused as missing.
    void anUnreadableVariantPriceBelongsToItsRow() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        const ProductTypeModel size{"t-1", "Hajm", "biz-1", {{"a", "A"}, {"b", "B"}}};
        bloc.add(ProductTypeChanged{size, false});
        bloc.add(ProductTypeCombinationsAdded{{"a", "b"}, {}});
        bloc.add(ProductTypeSalePriceChanged{5000, 0});
        bloc.add(ProductTypeBuyPriceChanged{std::nullopt, 1, QStringLiteral("abc")});
        using Refused = QList<RefusedPrice>;
        QCOMPARE(refusedVariantPrices(bloc.state()), (Refused{{PriceField::buy, PriceRefusal::notANumber, 1},
                                                              {PriceField::sale, PriceRefusal::missing, 1}}));
        QCOMPARE(bloc.state().unreadableVariantPrices,
                 (QList<UnreadableVariantPrice>{{QStringLiteral("b:"), PriceField::buy, QStringLiteral("abc")}}));
        // The product's own prices are not held back by a variant's.
        QVERIFY(refusedPrices(bloc.state()).isEmpty());

        bloc.add(UpdateProductTypePriceAtIndex{1, bloc.state().uploadProductModel.productTypePricePostDtoList[0]});
        QVERIFY(refusedVariantPrices(bloc.state()).isEmpty());

        bloc.add(ProductTypeWholeSaleChanged{-5, 1});
        bloc.add(ProductTypeSalePriceChanged{std::nullopt, 1, QStringLiteral("1e309")});
        QCOMPARE(refusedVariantPrices(bloc.state()), (Refused{{PriceField::sale, PriceRefusal::notANumber, 1},
                                                              {PriceField::wholesale, PriceRefusal::belowZero, 1}}));
        bloc.add(ProductTypeDeleted{bloc.state().uploadProductModel.productTypePricePostDtoList[1]});
        QVERIFY(bloc.state().unreadableVariantPrices.isEmpty());
        bloc.add(ProductTypeCombinationsAdded{{"b"}, {}});
        QCOMPARE(refusedVariantPrices(bloc.state()), (Refused{{PriceField::sale, PriceRefusal::missing, 1}}));
    }

    void generatedRowsFollowTheTypesOrder() {
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        const ProductTypeModel size{"t-1", "Hajm", "biz-1", {{"a", "A"}, {"b", "B"}, {"c", "C"}}};
        const ProductTypeModel colour{"t-2", "Rang", "biz-1", {{"red", "red"}, {"blue", "blue"}}};
        // The additional type needs a main one first.
        bloc.add(ProductTypeChanged{colour, true});
        QVERIFY(!bloc.state().secondaryProductType);
        bloc.add(ProductTypeChanged{size, false});
        bloc.add(ProductTypeChanged{size, true});
        QVERIFY(!bloc.state().secondaryProductType);
        bloc.add(ProductTypeCombinationsAdded{{"c", "a"}, {}});
        bloc.add(ProductTypeCombinationsAdded{{"a", "b", "zz"}, {}});
        QStringList keys;
        for (const auto& row : bloc.state().uploadProductModel.productTypePricePostDtoList)
            keys << variantKey(row);
        QCOMPARE(keys, (QStringList{"a:", "c:", "b:"}));

        bloc.add(ProductTypeChanged{colour, true});
        QVERIFY(bloc.state().uploadProductModel.productTypePricePostDtoList.isEmpty());
        bloc.add(ProductTypeCombinationsAdded{{"a"}, {}});
        QVERIFY(bloc.state().uploadProductModel.productTypePricePostDtoList.isEmpty());
        bloc.add(ProductTypeCombinationsAdded{{"b", "a"}, {"blue", "red"}});
        keys.clear();
        for (const auto& row : bloc.state().uploadProductModel.productTypePricePostDtoList)
            keys << variantKey(row);
        QCOMPARE(keys, (QStringList{"a:red", "a:blue", "b:red", "b:blue"}));

        // The first row's prices go to the others, each keeping who it is.
        bloc.add(ProductTypeBuyPriceChanged{700, 0});
        bloc.add(ProductTypeBarcodeChanged{"", 0});
        const auto rows = bloc.state().uploadProductModel.productTypePricePostDtoList;
        for (int i = 1; i < rows.size(); ++i) {
            ProductTypePricePostDtoList copy = rows[0];
            copy.barcode = rows[0].barcode + u'-' + QString::number(i);
            bloc.add(UpdateProductTypePriceAtIndex{i, copy});
        }
        const auto applied = bloc.state().uploadProductModel.productTypePricePostDtoList;
        QCOMPARE(applied[2].buyPrice, 700.0);
        QCOMPARE(applied[2].barcode, QStringLiteral("-2"));
        QCOMPARE(variantKey(applied[2]), QStringLiteral("b:red"));

        bloc.add(ProductTypeSelectionCleared{});
        QVERIFY(!bloc.state().secondaryProductType);
        QVERIFY(bloc.state().productType);
        QVERIFY(bloc.state().uploadProductModel.productTypePricePostDtoList.isEmpty());
    }

    void deletingAVariant_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("deactivated") << 200 << 1;
        QTest::newRow("refused keeps it") << 404 << 2;
    }
    void deletingAVariant() {
        QFETCH(int, answer);
        QFETCH(int, rowsLeft);
        boost::json::object edit{
            {"product", storedProduct("MANY")},
            {"productTypePriceGetDtoList", boost::json::array{storedVariant("ptp-1", "v-s", "S", "t-1", "Hajm"),
                                                              storedVariant("ptp-2", "v-m", "M", "t-1", "Hajm")}}};
        m_fixture.server().on("GET", QStringLiteral("/api/product/p-7"), okAnswer(edit));
        m_fixture.server().on("DELETE", QStringLiteral("/api/product/deactivate/ptp-1"),
                              FakeResponse::json(answer, QByteArray("{}")));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(), QStringLiteral("p-7"));
        bloc.add(DataLoaded{});
        QVERIFY(waitForState(bloc, loaded));
        bloc.add(ProductTypeDeleted{bloc.state().uploadProductModel.productTypePricePostDtoList.first()});
        QVERIFY(m_fixture.server().waitForRequests(m_fixture.server().requestCount()));
        QTest::qWait(200);
        QCOMPARE(bloc.state().uploadProductModel.productTypePricePostDtoList.size(), rowsLeft);
        QCOMPARE(requestLines(m_fixture.server()).last(), QByteArray("DELETE /api/product/deactivate/ptp-1"));
    }

    void atMostThreeOnlinePhotosEvenWhenUploadsOverlap() {
        int uploaded = 0;
        m_fixture.server().on("POST", QStringLiteral("/api/attachment/upload"), [&uploaded](const RecordedRequest&) {
            ++uploaded;
            const QByteArray body = "{\"object\":{\"id\":\"img-" + QByteArray::number(uploaded) + "\"}}";
            return FakeResponse::json(200, body).withDelay(std::chrono::milliseconds(50));
        });
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("photo.jpg"));
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        file.close();
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        for (int i = 0; i < 5; ++i)
            bloc.add(OnlineProductPhotoAdded{picture});
        QVERIFY(m_fixture.server().waitForRequests(5));
        QTest::qWait(300);
        QCOMPARE(bloc.state().uploadProductModel.onlinePhotoIds.size(), 3);
        bloc.add(OnlineProductPhotoRemoved{bloc.state().uploadProductModel.onlinePhotoIds.at(1)});
        QCOMPARE(bloc.state().uploadProductModel.onlinePhotoIds.size(), 2);
        bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(bloc.state().uploadProductModel.onlinePhotoIds.size(), 3);
    }

    void thePhotoAnswerFillsTheRecord_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("keyWord");
        QTest::addColumn<QStringList>("photos");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("wantDescription");
        QTest::addColumn<double>("wantWidth");
        QTest::addColumn<double>("wantWeight");
        QTest::addColumn<QString>("wantKeyWord");
        QTest::addColumn<QStringList>("wantPhotos");
        const QStringList one{QStringLiteral("op-1")};
        QTest::newRow("an empty description becomes the suggestion")
            << QString() << 0.0 << 0.0 << QString() << one
            << QByteArray("{\"imageIds\":[\"ai-1\",\"ai-2\"],\"description\":{\"description\":\"Sovuq ichimlik\"}}")
            << QStringLiteral("Sovuq ichimlik") << 0.0 << 0.0 << QString()
            << QStringList{QStringLiteral("op-1"), QStringLiteral("ai-1"), QStringLiteral("ai-2")};
        QTest::newRow("a suggestion goes below the description")
            << QStringLiteral("Kola") << 0.0 << 0.0 << QString() << QStringList()
            << QByteArray("{\"description\":{\"description\":\"Sovuq ichimlik\"}}")
            << QStringLiteral("Kola\n\nSovuq ichimlik") << 0.0 << 0.0 << QString() << QStringList();
        QTest::newRow("a blank suggestion leaves the description")
            << QStringLiteral("Kola") << 0.0 << 0.0 << QString() << one
            << QByteArray("{\"description\":{\"description\":\"  \\n \"}}") << QStringLiteral("Kola") << 0.0 << 0.0
            << QString() << one;
        QTest::newRow("only sizes still 0 take the suggestion")
            << QString() << 12.5 << 0.0 << QString() << one
            << QByteArray("{\"description\":{\"width\":30,\"weight\":1.5,\"keyWord\":\"kola, ichimlik\"}}") << QString()
            << 12.5 << 1.5 << QStringLiteral("kola, ichimlik") << one;
        QTest::newRow("a keyword typed is kept") << QString() << 0.0 << 0.0 << QStringLiteral("kola") << one
                                                 << QByteArray("{\"description\":{\"keyWord\":\"ichimlik\"}}")
                                                 << QString() << 0.0 << 0.0 << QStringLiteral("kola") << one;
        QTest::newRow("ids given as numbers are taken as text")
            << QString() << 0.0 << 0.0 << QString() << QStringList() << QByteArray("{\"imageIds\":[41,42]}")
            << QString() << 0.0 << 0.0 << QString() << QStringList{QStringLiteral("41"), QStringLiteral("42")};
        QTest::newRow("photos added meanwhile keep the limit of three")
            << QString() << 0.0 << 0.0 << QString() << QStringList{QStringLiteral("op-1"), QStringLiteral("op-2")}
            << QByteArray("{\"imageIds\":[\"ai-1\",\"ai-2\"]}") << QString() << 0.0 << 0.0 << QString()
            << QStringList{QStringLiteral("op-1"), QStringLiteral("op-2"), QStringLiteral("ai-1")};
    }
    void thePhotoAnswerFillsTheRecord() {
        QFETCH(QString, description);
        QFETCH(double, width);
        QFETCH(double, weight);
        QFETCH(QString, keyWord);
        QFETCH(QStringList, photos);
        QFETCH(QByteArray, answer);
        ProductUploadModel record;
        record.longDescription = description;
        record.width = width;
        record.weight = weight;
        record.keyWord = keyWord;
        record.onlinePhotoIds = photos;
        const ProductUploadModel next = withOnlinePhotoAnswer(record, toolkit::json::parse(answer).as_object());
        QTEST(next.longDescription, "wantDescription");
        QTEST(next.width, "wantWidth");
        QTEST(next.weight, "wantWeight");
        QTEST(next.keyWord, "wantKeyWord");
        QTEST(next.onlinePhotoIds, "wantPhotos");
    }

    void aPhotoAnswerOfTheWrongShapeIsRefused_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("ids not a list") << QByteArray("{\"imageIds\":\"ai-1\"}");
        QTest::newRow("suggestions not an object") << QByteArray("{\"description\":\"Kola\"}");
        QTest::newRow("a size as text") << QByteArray("{\"description\":{\"width\":\"30\"}}");
    }
    void aPhotoAnswerOfTheWrongShapeIsRefused() {
        QFETCH(QByteArray, answer);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError,
                                 withOnlinePhotoAnswer(ProductUploadModel{}, toolkit::json::parse(answer).as_object()));
    }

    // A new product asks for a preview with its name in the body; a saved one names itself in
    // the path and sends the same values as query parameters. An empty reference is left out.
    void theGenerationAsksForTheMissingPhotos_data() {
        QTest::addColumn<QString>("productId");
        QTest::addColumn<bool>("withReference");
        QTest::addColumn<QByteArray>("wantTarget");
        QTest::addColumn<QByteArray>("wantBody");
        QTest::newRow("new product")
            << QString() << false << QByteArray("/api/product/ai-online-images/preview")
            << QByteArray(
                   "{\"name\":\"Kola 1 l\",\"count\":2,\"existingPhotoCount\":1,\"description\":\"Sovuq\","
                   "\"prompt\":\"Qisqa yoz\"}");
        QTest::newRow("new product with a reference")
            << QString() << true << QByteArray("/api/product/ai-online-images/preview")
            << QByteArray(
                   "{\"name\":\"Kola 1 l\",\"count\":2,\"existingPhotoCount\":1,\"description\":\"Sovuq\","
                   "\"prompt\":\"Qisqa yoz\",\"referenceImageId\":\"img-2\"}");
        QTest::newRow("saved product")
            << QStringLiteral("p-7") << false
            << QByteArray("/api/product/p-7/ai-online-images?count=2&description=Sovuq&prompt=Qisqa%20yoz")
            << QByteArray();
        QTest::newRow("saved product with a reference")
            << QStringLiteral("p-7") << true
            << QByteArray(
                   "/api/product/p-7/ai-online-images?count=2&description=Sovuq&prompt=Qisqa%20yoz"
                   "&referenceImageId=img-2")
            << QByteArray();
    }
    void theGenerationAsksForTheMissingPhotos() {
        QFETCH(QString, productId);
        QFETCH(bool, withReference);
        QFETCH(QByteArray, wantTarget);
        QFETCH(QByteArray, wantBody);
        m_fixture.servePhotoUploads();
        m_fixture.server().route(
            "POST", Match::Prefix, QStringLiteral("/api/product/"),
            okAnswer(
                boost::json::object{{"imageIds", boost::json::array{"ai-1", "ai-2"}},
                                    {"description", boost::json::object{{"description", "Muzdek"}, {"weight", 1.0}}}}));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users(),
                             productId.isEmpty() ? std::nullopt : std::optional<QString>(productId));
        const QString picture = writePicture();
        bloc.add(ProductNameChanged{QStringLiteral("Kola 1 l")});
        bloc.add(LongDescriptionChanged{QStringLiteral("Sovuq")});
        bloc.add(AiPromptChanged{QStringLiteral("Qisqa yoz")});
        bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(bloc.state().uploadProductModel.onlinePhotoIds, QStringList{QStringLiteral("img-1")});
        if (withReference) {
            bloc.add(ReferenceProductImageChanged{picture});
            QTRY_COMPARE(bloc.state().uploadProductModel.referenceImageId, QStringLiteral("img-2"));
        }
        QList<EditProductStatus> statuses;
        connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, this, [&] { statuses.append(bloc.state().status); });
        const qsizetype before = m_fixture.server().requestCount();
        bloc.add(GenerateOnlineProductPhotos{});
        // A second press while the first waits asks for nothing more.
        bloc.add(GenerateOnlineProductPhotos{});
        QTRY_COMPARE(bloc.state().status, EditProductStatus::success);
        QCOMPARE(m_fixture.server().requestCount(), before + 1);
        const RecordedRequest sent = m_fixture.server().requests().last();
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.target, wantTarget);
        QCOMPARE(wantBody.isEmpty() ? sent.body : bodyText(sent), wantBody);
        QCOMPARE(statuses, (QList{EditProductStatus::submitLoading, EditProductStatus::success}));
        const ProductUploadModel& record = bloc.state().uploadProductModel;
        QCOMPARE(record.onlinePhotoIds,
                 (QStringList{QStringLiteral("img-1"), QStringLiteral("ai-1"), QStringLiteral("ai-2")}));
        QCOMPARE(record.longDescription, QStringLiteral("Sovuq\n\nMuzdek"));
        QCOMPARE(record.weight, 1.0);
    }

    void threePhotosAskForNothing() {
        m_fixture.servePhotoUploads();
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        const QString picture = writePicture();
        for (int i = 0; i < 3; ++i)
            bloc.add(OnlineProductPhotoAdded{picture});
        QTRY_COMPARE(bloc.state().uploadProductModel.onlinePhotoIds.size(), 3);
        const EditProductState before = bloc.state();
        const qsizetype sent = m_fixture.server().requestCount();
        bloc.add(GenerateOnlineProductPhotos{});
        QTest::qWait(100);
        QCOMPARE(m_fixture.server().requestCount(), sent);
        QCOMPARE(bloc.state(), before);
    }

    void aFailedGenerationKeepsTheRecord_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("refused") << 500 << QByteArray("{\"message\":\"AI band\"}");
        QTest::newRow("wrong shape") << 200 << QByteArray("{\"object\":{\"imageIds\":{\"id\":\"ai-1\"}}}");
    }
    void aFailedGenerationKeepsTheRecord() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        m_fixture.server().on("POST", QStringLiteral("/api/product/ai-online-images/preview"),
                              FakeResponse::json(status, answer));
        EditProductBloc bloc(m_fixture.images(), m_fixture.products(), m_fixture.users());
        bloc.add(LongDescriptionChanged{QStringLiteral("Sovuq")});
        const ProductUploadModel before = bloc.state().uploadProductModel;
        bloc.add(GenerateOnlineProductPhotos{});
        QTRY_COMPARE(bloc.state().status, EditProductStatus::failure);
        QCOMPARE(bloc.state().uploadProductModel, before);
        QCOMPARE(bloc.state().errorText, QString());
    }

private:
    bool hasRequest(const QString& path) {
        const QList<RecordedRequest> requests = m_fixture.server().requests();
        return std::any_of(requests.begin(), requests.end(), [&](const RecordedRequest& r) { return r.path == path; });
    }
    QString writePicture() {
        const QString picture = m_pictures.filePath(QStringLiteral("photo.jpg"));
        QFile file(picture);
        if (file.open(QIODevice::WriteOnly))
            file.write("jpeg");
        return picture;
    }

    QTemporaryDir m_pictures;
    EditProductFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestEditProductBloc)
#include "test_edit_product_bloc.moc"
