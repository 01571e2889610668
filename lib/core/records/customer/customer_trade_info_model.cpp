#include "core/records/customer/customer_trade_info_model.h"

#include "toolkit/json/described.h"

#include <algorithm>
#include <tuple>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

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
    readFields(r, m);
    m.invoice = r.optional<QString>("invoice");
    return m;
}

boost::json::object CustomerTradeInfoModel::toJson() const {
    return writeDescribed(*this);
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
