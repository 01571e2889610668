#include "features/learning/lessons/lesson_card.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/lessons/player_pool.h"
#include "features/learning/service/video_link.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <span>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcLessonCard, "kavsar.learning.card")

QToolButton* actionButton(const Tr& tr, const QString& key, const QString& icon, const QColor& color, QWidget* parent,
                          const QString& objectName) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setIcon(AppStyle::icon(icon, color, 20));
    const auto apply = [button, &tr, key] {
        button->setText(tr.text(key));
        button->setToolTip(tr.text(key));
    };
    apply();
    QObject::connect(&tr, &Tr::languageChanged, button, apply);
    return button;
}

// The role a lesson is for: the built-in roles arrive as codes ("TRADER") and are shown by
// their names; a business's own role keeps the name it was given.
QString lessonRoleName(const Tr& tr, const QString& role) {
    static const char* const codes[][2] = {
        {"TRADER", "hr_manager.trader"}, {"AGENT", "hr_manager.agent"}, {"DELIVERY", "hr_manager.delivery"}};
    for (const auto& code : codes) {
        if (role.compare(QLatin1String(code[0]), Qt::CaseInsensitive) == 0)
            return tr.text(QString::fromLatin1(code[1]));
    }
    return role;
}

}  // namespace

LessonCard::LessonCard(const Tr& tr, LessonGet lesson, VideoPlayerMaker makePlayer, std::shared_ptr<PlayerPool> pool,
                       QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_lesson(std::move(lesson)),
      m_videoId(videoIdOf(m_lesson.link)),
      m_makePlayer(std::move(makePlayer)),
      m_pool(std::move(pool)) {
    setObjectName(QStringLiteral("lessonCard"));
    setProperty("learningCard", true);
    auto* column = insetColumn(this, QMargins(0, 0, 0, 8), 6);

    m_header = new QStackedWidget(this);
    m_header->setObjectName(QStringLiteral("lessonCardHeader"));
    m_header->setFixedHeight(180);
    auto* still = new QWidget(m_header);
    still->setObjectName(QStringLiteral("lessonCardStill"));
    auto* stillColumn = new QVBoxLayout(still);
    stillColumn->setAlignment(Qt::AlignCenter);
    QLabel* icon = iconGlyph(still, QStringLiteral("video_library"), Qt::white, 48);
    icon->setAlignment(Qt::AlignCenter);
    stillColumn->addWidget(icon);
    QLabel* caption = textLabel(tr, QStringLiteral("Video darslik"), still, QStringLiteral("lessonCardCaption"));
    caption->setAlignment(Qt::AlignCenter);
    stillColumn->addWidget(caption);
    if (m_videoId && m_makePlayer) {
        QPushButton* playButton =
            translatedButton(tr, QStringLiteral("learning.play"), still, QStringLiteral("lessonCardPlay"),
                             QStringLiteral("primary"), QStringLiteral("play_arrow"));
        connect(playButton, &QPushButton::clicked, this, &LessonCard::play);
        stillColumn->addWidget(playButton, 0, Qt::AlignCenter);
    }
    m_header->addWidget(still);
    column->addWidget(m_header);

    auto* body = insetColumn(nullptr, 12, 0);
    auto* tags = new QHBoxLayout;
    QLabel* role = plainLabel(lessonRoleName(tr, m_lesson.roleName).toUpper(), this, QStringLiteral("lessonCardRole"));
    tags->addWidget(role);
    tags->addStretch(1);
    QLabel* eye = iconGlyph(this, QStringLiteral("visibility"), QColor(0x757575), 16);
    tags->addWidget(eye);
    tags->addWidget(plainLabel(QString::number(m_lesson.view), this, QStringLiteral("lessonCardViews")));
    body->addLayout(tags);
    QLabel* name = plainLabel(m_lesson.name, this, QStringLiteral("lessonCardName"), LabelWrap::Words);
    body->addWidget(name);
    const QString description = m_lesson.description.value_or(QString());
    if (!description.isEmpty()) {
        QLabel* about = plainLabel(description, this, QStringLiteral("lessonCardDescription"), LabelWrap::Words);
        about->setMaximumHeight(about->fontMetrics().lineSpacing() * 2 + 2);
        body->addWidget(about);
    }
    auto* actions = new QHBoxLayout;
    struct Action {
        const char* key;
        const char* icon;
        QRgb color;
        const char* name;
        void (LessonCard::*act)();
    };
    // The link comes first and only on a card without a video, which plays in the card instead.
    const Action all[] = {
        {"learning.link", "link", 0x1565C0, "lessonCardLink", &LessonCard::openLink},
        {"learning.test", "quiz", 0xEF6C00, "lessonCardTest", &LessonCard::testRequested},
        {"learning.edit", "edit", 0x2E7D32, "lessonCardEdit", &LessonCard::editRequested},
        {"O'chirish", "delete", 0xC62828, "lessonCardDelete", &LessonCard::deleteRequested},
    };
    for (const Action& action : std::span(all).subspan(m_videoId ? 1 : 0)) {
        QToolButton* button = actionButton(tr, QString::fromUtf8(action.key), QString::fromLatin1(action.icon),
                                           QColor(action.color), this, QString::fromLatin1(action.name));
        connect(button, &QToolButton::clicked, this, action.act);
        actions->addWidget(button);
    }
    body->addLayout(actions);
    column->addLayout(body);
}

LessonCard::~LessonCard() {
    m_pool->leave(this);
}

void LessonCard::play() {
    if (m_player || !m_videoId || !m_makePlayer)
        return;
    m_pool->admit(this, [this] { disposePlayer(); });
    VideoPlayerOptions options;
    options.autoplay = true;
    options.captions = false;
    m_player = m_makePlayer(*m_videoId, options, m_header);
    if (!m_player) {
        m_pool->leave(this);
        return;
    }
    m_header->addWidget(m_player->view());
    m_header->setCurrentWidget(m_player->view());
}

void LessonCard::disposePlayer() {
    m_pool->leave(this);
    if (!m_player)
        return;
    m_header->setCurrentIndex(0);
    m_player.reset();
}

void LessonCard::openLink() {
    if (!isWebLink(m_lesson.link)) {
        qCWarning(lcLessonCard).noquote() << "Linkni ochib bo'lmadi:" << m_lesson.link;
        return;
    }
    if (!QDesktopServices::openUrl(QUrl(m_lesson.link.trimmed())))
        qCWarning(lcLessonCard).noquote() << "Linkni ochib bo'lmadi:" << m_lesson.link;
}

}  // namespace kavsar::learning
