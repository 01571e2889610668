#pragma once

#include "features/seller_dashboard/service/check_in_procedure.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>

class QVariantAnimation;

namespace kavsar {
class Tr;
}

namespace kavsar::seller_dashboard {

// The shared look of the attendance dialogs: a pulsing round badge with the icon in the
// accent colour, a bold title and a muted message; the controls go under them.
class AttendanceDialog : public AppDialog {
    Q_OBJECT

public:
    AttendanceDialog(const QColor& accent, const QString& icon, const QString& title, const QString& message,
                     QWidget* parent);

protected:
    QWidget* body() const { return m_body; }

private:
    QWidget* m_body;
    QVariantAnimation* m_pulse;
};

// The reason for a late arrival or an early leave. Confirm closes it with the trimmed text
// when there is one; empty text shows the required-error until the text changes.
class AttendanceReasonDialog : public AttendanceDialog {
    Q_OBJECT

public:
    AttendanceReasonDialog(const Tr& tr, const AttendanceReason& reason, const QDateTime& now, QWidget* parent);

    const QString& reason() const { return m_reason; }
    bool errorShown() const;

private:
    void confirm();

    QPlainTextEdit* m_text;
    QLabel* m_error;
    QString m_reason;
};

// The dialogs and notice bars of the check-in, over the context's window.
class AttendanceDialogs : public CheckInPrompts {
public:
    explicit AttendanceDialogs(const Tr& tr) : m_tr(tr) {}

    void showNoticeBar(QWidget* context, const QString& message) override;
    QCoro::Task<void> showOutOfRange(QWidget* context) override;
    QCoro::Task<std::optional<QString>> askReason(QWidget* context, AttendanceReason reason, QDateTime now) override;
    QCoro::Task<void> showSuccess(QWidget* context, bool isCheckIn) override;

private:
    QCoro::Task<void> showClosable(QWidget* context, QColor accent, QString icon, QString titleKey, QString messageKey,
                                   bool greenButton);

    const Tr& m_tr;
};

}  // namespace kavsar::seller_dashboard
