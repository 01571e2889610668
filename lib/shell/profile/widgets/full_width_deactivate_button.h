#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <QCoroTask>

#include <functional>

namespace kavsar {
class AppDialog;
class Tr;
}

namespace kavsar {

// The red full-width button at the bottom of the profile: asks for confirmation, runs the
// deactivation while showing progress (one run at a time), and reports the outcome in a
// dialog. A refusal is reported by the operation itself.
class FullWidthDeactivateButton : public QWidget {
    Q_OBJECT

public:
    // Carries out the deactivation: true when the account was deactivated.
    using Operation = std::function<QCoro::Task<bool>()>;

    FullWidthDeactivateButton(const Tr& tr, Operation operation, QWidget* parent = nullptr);

    bool busy() const { return m_busy; }

private:
    QCoro::Task<void> confirmAndDeactivate();
    void setBusy(bool busy);
    // `content` gives the message in the current language.
    AppDialog* messageDialog(const QString& name, const QString& titleKey, std::function<QString()> content,
                             const QString& rejectKey, const QString& acceptKey);

    const Tr& m_tr;
    Operation m_operation;
    bool m_busy = false;
    QPushButton* m_button;
    QProgressBar* m_progress;
};

}  // namespace kavsar
