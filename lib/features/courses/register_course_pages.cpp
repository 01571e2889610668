#include "features/courses/register_course_pages.h"

#include "features/courses/course_card_widget.h"
#include "features/courses/course_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::courses {

void registerCoursePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("CoursePage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<CoursePage>(request.client, app.tr());
    });
}

QWidget* makeCourseStrip(App& app, QWidget* parent, bool wide) {
    if (wide)
        return new CourseCardWidget(app.apiClient(), app.imageRepository(), app.tr(), 140.0, 150.0, parent);
    return new CourseCardWidget(app.apiClient(), app.imageRepository(), app.tr(), std::nullopt, std::nullopt, parent);
}

}  // namespace kavsar::courses
