#include "kit/web/web_engine.h"

#include <QCoroSignal>
#include <QPointer>
#include <QVariantMap>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <boost/json.hpp>

namespace kavsar {

namespace {

// The page asks its host before it goes anywhere: the host's policy decides, and a refused
// link goes to the owner instead.
class PolicyPage : public QWebEnginePage {
public:
    PolicyPage(QWebEngineProfile* profile, std::function<bool(const QUrl&, NavigationType)> decide, QObject* parent)
        : QWebEnginePage(profile, parent), m_decide(std::move(decide)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // Frames inside the page are the page's own business; only the page itself moves.
        if (!isMainFrame)
            return true;
        return m_decide(url, type);
    }

private:
    std::function<bool(const QUrl&, NavigationType)> m_decide;
};

// Carries one script's outcome from the engine's callback to the coroutine that waits for it.
class ScriptReply : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void finished(const QVariant& outcome);
};

// The script runs inside a function that catches what it throws, since the engine reports a
// thrown error as a bare empty value.
QString guardedScript(const QString& script) {
    const std::string text = script.toStdString();
    const std::string literal = boost::json::serialize(boost::json::value(boost::json::string_view(text)));
    return QStringLiteral(
               "(function(){try{return {ok:true,value:(0,eval)(%1)};}"
               "catch(e){return {ok:false,error:String(e)};}})()")
        .arg(QString::fromStdString(literal));
}

class WebEnginePageHost : public WebPageHost {
public:
    WebEnginePageHost(WebPageOptions options, QWidget* parent) : WebPageHost(nullptr) {
        m_view = new QWebEngineView(parent);
        // Off the record: nothing the page sets (cookies, storage, cache) outlives the view.
        auto* profile = new QWebEngineProfile(m_view);
        auto decide = [this](const QUrl& url, QWebEnginePage::NavigationType type) {
            if (type == QWebEnginePage::NavigationTypeTyped || staysInside(url))
                return true;
            if (type == QWebEnginePage::NavigationTypeLinkClicked)
                Q_EMIT externalLinkRequested(url);
            return false;
        };
        m_page = new PolicyPage(profile, decide, m_view);
        m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, options.scriptsMayOpenWindows);
        m_page->setBackgroundColor(options.opaqueBackground ? QColor(Qt::white) : QColor(Qt::transparent));
        // No window of ours ever opens: what the user asked for goes to the owner.
        connect(m_page, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
            if (request.isUserInitiated())
                Q_EMIT externalLinkRequested(request.requestedUrl());
        });
        connect(m_page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            switch (info.status()) {
            case QWebEngineLoadingInfo::LoadSucceededStatus:
                Q_EMIT loadFinished();
                break;
            case QWebEngineLoadingInfo::LoadFailedStatus:
                Q_EMIT loadFailed(info.errorString());
                break;
            case QWebEngineLoadingInfo::LoadStartedStatus:
            case QWebEngineLoadingInfo::LoadStoppedStatus:
                break;
            }
        });
        m_view->setPage(m_page);
    }
    ~WebEnginePageHost() override { delete m_view.data(); }

    QWidget* view() const override { return m_view; }
    void load(const QUrl& address) override { m_page->load(address); }
    QUrl url() const override { return m_page->url(); }

    QCoro::Task<QVariant> runScript(QString script) override {
        // The reply lives in this coroutine, not in the host, so nothing here is touched after
        // the wait should the host go away meanwhile.
        ScriptReply reply;
        QPointer<ScriptReply> target(&reply);
        m_page->runJavaScript(guardedScript(script), [target](const QVariant& outcome) {
            if (target)
                Q_EMIT target->finished(outcome);
        });
        const QVariant outcome = co_await qCoro(&reply, &ScriptReply::finished);
        const QVariantMap result = outcome.toMap();
        if (!result.value(QStringLiteral("ok")).toBool())
            throw WebScriptError(result.value(QStringLiteral("error")).toString());
        co_return result.value(QStringLiteral("value"));
    }

private:
    QPointer<QWebEngineView> m_view;
    PolicyPage* m_page;
};

std::unique_ptr<WebPageHost> makeHost(WebPageOptions options, QWidget* parent) {
    return std::make_unique<WebEnginePageHost>(options, parent);
}

// Registered as the web library loads.
const bool kRegistered = [] {
    registerWebEnginePageHostMaker(&makeHost);
    return true;
}();

}  // namespace

}  // namespace kavsar

#include "web_engine_page_host.moc"
