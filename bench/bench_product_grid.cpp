// The product grid with 100,000 products loaded: what one further page of 20 costs (the
// rows appended and the view brought up to date), and what a change of the query costs on
// this side (every row dropped, the first page of the new query shown).

#include "core/formats/number_format.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/catalogue/list/widgets/product_grid_header.h"
#include "features/catalogue/list/widgets/product_grid_model.h"

#include <QApplication>
#include <QHeaderView>
#include <QLoggingCategory>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace kavsar;
using namespace kavsar::catalogue;

namespace {

QList<ProductModel> gridPage(int first, int count) {
    QList<ProductModel> products;
    products.reserve(count);
    for (int serial = first; serial < first + count; ++serial) {
        ProductModel product;
        product.productId = QStringLiteral("p-%1").arg(serial);
        product.productName = QStringLiteral("Mahsulot %1").arg(serial);
        product.barcode = QStringLiteral("478%1").arg(1000000 + serial);
        product.measurementId = QStringLiteral("dona");
        product.amount = serial % 50;
        product.category = QStringLiteral("Ichimliklar");
        product.brandName = QStringLiteral("Nestle");
        product.buyPrice = 1000 + serial % 900;
        product.salePrice = product.buyPrice * 1.25;
        product.grossPrice = product.buyPrice * 1.1;
        product.salePriceDollar = product.salePrice / 12650;
        product.isGlobal = serial % 2 == 0;
        products.append(product);
    }
    return products;
}

struct LoadedGrid {
    QTemporaryDir folder;
    QSettings preferences{folder.filePath(QStringLiteral("prefs.ini")), QSettings::IniFormat};
    Tr tr{preferences, QStringLiteral("uz_UZ")};
    NumberFormatStore formats{PersistentStorage(
        std::make_shared<QSettings>(folder.filePath(QStringLiteral("formats.ini")), QSettings::IniFormat))};
    ProductGridModel model{nullptr, formats};
    QTableView view;
    ProductGridHeader* header = new ProductGridHeader(tr);

    LoadedGrid() {
        const QList<ProductGridColumn> columns = productGridColumns(true);
        model.setColumns(columns);
        view.setModel(&model);
        view.setHorizontalHeader(header);
        QStringList fields;
        QList<bool> sortable;
        for (const ProductGridColumn& column : columns) {
            fields.append(column.field);
            sortable.append(column.sortable);
        }
        header->setFields(fields, sortable);
        view.verticalHeader()->setDefaultSectionSize(52);
        view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view.verticalHeader()->hide();
        view.resize(1400, 800);
        view.show();
        // 5,000 pages of 20 in one go, as they would have come.
        model.setProducts(gridPage(1, 100000));
        QApplication::processEvents();
    }
};

void BM_AppendPageAt100k(benchmark::State& state) {
    LoadedGrid grid;
    int next = 100001;
    for (auto _ : state) {
        const QList<ProductModel> page = gridPage(next, 20);
        next += 20;
        const auto start = std::chrono::steady_clock::now();
        grid.model.append(page);
        QApplication::processEvents();
        grid.view.viewport()->repaint();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_QueryChangeAt100k(benchmark::State& state) {
    LoadedGrid grid;
    const QList<ProductModel> loaded = gridPage(1, 100000);
    const QList<ProductModel> firstPage = gridPage(500000, 20);
    for (auto _ : state) {
        grid.model.setProducts(loaded);
        QApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        grid.header->sortBy(QStringLiteral("sale"), Qt::DescendingOrder);
        grid.model.setProducts({});
        grid.model.setProducts(firstPage);
        QApplication::processEvents();
        grid.view.viewport()->repaint();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

}  // namespace

BENCHMARK(BM_AppendPageAt100k)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryChangeAt100k)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
