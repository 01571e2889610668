// The product form of a product with 50 variants stocked in 2 branches: what building its
// controls costs (the three prices, the branches with their stock, and the variant editor with
// a card per variant: its picture, barcode and three prices), and what one change of a price costs with everything that
// follows it (the record in som, the profit line, every control comparing its value).

#include "core/api_client/api_client.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/product_editor/bloc/edit_product_bloc.h"
#include "features/product_editor/widgets/product_form_fields.h"
#include "features/product_editor/widgets/variant_editor.h"
#include "support/http/fake_http_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace kavsar;
using namespace kavsar::product_editor;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

boost::json::value okObject(boost::json::value object) {
    return boost::json::object{{"success", true}, {"message", "OK"}, {"object", std::move(object)}};
}

QCoro::Task<void> storeSession(UserStorage& storage, QList<BranchModel> branches, bool& done) {
    const QString businessId = QStringLiteral("biz-1");
    QCoro::Task<void> storingId = storage.setBusinessId(businessId);
    co_await storingId;
    QCoro::Task<void> storingBranches = storage.setBranches(branches);
    co_await storingBranches;
    done = true;
}

struct FormFixture {
    QTemporaryDir dir;
    std::shared_ptr<QSettings> preferences;
    std::optional<UserStorage> storage;
    FakeHttpServer server;
    std::optional<ApiClient> client;
    std::optional<ImageRepository> images;
    std::optional<ProductRepository> products;
    std::optional<UserRepository> users;
    std::optional<Tr> tr;
    std::unique_ptr<EditProductBloc> bloc;

    FormFixture() {
        preferences = std::make_shared<QSettings>(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(preferences, toolkit::protect::DataProtector(dir.filePath(QStringLiteral("protect.key"))));
        storage.emplace(PersistentStorage(preferences));
        server.listen();
        server.route("GET", Match::Prefix, QStringLiteral("/api/currency/"),
                     FakeResponse::json(200, okObject(boost::json::object{{"course", 12650.0}})));
        server.route("GET", Match::Prefix, QStringLiteral("/api/"), FakeResponse::json(200, okObject(boost::json::array{})));
        ApiClientSettings settings;
        settings.http = HttpClientSettings{server.url(QStringLiteral("/api/")), 30s, 30s};
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), server.port()}}, 10s);
        client.emplace(*storage, settings);
        images.emplace(*storage, settings);
        products.emplace(*client);
        users.emplace(*client, *storage);
        tr.emplace(*preferences, QStringLiteral("uz_UZ"));
        BranchModel first;
        first.id = QStringLiteral("br-1");
        first.name = QStringLiteral("Chilonzor");
        BranchModel second;
        second.id = QStringLiteral("br-2");
        second.name = QStringLiteral("Yunusobod");
        bool stored = false;
        storeSession(*storage, {first, second}, stored);
        waitUntil([&] { return stored; });
        bloc = std::make_unique<EditProductBloc>(*images, *products, *users);
        bloc->add(DataLoaded{});
        waitUntil([&] { return bloc->state().status == EditProductStatus::success; });
        ProductTypeModel size{QStringLiteral("t-1"), QStringLiteral("Hajm"), QStringLiteral("biz-1"), {}};
        QStringList ids;
        for (int i = 0; i < 50; ++i) {
            size.values.append({QStringLiteral("v-%1").arg(i), QStringLiteral("%1 ml").arg(100 + i * 10)});
            ids << size.values.last().id;
        }
        bloc->add(BranchesChanged{{first, second}});
        bloc->add(BranchStockAmountChanged{first.id, 5});
        bloc->add(BranchStockAmountChanged{second.id, 3});
        bloc->add(SalePriceToggleChanged{true});
        bloc->add(ProductTypeChanged{size, false});
        bloc->add(ProductTypeCombinationsAdded{ids, {}});
    }

    template <typename Done>
    static void waitUntil(Done done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // The controls of the form, as the pages and the variant dialog place them.
    std::unique_ptr<QWidget> buildForm() {
        auto form = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(form.get());
        const ProductFormContext context{*bloc, *tr, kavsar::configOf(kavsar::NumberFormatOption::spaceDot2)};
        column->addWidget(new ProductNameTextField(context, form.get()));
        column->addWidget(new BarcodeTextField(context, form.get()));
        column->addWidget(new SelectCustomerBranch(context, form.get()));
        column->addWidget(new BranchStockFields(context, form.get()));
        column->addWidget(new SingleTypeProductFields(context, form.get()));
        column->addWidget(new ProductTypeWidgets(context, *client, form.get()));
        form->resize(1000, 800);
        column->activate();
        return form;
    }
};

FormFixture& formFixture() {
    static FormFixture instance;
    return instance;
}

void BM_BuildFormWith50Variants(benchmark::State& state) {
    FormFixture& f = formFixture();
    if (f.bloc->state().uploadProductModel.productTypePricePostDtoList.size() != 50) {
        state.SkipWithError("the form did not load");
        return;
    }
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<QWidget> form = f.buildForm();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_PriceChangeWith50Variants(benchmark::State& state) {
    FormFixture& f = formFixture();
    std::unique_ptr<QWidget> form = f.buildForm();
    f.bloc->add(BuyPriceChanged{8000});
    double typed = 1.0;
    for (auto _ : state) {
        typed = typed == 1.0 ? 1.5 : 1.0;
        const auto start = std::chrono::steady_clock::now();
        f.bloc->add(SalePriceChanged{typed});
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace

BENCHMARK(BM_BuildFormWith50Variants)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PriceChangeWith50Variants)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
