#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

namespace kavsar::messenger_bot {

class BotSettingsForm;

// The compact twin of the settings page: the same settings, AI texts and secretary mode, and
// the group and channel cards, without the location, the supplier bot or the menu buttons.
// It ends accepted after a save and rejected otherwise; a failed load keeps it from saving.
class TelegramSettingsDialog : public AppDialog {
    Q_OBJECT

public:
    TelegramSettingsDialog(QString businessId, ApiClient& client, Tr& tr, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    BotSettingsForm& form() const { return *m_form; }
    QCoro::Task<void> save();

    // Shows the dialog over `parent` and completes with true after a save.
    static QCoro::Task<bool> ask(QWidget* parent, QString businessId, ApiClient& client, Tr& tr);

Q_SIGNALS:
    void loadFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void render();
    void fitToWindow();

    QString m_businessId;
    Tr& m_tr;
    bool m_loading = true;
    bool m_saving = false;
    QString m_loadFailure;
    QStackedWidget* m_body;
    QLabel* m_failure;
    BotSettingsForm* m_form;
    QPushButton* m_cancel;
    QPushButton* m_saveButton;
};

}  // namespace kavsar::messenger_bot
