#pragma once

// A video player whose owner follows and steers the playback: where the video is, how long
// it is and whether it plays, reported every quarter of a second; seeking and pausing.

#include "kit/web/video_player.h"
#include "kit/web/web_page_host.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace kavsar {

// Where a video stands, in whole seconds (fractions dropped).
struct VideoPlayback {
    int position = 0;
    int duration = 0;
    bool playing = false;
    bool operator==(const VideoPlayback&) const = default;
};

class FollowedVideoPlayer : public QObject {
    Q_OBJECT

public:
    // The embed page of `videoId` on `host`, shown by a page host from `makeHost`.
    FollowedVideoPlayer(const QUrl& host, const QString& videoId, const VideoPlayerOptions& options,
                        const WebPageHostMaker& makeHost, QWidget* parent);
    ~FollowedVideoPlayer() override;

    QWidget* view() const;
    QString videoId() const { return m_videoId; }
    bool isReady() const { return m_ready; }
    VideoPlayback playback() const { return m_playback; }

    void seekTo(int second);
    void pause();

    // How often the page is asked where the video is.
    static constexpr std::chrono::milliseconds kReportInterval{250};

Q_SIGNALS:
    // The page has a video to follow; reports begin.
    void ready();
    // Sent at every report, changed or not, so the owner sees the position at least that often.
    void playbackReported(const kavsar::VideoPlayback& playback);

private:
    QCoro::Task<void> report();
    QCoro::Task<void> run(QString script);

    QString m_videoId;
    std::unique_ptr<WebPageHost> m_host;
    QTimer m_poll;
    bool m_asking = false;
    bool m_ready = false;
    VideoPlayback m_playback;
};

// The deployment's video host with the product's web engine; an unsafe id or no host: none.
using FollowedVideoPlayerMaker =
    std::function<std::unique_ptr<FollowedVideoPlayer>(const QString& videoId, const VideoPlayerOptions&, QWidget*)>;
FollowedVideoPlayerMaker followedVideoPlayerMaker(const QUrl& host, WebPageHostMaker makeHost);

}  // namespace kavsar
