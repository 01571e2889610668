#include "features/learning/player/employee_lesson_player.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/service/lesson_user_service.h"
#include "features/learning/service/video_link.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

// Holds the player at 16:9 of the page's width.
class WideFrame : public QWidget {
public:
    using QWidget::QWidget;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width * 9 / 16; }
};

}  // namespace

EmployeeLessonPlayer::EmployeeLessonPlayer(const Tr& tr, ApiClient& client, LessonGet lesson, QString userId,
                                           int startSecond, FollowedVideoPlayerMaker makePlayer, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_client(client), m_lesson(std::move(lesson)), m_userId(std::move(userId)),
      m_watch(startSecond) {
    setObjectName(QStringLiteral("employeeLessonPlayer"));
    m_saver = new ProgressSaver(m_client, m_lesson.id, m_userId);
    saveProgress(false);

    auto* column = insetColumn(this, 16, 12);
    QLabel* title = plainLabel(m_lesson.name, this, QStringLiteral("lessonPlayerTitle"), LabelWrap::Words);
    column->addWidget(title);
    auto* frame = new WideFrame(this);
    frame->setObjectName(QStringLiteral("lessonPlayerFrame"));
    QSizePolicy wide(QSizePolicy::Expanding, QSizePolicy::Preferred);
    wide.setHeightForWidth(true);
    frame->setSizePolicy(wide);
    frame->setMinimumHeight(180);
    auto* frameColumn = flushColumn(frame);
    VideoPlayerOptions options;
    options.autoplay = true;
    options.captions = false;
    options.startSeconds = startSecond;
    const QString videoId = videoIdOf(m_lesson.link).value_or(QString());
    if (makePlayer && !videoId.isEmpty())
        m_player = makePlayer(videoId, options, frame);
    if (m_player) {
        frameColumn->addWidget(m_player->view());
        connect(m_player.get(), &FollowedVideoPlayer::playbackReported, this, &EmployeeLessonPlayer::onPlayback);
    }
    column->addWidget(frame);

    column->addWidget(textLabel(tr, QStringLiteral("Darslik haqida"), this, QStringLiteral("lessonPlayerAbout")));
    const QString description = m_lesson.description.value_or(QString());
    QLabel* about = description.isEmpty()
                        ? textLabel(tr, QStringLiteral("Izoh yo'q"), this, QStringLiteral("lessonPlayerDescription"))
                        : plainLabel(description, this, QStringLiteral("lessonPlayerDescription"), LabelWrap::Words);
    column->addWidget(about);
    column->addStretch(1);

    m_end = new QStackedWidget(this);
    m_end->setObjectName(QStringLiteral("lessonPlayerEnd"));
    auto* locked = new QFrame(m_end);
    locked->setObjectName(QStringLiteral("lessonPlayerLocked"));
    auto* lockRow = new QHBoxLayout(locked);
    QLabel* lock = iconGlyph(locked, QStringLiteral("lock"), QColor(0x757575), 20);
    lockRow->addWidget(lock);
    lockRow->addWidget(textLabel(tr, QStringLiteral("Test topshirish uchun videoni to'liq ko'rishingiz shart."),
                                 locked, QStringLiteral("lessonPlayerLockedText")),
                       1);
    m_end->addWidget(locked);
    QPushButton* start =
        translatedButton(tr, QStringLiteral("TEST SINOVINI BOSHLASH"), m_end, QStringLiteral("lessonPlayerStartTest"),
                         QStringLiteral("primary"), QStringLiteral("quiz"));
    connect(start, &QPushButton::clicked, this, &EmployeeLessonPlayer::testRequested);
    m_end->addWidget(start);
    m_end->setFixedHeight(52);
    column->addWidget(m_end);
    showEnd();

    m_saveTimer.setInterval(kSaveInterval);
    connect(&m_saveTimer, &QTimer::timeout, this, &EmployeeLessonPlayer::saveWhilePlaying);
    m_saveTimer.start();
}

EmployeeLessonPlayer::~EmployeeLessonPlayer() {
    m_saveTimer.stop();
    // A page taken down while on screen still says where the employee stopped.
    if (!m_savedOnLeaving)
        saveProgress();
    if (m_saver)
        m_saver->release();
}

void EmployeeLessonPlayer::saveWhilePlaying() {
    if (m_player && m_player->playback().playing)
        saveProgress();
}

void EmployeeLessonPlayer::saveProgress(std::optional<bool> completed) {
    if (m_saver)
        m_saver->save(m_watch.furthest(), completed.value_or(m_watch.completed()));
}

void EmployeeLessonPlayer::onPlayback(const VideoPlayback& playback) {
    const WatchStep step = m_watch.observe(playback.position, playback.duration);
    if (step.refused) {
        m_player->seekTo(step.seekTo);
        showBar(this, m_tr.text(QStringLiteral("Videoni oldinga o'tkazish mumkin emas!")), NoticeBar::kOrange,
                std::chrono::seconds(1));
        return;
    }
    if (step.completedNow) {
        showEnd();
        saveProgress(true);
    }
}

void EmployeeLessonPlayer::showEnd() { m_end->setCurrentIndex(m_watch.completed() ? 1 : 0); }

void EmployeeLessonPlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_player)
        m_player->pause();
    saveProgress();
    m_savedOnLeaving = true;
}

void EmployeeLessonPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_savedOnLeaving = false;
}

}  // namespace kavsar::learning
