#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace kavsar {

// How a video starts: it waits for the user, with captions in the preferred language.
struct VideoPlayerOptions {
    bool autoplay = false;
    bool captions = true;
    QString captionLanguage = QStringLiteral("en");
    int startSeconds = 0;
};

// The embedded player of one video. Its view belongs to the player.
class VideoPlayer {
public:
    virtual ~VideoPlayer() = default;
    virtual QWidget* view() const = 0;
    virtual QString videoId() const = 0;
};

// Makes the player of a checked video id; an empty maker means the build has no embedded
// player and the video is offered in the browser instead.
using VideoPlayerMaker =
    std::function<std::unique_ptr<VideoPlayer>(const QString& videoId, const VideoPlayerOptions&, QWidget* parent)>;

// Letters, digits, "_" and "-" only: the only ids that go into an address.
bool isSafeVideoId(const QString& videoId);

// The video's embed page on `host`: "<host>embed/<id>" with the options as its query; an
// empty address for an unsafe id or an empty host.
QUrl videoEmbedAddress(const QUrl& host, const QString& videoId, const VideoPlayerOptions& options);

// The player on Qt WebEngine that shows the embed page of `host` (the deployment's video
// host); links that leave the host open in the browser when they are http(s). No host: an
// empty maker.
VideoPlayerMaker webVideoPlayerMaker(const QUrl& host);

}  // namespace kavsar
