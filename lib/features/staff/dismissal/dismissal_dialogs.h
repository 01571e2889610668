#pragma once

// The warning dialog (a strict reprimand; the employee stays active) and the dismissal
// dialog with its two lanes: red for a negative reason, green for a positive one.

#include "features/staff/widgets/hr_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {
class AppDialog;
}

namespace kavsar::staff {

class DismissalService;

// Sends a warning's reason; answers the failure's text, or none when the server took it.
using SendWarning = std::function<QCoro::Task<std::optional<QString>>(QString reason)>;

// Opens the warning dialog over `context` and returns at once; `confirmed` sends the reason as
// typed once the user confirms a non-empty one. The dialog closes once it was taken, and stays
// with the reason and the failure otherwise.
AppDialog* showWarningDialog(const Tr& tr, QWidget* context, SendWarning confirmed);

class DismissalDialogContent : public QWidget {
    Q_OBJECT

public:
    DismissalDialogContent(HrServices services, QString employeeId, QString employeeName,
                           std::function<void()> dismissed, QWidget* parent = nullptr);
    ~DismissalDialogContent() override;

    QString lane() const { return m_lane; }
    bool submitting() const { return m_submitting; }

private:
    QFrame* buildSelectionCard(const QColor& colour, const QString& subtitle, const QString& sign, const QString& title,
                               const QString& lane);
    void chooseLane(const QString& lane);
    QCoro::Task<void> submit();

    HrServices m_services;
    QString m_employeeId;
    std::function<void()> m_dismissed;
    std::unique_ptr<DismissalService> m_service;
    QString m_lane;
    bool m_submitting = false;
    QFrame* m_red = nullptr;
    QFrame* m_green = nullptr;
    QPlainTextEdit* m_reason;
    QPushButton* m_confirm;
};

// Opens the dismissal dialog over `context` and returns at once.
AppDialog* showDismissDialog(const HrServices& services, QWidget* context, std::function<void()> dismissed,
                             const QString& employeeId, const QString& employeeName);

}  // namespace kavsar::staff
