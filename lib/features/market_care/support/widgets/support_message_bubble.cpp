#include "features/market_care/support/widgets/support_message_bubble.h"

#include "core/translation/tr.h"
#include "kit/images/remote/scaled_picture.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kavsar::market_care {

namespace {

Q_LOGGING_CATEGORY(lcSupportAudio, "kavsar.market_support.audio")

const QColor kSupportTicksRead(0x7D, 0xD3, 0xFC);

}  // namespace

QString supportFormatDuration(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(0, milliseconds / 1000);
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString supportClockTime(const QDateTime& at) {
    return at.toLocalTime().toString(QStringLiteral("HH:mm"));
}

SupportAudioPlayer::SupportAudioPlayer(const Tr& tr, QUrl address, std::optional<qint64> durationMs, bool mine,
                                       AudioPlayerFactory makePlayer, SupportDownload download, QWidget* parent)
    : QFrame(parent),
      m_tr(tr),
      m_address(std::move(address)),
      m_download(std::move(download)),
      m_makePlayer(makePlayer ? std::move(makePlayer) : AudioPlayerFactory(&makeDefaultAudioPlayer)),
      m_mine(mine),
      m_total(durationMs.value_or(0)),
      m_button(new QToolButton(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_time(new QLabel(this)) {
    setObjectName(QStringLiteral("supportAudioPlayer"));
    setFixedWidth(300);
    setProperty("mine", mine);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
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
    connect(m_slider, &QSlider::sliderMoved, this, [this](int milliseconds) {
        if (m_player)
            m_player->setPosition(milliseconds);
    });
    followLanguage(*this, tr, [this] { redraw(); });
}

AudioPlayer* SupportAudioPlayer::ensurePlayer() {
    // Made on the first play: a long conversation holds many voice messages, most never played.
    if (m_player)
        return m_player.get();
    m_player = m_makePlayer();
    if (!m_player)
        return nullptr;
    connect(m_player.get(), &AudioPlayer::started, this, [this] {
        m_playing = true;
        redraw();
    });
    const auto idle = [this] {
        m_playing = false;
        redraw();
    };
    connect(m_player.get(), &AudioPlayer::paused, this, idle);
    connect(m_player.get(), &AudioPlayer::finished, this, idle);
    connect(m_player.get(), &AudioPlayer::failed, this, [this](const QString& reason) {
        qCWarning(lcSupportAudio).noquote() << "voice message cannot play:" << reason;
        m_playing = false;
        redraw();
    });
    connect(m_player.get(), &AudioPlayer::durationChanged, this, [this](qint64 milliseconds) {
        m_total = milliseconds;
        redraw();
    });
    connect(m_player.get(), &AudioPlayer::positionChanged, this, [this](qint64 milliseconds) {
        m_position = milliseconds;
        redraw();
    });
    return m_player.get();
}

SupportAudioPlayer::~SupportAudioPlayer() {
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
}

QString SupportAudioPlayer::timeText() const {
    return m_time->text();
}

void SupportAudioPlayer::redraw() {
    const qint64 maximum = std::max<qint64>(1, m_total);
    m_slider->setMaximum(int(std::min<qint64>(maximum, std::numeric_limits<int>::max())));
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(std::clamp<qint64>(m_position, 0, m_slider->maximum())));
    m_time->setText(supportFormatDuration(m_position) + QStringLiteral(" / ") + supportFormatDuration(m_total));
    AppStyle::setIcon(*m_button, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), Qt::white, 24);
    m_button->setToolTip(m_tr.text(m_playing ? QStringLiteral("market_support.pause")
                                             : QStringLiteral("market_support.play")));
}

void SupportAudioPlayer::_toggle() {
    if (!ensurePlayer())
        return;
    if (m_playing) {
        m_player->pause();
        return;
    }
    if (m_player->isPaused()) {
        m_player->resume();
        return;
    }
    if (!m_bytes.isEmpty()) {
        m_player->playBuffer(m_bytes, QStringLiteral("voice.m4a"));
        return;
    }
    fetchAndPlay();
}

QCoro::Task<void> SupportAudioPlayer::fetchAndPlay() {
    if (m_fetching || !m_download || !m_address.isValid())
        co_return;
    m_fetching = true;
    const QPointer<SupportAudioPlayer> self(this);
    QByteArray bytes;
    try {
        QCoro::Task<QByteArray> fetching = m_download(m_address);
        bytes = co_await fetching;
    } catch (const std::exception& error) {
        qCWarning(lcSupportAudio) << "voice message cannot be fetched:" << error.what();
    }
    if (!self)
        co_return;
    m_fetching = false;
    if (bytes.isEmpty())
        co_return;
    m_bytes = bytes;
    m_player->playBuffer(m_bytes, QStringLiteral("voice.m4a"));
}

SupportMessageBubble::SupportMessageBubble(MarketSupportMessage message, const SupportBubbleServices& services,
                                           QWidget* parent)
    : QWidget(parent), m_message(std::move(message)), m_showImage(services.showImage) {
    setObjectName(QStringLiteral("supportMessageBubble"));
    const bool mine = m_message.isFromBusiness();
    setProperty("mine", mine);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 3, 12, 3);
    auto* bubble = new QFrame(this);
    bubble->setObjectName(QStringLiteral("supportBubble"));
    bubble->setMaximumWidth(kMaxWidth);
    bubble->setProperty("mine", mine);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(12, 8, 12, 6);
    column->setSpacing(2);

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
