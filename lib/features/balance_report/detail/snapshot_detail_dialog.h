#pragma once

// The main figures of one saved balance snapshot, line by line, each line's icon and colour
// chosen from its label. It reads nothing else and changes nothing.

#include "core/page_fwd.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "kit/widgets/app_dialog.h"

#include <QColor>
#include <QList>
#include <QString>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::balance_report {

struct SnapshotDetailLine {
    QString label;  // the Uzbek text, the translation key
    QString value;
};

class SnapshotDetailDialog : public AppDialog {
    Q_OBJECT

public:
    // Sums are written with `money`, which must outlive the dialog.
    SnapshotDetailDialog(const Tr& tr, const AppNumberFormatter& money, TotalReportBalanceDto snapshot,
                         QWidget* parent = nullptr);

    // The lines in the order the dialog shows them.
    static QList<SnapshotDetailLine> linesOf(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& snapshot);
    // Chosen by the parts the label holds, in lower case, the first that matches.
    static QString rowIcon(const QString& label);
    static QColor rowColor(const QString& label);

private:
    void render();

    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    TotalReportBalanceDto m_snapshot;
    QWidget* m_body = nullptr;
};

}  // namespace kavsar::balance_report
