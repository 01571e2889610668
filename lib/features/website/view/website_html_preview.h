#pragma once

// The generated site in a locked-down web view: scripts run, but there is no channel to the
// program, no access to local files, no permissions, downloads or windows; a link the user
// follows goes to the system browser when it is http(s) and nowhere otherwise. A document
// too long for an in-memory address is served by the view's own scheme handler.

#include "features/website/view/website_document.h"

#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <functional>

class QWebEngineView;

namespace kavsar::website {

class PreviewSchemeHandler;

// The scheme of the documents the handler serves; registered with the web engine as the
// features library loads, before any of its objects exists.
inline constexpr char kPreviewScheme[] = "kavsar-site";

// The longest address the engine navigates to: a longer encoded document goes through the
// scheme handler.
inline constexpr qsizetype kMaxInMemoryAddress = 2 * 1024 * 1024;

// True when `document`, encoded as the in-memory address the engine would load, is longer
// than the engine takes.
bool needsSchemeHandler(const QByteArray& document);

using OpenExternal = std::function<void(const QUrl&)>;

class _WebsiteHtmlPreview : public QWidget {
    Q_OBJECT

public:
    _WebsiteHtmlPreview(const HtmlCode& code, OpenExternal openExternal, QWidget* parent = nullptr);
    ~_WebsiteHtmlPreview() override;

    QString identity() const { return m_identity; }
    QWebEngineView* view() const { return m_view; }
    // The loaded page's title and address.
    QString title() const;
    QUrl url() const;
    // Runs a script in the loaded page and hands its value to `done`.
    void runScript(const QString& script, std::function<void(const QVariant&)> done) const;
    // The scheme address the document is served at; empty when it was loaded from memory.
    QUrl servedAt() const { return m_servedAt; }

Q_SIGNALS:
    void loadFinished(bool ok);

private:
    QString m_identity;
    QWebEngineView* m_view;
    PreviewSchemeHandler* m_handler;
    QUrl m_servedAt;
};

}  // namespace kavsar::website
