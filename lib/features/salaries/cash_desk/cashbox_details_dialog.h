#pragma once

// One cash-desk shift's report: sales before and after discount, returns, debts collected,
// the paid and credit shares, receipts, the employees' and the payment methods' figures, the
// comment and the cash left. The point of sale's close shows the same view with its comment
// box and confirm button.

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <boost/json.hpp>

namespace kavsar {
class Tr;
}

namespace kavsar::salaries {

class ShiftReportView : public QWidget {
    Q_OBJECT

public:
    // `tr` null shows the texts as written; `comment`, when given, is placed in the body under
    // "Kassa haqida izoh" and stays its opener's.
    ShiftReportView(const boost::json::object& report, const Tr* tr, QWidget* comment = nullptr,
                    QWidget* parent = nullptr);

private:
    QString text(const char* key) const;
    QVBoxLayout* section(QVBoxLayout* column, const char* title, const QString& name);
    QLabel* line(QVBoxLayout* box, const QString& label, const QString& value, const QString& name);

    const Tr* m_tr;
};

class CashboxDetailsDialog : public AppDialog {
    Q_OBJECT

public:
    CashboxDetailsDialog(const Tr& tr, const boost::json::object& report, QWidget* parent = nullptr);
};

}  // namespace kavsar::salaries
