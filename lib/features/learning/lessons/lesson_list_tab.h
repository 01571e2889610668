#pragma once

#include "core/page_fwd.h"
#include "features/learning/lessons/player_pool.h"
#include "features/learning/service/learning_records.h"
#include "kit/web/video_player.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::learning {

class LessonCard;

// The business's lessons: listed as cards, added, edited and deleted; a lesson card's test
// action adds a question to its lesson.
class LessonListTab : public QWidget {
    Q_OBJECT

public:
    LessonListTab(const Tr& tr, ApiClient& client, QString businessId, VideoPlayerMaker makePlayer,
                  QWidget* parent = nullptr);

    QCoro::Task<void> loadLessons();
    const QList<LessonGet>& lessons() const { return m_lessons; }
    QList<LessonCard*> cards() const;
    const PlayerPool& players() const { return *m_pool; }

private:
    void render();
    // A new lesson without `lesson`, else that lesson edited.
    QCoro::Task<void> saveLesson(std::optional<LessonGet> lesson);
    void askDelete(const LessonGet& lesson);
    QCoro::Task<void> deleteLesson(QString lessonId);
    QCoro::Task<void> addTest(QString lessonId);

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_businessId;
    VideoPlayerMaker m_makePlayer;
    std::shared_ptr<PlayerPool> m_pool = std::make_shared<PlayerPool>();
    QList<LessonGet> m_lessons;
    bool m_loading = false;
    QStackedWidget* m_body;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::learning
