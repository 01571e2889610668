// The records' readers and writers: the first byte picks a record type, the rest is its JSON.
// A reader may refuse what it is given, but what it reads it must be able to write, and what
// it wrote must, from its second writing on, read back as the same record in the same text.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/business/business_model.h"
#include "core/records/car/car_model.h"
#include "core/records/category/category_model.h"
#include "core/records/customer/add_customer_model.h"
#include "core/records/customer/customer_info_model.h"
#include "core/records/customer/customer_pagination_model.h"
#include "core/records/customer/customer_prevented_info_model.h"
#include "core/records/customer/customer_trade_info_model.h"
#include "core/records/customer/customer_trade_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/records/image/image_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/manufacturing/single_content_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/records/manufacturing/single_production_model_new.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/records/products/product_about.h"
#include "core/records/products/product_amount.h"
#include "core/records/products/product_edit.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/products/product_info.h"
#include "core/records/products/product_model.h"
#include "core/records/products/product_pageable.h"
#include "core/records/products/product_type_model.h"
#include "core/records/products/product_upload_model.h"
#include "core/records/purchase/purchase_model.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "core/records/purchase/purchase_view_model.h"
#include "core/records/purchase/single_purchase_model.h"
#include "core/records/purchase/supplier_model.h"
#include "core/records/trade/trade_info_model.h"
#include "core/records/trade/trade_model.h"
#include "core/records/user/user_model.h"
#include "core/records/waiting/waiting_model.h"
#include "core/records/waiting/waiting_upload_model.h"

#include "fuzz_check.h"

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace kavsar;

struct RecordType {
    const char* name;
    void (*roundTrip)(const boost::json::value& document);
};

template <typename T>
void roundTripOf(const boost::json::value& document) {
    std::optional<T> read;
    try {
        read.emplace(T::fromJson(document));
    } catch (const std::exception&) {
        return;  // refused: a type error, a format error or the record's own failure
    }
    // One pass through the writer first: the server's format is not symmetric everywhere (the
    // empty product that stands in for a missing one has no web category, while a product read
    // without one has an empty text), so only a record that has been written once must then
    // keep its text and its value.
    const T record = T::fromJson(toolkit::json::parse(toolkit::json::toText(read->toJson())));
    const std::string written = toolkit::json::toText(record.toJson());
    const T again = T::fromJson(toolkit::json::parse(written));
    const std::string rewritten = toolkit::json::toText(again.toJson());
    FUZZ_CHECK(rewritten == written, written + " was written back as " + rewritten);
    if constexpr (std::equality_comparable<T>) {
        // A number that does not read takes the field's default, never not-a-number, so every
        // record equals itself.
        FUZZ_CHECK(record == record, written + " is unequal to itself");
        FUZZ_CHECK(again == record, written + " read back as another record");
    }
}

template <typename T>
constexpr RecordType entry(const char* name) {
    return {name, &roundTripOf<T>};
}

const RecordType kRecordTypes[] = {
    entry<AddCustomerGroupModel>("AddCustomerGroupModel"),
    entry<AddCustomerModel>("AddCustomerModel"),
    entry<BranchModel>("BranchModel"),
    entry<BranchModelNew>("BranchModelNew"),
    entry<BrandModel>("BrandModel"),
    entry<Business>("Business"),
    entry<BusinessModel>("BusinessModel"),
    entry<CarModel>("CarModel"),
    entry<Category>("Category"),
    entry<CategoryModel>("CategoryModel"),
    entry<ComboGetDtoList>("ComboGetDtoList"),
    entry<ContentModel>("ContentModel"),
    entry<ContentModelNew>("ContentModelNew"),
    entry<ContentModelPageable>("ContentModelPageable"),
    entry<ContentProductList>("ContentProductList"),
    entry<ContentProductModelNew>("ContentProductModelNew"),
    entry<ContentProductTypePrice>("ContentProductTypePrice"),
    entry<CostGetDto>("CostGetDto"),
    entry<CostGetDtoList>("CostGetDtoList"),
    entry<CostTypeModel>("CostTypeModel"),
    entry<CustomerInfoModel>("CustomerInfoModel"),
    entry<CustomerPaginationModel>("CustomerPaginationModel"),
    entry<CustomerPreventedInfoModel>("CustomerPreventedInfoModel"),
    entry<CustomerTradeInfoModel>("CustomerTradeInfoModel"),
    entry<CustomerTradeModel>("CustomerTradeModel"),
    entry<EditProductTypePriceGetDtoList>("EditProductTypePriceGetDtoList"),
    entry<EditedProduct>("EditedProduct"),
    entry<GetLessProduct>("GetLessProduct"),
    entry<HalolNasiyaOption>("HalolNasiyaOption"),
    entry<ImageModel>("ImageModel"),
    entry<MeasurementModel>("MeasurementModel"),
    entry<OutlayCategoryModel>("OutlayCategoryModel"),
    entry<OutlayModel>("OutlayModel"),
    entry<PayMethodModel>("PayMethodModel"),
    entry<PaymentPurchaseDto>("PaymentPurchaseDto"),
    entry<PaymentStatusModel>("PaymentStatusModel"),
    entry<PaymentUploadModel>("PaymentUploadModel"),
    entry<PreventedDto>("PreventedDto"),
    entry<Product>("Product"),
    entry<ProductAbout>("ProductAbout"),
    entry<ProductAmountList>("ProductAmountList"),
    entry<ProductAmountModel>("ProductAmountModel"),
    entry<ProductCutomerDtoList>("ProductCutomerDtoList"),
    entry<ProductEdit>("ProductEdit"),
    entry<ProductForTradeModel>("ProductForTradeModel"),
    entry<ProductInfo>("ProductInfo"),
    entry<ProductModel>("ProductModel"),
    entry<ProductModelNew>("ProductModelNew"),
    entry<ProductPageDto>("ProductPageDto"),
    entry<ProductPageable>("ProductPageable"),
    entry<ProductType>("ProductType"),
    entry<ProductTypeModel>("ProductTypeModel"),
    entry<ProductTypePrice>("ProductTypePrice"),
    entry<ProductTypeValue>("ProductTypeValue"),
    entry<ProductionModel>("ProductionModel"),
    entry<ProductionModelNew>("ProductionModelNew"),
    entry<ProductionModelPageable>("ProductionModelPageable"),
    entry<PurchaseModel>("PurchaseModel"),
    entry<PurchaseModelPageable>("PurchaseModelPageable"),
    entry<PurchaseOutlayDto>("PurchaseOutlayDto"),
    entry<PurchaseProductGetDtoList>("PurchaseProductGetDtoList"),
    entry<PurchaseProductList>("PurchaseProductList"),
    entry<PurchaseProductsDto>("PurchaseProductsDto"),
    entry<PurchaseUploadModel>("PurchaseUploadModel"),
    entry<PurchaseViewModel>("PurchaseViewModel"),
    entry<Role>("Role"),
    entry<SellerModel>("SellerModel"),
    entry<SingleContentModel>("SingleContentModel"),
    entry<SingleProductionModelNew>("SingleProductionModelNew"),
    entry<SinglePurchaseModel>("SinglePurchaseModel"),
    entry<Spender>("Spender"),
    entry<SupplierModel>("SupplierModel"),
    entry<TradeContent>("TradeContent"),
    entry<TradeInfoModel>("TradeInfoModel"),
    entry<TradeModel>("TradeModel"),
    entry<TradeProductList>("TradeProductList"),
    entry<TradeSettingModel>("TradeSettingModel"),
    entry<Trader>("Trader"),
    entry<TypeList>("TypeList"),
    entry<UserModel>("UserModel"),
    entry<WaitingModel>("WaitingModel"),
    entry<WaitingProductDtoList>("WaitingProductDtoList"),
    entry<WaitingProductGetDtoList>("WaitingProductGetDtoList"),
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const RecordType& type = kRecordTypes[data[0] % std::size(kRecordTypes)];
    boost::json::value document;
    try {
        document = toolkit::json::parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    } catch (const toolkit::json::JsonParseError&) {
        return 0;
    }
    type.roundTrip(document);
    return 0;
}
