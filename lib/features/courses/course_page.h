#pragma once

// The tutorial courses, read in the interface language and again after every change of it:
// added and edited in their dialog, deleted at once.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/courses/course_service.h"
#include "features/courses/edit_course_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

namespace kavsar::courses {

class CoursePage : public QWidget {
    Q_OBJECT

public:
    CoursePage(ApiClient& client, const Tr& tr, CoursePicturePicker picker = {}, QWidget* parent = nullptr);
    ~CoursePage() override;

    bool loading() const { return m_loading; }
    const QList<CourseDto>& courses() const { return m_courses; }

    QCoro::Task<void> _refreshCourses();
    EditCourseDialog* openDialog(std::optional<CourseDto> course = std::nullopt);
    QCoro::Task<void> deleteCourse(CourseDto course);

Q_SIGNALS:
    void coursesShown();

private:
    void showList();
    void snack(const QString& message);

    ApiClient& m_client;
    const Tr& m_tr;
    CoursePicturePicker m_picker;
    std::optional<CourseService> m_courseService;
    bool m_loading = true;
    LatestLoad m_loads;
    QList<CourseDto> m_courses;
    QStackedWidget* m_body;
    QLabel* m_failure;
    QLabel* m_empty;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::courses
