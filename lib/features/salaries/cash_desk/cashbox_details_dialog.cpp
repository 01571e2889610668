#include "features/salaries/cash_desk/cashbox_details_dialog.h"

#include "core/translation/tr.h"
#include "features/salaries/service/salary_json.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "shell/cash_desk/widgets/shift_report_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kavsar::salaries {

CashboxDetailsDialog::CashboxDetailsDialog(const Tr& tr, const AppNumberFormatter& money,
                                           const boost::json::object& report, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Kassa Tafsilotlari")), parent) {
    setObjectName(QStringLiteral("cashboxDetailsDialog"));
    setTitleIcon(QStringLiteral("account_balance_wallet"), AppColors::primary);
    setMaximumWidth(500);
    setMinimumWidth(440);
    setMinimumHeight(520);
    const boost::json::value value(report);
    content()->addWidget(
        plainLabel(textOr(member(value, "userFirstName")) + QLatin1Char(' ') + textOr(member(value, "userLastName")),
                   this, QStringLiteral("cashboxDetailsName")));
    content()->addWidget(new ShiftReportView(report, &tr, money, nullptr, this), 1);
}

}  // namespace kavsar::salaries
