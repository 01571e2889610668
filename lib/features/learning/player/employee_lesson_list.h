#pragma once

#include "core/page_fwd.h"
#include "features/learning/service/learning_records.h"
#include "kit/web/followed_video_player.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>

namespace kavsar::learning {

// An employee's lessons with their progress; a lesson opens in its player.
class EmployeeLessonList : public QWidget {
    Q_OBJECT

public:
    EmployeeLessonList(const Tr& tr, ApiClient& client, QString userId, FollowedVideoPlayerMaker makePlayer,
                       QWidget* parent = nullptr);

    QCoro::Task<void> loadMyLessons();
    const QList<LessonUserGet>& lessons() const { return m_lessons; }
    void open(const LessonUserGet& lesson);

private:
    void render();
    QWidget* lessonCard(const LessonUserGet& lesson, QWidget* parent);
    void openTest(const LessonGet& lesson, QWidget* player);

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_userId;
    FollowedVideoPlayerMaker m_makePlayer;
    QList<LessonUserGet> m_lessons;
    bool m_loading = true;
    QStackedWidget* m_body;
    // The failed read shown in place of the lessons, and its view.
    std::exception_ptr m_failure;
    QWidget* m_failureView = nullptr;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::learning
