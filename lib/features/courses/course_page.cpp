#include "features/courses/course_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/courses/cached_image_url.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::courses {

namespace {

enum Body { bodyLoading, bodyFailed, bodyEmpty, bodyList };

constexpr int kThumbSide = 50;

QToolButton* iconButton(const Tr& tr, const QString& icon, const QColor& colour, const QString& tip,
                        const QString& objectName, QWidget* parent) {
    QToolButton* button = iconToolButton(parent, objectName, icon, colour, 22, tr, tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* centredLine(QWidget* parent, const QString& objectName) {
    QLabel* line = plainLabel(QString(), parent, objectName, LabelWrap::Words);
    line->setAlignment(Qt::AlignCenter);
    return line;
}

}  // namespace

CoursePage::CoursePage(ApiClient& client, const Tr& tr, CoursePicturePicker picker, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_picker(std::move(picker)) {
    setObjectName(QStringLiteral("coursePage"));
    auto* column = flushColumn(this);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    auto* barRow = insetRow(bar, 16, 10);
    QLabel* title = translatedLabel(tr, QStringLiteral("Courses"), bar, QStringLiteral("coursePageTitle"));
    scaleFont(*title, 1.2, true);
    barRow->addWidget(title, 1);
    QToolButton* add = iconButton(tr, QStringLiteral("add"), QColor(0x33, 0x7A, 0xFF), QStringLiteral("Kurs qo‘shish"),
                                  QStringLiteral("coursePageAdd"), bar);
    connect(add, &QToolButton::clicked, this, [this] { openDialog(); });
    barRow->addWidget(add);
    column->addWidget(bar);

    m_body = new QStackedWidget(this);
    m_body->insertWidget(bodyLoading, progressRing(m_body, QStringLiteral("coursePageLoading")));
    m_failure = centredLine(m_body, QStringLiteral("coursePageFailure"));
    m_body->insertWidget(bodyFailed, m_failure);
    m_empty = centredLine(m_body, QStringLiteral("coursePageEmpty"));
    bindText(*m_empty, tr, QStringLiteral("No courses found"));
    m_body->insertWidget(bodyEmpty, m_empty);
    QScrollArea* scroll = framelessScroll(m_body, QStringLiteral("coursePageList"));
    auto* canvas = new QWidget(scroll);
    auto* canvasColumn = insetColumn(canvas, QMargins(16, 8, 16, 16));
    m_list = new QVBoxLayout;
    m_list->setSpacing(8);
    canvasColumn->addLayout(m_list);
    canvasColumn->addStretch(1);
    scroll->setWidget(canvas);
    m_body->insertWidget(bodyList, scroll);
    m_body->setCurrentIndex(bodyLoading);
    column->addWidget(m_body, 1);
    // The server gives the courses in the language asked for: a new language reads them again.
    connect(&tr, &Tr::languageChanged, this, [this] {
        if (m_courseService)
            _refreshCourses();
    });
    runWhenFirstShown(*this, [this] {
        m_courseService.emplace(m_client);
        _refreshCourses();
    });
}

CoursePage::~CoursePage() = default;

QCoro::Task<void> CoursePage::_refreshCourses() {
    const QPointer<CoursePage> self(this);
    const LatestLoad::Ticket ticket = m_loads.start();
    m_loading = true;
    m_body->setCurrentIndex(bodyLoading);
    QCoro::Task<CoursesReading> reading = readAllCourses(*m_courseService, m_tr);
    CoursesReading read = co_await reading;
    if (!self || !m_loads.isNewest(ticket))
        co_return;
    m_loading = false;
    if (read.failure) {
        m_courses.clear();
        m_failure->setText(m_tr.text(QStringLiteral("Error: ")) + failureMessage(read.failure));
        m_body->setCurrentIndex(bodyFailed);
    } else {
        m_courses = std::move(read.courses);
        showList();
    }
    Q_EMIT coursesShown();
}

void CoursePage::showList() {
    retireLayoutItems(*m_list);
    if (m_courses.isEmpty()) {
        m_body->setCurrentIndex(bodyEmpty);
        return;
    }
    QWidget* canvas = m_list->parentWidget();
    for (const CourseDto& course : std::as_const(m_courses)) {
        auto* row = new QFrame(canvas);
        row->setObjectName(QStringLiteral("courseRow"));
        auto* line = insetRow(row, QMargins(10, 8, 6, 8), 12);
        if (course.photoId) {
            line->addWidget(new CachedImageUrl(m_client, m_client.getImageUrl(*course.photoId), kThumbSide, kThumbSide,
                                               QStringLiteral("image_not_supported"), row));
        } else {
            auto* none = new QLabel(row);
            none->setObjectName(QStringLiteral("courseNoImage"));
            AppStyle::setIcon(*none, QStringLiteral("image_not_supported"), QColor(0x9E, 0x9E, 0x9E), 28);
            // After the icon, which sizes its label to itself: the tile keeps the pictures' place.
            none->setFixedSize(kThumbSide, kThumbSide);
            none->setAlignment(Qt::AlignCenter);
            line->addWidget(none);
        }
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel* name = plainLabel(course.name, row, QStringLiteral("courseRowName"), LabelWrap::Words);
        makeBold(*name);
        texts->addWidget(name);
        if (course.description) {
            QLabel* description =
                plainLabel(*course.description, row, QStringLiteral("courseRowDescription"), LabelWrap::Words);
            texts->addWidget(description);
        }
        QLabel* link = plainLabel(course.link, row, QStringLiteral("courseRowLink"), LabelWrap::Words);
        link->setTextInteractionFlags(Qt::TextSelectableByMouse);
        texts->addWidget(link);
        line->addLayout(texts, 1);
        QToolButton* edit = iconButton(m_tr, QStringLiteral("edit"), QColor(0x33, 0x7A, 0xFF),
                                       QStringLiteral("Tahrirlash"), QStringLiteral("courseRowEdit"), row);
        connect(edit, &QToolButton::clicked, this, [this, course] { openDialog(course); });
        line->addWidget(edit);
        QToolButton* remove = iconButton(m_tr, QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F),
                                         QStringLiteral("O'chirish"), QStringLiteral("courseRowDelete"), row);
        connect(remove, &QToolButton::clicked, this, [this, course] { deleteCourse(course); });
        line->addWidget(remove);
        m_list->addWidget(row);
    }
    m_body->setCurrentIndex(bodyList);
}

EditCourseDialog* CoursePage::openDialog(std::optional<CourseDto> course) {
    const QPointer<CoursePage> self(this);
    auto* dialog = new EditCourseDialog(
        m_client, m_tr, std::move(course),
        [self] {
            if (self)
                self->_refreshCourses();
        },
        m_picker, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

QCoro::Task<void> CoursePage::deleteCourse(CourseDto course) {
    const QPointer<CoursePage> self(this);
    if (!course.id)
        co_return;
    QString message;
    try {
        QCoro::Task<bool> deleting = m_courseService->deleteCourse(*course.id);
        const bool deleted = co_await deleting;
        if (!self)
            co_return;
        if (deleted)
            _refreshCourses();
        message = m_tr.text(deleted ? QStringLiteral("Course deleted") : QStringLiteral("Failed to delete course"));
    } catch (const std::exception&) {
        message = QStringLiteral("Error: ") + failureMessage(std::current_exception());
    }
    if (self)
        snack(message);
}

void CoursePage::snack(const QString& message) {
    NoticeBar::show(this, QString(), message, QColor(0x32, 0x32, 0x32), NoticeBar::Edge::Bottom,
                    std::chrono::seconds(4), QStringLiteral("courseSnack"));
}

}  // namespace kavsar::courses
