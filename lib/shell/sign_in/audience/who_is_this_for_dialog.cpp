#include "shell/sign_in/audience/audience_dialogs.h"

#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"
#include "shell/update/url_opener.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar {

namespace {

constexpr int kDialogInset = 16;
constexpr int kAutoScrollStep = 48;
constexpr std::chrono::milliseconds kAutoScrollPeriod{2000};
constexpr int kScrollDownMs = 600;
constexpr int kScrollBackDelayMs = 600;
constexpr int kScrollBackMs = 700;
constexpr int kCrossFadeMs = 200;

void animateScroll(QScrollBar* bar, int target, int durationMs) {
    auto* animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void fadeIn(QWidget* widget) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(kCrossFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QObject::connect(animation, &QPropertyAnimation::finished, widget,
                     [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// In place of an embedded player: the video offered in the browser.
QWidget* browserStandIn(const Tr& tr, const QString& videoId, UrlOpener& opener, QWidget* parent) {
    auto* frame = new QWidget(parent);
    auto* layout = new QVBoxLayout(frame);
    auto* open = new QPushButton(tr.text(QStringLiteral("▶ YouTube videoni ochish")), frame);
    open->setObjectName(QStringLiteral("audienceVideoInBrowser"));
    // Built from the recognised id, so the address is always this https page.
    const QString url = QStringLiteral("https://www.youtube.com/watch?v=") + videoId;
    QObject::connect(open, &QPushButton::clicked, frame, [&opener, url] { openWebLink(opener, url); });
    layout->addWidget(open, 0, Qt::AlignCenter);
    return frame;
}

}  // namespace

WhoIsThisForDialog::WhoIsThisForDialog(Tr& tr, UrlOpener& opener, QList<DemoLinkItem> links, QWidget* parent,
                                       QString translationsDirectory, VideoPlayerFactory playerFactory)
    : AppDialog(QString(), parent ? parent->window() : nullptr),
      m_tr(tr),
      m_opener(opener),
      m_links(std::move(links)),
      m_directory(std::move(translationsDirectory)),
      m_playerFactory(std::move(playerFactory)) {
    setObjectName(QStringLiteral("whoIsThisForDialog"));
    setModal(true);
    const QWidget* window = parent ? parent->window() : nullptr;
    const QSize size = window ? window->size() : QSize(1024, 768);
    const int height = window ? size.height() - 2 * kDialogInset : size.height() * 3 / 4;
    resize(std::clamp(size.width() - 2 * kDialogInset, 320, 900), std::clamp(height, 460, 720));

    // The assistant figure stands beside the title.
    setTitleIcon(QStringLiteral("smart_toy"), AppColors::blue);
    followLanguage(*this, m_tr, [this] { setTitle(m_tr.text(QStringLiteral("dialog.title"))); });
    QVBoxLayout* layout = content();
    m_back = new QPushButton(QStringLiteral("←"), this);
    m_back->setObjectName(QStringLiteral("audienceBack"));
    bindToolTip(*m_back, m_tr, QStringLiteral("common.back"));
    m_back->hide();
    connect(m_back, &QPushButton::clicked, this, &WhoIsThisForDialog::backToList);
    layout->addWidget(m_back, 0, Qt::AlignLeft);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);

    m_body = new QStackedWidget(this);
    auto* listPage = new QWidget(m_body);
    auto* listColumn = new QVBoxLayout(listPage);
    m_listLayout = new QVBoxLayout;
    m_listLayout->setSpacing(10);
    listColumn->addLayout(m_listLayout);
    listColumn->addSpacing(10);
    auto* demo = new DemoLinksButton(m_links, m_tr, m_opener, QStringLiteral("Demo linklar"), listPage);
    listColumn->addWidget(demo);
    listColumn->addSpacing(12);
    listColumn->addStretch();
    m_body->addWidget(listPage);

    auto* audiencePage = new QWidget(m_body);
    auto* audienceColumn = new QVBoxLayout(audiencePage);
    m_playerFrame = new QWidget(audiencePage);
    m_playerFrame->setObjectName(QStringLiteral("audiencePlayerFrame"));
    m_playerFrame->setMinimumHeight(9 * 320 / 16);
    new QVBoxLayout(m_playerFrame);
    audienceColumn->addWidget(m_playerFrame);
    auto* playerDivider = new QFrame(audiencePage);
    playerDivider->setFrameShape(QFrame::HLine);
    audienceColumn->addWidget(playerDivider);
    m_notes = framelessScroll(audiencePage, QStringLiteral("audienceNotes"));
    audienceColumn->addWidget(m_notes, 1);
    m_body->addWidget(audiencePage);
    layout->addWidget(m_body, 1);

    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("audienceClose"));
    bindText(*close, m_tr, QStringLiteral("common.close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);

    m_autoScroll = new QTimer(this);
    m_autoScroll->setInterval(kAutoScrollPeriod);
    connect(m_autoScroll, &QTimer::timeout, this, &WhoIsThisForDialog::autoScrollTick);
    connect(&m_tr, &Tr::languageChanged, this, [this] {
        loadAudiences();
        rebuildList();
    });

    loadAudiences();
    rebuildList();
    qApp->installEventFilter(this);
}

WhoIsThisForDialog::~WhoIsThisForDialog() {
    qApp->removeEventFilter(this);
}

void WhoIsThisForDialog::loadAudiences() {
    QFile file(m_directory + u'/' + m_tr.language() + QStringLiteral(".json"));
    m_videos = file.open(QIODevice::ReadOnly) ? readAudiences(file.readAll()) : QList<VideoInfo>{};
}

void WhoIsThisForDialog::rebuildList() {
    deleteLayoutItems(*m_listLayout);
    if (m_videos.isEmpty()) {
        QLabel* none = plainLabel(m_tr.text(QStringLiteral("No data")), this, QStringLiteral("audienceNoData"));
        none->setAlignment(Qt::AlignCenter);
        m_listLayout->addWidget(none);
        return;
    }
    for (const VideoInfo& video : m_videos) {
        auto* button = new QPushButton(video.title, this);
        button->setObjectName(QStringLiteral("audience_") + video.key);
        button->setProperty("audienceVideo", true);
        const QString key = video.key;
        connect(button, &QPushButton::clicked, this, [this, key] { selectAudience(key); });
        m_listLayout->addWidget(button);
    }
}

void WhoIsThisForDialog::selectAudience(const QString& key) {
    const auto found =
        std::find_if(m_videos.cbegin(), m_videos.cend(), [&](const VideoInfo& v) { return v.key == key; });
    if (found == m_videos.cend())
        return;
    m_selected = key;
    m_autoScroll->stop();
    delete m_player;
    if (const std::optional<QString> videoId = YouTubeDialogButton::videoIdFromLink(found->url)) {
        m_player = m_playerFactory ? m_playerFactory(*videoId, m_playerFrame)
                                   : browserStandIn(m_tr, *videoId, m_opener, m_playerFrame);
        m_player->setObjectName(QStringLiteral("audiencePlayer"));
        m_playerFrame->layout()->addWidget(m_player);
    }

    auto* notes = new QWidget(m_notes);
    auto* column = new QVBoxLayout(notes);
    column->setSpacing(8);
    for (const QString& note : found->notes) {
        QLabel* row = plainLabel(QStringLiteral("✔ ") + note, notes, LabelWrap::Words);
        column->addWidget(row);
    }
    column->addStretch();
    m_notes->setWidget(notes);  // deletes the previous audience's notes

    m_back->show();
    m_body->setCurrentIndex(1);
    fadeIn(m_body->currentWidget());
    m_autoScroll->start();
}

void WhoIsThisForDialog::backToList() {
    stopAudience();
    m_selected.reset();
    m_back->hide();
    m_body->setCurrentIndex(0);
    fadeIn(m_body->currentWidget());
}

void WhoIsThisForDialog::stopAudience() {
    m_autoScroll->stop();
    // The player goes with its widget, which stops the video.
    delete m_player;
}

void WhoIsThisForDialog::autoScrollTick() {
    if (!m_notes->isVisible())
        return;
    QScrollBar* bar = m_notes->verticalScrollBar();
    const int target = std::clamp(bar->value() + kAutoScrollStep, 0, bar->maximum());
    animateScroll(bar, target, kScrollDownMs);
    if (target < bar->maximum())
        return;
    QPointer<QScrollArea> notes = m_notes;
    QTimer::singleShot(kScrollDownMs + kScrollBackDelayMs, this, [notes] {
        if (notes && notes->isVisible())
            animateScroll(notes->verticalScrollBar(), 0, kScrollBackMs);
    });
}

void WhoIsThisForDialog::done(int result) {
    stopAudience();
    qApp->removeEventFilter(this);
    AppDialog::done(result);
}

bool WhoIsThisForDialog::eventFilter(QObject* watched, QEvent* event) {
    // A press outside the dialog closes it and goes no further.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType() || !isVisible())
        return false;
    // Presses in this dialog, or in a dialog it opened, stay with them.
    for (const QWidget* window = static_cast<QWidget*>(watched)->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == this)
            return false;
    }
    reject();
    return true;
}

}  // namespace kavsar
