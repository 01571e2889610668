#include "../manufacture_answers.h"
#include "../manufacture_fixture.h"
#include "features/manufacturing/edit_production/edit_production_bloc.h"
#include "support/main/test_main.h"

#include <QDateTime>

using namespace kavsar;
using namespace kavsar::manufacturing;
using namespace kavsar::manufacturing::edit_production_event;
using namespace kavsar::testing;

namespace {

// A recipe for 10 loaves: 2.5 kg of flour worth 25 000 and a by-product line, one cost line.
QByteArray recipeAnswer(bool costEachOne) {
    return QByteArray(R"({"success":true,"object":{"id":"r-1","branch":{"id":"b-1","name":"Markaz"},)"
                      R"("product":{"id":"p-non","name":"Non","barcode":"478","salePrice":3000},"quantity":10,)"
                      R"("cost":1000,"costEachOne":)") +
           (costEachOne ? "true" : "false") +
           R"(,"contentPrice":24000,"totalPrice":25000,"contentProducts":[)"
           R"({"id":"l-1","product":{"id":"m-un","name":"Un","barcode":"1","salePrice":12000},"quantity":2.5,)"
           R"("totalPrice":25000,"byProduct":false,"lossProduct":false,"measurementName":"kg",)"
           R"("productWarehouseAmount":40},)"
           R"({"id":"l-2","product":{"id":"m-kepak","name":"Kepak","barcode":"2","salePrice":400},"quantity":1,)"
           R"("totalPrice":300,"byProduct":true,"lossProduct":false,"measurementName":"kg"}],)"
           R"("costGetDtoList":[{"costTypeId":"ct-1","costTypeName":"Gaz","sum":1000}]}})";
}

ContentModel recipe(const QString& id) {
    ContentModel content;
    content.id = id;
    return content;
}

ProductForTradeModel product(const QString& id, double buyPrice, double salePrice) {
    ProductForTradeModel found;
    found.productId = id;
    found.name = id;
    found.buyPrice = buyPrice;
    found.salePrice = salePrice;
    found.amount = 7;
    return found;
}

UserModel worker(const QString& id) {
    UserModel user;
    user.id = id;
    user.firstName = QStringLiteral("Ali");
    user.lastName = id;
    return user;
}

// How the server treats one run: it stores it and the answer is lost on the way back (dropped
// or cut), or the connection drops before it stored anything.
enum class LostRun { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// The branch's runs as the server lists them, newest first.
struct RunBook {
    boost::json::array runs;
    QList<LostRun> lost;  // per run sent, while any are left; then answered
    int posts = 0;
    bool readsDropped = false;

    static boost::json::object listed(const boost::json::object& sent, qint64 createdAt) {
        return boost::json::object{{"id", "run-x"},
                                   {"createdAt", createdAt},
                                   {"product", {{"id", sent.at("productId")}}},
                                   {"totalQuantity", sent.at("totalQuantity")},
                                   {"invalid", sent.at("invalid")},
                                   {"totalPrice", sent.at("totalPrice")},
                                   {"description", sent.at("description")}};
    }

    void route(FakeHttpServer& server) {
        server.on("POST", QStringLiteral("/api/production"), [this](const RecordedRequest& request) {
            ++posts;
            const std::optional<LostRun> how = lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
            if (how == LostRun::DropBeforeStoring)
                return FakeResponse::drop();
            runs.insert(runs.begin(), listed(request.json().as_object(), QDateTime::currentMSecsSinceEpoch()));
            const FakeResponse answer = FakeResponse::json(200, kNullObject);
            if (how == LostRun::DropAfterStoring)
                return FakeResponse::drop();
            if (how == LostRun::CutAfterStoring)
                return FakeResponse::cutHalfWay(answer);
            return answer;
        });
        server.on("GET", QStringLiteral("/api/production/by-branch/b-1"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return FakeResponse::json(200, boost::json::value{{"success", true},
                                                              {"object",
                                                               {{"totalItems", runs.size()},
                                                                {"getAllProduction", runs},
                                                                {"totalPages", 1},
                                                                {"currentPage", 0}}}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostRun>)

class TestEditProductionBloc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ManufactureFixture>();
        for (const char* branch : {"b-1", "b-2"}) {
            m_fixture->server().on(
                "GET", QStringLiteral("/api/content/by-branch/") + QLatin1String(branch),
                FakeResponse::json(200, QByteArray(R"({"success":true,"object":[{"id":"r-1","quantity":10}]})")));
            m_fixture->server().on(
                "GET", QStringLiteral("/api/cost-type/get-by-branch/") + QLatin1String(branch),
                FakeResponse::json(
                    200, QByteArray(R"({"success":true,"object":[{"id":"ct-1","name":"Gaz","branchId":"b-1"}]})")));
        }
        m_fixture->server().on("POST", QStringLiteral("/api/production"), FakeResponse::json(200, kNullObject));
    }
    void cleanup() {
        m_bloc.reset();
        m_fixture.reset();
    }

    void scaledAmount_data() {
        QTest::addColumn<double>("lineAmount");
        QTest::addColumn<double>("recipeQuantity");
        QTest::addColumn<double>("runQuantity");
        QTest::addColumn<double>("scaled");
        QTest::newRow("doubled") << 2.5 << 10.0 << 20.0 << 5.0;
        QTest::newRow("a fraction") << 2.5 << 10.0 << 3.0 << 0.75;
        QTest::newRow("no run quantity") << 2.5 << 10.0 << 0.0 << 0.0;
        QTest::newRow("double arithmetic, unrounded") << 0.1 << 1.0 << 3.0 << 0.30000000000000004;
        QTest::newRow("made by hand keeps its amount") << 4.0 << 0.0 << 9.0 << 4.0;
    }

    void scaledAmount() {
        QFETCH(double, lineAmount);
        QFETCH(double, recipeQuantity);
        QFETCH(double, runQuantity);
        EditProductionState state;
        state.productionUploadModel.notChangedTotalQuantity = recipeQuantity;
        state.productionUploadModel.totalQuantity = runQuantity;
        ContentProductDtoList line;
        line.quantity = lineAmount;
        line.notChangedQuantity = recipeQuantity > 0 ? lineAmount : 0.0;
        QFETCH(double, scaled);
        // Exactly, not within QCOMPARE's tolerance: the amount is never rounded.
        QVERIFY2(state.getProductAmount(line) == scaled,
                 qPrintable(QString::number(state.getProductAmount(line), 'g', 17)));
    }

    // A run from the recipe, scaled to 20 loaves, with shift, description, defects, date, an
    // employee and a lost product: sent exactly as shown.
    void runBody_data() {
        QTest::addColumn<bool>("costEachOne");
        QTest::addColumn<double>("total");
        QTest::addColumn<QByteArray>("totalText");
        // Materials 50 000 less the bran by-product 800 (2 at 400, the amount the screen sends
        // back), lost 2 × 150; costs 1 000 + a salary of 500.
        QTest::newRow("per batch") << false << 50400.0 << QByteArray("50400.0");
        QTest::newRow("per unit: costs times the quantity, cost unmultiplied")
            << true << 78900.0 << QByteArray("78900.0");
    }

    void runBody() {
        QFETCH(bool, costEachOne);
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/r-1"),
                               FakeResponse::json(200, recipeAnswer(costEachOne)));
        EditProductionBloc& bloc = open();
        bloc.add(DateChanged{QStringLiteral("2026-12-14")});
        bloc.add(DescriptionChanged{QStringLiteral("Ertalabki partiya")});
        bloc.add(InvalidChanged{2});
        bloc.add(WorkShiftChanged{WorkShift::nightTime});
        bloc.add(ContentChanged{recipe(QStringLiteral("r-1"))});
        QTRY_COMPARE(bloc.state().loadedContentId, QStringLiteral("r-1"));
        QCOMPARE(bloc.state().productionUploadModel.totalQuantity, 10.0);
        bloc.add(edit_production_event::QuantityChanged{20});
        QTRY_COMPARE(bloc.state().productionUploadModel.totalQuantity, 20.0);
        for (int i = 0; i < 2; ++i)
            bloc.add(edit_production_event::ProductAmountChanged{
                bloc.state().getProductAmount(bloc.state().productionUploadModel.contentProductDtoList[i]), i});
        bloc.add(ProductAdded{product(QStringLiteral("m-yog"), 100, 150)});
        bloc.add(LostProductAmountChanged{0, 2});
        bloc.add(EmployeeAdded{worker(QStringLiteral("u-7"))});
        bloc.add(EmployeeSalaryChanged{0, 500});
        QTRY_COMPARE(bloc.state().productionUploadModel.employeeDtoList.value(0).salary, 500.0);
        QTEST(bloc.state().getAllTotalSum(), "total");
        QVERIFY(bloc.state().isValid());
        bloc.add(edit_production_event::Submit{});
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::editing);
        QFETCH(QByteArray, totalText);
        const QByteArray flag = costEachOne ? QByteArray("true,") : QByteArray("false,");
        const QByteArray expected =
            QByteArray() +
            R"({"branchId":"b-1","contentPrice":49200.0,)"
            R"("contentProductDtoList":[{"byProduct":false,"productId":"m-un","quantity":5.0,)"
            R"("totalPrice":50000.0,"productWarehouseAmount":40.0,"productTypePriceId":""},)"
            R"({"byProduct":true,"productId":"m-kepak","quantity":2.0,"totalPrice":800.0,)"
            R"("productWarehouseAmount":0.0,"productTypePriceId":""}],"cost":1500.0,)"
            R"("costDtoList":[{"costTypeId":"ct-1","sum":1000.0}],"costEachOne":)" +
            flag +
            R"("date":"2026-12-14","description":"Ertalabki partiya","invalid":2,)"
            R"("lossContentProductDtoList":[{"byProduct":false,"productId":"m-yog","quantity":2.0,)"
            R"("totalPrice":300.0,"productWarehouseAmount":7.0,"productTypePriceId":""}],)"
            R"("productId":"p-non","productTypePriceId":"","selectedSmen":"NOCH","totalPrice":)" +
            totalText + R"(,"totalQuantity":20.0,"employeeDtoList":[{"userId":"u-7","salary":500.0}]})";
        QCOMPARE(m_fixture->server().lastRequest().body, expected);
    }

    // Another recipe or branch replaces the run; what the controls show stays in it, and a run
    // always leaves with a date.
    void replacingTheRunKeepsWhatIsShown() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/r-1"),
                               FakeResponse::json(200, recipeAnswer(false)));
        EditProductionBloc& bloc = open();
        bloc.add(DescriptionChanged{QStringLiteral("Kechki")});
        bloc.add(InvalidChanged{3});
        bloc.add(WorkShiftChanged{WorkShift::threeTime});
        bloc.add(DateChanged{QStringLiteral("2026-12-01")});
        bloc.add(ContentChanged{recipe(QStringLiteral("r-1"))});
        QTRY_COMPARE(bloc.state().loadedContentId, QStringLiteral("r-1"));
        const ProductionUploadModel& run = bloc.state().productionUploadModel;
        QCOMPARE(run.description, QStringLiteral("Kechki"));
        QCOMPARE(run.invalid, 3);
        QCOMPARE(run.selectedSmen, QStringLiteral("3-smen"));
        QCOMPARE(run.date, QStringLiteral("2026-12-01"));
        QCOMPARE(run.contentProductDtoList.size(), 2);

        bloc.add(BranchChanged{bloc.state().branches[1]});
        QTRY_VERIFY(bloc.state().productionUploadModel.contentProductDtoList.isEmpty());
        QCOMPARE(bloc.state().productionUploadModel.description, QStringLiteral("Kechki"));
        QCOMPARE(bloc.state().productionUploadModel.selectedSmen, QStringLiteral("3-smen"));
        QCOMPARE(bloc.state().productionUploadModel.date, QStringLiteral("2026-12-01"));
        QVERIFY(!bloc.state().content);

        bloc.add(DateChanged{QString()});
        bloc.add(ManualProductSelected{product(QStringLiteral("p-somsa"), 0, 0)});
        bloc.add(ManualMaterialAdded{product(QStringLiteral("m-go'sht"), 1000, 1200)});
        QTRY_VERIFY(bloc.state().isValid());
        bloc.add(edit_production_event::Submit{});
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::editing);
        QCOMPARE(m_fixture->server().lastRequest().json().as_object().at("date").as_string(), "2026-12-15");
    }

    // A recipe chosen but not read must not send the lines of the one before under its name.
    void aRecipeThatCouldNotBeReadCannotBeSent() {
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/r-1"),
                               FakeResponse::json(200, recipeAnswer(false)));
        m_fixture->server().on("GET", QStringLiteral("/api/content/new/r-2"), FakeResponse::json(503, kNullObject));
        EditProductionBloc& bloc = open();
        bloc.add(WorkShiftChanged{WorkShift::dayTime});
        bloc.add(ContentChanged{recipe(QStringLiteral("r-1"))});
        QTRY_VERIFY(bloc.state().isValid());
        bloc.add(ContentChanged{recipe(QStringLiteral("r-2"))});
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::failure);
        QVERIFY(!bloc.state().errorText.isEmpty());
        QVERIFY(!bloc.state().isValid());
        bloc.add(edit_production_event::Submit{});
        QTest::qWait(100);
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/production")), 0);
    }

    void refusedSaveKeepsTheRun() {
        m_fixture->server().on("POST", QStringLiteral("/api/production"), FakeResponse::json(400, kNullObject));
        EditProductionBloc& bloc = open();
        bloc.add(WorkShiftChanged{WorkShift::dayTime});
        bloc.add(ManualProductSelected{product(QStringLiteral("p-somsa"), 0, 0)});
        bloc.add(ManualMaterialAdded{product(QStringLiteral("m-un"), 1000, 1200)});
        bloc.add(edit_production_event::Submit{});
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::failure);
        QCOMPARE(bloc.state().errorText, QStringLiteral("Malumot mavjud emas: 400"));
        QCOMPARE(bloc.state().productionUploadModel.contentProductDtoList.size(), 1);
        QVERIFY(bloc.state().isValid());
    }

    // A run whose answer is lost is stored once, however often "save" is pressed: the branch's
    // latest runs tell whether the server took it (the same run stored an hour ago is not it);
    // while they cannot be read the state says so, the run stays and nothing is sent.
    void aLostRunIsStoredOnce_data() {
        QTest::addColumn<QList<LostRun>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the runs unreadable
        QTest::addColumn<int>("presses");            // until the run is stored
        QTest::addColumn<int>("posts");
        QTest::newRow("stored, then dropped") << QList<LostRun>{LostRun::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostRun>{LostRun::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostRun>{LostRun::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the runs unreadable")
            << QList<LostRun>{LostRun::DropAfterStoring} << 2 << 3 << 1;
    }
    void aLostRunIsStoredOnce() {
        QFETCH(QList<LostRun>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, posts);
        RunBook book;
        book.route(m_fixture->server());
        EditProductionBloc& bloc = open();
        bloc.add(WorkShiftChanged{WorkShift::dayTime});
        bloc.add(DescriptionChanged{QStringLiteral("Ertalabki partiya")});
        bloc.add(ManualProductSelected{product(QStringLiteral("p-somsa"), 0, 0)});
        bloc.add(ManualMaterialAdded{product(QStringLiteral("m-un"), 1000, 1200)});
        QTRY_VERIFY(bloc.state().isValid());
        book.runs.push_back(
            RunBook::listed(bloc.body(bloc.state()).toJson(), QDateTime::currentMSecsSinceEpoch() - 3600 * 1000));
        book.lost = lost;
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            bloc.add(edit_production_event::Submit{});
            if (press == presses)
                break;
            QTRY_COMPARE(bloc.state().status, EditProductionStatus::failure);
            QCOMPARE(bloc.state().errorText == QLatin1String(kOutcomeUnknownKey), book.readsDropped);
            QVERIFY(bloc.state().isValid());
        }
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::editing);
        QCOMPARE(book.runs.size(), std::size_t(2));
        QCOMPARE(book.posts, posts);
    }

    // A press while the run is being sent sends nothing more.
    void aSecondSaveWhileOneRunsIsRefused() {
        m_fixture->server().on("POST", QStringLiteral("/api/production"),
                               FakeResponse::json(200, kNullObject).withDelay(std::chrono::milliseconds(300)));
        EditProductionBloc& bloc = open();
        bloc.add(WorkShiftChanged{WorkShift::nightTime});
        bloc.add(ManualProductSelected{product(QStringLiteral("p-somsa"), 0, 0)});
        bloc.add(ManualMaterialAdded{product(QStringLiteral("m-un"), 1000, 1200)});
        bloc.add(edit_production_event::Submit{});
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::submitLoading);
        QVERIFY(!bloc.state().isValid());
        bloc.add(edit_production_event::Submit{});
        QTRY_COMPARE(bloc.state().status, EditProductionStatus::editing);
        QCOMPARE(m_fixture->count("POST", QStringLiteral("/api/production")), 1);
    }

    // A user without stored branches gets no branch, and no recipes or cost types are asked for.
    void withoutBranchesNothingIsLoaded() {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, {});
        m_fixture->server().clearRequests();
        EditProductionBloc bloc(*m_fixture->manufacture, *m_fixture->users);
        bloc.add(DataLaoded{});
        QTest::qWait(200);
        QVERIFY(!bloc.state().branch);
        QVERIFY(bloc.state().branches.isEmpty());
        QVERIFY(bloc.state().contents.isEmpty());
        QVERIFY(bloc.state().lessProducts.isEmpty());
        QCOMPARE(m_fixture->server().requests().size(), 0);
    }

    void handAddedLinesAndEmployeesAreNotDoubled() {
        EditProductionBloc& bloc = open();
        bloc.add(ManualProductSelected{product(QStringLiteral("p-somsa"), 0, 0)});
        bloc.add(ManualMaterialAdded{product(QStringLiteral("m-un"), 1000, 1200)});
        bloc.add(ManualMaterialAdded{product(QStringLiteral("m-un"), 1000, 1200)});
        bloc.add(EmployeeAdded{worker(QStringLiteral("u-1"))});
        bloc.add(EmployeeAdded{worker(QStringLiteral("u-1"))});
        bloc.add(ManualMaterialTypeChanged{0, true});
        QTRY_COMPARE(bloc.state().productionUploadModel.contentProductDtoList.value(0).totalPrice, 2400.0);
        const ProductionUploadModel& run = bloc.state().productionUploadModel;
        QCOMPARE(run.contentProductDtoList.size(), 1);
        QCOMPARE(run.contentProductDtoList[0].quantity, 2.0);
        QCOMPARE(run.employeeDtoList.size(), 1);
        QCOMPARE(run.employeeDtoList[0].name, QStringLiteral("Ali u-1"));
        QCOMPARE(run.employeeDtoList[0].salary, 0.0);
        QCOMPARE(bloc.state().cleanRowMaterialPrice(), -2400.0);
        QVERIFY(!bloc.state().isValid());  // no shift yet
    }

private:
    EditProductionBloc& open() {
        m_bloc = std::make_unique<EditProductionBloc>(*m_fixture->manufacture, *m_fixture->users,
                                                      [] { return QDateTime(QDate(2026, 12, 15), QTime(9, 30)); });
        m_bloc->add(DataLaoded{});
        (void)QTest::qWaitFor([this] { return m_bloc->state().branch.has_value(); }, 5000);
        return *m_bloc;
    }

    std::unique_ptr<ManufactureFixture> m_fixture;
    std::unique_ptr<EditProductionBloc> m_bloc;
};

KAVSAR_TEST_MAIN(TestEditProductionBloc)
#include "test_edit_production_bloc.moc"
