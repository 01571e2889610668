#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace kavsar::messenger_bot {

class BotButtonsEditor;
class BotButtonsService;
class BotSettingsForm;
class TelegramBindingService;

// The whole setup of the business's bot on one page: the form's cards, the location sent to
// customers, the group and channel cards, the supplier bot and the menu buttons. "Saqlash"
// writes the settings, the location, the AI texts and the buttons in that order and leaves.
// Nothing is written unless everything shown was read: a page whose load failed says why and
// cannot save.
class TelegramSettingsPage : public QWidget {
    Q_OBJECT

public:
    TelegramSettingsPage(QString businessId, ApiClient& client, Tr& tr, QUrl tilesBase, QWidget* parent = nullptr);
    ~TelegramSettingsPage() override;

    const QString& businessId() const { return m_businessId; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool loadFailed() const { return !m_loadFailure.isEmpty(); }
    BotSettingsForm& form() const { return *m_form; }
    BotButtonsEditor& buttonsEditor() const { return *m_buttons; }

    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> pickLocation();
    void clearLocation();
    QString latitudeText() const { return m_latitude; }
    QString longitudeText() const { return m_longitude; }

Q_SIGNALS:
    // Asks whoever embedded the page (the settings' stack) to close it; when nobody listens
    // the page leaves through its router.
    void closeRequested();
    void loadFinished();
    void saveFinished(bool saved);

private:
    QWidget* buildLocation(QWidget* parent);
    void syncDefaultButtons();
    void render();
    void renderLocation();
    void leave(bool saved);

    QString m_businessId;
    ApiClient& m_client;
    Tr& m_tr;
    QUrl m_tilesBase;
    std::unique_ptr<TelegramBindingService> m_binding;
    std::unique_ptr<BotButtonsService> m_buttonService;
    bool m_loading = true;
    bool m_saving = false;
    QString m_loadFailure;
    QString m_latitude;
    QString m_longitude;
    // The lock mode read with the location, sent back with it.
    bool m_lockMode = true;

    QToolButton* m_refresh;
    QStackedWidget* m_body;
    QScrollArea* m_scroll;
    QLabel* m_failure;
    BotSettingsForm* m_form;
    BotButtonsEditor* m_buttons;
    QLabel* m_locationStatus;
    QWidget* m_locationSet;
    QLabel* m_locationText;
    QPushButton* m_cancel;
    QPushButton* m_saveButton;
};

}  // namespace kavsar::messenger_bot
