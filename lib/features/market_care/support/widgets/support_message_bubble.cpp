#include "features/market_care/support/widgets/support_message_bubble.h"

#include "core/translation/tr.h"
#include "kit/images/remote/scaled_picture.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kavsar::market_care {

namespace {

const QColor kSupportTicksRead(0x7D, 0xD3, 0xFC);

}  // namespace

QString supportFormatDuration(qint64 milliseconds) {
    return voiceTimeText(milliseconds);
}

QString supportClockTime(const QDateTime& at) {
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

SupportAudioPlayer::SupportAudioPlayer(const Tr& tr, QUrl address, std::optional<qint64> durationMs, bool mine,
                                       AudioPlayerFactory makePlayer, SupportDownload download, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_playback(new VoicePlayback(
          std::move(makePlayer),
          download && address.isValid()
              ? VoicePlayback::Fetch([download = std::move(download), address = std::move(address)] {
                    return download(address);
                })
              : VoicePlayback::Fetch(),
          QStringLiteral("voice.m4a"), durationMs.value_or(0), this)),
      m_button(new QToolButton(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_time(new QLabel(this)) {
    setObjectName(QStringLiteral("supportAudioPlayer"));
    setFixedWidth(300);
    setProperty("mine", mine);
    auto* row = flushRow(this);
    m_button->setObjectName(QStringLiteral("supportAudioToggle"));
    m_button->setFixedSize(40, 40);
    row->addWidget(m_button);
    auto* column = new QVBoxLayout;
    column->setSpacing(0);
    m_slider->setObjectName(QStringLiteral("supportAudioSlider"));
    column->addWidget(m_slider);
    m_time->setObjectName(QStringLiteral("supportAudioTime"));
    m_time->setAlignment(Qt::AlignRight);
    column->addWidget(m_time);
    row->addLayout(column, 1);

    connect(m_button, &QToolButton::clicked, this, &SupportAudioPlayer::_toggle);
    connect(m_slider, &QSlider::sliderMoved, m_playback, &VoicePlayback::seek);
    connect(m_playback, &VoicePlayback::changed, this, &SupportAudioPlayer::redraw);
    followLanguage(*this, tr, [this] { redraw(); });
}

SupportAudioPlayer::~SupportAudioPlayer() = default;

bool SupportAudioPlayer::isPlaying() const {
    return m_playback->isPlaying();
}

qint64 SupportAudioPlayer::total() const {
    return m_playback->duration();
}

AudioPlayer* SupportAudioPlayer::player() const {
    return m_playback->player();
}

QString SupportAudioPlayer::timeText() const {
    return m_time->text();
}

void SupportAudioPlayer::redraw() {
    const qint64 maximum = std::max<qint64>(1, total());
    m_slider->setMaximum(int(std::min<qint64>(maximum, std::numeric_limits<int>::max())));
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(std::clamp<qint64>(m_playback->position(), 0, m_slider->maximum())));
    m_time->setText(supportFormatDuration(m_playback->position()) + QStringLiteral(" / ") +
                    supportFormatDuration(total()));
    AppStyle::setIcon(*m_button, isPlaying() ? QStringLiteral("pause") : QStringLiteral("play_arrow"), Qt::white, 24);
    m_button->setToolTip(m_tr.text(isPlaying() ? QStringLiteral("market_support.pause")
                                             : QStringLiteral("market_support.play")));
}

void SupportAudioPlayer::_toggle() {
    m_playback->toggle();
}

SupportMessageBubble::SupportMessageBubble(MarketSupportMessage message, const SupportBubbleServices& services,
                                           QWidget* parent)
    : QWidget(parent), m_message(std::move(message)), m_showImage(services.showImage) {
    setObjectName(QStringLiteral("supportMessageBubble"));
    const bool mine = m_message.isFromBusiness();
    setProperty("mine", mine);
    auto* line = insetRow(this, 12, 3);
    auto* bubble = new QFrame(this);
    bubble->setObjectName(QStringLiteral("supportBubble"));
    bubble->setMaximumWidth(kMaxWidth);
    bubble->setProperty("mine", mine);
    auto* column = insetColumn(bubble, QMargins(12, 8, 12, 6), 2);

    if (!mine && !m_message.senderName.isEmpty()) {
        QLabel* sender = plainLabel(m_message.senderName, bubble, QStringLiteral("supportSenderName"));
        column->addWidget(sender);
    }
    const QString type = m_message.messageType.toUpper();
    const QUrl media = services.mediaUrl ? services.mediaUrl(m_message.attachmentId) : QUrl();
    const bool withMedia = media.isValid() && (type == u"IMAGE" || type == u"AUDIO");
    if (withMedia && type == u"IMAGE") {
        m_picture = media;
        ScaledPicture* picture = ScaledPicture::remote(media, QSize(290, 200), 12, false, bubble);
        picture->setObjectName(QStringLiteral("supportPicture"));
        picture->setFixedSize(290, 200);
        picture->setCursor(Qt::PointingHandCursor);
        picture->installEventFilter(this);
        m_pictureWidget = picture;
        column->addWidget(picture);
    } else if (withMedia) {
        m_audio = new SupportAudioPlayer(*services.tr, media, m_message.durationMs, mine, services.makePlayer,
                                         services.download, bubble);
        column->addWidget(m_audio);
    }
    if (!m_message.message.isEmpty()) {
        if (type == u"IMAGE" || type == u"AUDIO")
            column->addSpacing(8);
        QLabel* text = plainLabel(m_message.message, bubble, QStringLiteral("supportMessageText"), LabelWrap::Words);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A wrapped label takes the least width its layout offers: give it its text's width.
        const int room = kMaxWidth - 24;
        const int natural =
            text->fontMetrics().boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, m_message.message).width();
        text->setMinimumWidth(std::min(room, natural + 2));
        column->addWidget(text);
    }
    auto* footer = new QHBoxLayout;
    footer->setSpacing(4);
    footer->addStretch();
    QLabel* time = plainLabel(supportClockTime(m_message.createdAt), bubble, QStringLiteral("supportMessageTime"));
    footer->addWidget(time);
    if (mine) {
        auto* ticks = new QLabel(bubble);
        ticks->setObjectName(QStringLiteral("supportReadMark"));
        ticks->setProperty("read", m_message.readByCustomer);
        AppStyle::setIcon(*ticks, m_message.readByCustomer ? QStringLiteral("done_all") : QStringLiteral("done"),
                          m_message.readByCustomer ? kSupportTicksRead : QColor(0xD1, 0xD5, 0xDB), 14);
        footer->addWidget(ticks);
    }
    column->addLayout(footer);

    if (mine) {
        line->addStretch(1);
        line->addWidget(bubble);
    } else {
        line->addWidget(bubble);
        line->addStretch(1);
    }
}

bool SupportMessageBubble::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pictureWidget && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (m_showImage)
            m_showImage(m_picture);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavsar::market_care
