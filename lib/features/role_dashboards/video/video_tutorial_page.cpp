#include "features/role_dashboards/video/video_tutorial_page.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::role_dashboards {

namespace {

const QString kShortLinkHost = QStringLiteral("youtu.be");
const QString kMainDomain = QStringLiteral("youtube.com");
constexpr int kMostPlayerWidth = 1100;

QString cleanedLink(const QString& link) {
    QString text = link.trimmed();
    qsizetype start = 0;
    while (start < text.size() && QStringLiteral("[<(").contains(text.at(start)))
        ++start;
    qsizetype end = text.size();
    while (end > start && QStringLiteral("])>").contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

std::optional<QString> idFromAddress(const QString& text) {
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = url.host().toLower();
    const QStringList segments = url.path().split(u'/', Qt::SkipEmptyParts);
    if (host == kShortLinkHost && !segments.isEmpty())
        return segments.first();
    if (!host.contains(kMainDomain))
        return std::nullopt;
    const QString v = QUrlQuery(url).queryItemValue(QStringLiteral("v"), QUrl::FullyDecoded);
    if (!v.isEmpty())
        return v;
    for (const QString& marker : {QStringLiteral("shorts"), QStringLiteral("embed"), QStringLiteral("live")}) {
        const qsizetype at = segments.indexOf(marker);
        if (at >= 0 && at + 1 < segments.size())
            return segments.at(at + 1);
    }
    return std::nullopt;
}

void showText(QLabel& label, const Tr* tr, const QString& key) {
    if (tr)
        bindText(label, *tr, key);
    else
        label.setText(key);
}

QLabel* missingLinkMessage(QWidget* parent, const Tr* tr) {
    auto* message = new QLabel(parent);
    showText(*message, tr, QStringLiteral("Video havolasi noto‘g‘ri yoki kiritilmagan."));
    message->setObjectName(QStringLiteral("videoTutorialMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    message->setContentsMargins(24, 24, 24, 24);
    return message;
}

// Without an embedded player the checked id opens the platform's watch page in the browser.
QWidget* browserButton(const QString& videoId, QWidget* parent, const Tr* tr) {
    auto* open = new QPushButton(AppStyle::icon(QStringLiteral("play"), AppColors::white, 18), QString(), parent);
    if (tr)
        bindText(*open, *tr, QStringLiteral("role_dashboards.open_video"));
    open->setObjectName(QStringLiteral("videoTutorialOpenInBrowser"));
    open->setProperty("role", QStringLiteral("danger"));
    QUrl url(QStringLiteral("https://www.youtube.com/watch"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), videoId);
    url.setQuery(query);
    QObject::connect(open, &QPushButton::clicked, open, [url] { QDesktopServices::openUrl(url); });
    return open;
}

}  // namespace

std::optional<QString> VideoTutorialPage::videoIdOf(const QString& link) {
    const QString cleaned = cleanedLink(link);
    std::optional<QString> id = idFromAddress(cleaned);
    if (!id)
        id = YouTubeDialogButton::videoIdFromLink(cleaned);
    // Whatever the link held, only a plain id goes on into an address.
    if (!id || !isSafeVideoId(*id))
        return std::nullopt;
    return id;
}

VideoTutorialPage::VideoTutorialPage(QString videoUrl, bool embedded, VideoPlayerMaker makePlayer, const Tr* tr,
                                     QWidget* parent)
    : QWidget(parent), m_videoUrl(std::move(videoUrl)), m_embedded(embedded) {
    setObjectName(QStringLiteral("videoTutorialPage"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = flushColumn(this, 0);
    if (!m_embedded) {
        auto* bar = new QLabel(this);
        showText(*bar, tr, QStringLiteral("Video darslik"));
        bar->setObjectName(QStringLiteral("videoTutorialTitle"));
        bar->setTextFormat(Qt::PlainText);
        layout->addWidget(bar);
    }
    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("videoTutorialArea"));
    layout->addWidget(m_area, 1);
    const std::optional<QString> videoId = videoIdOf(m_videoUrl);
    if (!videoId) {
        m_shown = missingLinkMessage(m_area, tr);
    } else if (makePlayer) {
        VideoPlayerOptions options;
        m_player = makePlayer(*videoId, options, m_area);
        m_shown = m_player ? m_player->view() : missingLinkMessage(m_area, tr);
    } else {
        m_shown = browserButton(*videoId, m_area, tr);
    }
    placePlayer();
}

VideoTutorialPage::~VideoTutorialPage() = default;

QString VideoTutorialPage::playingVideoId() const {
    return m_player ? m_player->videoId() : QString();
}

void VideoTutorialPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePlayer();
}

// The player keeps 16:9 and at most 1100 units of width, centred; a message or a button
// sits in the middle at its own size.
void VideoTutorialPage::placePlayer() {
    if (!m_shown)
        return;
    const QRect area = m_area->rect();
    QSize size;
    if (m_player) {
        int width = std::min(area.width(), kMostPlayerWidth);
        int height = width * 9 / 16;
        if (height > area.height()) {
            height = area.height();
            width = height * 16 / 9;
        }
        size = QSize(width, height);
    } else {
        size = m_shown->sizeHint().expandedTo(QSize(std::min(area.width(), 480), 0)).boundedTo(area.size());
    }
    m_shown->setGeometry(QRect(
        QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2), size));
    m_shown->show();
}

}  // namespace kavsar::role_dashboards
