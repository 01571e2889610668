#include "core/records/payment/payment_status_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(PaymentStatusModel, "payment status")
TOOLKIT_JSON_DESCRIBED_RECORD(PayMethodModel, "pay method")

PayMethodModel PayMethodModel::copyWith(const Changes& changes) const {
    PayMethodModel m = withChanges(*this, changes);
    takeChange(m.isDollar, changes.isDollar);
    return m;
}

}  // namespace kavsar
