#include "features/assistant/widgets/full_screen_video_player.h"

#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/icon_tool_button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::assistant {

FullScreenVideoPlayer::FullScreenVideoPlayer(const Tr& tr, const QString& videoId, const VideoPlayerMaker& maker,
                                             QWidget* window)
    : QWidget(window), m_videoId(videoId) {
    setObjectName(QStringLiteral("fullScreenVideoPlayer"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    auto* column = flushColumn(this);
    column->setSpacing(0);

    auto* bar = sheetDrawnWidget(this, QStringLiteral("videoTopBar"));
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    QToolButton* close = iconToolButton(bar, QStringLiteral("videoClose"), QStringLiteral("close"), AppColors::white,
                                        22, tr, QStringLiteral("Yopish"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    QLabel* title = plainLabel(tr.text(QStringLiteral("Video")), bar, QStringLiteral("videoTitle"));
    barRow->addWidget(close);
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    m_stage = new QWidget(this);
    m_stage->setObjectName(QStringLiteral("videoStage"));
    column->addWidget(m_stage, 1);
    if (maker && isSafeVideoId(videoId)) {
        VideoPlayerOptions options;
        options.autoplay = true;
        options.captions = true;
        options.captionLanguage = QStringLiteral("en");
        m_player = maker(videoId, options, m_stage);
    }
    m_stage->installEventFilter(this);
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
}

FullScreenVideoPlayer::~FullScreenVideoPlayer() = default;

bool FullScreenVideoPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::Resize && watched == m_stage)
        placePlayer();
    return QWidget::eventFilter(watched, event);
}

void FullScreenVideoPlayer::placePlayer() {
    if (!m_player || !m_player->view())
        return;
    const QSize area = m_stage->size();
    QSize frame(area.width(), area.width() * 9 / 16);
    if (frame.height() > area.height())
        frame = QSize(area.height() * 16 / 9, area.height());
    m_player->view()->setGeometry(QRect(QPoint((area.width() - frame.width()) / 2, (area.height() - frame.height()) / 2),
                                        frame));
}

}  // namespace kavsar::assistant
