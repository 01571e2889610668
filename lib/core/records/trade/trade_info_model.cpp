#include "core/records/trade/trade_info_model.h"

#include "toolkit/json/described.h"
#include "toolkit/numbers/money.h"

#include "core/records/json/nanstring_todouble.h"

#include <cmath>
#include <stdexcept>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

ProductTypeValue ProductTypeValue::fromJson(const boost::json::value& value) {
    const Reader r(value, "variant value");
    ProductTypeValue v;
    v.id = r.text("id");
    v.type = r.text("type");
    if (auto nested = r.optional<ProductTypeValue>("productType"))
        v.productType = std::make_shared<const ProductTypeValue>(std::move(*nested));
    return v;
}

boost::json::object ProductTypeValue::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "type", type);
    put(o, "productType", productType ? boost::json::value(productType->toJson()) : boost::json::value(nullptr));
    return o;
}

bool ProductTypeValue::operator==(const ProductTypeValue& other) const {
    if (id != other.id || type != other.type)
        return false;
    if (!productType || !other.productType)
        return !productType && !other.productType;
    return *productType == *other.productType;
}

TOOLKIT_JSON_DESCRIBED_RECORD(ProductTypePrice, "variant price")

TradeProductList TradeProductList::fromJson(const boost::json::value& value) {
    const Reader r(value, "sale line");
    TradeProductList l;
    readFields(r, l);
    if (const boost::json::value* profit = r.find("profit"))
        l.profit = NaNStringToDoubleConverter::fromJson(*profit, "profit");
    l.photoId = r.optional<QString>("photoId");
    return l;
}

boost::json::object TradeProductList::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "profit", NaNStringToDoubleConverter::toJson(profit));
    put(o, "photoId", photoId);
    return o;
}

TOOLKIT_JSON_DESCRIBED_RECORD(TradeInfoModel, "sale")

namespace {

using toolkit::numbers::roundMoney;

enum class TypeRule { ByVariant, ByProduct };

ProductTraderDto toUploadLine(const TradeProductList& line, TypeRule rule) {
    if (!line.product && !line.productTypePrice)
        throw std::runtime_error("sale line " + line.id.toStdString() + " has neither a product nor a variant");
    ProductTraderDto d;
    d.tradeProductId = line.id;
    d.name = line.product ? line.product->name : line.productTypePrice->name;
    d.productId = line.product ? line.product->id : QString();
    d.productTypePriceId = line.productTypePrice ? line.productTypePrice->id : QString();
    d.salePrice = line.product ? line.product->salePrice : line.productTypePrice->salePrice;
    d.totalSalePrice = roundMoney(d.salePrice * line.tradedQuantity);
    d.tradedQuantity = line.tradedQuantity;
    d.amount = line.remainQuantity;
    if (rule == TypeRule::ByVariant)
        d.type = line.productTypePrice ? QStringLiteral("many") : QStringLiteral("single");
    else
        d.type = line.product ? QStringLiteral("single") : QStringLiteral("many");
    return d;
}

}  // namespace

QList<ProductTraderDto> TradeInfoModel::getProductTraderDto() const {
    QList<ProductTraderDto> lines;
    lines.reserve(tradeProductList.size());
    for (const TradeProductList& line : tradeProductList)
        lines.push_back(toUploadLine(line, TypeRule::ByVariant));
    return lines;
}

TradeUploadModel TradeInfoModel::getTradeUploadModel() const {
    TradeUploadModel t;
    t.backing = trade.backing;
    t.customerId = trade.customer ? trade.customer->id : QString();
    t.userId = trade.trader.id;
    t.dollar = trade.dollar;
    t.gross = trade.gross;
    t.productTraderDto.reserve(tradeProductList.size());
    for (const TradeProductList& line : tradeProductList)
        t.productTraderDto.push_back(toUploadLine(line, TypeRule::ByProduct));
    t.payDate = QString();
    t.branchId = trade.branch.id;
    t.paymentDtoList = getPaymentUploadModels();
    t.paidSumDollar = trade.paidSumDollar;
    t.paidSum = trade.paidSum;
    t.totalSum = trade.totalSum;
    t.paymentStatusId = trade.paymentStatus.id;
    t.dollarTrade = trade.dollar.toUpper() == u"DOLLAR";
    t.dollarPrice = QString();
    t.debdSum = trade.debtSum;
    t.isSuccess = false;
    t.tradeDescription = trade.tradeDescription;
    t.invoice = trade.invoice.value_or(QString());
    t.discountPercent = 0.0;
    t.debtSum = trade.debtSum;
    return t;
}

QList<PaymentUploadModel> TradeInfoModel::getPaymentUploadModels() const {
    if (!paymentDtoList.isEmpty())
        return paymentDtoList;
    if (trade.payMethod.id.isEmpty())
        return {};
    PaymentUploadModel p;
    p.paidSum = trade.paidSum;
    p.paidSumDollar = trade.paidSumDollar;
    p.paymentMethodId = trade.payMethod.id;
    p.paymentType = trade.payMethod.type;
    p.isDollar = p.paidSumDollar > 0.0 && p.paidSum == 0.0;
    return {p};
}

}  // namespace kavsar
