#pragma once

// One cash-desk shift's report: sales before and after discount, returns, debts collected,
// the paid and credit shares, receipts, the employees' and the payment methods' figures, the
// comment and the cash left. The shift history's details show it, and the point of sale's close
// shows it with its comment box and confirm button.

#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <boost/json.hpp>

namespace kavsar {

class AppNumberFormatter;
class Tr;

class ShiftReportView : public QWidget {
    Q_OBJECT

public:
    // `tr` null shows the texts as written; the sums are written in `money`'s format, which
    // must outlive the view; `comment`, when given, is placed in the body under "Kassa haqida
    // izoh" and stays its opener's.
    ShiftReportView(const boost::json::object& report, const Tr* tr, const AppNumberFormatter& money,
                    QWidget* comment = nullptr, QWidget* parent = nullptr);

private:
    QString text(const char* key) const;
    QVBoxLayout* section(QVBoxLayout* column, const char* title, const QString& name);
    QLabel* line(QVBoxLayout* box, const QString& label, const QString& value, const QString& name);

    const Tr* m_tr;
    const AppNumberFormatter& m_money;
};

}  // namespace kavsar
