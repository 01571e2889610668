#pragma once

// The dialogs of the scales page: the scale form and the question before a delete.

#include "features/settings/scales/scale_repository.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar {
struct BranchModel;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

// The answer of the scale form, all texts trimmed.
struct ScaleFormResult {
    QString name;
    QString branchId;
    QString ipAddress;
    int port = 1111;
    QString prefix;
    bool operator==(const ScaleFormResult&) const = default;
};

// "Yangi tarozi" or "Tarozini tahrirlash". The checks run when "Saqlash" is pressed; only
// when all pass does the dialog accept, with result() holding the answer. With a send set,
// the answer goes to it first and the dialog accepts only once it was taken; otherwise it
// stays with what was typed and shows what went wrong.
class ScaleFormDialog : public AppDialog {
    Q_OBJECT

public:
    ScaleFormDialog(const std::optional<ScaleModel>& scale, const QList<BranchModel>& branches,
                    const QString& selectedBranch, const Tr& tr, QWidget* parent = nullptr);

    // The answer's failure text for the user, or none when it was taken.
    using Send = std::function<QCoro::Task<std::optional<QString>>(const ScaleFormResult&)>;

    const std::optional<ScaleFormResult>& result() const { return m_result; }
    void setSend(Send send) { m_send = std::move(send); }
    // Runs the checks as "Saqlash" does; true when they passed (the dialog accepted, or the
    // answer went to the send).
    bool submit();

private:
    void setError(QLabel* label, const QString& text);

    const Tr& m_tr;
    Send m_send;

    QPushButton* m_save;
    QLineEdit* m_name;
    QComboBox* m_branch;
    QLineEdit* m_ip;
    QLineEdit* m_port;
    QLineEdit* m_prefix;
    QLabel* m_nameError;
    QLabel* m_branchError;
    QLabel* m_ipError;
    QLabel* m_portError;
    QLabel* m_prefixError;
    std::optional<ScaleFormResult> m_result;
};

// A question with a declining and a confirming button; accepted means yes.
class ScaleQuestionDialog : public AppDialog {
    Q_OBJECT

public:
    ScaleQuestionDialog(const QString& title, const QString& text, const QString& confirmText,
                        const QString& cancelText, bool destructive, QWidget* parent = nullptr);
};

// Shows `question` over the whole application, lets it go once closed and answers whether it
// was confirmed.
QCoro::Task<bool> askScaleQuestion(ScaleQuestionDialog* question);

}  // namespace kavsar::settings
