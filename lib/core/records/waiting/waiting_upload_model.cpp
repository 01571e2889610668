#include "core/records/waiting/waiting_upload_model.h"

#include "core/records/json/fields_except.h"

#include <tuple>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;

WaitingProductDtoList WaitingProductDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "order line");
    WaitingProductDtoList l;
    // The texts arrive in any form, and a sub-measurement only counts when it is plainly true.
    readFieldsInTextFormWith<bool>(r, l, [&r](std::string_view key, bool) { return plainlyTrue(r, key); });
    return l;
}

boost::json::object WaitingProductDtoList::toJson() const {
    boost::json::object o = writeDescribedExcept(*this, {"amount", "productId"});
    if (productId && !productId->isEmpty())
        put(o, "productId", *productId);
    return o;
}

QString formatDeliveryDate(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:00", date.year(), date.month(), date.day(), time.hour(),
                             time.minute());
}

boost::json::object WaitingUploadModel::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "deliveryDate", formatDeliveryDate(deliveryDate));
    put(o, "status", status);
    return o;
}

bool WaitingUploadModel::operator==(const WaitingUploadModel& other) const {
    const auto compared = [](const WaitingUploadModel& m) {
        return std::tie(m.dollar, m.gross, m.branchId, m.customerId, m.userId, m.waitingProductDtoList, m.description,
                        m.totalSum, m.advancePayment, m.quantity, m.stepStatusId);
    };
    return compared(*this) == compared(other);
}

}  // namespace kavsar
