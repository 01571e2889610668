#include "features/expenses/common/amount_refusal.h"

#include "core/translation/tr.h"
#include "kit/style/app_toast.h"
#include "kit/widgets/form_widgets.h"

namespace kavsar::expenses {

void tellAmountRefusal(QWidget* dialog, const Tr& tr, bool refused, bool& wasRefused) {
    if (refused && !wasRefused)
        AppToast::errorToast(toastContextOf(dialog), tr.text(QStringLiteral("expense.amount_not_a_number")));
    wasRefused = refused;
}

}  // namespace kavsar::expenses
