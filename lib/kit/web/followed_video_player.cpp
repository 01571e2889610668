#include "kit/web/followed_video_player.h"

#include <QDesktopServices>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include <cmath>

namespace kavsar {

namespace {

// The page's first video element, read as [position, duration, playing]; null while the page
// has none. Durations the element does not know yet (NaN, Infinity) read as 0.
const QString kReadPlayback = QStringLiteral(
    "(function(){var v=document.querySelector('video');if(!v)return null;"
    "var d=isFinite(v.duration)?v.duration:0;return [v.currentTime,d,!v.paused&&!v.ended];})()");

int wholeSeconds(const QVariant& value) {
    const double seconds = value.toDouble();
    if (!std::isfinite(seconds) || seconds < 0)
        return 0;
    return static_cast<int>(std::min(seconds, 1e9));
}

}  // namespace

FollowedVideoPlayer::FollowedVideoPlayer(const QUrl& host, const QString& videoId, const VideoPlayerOptions& options,
                                         const WebPageHostMaker& makeHost, QWidget* parent)
    : m_videoId(videoId), m_host(makeHost(parent)) {
    m_host->view()->setObjectName(QStringLiteral("videoPlayerView"));
    const QString ownHost = host.host();
    m_host->setNavigationPolicy([ownHost](const QUrl& address) { return address.host() == ownHost; });
    connect(m_host.get(), &WebPageHost::externalLinkRequested, this, [](const QUrl& address) {
        if (address.scheme() == u"https" || address.scheme() == u"http")
            QDesktopServices::openUrl(address);
    });
    m_poll.setInterval(kReportInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        // One question at a time: a slow page never piles them up.
        if (!m_asking)
            report();
    });
    connect(m_host.get(), &WebPageHost::loadFinished, this, [this] { m_poll.start(); });
    m_host->load(videoEmbedAddress(host, videoId, options));
}

FollowedVideoPlayer::~FollowedVideoPlayer() = default;

QWidget* FollowedVideoPlayer::view() const { return m_host->view(); }

void FollowedVideoPlayer::seekTo(int second) {
    run(QStringLiteral("(function(){var v=document.querySelector('video');if(v)v.currentTime=%1;})()")
            .arg(std::max(second, 0)));
    m_playback.position = std::max(second, 0);
}

void FollowedVideoPlayer::pause() {
    run(QStringLiteral("(function(){var v=document.querySelector('video');if(v)v.pause();})()"));
    m_playback.playing = false;
}

QCoro::Task<void> FollowedVideoPlayer::run(QString script) {
    try {
        auto running = m_host->runScript(std::move(script));
        co_await running;
    } catch (const std::exception&) {
        // A page that is still loading has no video to steer; the next report says where it is.
    }
}

QCoro::Task<void> FollowedVideoPlayer::report() {
    QPointer<FollowedVideoPlayer> self(this);
    m_asking = true;
    QVariant answer;
    try {
        auto asking = m_host->runScript(kReadPlayback);
        answer = co_await asking;
    } catch (const std::exception&) {
        answer = QVariant();
    }
    if (!self)
        co_return;
    m_asking = false;
    const QVariantList values = answer.toList();
    if (values.size() != 3)
        co_return;
    m_playback = VideoPlayback{wholeSeconds(values[0]), wholeSeconds(values[1]), values[2].toBool()};
    if (!m_ready) {
        m_ready = true;
        Q_EMIT ready();
    }
    Q_EMIT playbackReported(m_playback);
}

FollowedVideoPlayerMaker followedVideoPlayerMaker(const QUrl& host, WebPageHostMaker makeHost) {
    if (host.isEmpty())
        return {};
    return [host, makeHost](const QString& videoId, const VideoPlayerOptions& options,
                            QWidget* parent) -> std::unique_ptr<FollowedVideoPlayer> {
        if (!isSafeVideoId(videoId))
            return nullptr;
        return std::make_unique<FollowedVideoPlayer>(host, videoId, options, makeHost, parent);
    };
}

}  // namespace kavsar
