#include "core/records/customer/customer_trade_info_model.h"

#include <algorithm>
#include <tuple>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductCutomerDtoList ProductCutomerDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "history line");
    ProductCutomerDtoList l;
    l.productName = r.text("productName");
    l.attachmentId = r.text("attachmentId");
    l.productCount = readJsonNumber(r, "productCount");
    l.measurementName = r.text("measurementName");
    l.totalSalePrice = readJsonNumber(r, "totalSalePrice");
    return l;
}

boost::json::object ProductCutomerDtoList::toJson() const {
    boost::json::object o;
    put(o, "productName", productName);
    put(o, "attachmentId", attachmentId);
    put(o, "productCount", kavsar::toValue(productCount));
    put(o, "measurementName", measurementName);
    put(o, "totalSalePrice", kavsar::toValue(totalSalePrice));
    return o;
}

CustomerTradeInfoModel CustomerTradeInfoModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "sales history entry");
    CustomerTradeInfoModel m;
    m.createAt = r.integer("createAt");
    m.productCutomerDtoList = r.list<ProductCutomerDtoList>("productCutomerDtoList");
    m.totalSumma = r.decimal("totalSumma");
    m.trade = r.boolean("trade");
    m.paid = r.boolean("paid");
    m.tradeBacking = r.boolean("tradeBacking");
    m.paymentStatus = r.optional<QString>("paymentStatus");
    m.currentDebt = r.decimal("currentDebt");
    m.currentDebt2 = r.decimal("currentDebt2");
    m.oldDebt = r.optional<double>("oldDebt");
    m.poidSum = r.decimal("poidSum");
    m.customerQarz = r.decimal("customerQarz");
    m.tradeDescription = r.optional<QString>("tradeDescription");
    m.paidDescription = r.optional<QString>("paidDescription");
    m.discountSum = r.decimal("discountSum");
    m.invoice = r.optional<QString>("invoice");
    return m;
}

boost::json::object CustomerTradeInfoModel::toJson() const {
    boost::json::object o;
    put(o, "createAt", createAt);
    put(o, "productCutomerDtoList", productCutomerDtoList);
    put(o, "totalSumma", totalSumma);
    put(o, "trade", trade);
    put(o, "paid", paid);
    put(o, "tradeBacking", tradeBacking);
    put(o, "paymentStatus", paymentStatus);
    put(o, "currentDebt", currentDebt);
    put(o, "currentDebt2", currentDebt2);
    put(o, "oldDebt", oldDebt);
    put(o, "poidSum", poidSum);
    put(o, "customerQarz", customerQarz);
    put(o, "tradeDescription", tradeDescription);
    put(o, "paidDescription", paidDescription);
    put(o, "discountSum", discountSum);
    return o;
}

bool CustomerTradeInfoModel::operator==(const CustomerTradeInfoModel& other) const {
    const auto compared = [](const CustomerTradeInfoModel& m) {
        return std::tie(m.createAt, m.totalSumma, m.trade, m.paid, m.paymentStatus, m.currentDebt, m.poidSum,
                        m.customerQarz, m.tradeDescription, m.paidDescription, m.oldDebt, m.discountSum);
    };
    const auto sameLine = [](const ProductCutomerDtoList& a, const ProductCutomerDtoList& b) {
        return std::tie(a.productName, a.attachmentId, a.productCount, a.measurementName, a.totalSalePrice) ==
               std::tie(b.productName, b.attachmentId, b.productCount, b.measurementName, b.totalSalePrice);
    };
    return compared(*this) == compared(other) &&
           std::equal(productCutomerDtoList.cbegin(), productCutomerDtoList.cend(),
                      other.productCutomerDtoList.cbegin(), other.productCutomerDtoList.cend(), sameLine);
}

}  // namespace kavsar
