#pragma once

// "Meta savdo integratsiyasi": connects the business's Facebook page and Instagram account
// through the server's Meta sign-in in the browser, and sets how the AI answers there (direct
// messages, comments, quick replies) and what it knows of the business and its products. The
// sign-in's return link reloads it; so does a reload 3 s after the browser was opened.

#include "core/page_fwd.h"
#include "features/social/connection/service/meta_connection_service.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class IosTextField;
class ToggleSwitch;
}  // namespace kavsar

namespace kavsar::messenger_bot {
class TgAiPromptsService;
}

namespace kavsar::social {

class MetaSalesDialog : public AppDialog {
    Q_OBJECT

public:
    // Opens the posts of "INSTAGRAM" or "FACEBOOK" with their prompts.
    using PostsOpener = std::function<void(QWidget* context, const QString& platform)>;

    MetaSalesDialog(ApiClient& client, QString businessId, const Tr& tr, toolkit::channels::ChannelRegistry& channels,
                    PostsOpener openPosts, QWidget* parent = nullptr);
    ~MetaSalesDialog() override;

    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> disconnectAccount();
    QCoro::Task<void> connectAccount();

    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    bool promptsLoaded() const { return m_promptsLoaded; }
    const std::optional<QString>& errorText() const { return m_error; }
    const MetaConnection& connection() const { return m_connection; }

private:
    void build();
    QWidget* buildConnectionCard();
    QWidget* buildPromptsSection();
    QWidget* buildRepliesSection();
    QWidget* buildBackgroundSection();
    QCoro::Task<void> loadPrompts();
    QCoro::Task<void> writeSettings(MetaConnection edited, bool promptsRead, QString aboutBusiness,
                                    QString aboutProducts);
    // Runs a write to the server with the save button held, then says `done` and reloads, or
    // says `failed` with the reason.
    QCoro::Task<void> runWrite(QCoro::Task<void> writing, const char* done, const char* failed);
    void takeOver(const std::optional<MetaConnection>& record);
    void render();
    void flush(const QString& text, bool error = false);
    QString t(const char* text) const;

    MetaConnectionService m_service;
    // The AI's background texts, the same the messenger bot's settings edit.
    std::unique_ptr<messenger_bot::TgAiPromptsService> m_prompts;
    QString m_businessId;
    const Tr& m_tr;
    toolkit::channels::ChannelRegistry& m_channels;
    PostsOpener m_openPosts;

    bool m_loading = true;
    bool m_saving = false;
    std::optional<QString> m_error;
    std::optional<QString> m_connectionKey;
    MetaConnection m_connection;
    bool m_promptsLoading = false;
    bool m_promptsLoaded = false;
    quint64 m_loadGeneration = 0;

    QLabel* m_chip = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_errorBar = nullptr;
    QLabel* m_errorText = nullptr;
    QLabel* m_cardTitle = nullptr;
    QLabel* m_cardLine = nullptr;
    QPushButton* m_connect = nullptr;
    QPushButton* m_relink = nullptr;
    QPushButton* m_disconnect = nullptr;
    QWidget* m_promptsSection = nullptr;
    QProgressBar* m_promptsProgress = nullptr;
    QWidget* m_instagramTile = nullptr;
    QWidget* m_facebookTile = nullptr;
    QToolButton* m_refresh = nullptr;
    ToggleSwitch* m_dm = nullptr;
    ToggleSwitch* m_comments = nullptr;
    QLineEdit* m_quickReplies = nullptr;
    IosTextField* m_aboutBusiness = nullptr;
    IosTextField* m_aboutProducts = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace kavsar::social
