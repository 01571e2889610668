#pragma once

#include "features/leads/edits/lid_saving_dialog.h"
#include "features/leads/models/lid_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::leads {

class LidsPageState;

// The one-line form of a rejection reason or a source: a blank name does nothing.
class LidNameFormDialog : public LidSavingDialog {
    Q_OBJECT

public:
    LidNameFormDialog(const char* titleKey, const char* labelKey, const char* hintKey, const QString& name,
                      const Tr& tr, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    void setOnSave(std::function<QCoro::Task<void>(QString)> onSave) { m_onSave = std::move(onSave); }

private:
    QLineEdit* m_field;
    std::function<QCoro::Task<void>(QString)> m_onSave;
};

// "Status qo‘shish" / "Statusni tahrirlash": name, order, colour from the palette, and the
// sale and call-back flags, with a preview of the chip.
class LidStatusFormDialog : public LidSavingDialog {
    Q_OBJECT

public:
    LidStatusFormDialog(QString businessId, int nextSort, std::optional<LidStatus> status, const Tr& tr,
                        QWidget* parent = nullptr);
    // The status the form describes now; the name trimmed, a sort that is no whole number
    // falling back to the edited status's or the next one.
    LidStatus result() const;
    QString chosenColour() const { return m_colour; }
    QLineEdit* nameField() const { return m_name; }
    QLineEdit* sortField() const { return m_sort; }
    QList<QToolButton*> paletteButtons() const { return m_palette; }
    QCheckBox* saleBox() const { return m_sale; }
    QCheckBox* callbackBox() const { return m_callback; }
    void setOnSave(std::function<QCoro::Task<void>(LidStatus)> onSave) { m_onSave = std::move(onSave); }

private:
    void refresh();

    QString m_businessId;
    int m_nextSort;
    std::optional<LidStatus> m_status;
    QString m_colour;
    QLineEdit* m_name;
    QLineEdit* m_sort;
    QList<QToolButton*> m_palette;
    QCheckBox* m_sale;
    QCheckBox* m_callback;
    class QLabel* m_preview;
    class QLabel* m_previewColour;
    std::function<QCoro::Task<void>(LidStatus)> m_onSave;
};

// The status manager over any list of statuses; `onChange` hears every list read again while it
// is open. Completes when it closes, with true when at least one change was read back.
QCoro::Task<bool> showLidStatusManagerDialog(QWidget* context, QString businessId, QList<LidStatus> statuses,
                                             std::function<void(QList<LidStatus>)> onChange, ApiClient& client,
                                             std::function<void(QString, bool)> message,
                                             std::function<QCoro::Task<bool>(QString, QString)> confirm,
                                             const Tr& tr);

// The page's entries: each opens its manager on the page's list without a request and, once it
// has closed, reloads the board (the status manager only after a change).
QCoro::Task<void> showStatusManager(LidsPageState& state);
QCoro::Task<void> showRejectionReasonManager(LidsPageState& state);
QCoro::Task<void> showSourceManager(LidsPageState& state);

}  // namespace kavsar::leads
