#pragma once

#include "core/page_fwd.h"
#include "kit/web/video_player.h"

#include <QWidget>

class QTabWidget;

namespace kavsar::learning {

class LessonListTab;
class TestListTab;

// The HR manager's lessons and their test questions, one tab each.
class HrLmsPage : public QWidget {
    Q_OBJECT

public:
    HrLmsPage(const Tr& tr, ApiClient& client, QString businessId, VideoPlayerMaker makePlayer,
              QWidget* parent = nullptr);

    LessonListTab* lessonsTab() const { return m_lessons; }
    TestListTab* questionsTab() const { return m_questions; }

private:
    QTabWidget* m_tabs;
    LessonListTab* m_lessons;
    TestListTab* m_questions;
};

}  // namespace kavsar::learning
