#pragma once

#include "kit/web/video_player.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar {
class Tr;
}

namespace kavsar::role_dashboards {

// Plays one tutorial video from a link an administrator typed, in the embedded player, or
// says the link gives no video. Embedded (a dashboard tab) it has no title bar of its own.
class VideoTutorialPage : public QWidget {
public:
    // An empty `makePlayer`: the build has no embedded player, and the video opens in the
    // browser from a button.
    // Texts follow `tr`'s language when given.
    VideoTutorialPage(QString videoUrl, bool embedded, VideoPlayerMaker makePlayer, const Tr* tr = nullptr,
                      QWidget* parent = nullptr);
    ~VideoTutorialPage() override;

    // The id of the video a link names; only ids of letters, digits, "_" and "-" count.
    static std::optional<QString> videoIdOf(const QString& link);

    const QString& videoUrl() const { return m_videoUrl; }
    bool embedded() const { return m_embedded; }
    // The player's video id, empty when the link gave none or no player was made.
    QString playingVideoId() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePlayer();

    QString m_videoUrl;
    bool m_embedded;
    std::unique_ptr<VideoPlayer> m_player;
    QWidget* m_area = nullptr;
    QWidget* m_shown = nullptr;
};

}  // namespace kavsar::role_dashboards
