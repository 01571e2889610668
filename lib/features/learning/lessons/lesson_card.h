#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "kit/web/video_player.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

#include <memory>
#include <optional>

namespace kavsar::learning {

class PlayerPool;

// One lesson of the catalogue: its video (a still header until first played) or a plain
// header with a link, its role and views, and its actions.
class LessonCard : public QFrame {
    Q_OBJECT

public:
    LessonCard(const Tr& tr, LessonGet lesson, VideoPlayerMaker makePlayer, std::shared_ptr<PlayerPool> pool,
               QWidget* parent = nullptr);
    ~LessonCard() override;

    const LessonGet& lesson() const { return m_lesson; }
    bool isVideoLink() const { return m_videoId.has_value(); }
    bool hasPlayer() const { return m_player != nullptr; }
    // Makes the embedded player (the pool may take another card's) and starts the video.
    void play();

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    void testRequested();

private:
    void disposePlayer();
    void openLink();

    const Tr& m_tr;
    LessonGet m_lesson;
    std::optional<QString> m_videoId;
    VideoPlayerMaker m_makePlayer;
    // Shared with the list, which may go before its cards do.
    std::shared_ptr<PlayerPool> m_pool;
    QStackedWidget* m_header = nullptr;
    std::unique_ptr<VideoPlayer> m_player;
};

}  // namespace kavsar::learning
