#pragma once

// The workspace where the business creates its website and shapes it by chatting with the
// server's AI generator: the site is created, the user's wishes go out with the chosen
// images, the generator's replies come back, the result shows in the preview, and the site
// is published and opened. Only the server's "no website" answer leads to the create view;
// any other failed read offers a retry.

#include "core/page_fwd.h"
#include "features/website/service/website_service.h"
#include "features/website/view/website_html_preview.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QWidget>

#include <functional>
#include <optional>

class QTabBar;

namespace kavsar::website {

class WebsitePreview;
class WebsitePreviewDialog;
class WebsiteFormsPage;

struct _ChatMessage {
    QString text;
    bool fromUser = false;
    bool operator==(const _ChatMessage&) const = default;
};

struct WebsiteBuilderHooks {
    // The system's browser, for the published site and the preview's links.
    OpenExternal openExternal;
    // The system's file dialog for images, any number at once; empty when cancelled.
    std::function<QCoro::Task<QList<QFileInfo>>(QWidget* context)> pickImages;
};

class WebsiteBuilderPage : public QWidget {
    Q_OBJECT

public:
    enum class Screen { loading, loadFailed, create, workspace };

    // Side by side from this width, in tabs below it.
    static constexpr int kWideFrom = 900;

    WebsiteBuilderPage(ApiClient& client, const Tr& tr, QString businessId, WebsiteBuilderHooks hooks = {},
                       QWidget* parent = nullptr);
    ~WebsiteBuilderPage() override;

    // What the page shows after a read of the business's website: the workspace for a
    // record, the create view only for the server's "none", the failure with its retry
    // otherwise.
    static Screen screenAfterRead(bool failed, bool hasWebsite);

    Screen screen() const { return m_screen; }
    bool busy() const { return m_busy; }
    const std::optional<WebsiteRecord>& website() const { return m_website; }
    const std::optional<WebsiteRecord>& artifact() const { return m_artifact; }
    const QList<WebsiteRecord>& assets() const { return m_assets; }
    const QStringList& chosenMedia() const { return m_chosenMedia; }
    const QList<_ChatMessage>& chat() const { return m_chat; }
    const std::optional<QString>& errorText() const { return m_error; }
    WebsitePreview* preview() const { return m_preview; }
    WebsiteFormsPage* formsPage() const { return m_forms; }
    bool sideBySide() const { return m_sideBySide; }

    // The generator's reply to an answer: its "aiMessage" with the token note and the
    // status's closing words, or the plain "done" line.
    static QString replyTo(const WebsiteRecord& answer, const Tr& tr);
    // The record's "revision" as an integer (a fraction cut off), 0 when it has none.
    static qint64 revisionOf(const WebsiteRecord& website);

    QCoro::Task<void> _load();
    QCoro::Task<void> _create();
    QCoro::Task<void> _sendPrompt(std::optional<QString> text = std::nullopt);
    QCoro::Task<void> _uploadAsset();
    QCoro::Task<void> _chooseAssets();
    QCoro::Task<void> _addVideoUrl();
    QCoro::Task<void> _publish();
    void _openPublic();
    void _showPreviewDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _setWebsite(WebsiteRecord website);
    // The site's code for the preview; a failed read leaves the preview as it was.
    QCoro::Task<void> _readArtifact(QString websiteId);
    void _show(const QString& message, bool error = false);
    void _jumpToBottom();
    void setBusy(bool busy);
    void setScreen(Screen screen);
    void setError(std::optional<QString> text);
    void appendMessage(QString text, bool fromUser);
    void refreshBar();
    void arrangeBody();
    void openForms();
    void closeForms();
    QWidget* _createView();
    QWidget* _chatPanel();
    QWidget* workspaceView();
    QCoro::Task<QList<QFileInfo>> pickImages();

    WebsiteService m_service;
    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    WebsiteBuilderHooks m_hooks;
    Screen m_screen = Screen::loading;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<WebsiteRecord> m_website;
    std::optional<WebsiteRecord> m_artifact;
    QList<WebsiteRecord> m_assets;
    QStringList m_chosenMedia;
    QList<_ChatMessage> m_chat;
    bool m_sideBySide = true;

    QStackedWidget* m_pages;
    QWidget* m_builder;
    QWidget* m_bar;
    QLabel* m_title;
    QToolButton* m_uploadButton;
    QPushButton* m_previewButton;
    QPushButton* m_openButton;
    QToolButton* m_formsButton;
    QPushButton* m_publishButton;
    QStackedWidget* m_screens;
    QWidget* m_failureHost;
    QWidget* m_failure = nullptr;
    QLineEdit* m_nameField;
    QPushButton* m_startButton;
    QTabBar* m_bodyTabs;
    QWidget* m_chatPanel;
    WebsitePreview* m_preview;
    QLabel* m_errorLabel;
    QScrollArea* m_chatScroll;
    QVBoxLayout* m_chatColumn;
    QProgressBar* m_progress;
    QList<QPushButton*> m_chips;
    QToolButton* m_libraryButton;
    QToolButton* m_videoButton;
    QPlainTextEdit* m_promptField;
    QPushButton* m_sendButton;
    WebsiteFormsPage* m_forms = nullptr;
};

}  // namespace kavsar::website
