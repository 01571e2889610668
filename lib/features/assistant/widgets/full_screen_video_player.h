#pragma once

#include "core/page_fwd.h"
#include "kit/web/video_player.h"

#include <QWidget>

#include <memory>

namespace kavsar::assistant {

// A message's video over the whole window: a blue bar with a close button and the title,
// the player in the centre at 16:9 on black. It starts at once with English captions and
// goes, with its player, when it is closed.
class FullScreenVideoPlayer : public QWidget {
    Q_OBJECT

public:
    // Lies over `window` and follows its size; without a player maker the centre stays black.
    FullScreenVideoPlayer(const Tr& tr, const QString& videoId, const VideoPlayerMaker& maker, QWidget* window);
    ~FullScreenVideoPlayer() override;

    const QString& videoId() const { return m_videoId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placePlayer();

    QString m_videoId;
    QWidget* m_stage = nullptr;
    std::unique_ptr<VideoPlayer> m_player;
};

}  // namespace kavsar::assistant
