#pragma once

#include "core/page_fwd.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace kavsar::leads {

// The texts of the leads' dialogs live under one group of keys.
QString leadText(const Tr& tr, const char* key);

// The title of `dialog` from the key, following the interface language.
void bindLeadTitle(AppDialog& dialog, const Tr& tr, const char* key);

// A leads dialog that asks for one choice: modal over `parent`, named `objectName`, its title
// the key's text in the interface language.
AppDialog* leadChoiceDialog(const Tr& tr, const char* titleKey, const QString& objectName, QWidget* parent);
// Shows `dialog`, completes with its result once it has finished (rejected when it is
// destroyed first), then deletes it.
QCoro::Task<int> shownUntilFinished(QPointer<AppDialog> dialog);

// A plain label showing the key's text, following the interface language.
QLabel* leadLabel(const Tr& tr, const char* key, QWidget* parent, const QString& objectName = {},
                  LabelWrap wrap = LabelWrap::None);

// A leads dialog whose confirming button sends the edit itself: while the request is out the
// dialog cannot be closed and its button waits; a refusal or a failure shows its text in red
// under the form and leaves everything typed and chosen as it was, so the user can try again;
// only an accepted save closes it.
class LidSavingDialog : public AppDialog {
    Q_OBJECT

public:
    LidSavingDialog(const QString& title, const Tr& tr, QWidget* parent = nullptr);

    using SaveStep = std::function<QCoro::Task<void>()>;

    // The button that saves; `valid` says whether the form may be sent as it stands.
    void setSaveButton(QPushButton* button, std::function<bool()> valid = {});
    // Enables the save button when the form may be sent and no save is out.
    void refreshSaveButton();
    // Sends `step` unless a save is out already; closes on success.
    QCoro::Task<void> save(SaveStep step);
    bool isSaving() const { return m_saving; }
    QLabel* errorLine() const { return m_error; }
    const Tr& texts() const { return m_tr; }
    // A row of buttons at the foot of the dialog, right-aligned.
    QPushButton* addFootButton(const char* key, const QString& objectName, bool primary);
    // The usual foot: a cancel button that closes without saving, then the save button (under
    // `saveKey`) set as the one that saves; the save button is returned for its click.
    QPushButton* addCancelAndSave(const QString& cancelName, const char* saveKey, const QString& saveName,
                                  std::function<bool()> valid = {});

Q_SIGNALS:
    void saveFailed(const QString& text);

private:
    const Tr& m_tr;
    QLabel* m_error;
    QWidget* m_foot = nullptr;
    QPointer<QPushButton> m_saveButton;
    std::function<bool()> m_valid;
    bool m_saving = false;
};

}  // namespace kavsar::leads
