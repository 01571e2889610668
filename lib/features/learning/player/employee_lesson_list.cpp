#include "features/learning/player/employee_lesson_list.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/player/employee_lesson_player.h"
#include "features/learning/player/progress_ring.h"
#include "features/learning/player/test_taking_page.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/lesson_service.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/tap_frame.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcMyLessons, "kavsar.learning.my_lessons")

QColor skillColour(int level) {
    if (level < 50)
        return QColor(0xFB8C00);
    if (level < 80)
        return QColor(0x1E88E5);
    return QColor(0x43A047);
}

}  // namespace

EmployeeLessonList::EmployeeLessonList(const Tr& tr, ApiClient& client, QString userId,
                                       FollowedVideoPlayerMaker makePlayer, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_client(client), m_userId(std::move(userId)), m_makePlayer(std::move(makePlayer)) {
    setObjectName(QStringLiteral("employeeLessonList"));
    auto* column = paddedColumn(this, 12);
    m_body = listBodyStack(this, QStringLiteral("myLessonsLoading"));
    m_body->addWidget(
        centredText(tr, QStringLiteral("Sizga darslar biriktirilmagan"), m_body, QStringLiteral("myLessonsEmpty")));
    QScrollArea* scroll = framelessScroll(m_body);
    m_list = cardColumn(*scroll, 10);
    m_body->addWidget(scroll);
    column->addWidget(m_body);
    followLanguage(*this, tr, [this] { render(); });
    loadMyLessons();
}

QCoro::Task<void> EmployeeLessonList::loadMyLessons() {
    QPointer<EmployeeLessonList> self(this);
    m_loading = true;
    render();
    try {
        // Opened without the user (from a menu that passes only the business): the session's.
        if (m_userId.isEmpty()) {
            auto reading = m_client.userStorage().fetchUserId();
            QString userId = co_await reading;
            if (!self)
                co_return;
            m_userId = std::move(userId);
        }
        auto loading = fetchMyLessonsProgress(m_userId, m_client);
        QList<LessonUserGet> lessons = co_await loading;
        if (!self)
            co_return;
        m_lessons = std::move(lessons);
        m_failure = nullptr;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(lcMyLessons).noquote() << "Xatolik:" << errorText(error);
        m_lessons.clear();
        m_failure = std::current_exception();
    }
    m_loading = false;
    render();
}

void EmployeeLessonList::render() {
    removeCards(*m_list);
    for (int i = 0; i < m_lessons.size(); ++i)
        m_list->insertWidget(i, lessonCard(m_lessons[i], m_list->parentWidget()));
    m_failureView =
        replaceLoadFailure(m_failureView, *m_body, m_tr, m_loading ? nullptr : m_failure, [this] { loadMyLessons(); });
    showListBody(*m_body, m_loading, m_lessons.isEmpty(), m_failureView);
}

QWidget* EmployeeLessonList::lessonCard(const LessonUserGet& lesson, QWidget* parent) {
    auto* card = new TapFrame([this, lesson] { open(lesson); }, parent);
    card->setObjectName(QStringLiteral("myLessonCard"));
    auto* column = new QVBoxLayout(card);
    auto* row = new QHBoxLayout;
    auto* ring =
        new ProgressRing(lessonProgress(lesson), lesson.finish ? QColor(0x43A047) : QColor(0x1E88E5), 56, card);
    ring->setObjectName(QStringLiteral("myLessonRing"));
    ring->setCentreIcon(lesson.finish ? QStringLiteral("check") : QStringLiteral("play_arrow"));
    row->addWidget(ring);
    auto* text = new QVBoxLayout;
    QLabel* name = plainLabel(lesson.lessonName, card, QStringLiteral("myLessonName"), LabelWrap::Words);
    // Two lines of the name in the sheet's font: polished first, so the measure is of that font.
    name->ensurePolished();
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    text->addWidget(name);
    auto* views = new QHBoxLayout;
    QLabel* eye = iconGlyph(card, QStringLiteral("visibility"), QColor(0x757575), 16);
    views->addWidget(eye);
    views->addWidget(plainLabel(QStringLiteral("%1 / %2").arg(lesson.lessonView).arg(lesson.view) +
                                    m_tr.text(QStringLiteral(" marta ko'rildi")),
                                card, QStringLiteral("myLessonViews")));
    if (lesson.solveTest) {
        QLabel* tag = plainLabel(m_tr.text(QStringLiteral("learning.test_tag")) + QString::number(lesson.testResult),
                                 card, QStringLiteral("myLessonTestTag"));
        views->addWidget(tag);
    }
    views->addStretch(1);
    text->addLayout(views);
    row->addLayout(text, 1);
    column->addLayout(row);
    const QList<SkillLevel> skills = skillsOfAnalysisText(lesson.aiAnalysis);
    if (!skills.isEmpty()) {
        QFrame* divider = horizontalRule(card);
        divider->setObjectName(QStringLiteral("myLessonDivider"));
        column->addWidget(divider);
        column->addWidget(textLabel(m_tr, QStringLiteral("Egalliangan ko'nikmalar (AI):"), card,
                                    QStringLiteral("myLessonSkillsHeading")));
        for (const SkillLevel& skill : skills) {
            auto* skillRow = new QHBoxLayout;
            QLabel* skillName = plainLabel(skill.name, card, QStringLiteral("myLessonSkillName"));
            skillName->setFixedWidth(140);
            skillRow->addWidget(skillName);
            auto* bar = new ShareBar(skill.level / 100.0, skillColour(skill.level), 8, card);
            bar->setObjectName(QStringLiteral("myLessonSkillBar"));
            skillRow->addWidget(bar, 1);
            skillRow->addWidget(plainLabel(QString::number(skill.level) + QLatin1Char('%'), card,
                                           QStringLiteral("myLessonSkillLevel")));
            column->addLayout(skillRow);
        }
    }
    return card;
}

void EmployeeLessonList::open(const LessonUserGet& record) {
    staff::PageStack* stack = staff::PageStack::of(this);
    if (!stack)
        return;
    const LessonGet lesson = record.lesson();
    auto player =
        std::make_unique<EmployeeLessonPlayer>(m_tr, m_client, lesson, m_userId, record.videoCurrentTime, m_makePlayer);
    EmployeeLessonPlayer* shown = player.get();
    connect(shown, &EmployeeLessonPlayer::testRequested, this, [this, lesson, shown] { openTest(lesson, shown); });
    QPointer<EmployeeLessonList> self(this);
    stack->push(std::move(player), lesson.name, [self](const std::any&) {
        if (self)
            self->loadMyLessons();
    });
}

void EmployeeLessonList::openTest(const LessonGet& lesson, QWidget* player) {
    staff::PageStack* stack = staff::PageStack::of(player);
    if (!stack)
        return;
    stack->push(std::make_unique<TestTakingPage>(m_tr, m_client, lesson.id, m_userId), QStringLiteral("Test Sinovi"));
}

}  // namespace kavsar::learning
