#include "kit/web/video_player.h"

#include "kit/web/web_page_host.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QWidget>

namespace kavsar {

namespace {

class WebVideoPlayer : public VideoPlayer {
public:
    WebVideoPlayer(const QUrl& host, const QString& videoId, const VideoPlayerOptions& options, QWidget* parent)
        : m_videoId(videoId), m_host(makeWebEnginePageHost(WebPageOptions{}, parent)) {
        m_host->view()->setObjectName(QStringLiteral("videoPlayerView"));
        const QString ownHost = host.host();
        m_host->setNavigationPolicy([ownHost](const QUrl& address) { return address.host() == ownHost; });
        QObject::connect(m_host.get(), &WebPageHost::externalLinkRequested, m_host.get(), [](const QUrl& address) {
            if (address.scheme() == u"https" || address.scheme() == u"http")
                QDesktopServices::openUrl(address);
        });
        m_host->load(videoEmbedAddress(host, videoId, options));
    }

    QWidget* view() const override { return m_host->view(); }
    QString videoId() const override { return m_videoId; }

private:
    QString m_videoId;
    std::unique_ptr<WebPageHost> m_host;
};

}  // namespace

bool isSafeVideoId(const QString& videoId) {
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    return safe.match(videoId).hasMatch();
}

QUrl videoEmbedAddress(const QUrl& host, const QString& videoId, const VideoPlayerOptions& options) {
    if (host.isEmpty() || !isSafeVideoId(videoId))
        return {};
    QString base = host.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    QUrl address(base + QStringLiteral("embed/") + videoId);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("autoplay"), options.autoplay ? QStringLiteral("1") : QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("cc_load_policy"), options.captions ? QStringLiteral("1") : QStringLiteral("0"));
    query.addQueryItem(QStringLiteral("cc_lang_pref"), options.captionLanguage);
    query.addQueryItem(QStringLiteral("start"), QString::number(options.startSeconds));
    address.setQuery(query);
    return address;
}

VideoPlayerMaker webVideoPlayerMaker(const QUrl& host) {
    if (host.isEmpty())
        return {};
    return [host](const QString& videoId, const VideoPlayerOptions& options,
                  QWidget* parent) -> std::unique_ptr<VideoPlayer> {
        if (!isSafeVideoId(videoId))
            return nullptr;
        return std::make_unique<WebVideoPlayer>(host, videoId, options, parent);
    };
}

}  // namespace kavsar
