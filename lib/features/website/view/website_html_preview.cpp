#include "features/website/view/website_html_preview.h"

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

#include <array>

namespace kavsar::website {

namespace {

// The engine fixes its schemes when it starts; registering as the library loads comes before
// the first web view of any page.
const bool kSchemeRegistered = [] {
    QWebEngineUrlScheme scheme(kPreviewScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
    return true;
}();

bool isWeb(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// The bytes an address carries as they are; every other byte takes three ("%3C").
constexpr std::array<bool, 256> kUnreserved = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[c] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                   c == '.' || c == '_' || c == '~';
    return table;
}();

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

}  // namespace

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

bool needsSchemeHandler(const QByteArray& document) {
    // The engine's address is "data:text/html;charset=utf-8," and the percent-encoded text.
    constexpr qsizetype kPrefix = 29;
    if (kPrefix + document.size() > kMaxInMemoryAddress)
        return true;
    if (kPrefix + 3 * document.size() <= kMaxInMemoryAddress)
        return false;
    qsizetype length = kPrefix;
    for (const char c : document)
        length += kUnreserved[static_cast<unsigned char>(c)] ? 1 : 3;
    return length > kMaxInMemoryAddress;
}

_WebsiteHtmlPreview::_WebsiteHtmlPreview(const HtmlCode& code, OpenExternal openExternal, QWidget* parent)
    : QWidget(parent), m_identity(previewIdentity(code)) {
    Q_UNUSED(kSchemeRegistered);
    setObjectName(QStringLiteral("websiteHtmlPreview"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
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
        m_servedAt = QUrl(QLatin1String(kPreviewScheme) + QLatin1String(":document/") + m_identity);
        m_handler->serve(m_servedAt, document);
        page->load(m_servedAt);
    } else {
        page->setContent(document, QStringLiteral("text/html;charset=utf-8"));
    }
}

QString _WebsiteHtmlPreview::title() const {
    return m_view->title();
}

QUrl _WebsiteHtmlPreview::url() const {
    return m_view->url();
}

void _WebsiteHtmlPreview::runScript(const QString& script, std::function<void(const QVariant&)> done) const {
    m_view->page()->runJavaScript(script, std::move(done));
}

_WebsiteHtmlPreview::~_WebsiteHtmlPreview() {
    // The page goes before its profile, as the engine requires.
    delete m_view;
}

}  // namespace kavsar::website
