#pragma once

// The home screen's strip of tutorial courses: one card per course in a row that scrolls
// sideways; a card opens the course's picture and description.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/courses/course_dto.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace kavsar {
class AppDialog;
class ImageRepository;
}  // namespace kavsar

namespace kavsar::courses {

class CourseService;

class CourseCardWidget : public QWidget {
    Q_OBJECT

public:
    // `imageClient` names the pictures' addresses; without sizes the strip is 150 high and
    // its cards a third of the width it is given.
    CourseCardWidget(ApiClient& apiClient, ImageRepository& imageClient, const Tr& tr,
                     std::optional<qreal> cardWidth = std::nullopt, std::optional<qreal> height = std::nullopt,
                     QWidget* parent = nullptr);
    ~CourseCardWidget() override;

    // The strip's height: `height`, or 150, held to 120..180.
    static qreal stripHeight(std::optional<qreal> height);
    // A card's width: `cardWidth`, or a third of the available width (320 when unbounded) less
    // 16, held to 120..180.
    static qreal cardWidthFor(std::optional<qreal> cardWidth, std::optional<qreal> availableWidth);
    // The picture's side: 0.42 of the strip's height, held to 44..72.
    static qreal pictureSize(qreal stripHeight);
    // The card's gradient by the course's name, without regard to case: (bottom, top).
    static std::pair<QColor, QColor> gradientFor(const QString& name);

    bool loading() const { return m_loading; }
    const QList<CourseDto>& courses() const { return m_courses; }
    QList<QWidget*> cards() const { return m_cards; }

    // The course's dialog: its picture, its description and "Close".
    AppDialog* openCourse(const CourseDto& course);

Q_SIGNALS:
    void coursesShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> refresh();
    void showCourses();
    void sizeCards();

    ApiClient& m_apiClient;
    ImageRepository& m_imageClient;
    const Tr& m_tr;
    std::optional<qreal> m_cardWidth;
    std::optional<qreal> m_height;
    std::unique_ptr<CourseService> m_courseService;
    bool m_loading = true;
    LatestLoad m_loads;
    QList<CourseDto> m_courses;
    QStackedWidget* m_body;
    QLabel* m_failure;
    QScrollArea* m_scroll;
    QHBoxLayout* m_row;
    QList<QWidget*> m_cards;
};

}  // namespace kavsar::courses
