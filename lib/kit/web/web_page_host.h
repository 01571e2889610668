#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace kavsar {

// A script run in a page failed: the page's own error text ("TypeError: ...").
class WebScriptError : public std::runtime_error {
public:
    explicit WebScriptError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// How a hosted page may behave.
struct WebPageOptions {
    // A page's script may ask for a new window without a click; the request still never opens
    // a window of ours (see externalLinkRequested).
    bool scriptsMayOpenWindows = false;
    bool opaqueBackground = true;
};

// A web page shown inside a page of ours: it loads an address, runs scripts in the loaded page
// and says when a load ended. Navigation stays inside only where the owner allows it; any
// other link, and any window the page asks for after a click, is handed to the owner as
// externalLinkRequested (the page never opens a window of its own).
class WebPageHost : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~WebPageHost() override = default;

    // The widget that shows the page, owned by the host.
    virtual QWidget* view() const = 0;
    virtual void load(const QUrl& address) = 0;
    // The address of the page shown now (after any redirect or navigation inside it).
    virtual QUrl url() const = 0;
    // Runs `script` in the page's main frame and completes with its value; throws
    // WebScriptError with the page's text when the script throws.
    virtual QCoro::Task<QVariant> runScript(QString script) = 0;
    // Which addresses the page may go to inside the view besides those given to load()
    // (links, redirects, scripts); none set: none.
    void setNavigationPolicy(std::function<bool(const QUrl&)> staysInside) { m_staysInside = std::move(staysInside); }

Q_SIGNALS:
    // A page load (the first one or a navigation inside the page) finished.
    void loadFinished();
    void loadFailed(const QString& description);
    // A link the page may not follow inside the view, or a window it asked for after a click.
    void externalLinkRequested(const QUrl& address);

protected:
    bool staysInside(const QUrl& address) const { return m_staysInside && m_staysInside(address); }

private:
    std::function<bool(const QUrl&)> m_staysInside;
};

// The product's host: a Qt WebEngine view with its own off-the-record profile, from the web
// library (kit/web/web_engine.h), loaded first when it is not yet.
std::unique_ptr<WebPageHost> makeWebEnginePageHost(WebPageOptions options, QWidget* parent);

// The same wrapped as a maker, for the pages that take one (tests give a fake instead).
using WebPageHostMaker = std::function<std::unique_ptr<WebPageHost>(QWidget* parent)>;

}  // namespace kavsar
