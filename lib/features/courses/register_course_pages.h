#pragma once

#include "kit/widgets/widget_fwd.h"

#include "shell/router/page_registration.h"

namespace kavsar::courses {

// "CoursePage", the page of "/sourse".
void registerCoursePages(PageRegistry& pages, App& app);

// The home screen's course strip: in the wide layout cards of 140 in a strip of 150, in the
// narrow one the strip's own sizes.
QWidget* makeCourseStrip(App& app, QWidget* parent, bool wide);

}  // namespace kavsar::courses
