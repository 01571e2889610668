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

namespace kavsar::website {

// The scheme of the documents the handler serves; registered with the web engine as the web
// library loads, before any of its objects exists.
inline constexpr char kPreviewScheme[] = "kavsar-site";

// The longest address the engine navigates to: a longer encoded document goes through the
// scheme handler.
inline constexpr qsizetype kMaxInMemoryAddress = 2 * 1024 * 1024;

// True when `document`, encoded as the in-memory address the engine would load, is longer
// than the engine takes.
bool needsSchemeHandler(const QByteArray& document);

using OpenExternal = std::function<void(const QUrl&)>;

// The preview's view lives in the web library (kit/web/web_engine.h), with the engine.
class _WebsiteHtmlPreview : public QWidget {
    Q_OBJECT

public:
    // The preview of `code`, the web library loaded first; none when it cannot be loaded.
    static _WebsiteHtmlPreview* make(const HtmlCode& code, OpenExternal openExternal, QWidget* parent);
    using Maker = _WebsiteHtmlPreview* (*)(const HtmlCode& code, OpenExternal openExternal, QWidget* parent);
    // Called by the web library as it loads.
    static void registerMaker(Maker maker);

    QString identity() const { return m_identity; }
    // The loaded page's title and address.
    virtual QString title() const = 0;
    virtual QUrl url() const = 0;
    // Runs a script in the loaded page and hands its value to `done`.
    virtual void runScript(const QString& script, std::function<void(const QVariant&)> done) const = 0;
    // The scheme address the document is served at; empty when it was loaded from memory.
    QUrl servedAt() const { return m_servedAt; }

Q_SIGNALS:
    void loadFinished(bool ok);

protected:
    _WebsiteHtmlPreview(const HtmlCode& code, QWidget* parent);
    void setServedAt(QUrl address) { m_servedAt = std::move(address); }

private:
    QString m_identity;
    QUrl m_servedAt;
};

}  // namespace kavsar::website
