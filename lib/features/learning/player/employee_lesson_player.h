#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "features/learning/service/watch_rules.h"
#include "kit/web/followed_video_player.h"
#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace kavsar::learning {

class ProgressSaver;

// One lesson's video for an employee: played from the saved second without skipping ahead,
// its progress saved as it goes, and its test opened once the video has been watched.
class EmployeeLessonPlayer : public QWidget {
    Q_OBJECT

public:
    EmployeeLessonPlayer(const Tr& tr, ApiClient& client, LessonGet lesson, QString userId, int startSecond,
                         FollowedVideoPlayerMaker makePlayer, QWidget* parent = nullptr);
    ~EmployeeLessonPlayer() override;

    FollowedVideoPlayer* player() const { return m_player.get(); }
    const WatchRules& watch() const { return m_watch; }
    // The periodic save, as the timer runs it.
    void saveWhilePlaying();

    static constexpr std::chrono::seconds kSaveInterval{10};

Q_SIGNALS:
    void testRequested();

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onPlayback(const VideoPlayback& playback);
    void saveProgress(std::optional<bool> completed = std::nullopt);
    void showEnd();

    const Tr& m_tr;
    ApiClient& m_client;
    LessonGet m_lesson;
    QString m_userId;
    WatchRules m_watch;
    QPointer<ProgressSaver> m_saver;
    std::unique_ptr<FollowedVideoPlayer> m_player;
    QTimer m_saveTimer;
    bool m_savedOnLeaving = false;
    QStackedWidget* m_end;
};

}  // namespace kavsar::learning
