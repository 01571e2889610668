#include "features/website/view/website_html_preview.h"

#include "kit/widgets/flush_layouts.h"

#include <QBuffer>
#include <QEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWebEngineDownloadRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <QWheelEvent>

namespace kavsar::website {

namespace {

bool isWeb(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// The page goes only where the preview lets it: the document it was given (and places inside
// it), frames of the web; a followed http(s) link is handed to the browser.
class PreviewPage : public QWebEnginePage {
public:
    PreviewPage(QWebEngineProfile* profile, OpenExternal openExternal, QObject* parent)
        : QWebEnginePage(profile, parent), m_openExternal(std::move(openExternal)) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame)
            return isWeb(url) || url.scheme() == QLatin1String("about");
        // Only the preview's own loads are typed in.
        if (type == NavigationTypeTyped)
            return true;
        if (url.hasFragment() && url.adjusted(QUrl::RemoveFragment) == this->url().adjusted(QUrl::RemoveFragment))
            return true;
        if (type == NavigationTypeLinkClicked && isWeb(url) && m_openExternal)
            m_openExternal(url);
        return false;
    }

private:
    OpenExternal m_openExternal;
};

// Zooming is off: the keys and the wheel that would zoom reach no one.
class ZoomBlocker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel &&
            static_cast<QWheelEvent*>(event)->modifiers().testFlag(Qt::ControlModifier))
            return true;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers().testFlag(Qt::ControlModifier) &&
                (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus || key->key() == Qt::Key_Equal ||
                 key->key() == Qt::Key_0))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Serves the one document of its view at its one address; every other request fails.
class PreviewSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void serve(QUrl address, QByteArray document) {
        m_address = std::move(address);
        m_document = std::move(document);
    }

    void requestStarted(QWebEngineUrlRequestJob* job) override {
        if (job->requestUrl() != m_address || job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* body = new QBuffer(job);
        body->setData(m_document);
        body->open(QIODevice::ReadOnly);
        job->reply("text/html;charset=utf-8", body);
    }

private:
    QUrl m_address;
    QByteArray m_document;
};

class EnginePreview final : public _WebsiteHtmlPreview {
public:
    EnginePreview(const HtmlCode& code, OpenExternal openExternal, QWidget* parent)
        : _WebsiteHtmlPreview(code, parent) {
        setObjectName(QStringLiteral("websiteHtmlPreview"));
        auto* column = flushColumn(this);
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("websiteHtmlView"));
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        column->addWidget(m_view);
        // Off the record and of its own: nothing the site stores outlives the view. It belongs to
        // the preview, so it outlives its page (see the destructor).
        auto* profile = new QWebEngineProfile(this);
        m_handler = new PreviewSchemeHandler(profile);
        profile->installUrlSchemeHandler(kPreviewScheme, m_handler);
        connect(profile, &QWebEngineProfile::downloadRequested, profile,
                [](QWebEngineDownloadRequest* download) { download->cancel(); });
        auto* page = new PreviewPage(profile, openExternal, m_view);
        QWebEngineSettings* settings = page->settings();
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
        settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
        settings->setAttribute(QWebEngineSettings::AllowWindowActivationFromJavaScript, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
        settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        connect(page, &QWebEnginePage::featurePermissionRequested, page,
                [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                    page->setFeaturePermission(origin, feature, QWebEnginePage::PermissionDeniedByUser);
                });
        // A window the site asks for after a click is a link out, as a followed link is.
        connect(page, &QWebEnginePage::newWindowRequested, this, [openExternal](QWebEngineNewWindowRequest& request) {
            if (request.isUserInitiated() && isWeb(request.requestedUrl()) && openExternal)
                openExternal(request.requestedUrl());
        });
        connect(page, &QWebEnginePage::loadFinished, this, &_WebsiteHtmlPreview::loadFinished);
        m_view->setPage(page);
        auto* zoomBlocker = new ZoomBlocker(this);
        m_view->installEventFilter(zoomBlocker);
        if (QWidget* proxy = m_view->focusProxy())
            proxy->installEventFilter(zoomBlocker);

        const QByteArray document = _document(code).toUtf8();
        if (needsSchemeHandler(document)) {
            const QUrl address(QLatin1String(kPreviewScheme) + QLatin1String(":document/") + identity());
            setServedAt(address);
            m_handler->serve(address, document);
            page->load(address);
        } else {
            page->setContent(document, QStringLiteral("text/html;charset=utf-8"));
        }
    }

    ~EnginePreview() override {
        // The page goes before its profile, as the engine requires.
        delete m_view;
    }

    QString title() const override { return m_view->title(); }
    QUrl url() const override { return m_view->url(); }
    void runScript(const QString& script, std::function<void(const QVariant&)> done) const override {
        m_view->page()->runJavaScript(script, std::move(done));
    }

private:
    QWebEngineView* m_view;
    PreviewSchemeHandler* m_handler;
};

_WebsiteHtmlPreview* makePreview(const HtmlCode& code, OpenExternal openExternal, QWidget* parent) {
    return new EnginePreview(code, std::move(openExternal), parent);
}

// The engine fixes its schemes when it starts; registering as the library loads comes before
// the first web view of any page.
const bool kRegistered = [] {
    QWebEngineUrlScheme scheme(kPreviewScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    _WebsiteHtmlPreview::registerMaker(&makePreview);
    return true;
}();

}  // namespace

}  // namespace kavsar::website
