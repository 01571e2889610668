// The sale receipt of a 200-line sale laid out and encoded in code page 866 (everything the
// receipt does between the server's answers and the printer), with returns and cashback.

#include "core/printer/printer_settings.h"
#include "core/records/trade/trade_upload_model.h"
#include "features/sales/receipts/receipt_documents.h"

#include <benchmark/benchmark.h>

#include <boost/json.hpp>

namespace {

namespace json = boost::json;

json::value saleOf(int lines) {
    json::array products;
    for (int i = 0; i < lines; ++i) {
        products.push_back(json::object{
            {"id", "line-" + std::to_string(i)},
            {"product",
             json::object{{"name", "Mahsulot nomi uzunroq matn bilan " + std::to_string(i)},
                          {"cashbackValue", i % 3 == 0 ? 5 : 0},
                          {"cashbackType", "PERCENT"}}},
            {"tradedQuantity", 1.5 + i % 4},
            {"totalSalePrice", 12500.0 * (1 + i % 7)}});
    }
    return json::object{
        {"trade", json::object{{"totalSum", 2500000.0}, {"paidSum", 2500000.0}, {"discountPercent", 5},
                               {"invoice", 1024}, {"payDate", 1709647620000LL},
                               {"trader", json::object{{"firstName", "Ali"}, {"lastName", "Valiyev"}}},
                               {"customer", json::object{{"name", "Olim"}, {"cashback", 1500}}},
                               {"branch", json::object{{"name", "Chilonzor"}}}}},
        {"tradeProductList", std::move(products)},
        {"paymentDtoList", json::array{json::object{{"type", "Naqd"}, {"paidSum", 2000000}},
                                       json::object{{"type", "PlastikKarta"}, {"paidSum", 500000}}}}};
}

using namespace kavsar;

void BM_SaleReceipt200Lines(benchmark::State& state) {
    const kavsar::PrinterSettings settings;
    const json::value sale = saleOf(200);
    const json::object returns{
        {"returnedProductList", json::array{json::object{{"tradeProductId", "line-3"}, {"productName", "Qaytgan"},
                                                         {"quantity", 1}, {"unitPrice", 12500}, {"totalSum", 12500}}}}};
    const std::optional<json::value> header =
        json::value(json::object{{"name", "Kavsar Market"}, {"footer", "Rahmat!\nYana keling"}});
    kavsar::TradeUploadModel request;
    kavsar::sales::ReceiptTexts texts;
    texts.title = QStringLiteral("SAVDO CHEKI");
    for (auto _ : state) {
        QByteArray bytes =
            kavsar::sales::tradeReceiptBytes(settings, header, sale, returns, request, texts, std::nullopt);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SaleReceipt200Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
