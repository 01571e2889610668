#include "features/expenses/common/pay_method_choice.h"

#include "core/records/payment/payment_status_model.h"
#include "kit/style/pay_method_names.h"

namespace kavsar::expenses {

ChoiceField<PayMethodModel>* payMethodChoiceField(const Tr& tr, const QString& label,
                                                  std::function<void(const PayMethodModel&)> onChosen,
                                                  QWidget* parent) {
    return new ChoiceField<PayMethodModel>(
        label, label, [&tr](const PayMethodModel& method) { return payMethodName(method.type, tr); },
        [](const PayMethodModel& method) { return method.id; }, std::move(onChosen), parent);
}

}  // namespace kavsar::expenses
