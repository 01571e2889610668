#include "features/courses/course_card_widget.h"

#include "core/repositories/image_repository.h"
#include "core/translation/tr.h"
#include "features/courses/cached_image_url.h"
#include "features/courses/course_service.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/text_lines.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QStackedWidget>
#include <QTouchEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::courses {

namespace {

enum StripBody { stripLoading, stripFailed, stripNothing, stripShown };

constexpr int kBefore = 10;
constexpr int kAfter = 4;
constexpr int kInset = 8;
constexpr int kDialogPicture = 200;

// One course's card: the gradient of its name, the picture in the top right corner and the
// name in white below it.
class CourseCard : public QWidget {
public:
    CourseCard(ApiClient& client, ImageRepository& images, const CourseDto& course, qreal pictureSide,
               std::function<void()> open, QWidget* parent)
        : QWidget(parent), m_name(course.name), m_pictureSide(pictureSide), m_open(std::move(open)) {
        setObjectName(QStringLiteral("courseCard"));
        setCursor(Qt::PointingHandCursor);
        setToolTip(course.name);
        auto* raised = new QGraphicsDropShadowEffect(this);
        raised->setBlurRadius(10);
        raised->setOffset(0, 2);
        raised->setColor(QColor(0, 0, 0, 60));
        setGraphicsEffect(raised);
        const int side = qRound(pictureSide);
        if (course.photoId) {
            m_picture = new CachedImageUrl(client, images.getImageUrl(*course.photoId), side, side,
                                           QStringLiteral("error"), this);
        } else {
            auto* none = new QLabel(this);
            none->setObjectName(QStringLiteral("courseCardNoImage"));
            AppStyle::setIcon(*none, QStringLiteral("image_not_supported"), Qt::white, qMax(24, side / 2));
            // After the icon, which sizes its label to itself: the tile keeps the picture's place.
            none->setFixedSize(side, side);
            none->setAlignment(Qt::AlignCenter);
            m_picture = none;
        }
    }

    const QString& name() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_picture->move(width() - kInset - m_picture->width(), kInset);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open)
            m_open();
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto [bottom, top] = CourseCardWidget::gradientFor(m_name);
        QLinearGradient fill(0, height(), 0, 0);
        fill.setColorAt(0, bottom);
        fill.setColorAt(1, top);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, fill);
        paintName(painter);
    }

private:
    // At most three lines, the last cut with an ellipsis, white over a faint shadow.
    void paintName(QPainter& painter) const {
        QFont font = this->font();
        font.setPointSizeF(13);
        font.setBold(true);
        const QFontMetricsF metrics(font);
        const qreal lineHeight = metrics.height() * 1.15;
        const qreal lineWidth = width() - 2 * kInset;
        const QStringList lines = elidedLines(m_name, font, lineWidth, 3);
        painter.setFont(font);
        qreal y = m_pictureSide + 14;
        for (const QString& text : lines) {
            const QRectF box(kInset, y, lineWidth, lineHeight);
            painter.setPen(QColor(0, 0, 0, 70));
            painter.drawText(box.translated(0, 1), Qt::AlignLeft | Qt::AlignVCenter, text);
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
            y += lineHeight;
        }
    }

    QString m_name;
    qreal m_pictureSide;
    std::function<void()> m_open;
    QWidget* m_picture = nullptr;
};

// A finger dragging the strip sideways scrolls it with Qt's kinetic scroller. The scroller is fed
// the touches here rather than through QScroller::grabGesture: that registers a gesture recognizer
// with the application for every strip, which Qt keeps until the program ends, and the home screen
// builds a new strip on each arrangement. The scroller itself is a child of the viewport.
class TouchDrag : public QObject {
public:
    explicit TouchDrag(QWidget* viewport) : QObject(viewport) {
        viewport->setAttribute(Qt::WA_AcceptTouchEvents);
        viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QScroller::Input input;
        switch (event->type()) {
        case QEvent::TouchBegin:
            input = QScroller::InputPress;
            break;
        case QEvent::TouchUpdate:
            input = QScroller::InputMove;
            break;
        case QEvent::TouchEnd:
            input = QScroller::InputRelease;
            break;
        case QEvent::TouchCancel:
            QScroller::scroller(watched)->stop();
            return true;
        default:
            return false;
        }
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->points().isEmpty())
            return false;
        QScroller::scroller(watched)->handleInput(input, touch->points().first().position(), touch->timestamp());
        return true;
    }
};

}  // namespace

CourseCardWidget::CourseCardWidget(ApiClient& apiClient, ImageRepository& imageClient, const Tr& tr,
                                   std::optional<qreal> cardWidth, std::optional<qreal> height, QWidget* parent)
    : QWidget(parent),
      m_apiClient(apiClient),
      m_imageClient(imageClient),
      m_tr(tr),
      m_cardWidth(cardWidth),
      m_height(height) {
    setObjectName(QStringLiteral("courseCardWidget"));
    auto* column = flushColumn(this);
    m_body = new QStackedWidget(this);
    m_body->insertWidget(stripLoading, progressRing(m_body, QStringLiteral("courseStripLoading")));
    m_failure = plainLabel(QString(), m_body, QStringLiteral("courseStripFailure"), LabelWrap::Words);
    m_failure->setAlignment(Qt::AlignCenter);
    m_body->insertWidget(stripFailed, m_failure);
    m_body->insertWidget(stripNothing, new QWidget(m_body));
    m_scroll = framelessScroll(m_body, QStringLiteral("courseStrip"));
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    new TouchDrag(m_scroll->viewport());
    auto* canvas = new QWidget(m_scroll);
    canvas->setObjectName(QStringLiteral("courseStripCanvas"));
    m_row = flushRow(canvas);
    m_row->setSpacing(0);
    m_scroll->setWidget(canvas);
    m_body->insertWidget(stripShown, m_scroll);
    m_body->setCurrentIndex(stripLoading);
    column->addWidget(m_body);
    setFixedHeight(qRound(stripHeight(m_height)));
    // The server names the courses in the language asked for.
    connect(&tr, &Tr::languageChanged, this, [this] {
        if (m_courseService)
            refresh();
    });
    runWhenFirstShown(*this, [this] {
        m_courseService = std::make_unique<CourseService>(m_apiClient);
        refresh();
    });
}

CourseCardWidget::~CourseCardWidget() = default;

qreal CourseCardWidget::stripHeight(std::optional<qreal> height) {
    return std::clamp(height.value_or(150.0), 120.0, 180.0);
}

qreal CourseCardWidget::cardWidthFor(std::optional<qreal> cardWidth, std::optional<qreal> availableWidth) {
    if (cardWidth)
        return std::clamp(*cardWidth, 120.0, 180.0);
    return std::clamp(availableWidth.value_or(320.0) / 3 - 16, 120.0, 180.0);
}

qreal CourseCardWidget::pictureSize(qreal stripHeight) {
    return std::clamp(stripHeight * 0.42, 44.0, 72.0);
}

std::pair<QColor, QColor> CourseCardWidget::gradientFor(const QString& name) {
    const QString key = name.toLower();
    if (key == u"top apps")
        return {QColor::fromRgba(0xFF4682B4), QColor::fromRgba(0xFF87CEEB)};
    if (key == u"top games")
        return {QColor::fromRgba(0xFFCC8400), QColor::fromRgba(0xFFFFA500)};
    if (key == u"photo & video")
        return {QColor::fromRgba(0xFFB8860B), QColor::fromRgba(0xFFFFD700)};
    if (key == u"productivity")
        return {QColor::fromRgba(0xFF4682B4), QColor::fromRgba(0xFF87CEFA)};
    return {QColor::fromRgba(0xFF005EFF), QColor::fromRgba(0xFF87CEFA)};
}

void CourseCardWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeCards();
}

QCoro::Task<void> CourseCardWidget::refresh() {
    const QPointer<CourseCardWidget> self(this);
    const LatestLoad::Ticket ticket = m_loads.start();
    m_loading = true;
    m_body->setCurrentIndex(stripLoading);
    setFixedHeight(qRound(stripHeight(m_height)));
    QCoro::Task<CoursesReading> reading = readAllCourses(*m_courseService, m_tr);
    CoursesReading read = co_await reading;
    if (!self || !m_loads.isNewest(ticket))
        co_return;
    m_loading = false;
    m_courses = read.failure ? QList<CourseDto>{} : std::move(read.courses);
    if (read.failure) {
        m_failure->setText(m_tr.text(QStringLiteral("Error: ")) + failureMessage(read.failure));
        m_body->setCurrentIndex(stripFailed);
    } else {
        showCourses();
    }
    Q_EMIT coursesShown();
}

void CourseCardWidget::showCourses() {
    retireLayoutItems(*m_row);
    m_cards.clear();
    if (m_courses.isEmpty()) {
        // No course takes no room on the home screen.
        m_body->setCurrentIndex(stripNothing);
        setFixedHeight(0);
        return;
    }
    const qreal strip = stripHeight(m_height);
    const qreal picture = pictureSize(strip);
    QWidget* canvas = m_scroll->widget();
    for (const CourseDto& course : std::as_const(m_courses)) {
        auto* card = new CourseCard(
            m_apiClient, m_imageClient, course, picture, [this, course] { openCourse(course); }, canvas);
        m_row->addSpacing(kBefore);
        m_row->addWidget(card);
        m_row->addSpacing(kAfter);
        m_cards.append(card);
    }
    m_row->addStretch(1);
    m_body->setCurrentIndex(stripShown);
    sizeCards();
}

void CourseCardWidget::sizeCards() {
    const qreal strip = stripHeight(m_height);
    const int scrollBar = m_scroll->horizontalScrollBar()->isVisible() ? m_scroll->horizontalScrollBar()->height() : 0;
    const int cardHeight = qMax(1, qRound(strip) - scrollBar - 4);
    const int cardWidth = qRound(cardWidthFor(m_cardWidth, width() > 0 ? std::optional<qreal>(width()) : std::nullopt));
    for (QWidget* card : std::as_const(m_cards))
        card->setFixedSize(cardWidth, cardHeight);
}

AppDialog* CourseCardWidget::openCourse(const CourseDto& course) {
    auto* dialog = new AppDialog(QString(), window());
    followLanguage(*dialog, m_tr, [this, dialog, name = course.name] { dialog->setTitle(m_tr.text(name)); });
    dialog->setObjectName(QStringLiteral("courseDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = dialog->content();
    if (course.photoId) {
        column->addWidget(new CachedImageUrl(m_apiClient, m_imageClient.getImageUrl(*course.photoId), kDialogPicture,
                                             kDialogPicture, QStringLiteral("image_not_supported"), dialog),
                          0, Qt::AlignHCenter);
    } else {
        auto* none = new QLabel(dialog);
        none->setObjectName(QStringLiteral("courseDialogNoImage"));
        none->setAlignment(Qt::AlignCenter);
        AppStyle::setIcon(*none, QStringLiteral("image_not_supported"), QColor(0x9E, 0x9E, 0x9E), 100);
        column->addWidget(none, 0, Qt::AlignHCenter);
    }
    column->addSpacing(16);
    if (course.description) {
        QLabel* description =
            plainLabel(*course.description, dialog, QStringLiteral("courseDialogDescription"), LabelWrap::Words);
        QFont large = description->font();
        large.setPointSizeF(16);
        description->setFont(large);
        description->setMaximumWidth(420);
        column->addWidget(description);
    }
    QPushButton* close = translatedButton(m_tr, QStringLiteral("Close"), dialog, QStringLiteral("courseDialogClose"));
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    column->addWidget(close, 0, Qt::AlignRight);
    dialog->open();
    return dialog;
}

}  // namespace kavsar::courses
