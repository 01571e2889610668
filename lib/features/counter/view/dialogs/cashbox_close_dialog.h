#pragma once

#include "core/page_fwd.h"
#include "features/counter/bloc/trade_window_bloc.h"

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <boost/json.hpp>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::counter {

// How the cashbox is closed: for the seller alone, or for all staff of the branch.
class CashboxModeDialog : public AppDialog {
    Q_OBJECT

public:
    enum Choice { Personal = 2, All = 3 };
    explicit CashboxModeDialog(const Tr& tr, QWidget* parent = nullptr);

private:
    void confirmAll();

    const Tr& m_tr;
};

// The current shift report with a comment field and the confirm button of the close.
class CashboxReportDialog : public AppDialog {
    Q_OBJECT

public:
    // The sums are written in `money`'s format, which must outlive the dialog.
    CashboxReportDialog(const boost::json::object& report, bool all, const Tr& tr, const AppNumberFormatter& money,
                        QWidget* parent = nullptr);

    // The comment trimmed; empty when none was written.
    QString comment() const;
    QPlainTextEdit* commentBox() const { return m_comment; }

private:
    QPlainTextEdit* m_comment;
};

// The close flow of the counter's cashbox; completes when the mode dialog closes. The
// report and error dialogs open on the window, so they outlive the mode dialog.
QCoro::Task<void> showCashboxCloseDialog(QWidget* context, TradeWindowBloc& bloc, ApiClient& client, const Tr& tr,
                                         const AppNumberFormatter& money);

}  // namespace kavsar::counter
