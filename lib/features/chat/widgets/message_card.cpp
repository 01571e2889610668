#include "features/chat/widgets/message_card.h"

#include "features/chat/widgets/audio_player_widget.h"
#include "features/chat/widgets/message_text.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/youtube_dialog_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::chat {

namespace {

// Optional scheme and "www.", then the watch, shorts or embed page of the main domain or the
// short-link domain, then the id.
const QRegularExpression& youTubeLink() {
    static const QRegularExpression pattern(QStringLiteral(
        "(?:https?:\\/\\/)?(?:www\\.)?(?:youtube\\.com\\/(?:watch\\?v=|shorts\\/|embed\\/)|youtu\\.be\\/)([A-Za-z0-9_-]+)"));
    return pattern;
}

const QRegularExpression& youTubeLinkWithQuery() {
    static const QRegularExpression pattern(QStringLiteral(
        "(?:https?:\\/\\/)?(?:www\\.)?(?:youtube\\.com\\/(?:watch\\?v=|shorts\\/|embed\\/)|youtu\\.be\\/)[A-Za-z0-9_-]+(?:\\?\\S*)?"));
    return pattern;
}

constexpr int kAvatarSize = 32;
constexpr int kPictureSize = 200;
constexpr int kBubbleWidest = 560;

}  // namespace

std::optional<QString> MessageCard::_extractYouTubeId(const QString& text) {
    const QRegularExpressionMatch match = youTubeLink().match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

QString MessageCard::_removeYouTubeLink(const QString& text) {
    QString shown = text;
    shown.remove(youTubeLinkWithQuery());
    return shown.trimmed();
}

QString MessageCard::_getFormattedTime(const std::optional<QDateTime>& time) {
    if (!time)
        return QStringLiteral("--:--");
    return time->toLocalTime().toString(QStringLiteral("HH:mm"));
}

std::optional<QString> MessageCard::attachmentAddress(const ChatMessage& message, const QString& baseAddress) {
    if (!message.fileUrl)
        return std::nullopt;
    if (message.fileUrl->startsWith(QStringLiteral("http")))
        return *message.fileUrl;
    QString base = baseAddress;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/attachment/download/") + *message.fileUrl;
}

MessageCard::Mark MessageCard::markOf(const ChatMessage& message, bool own, const QString& seenCheckId) {
    if (!own)
        return Mark::none;
    if (message.hasError)
        return Mark::failed;
    if (!message.isPending && !seenCheckId.isEmpty() && message.seenByUserIds.contains(seenCheckId))
        return Mark::seen;
    return Mark::sent;
}

QString MessageCard::toneOf(const ChatMessage& message, bool own) {
    if (!own)
        return QStringLiteral("other");
    if (message.hasError)
        return QStringLiteral("failed");
    return message.isPending ? QStringLiteral("pending") : QStringLiteral("own");
}

MessageCard::MessageCard(const ChatMessage& message, bool own, std::optional<QString> senderPhotoId,
                         QString seenCheckId, const BubbleServices& services, QWidget* parent)
    : QFrame(parent), m_mark(markOf(message, own, seenCheckId)) {
    setObjectName(QStringLiteral("chatMessageRow"));
    // A bubble built without the translations shows a text's key, as the translations do for a missing one.
    const auto said = [&services](const QString& key) { return services.tr ? services.tr->text(key) : key; };
    auto* row = insetRow(this, 8, 4, 6);
    if (own) {
        row->addStretch(1);
    } else {
        QWidget* avatar = nullptr;
        if (senderPhotoId && services.images) {
            avatar = new CachedImage(*services.images, *senderPhotoId, kAvatarSize / 2.0, kAvatarSize, kAvatarSize, this);
        } else {
            auto* picture = new QLabel(this);
            picture->setPixmap(QPixmap(QStringLiteral(":/images/no_logo.png"))
                                   .scaled(kAvatarSize, kAvatarSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            avatar = picture;
        }
        avatar->setObjectName(QStringLiteral("chatAvatar"));
        avatar->setFixedSize(kAvatarSize, kAvatarSize);
        row->addWidget(avatar, 0, Qt::AlignBottom);
    }

    auto* bubble = new QFrame(this);
    m_bubble = bubble;
    bubble->setObjectName(QStringLiteral("chatBubble"));
    bubble->setProperty("tone", toneOf(message, own));
    bubble->setProperty("own", own);
    bubble->setMaximumWidth(kBubbleWidest);
    // As wide as its contents: a short message leaves no empty band beside its text.
    bubble->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // The bubble's colour tells its state (its tone) and the corner on the sender's side is
    // square: the chat sheet draws both from its properties.
    auto* column = insetColumn(bubble, 12, 8, 4);
    const Qt::Alignment side = own ? Qt::AlignRight : Qt::AlignLeft;

    const std::optional<QString> address = attachmentAddress(message, services.baseAddress);
    const std::optional<QString> videoId = _extractYouTubeId(message.message);
    if (message.messageType == kImageMessage && address) {
        if (!message.fileUrl->startsWith(QStringLiteral("http")) && services.images) {
            auto* picture = new CachedImage(*services.images, *message.fileUrl, 12, kPictureSize, kPictureSize, bubble);
            picture->setObjectName(QStringLiteral("chatPicture"));
            column->addWidget(picture, 0, side);
        } else {
            auto* open = new QPushButton(said(QStringLiteral("Rasmni ochish")), bubble);
            open->setObjectName(QStringLiteral("chatPictureLink"));
            const QUrl url(*address);
            connect(open, &QPushButton::clicked, this, [url, openLink = services.openLink] {
                if (openLink)
                    openLink(url);
            });
            column->addWidget(open, 0, side);
        }
    } else if (message.messageType == kFileMessage && address) {
        auto* open = new QPushButton(said(QStringLiteral("Faylni ochish")), bubble);
        open->setObjectName(QStringLiteral("chatFileButton"));
        AppStyle::setIcon(*open, QStringLiteral("insert_drive_file"), QColor(0x33, 0x7A, 0xFF), 18);
        const QUrl url(*address);
        connect(open, &QPushButton::clicked, this, [url, openLink = services.openLink] {
            if (openLink)
                openLink(url);
        });
        column->addWidget(open, 0, side);
    } else if (message.messageType == kAudioMessage && address && services.tr) {
        auto* player = new AudioPlayerWidget(*services.tr, *address, services.download, bubble);
        column->addWidget(player, 0, side);
    } else if (videoId) {
        auto* video = new QPushButton(QStringLiteral("▶ YouTube"), bubble);
        video->setObjectName(QStringLiteral("chatVideoButton"));
        const QString id = *videoId;
        connect(video, &QPushButton::clicked, this,
                [this, id] { YouTubeDialogButton::showYouTubeDialog(this, id); });
        column->addWidget(video, 0, side);
    }

    const QString shown = _removeYouTubeLink(message.message);
    if ((message.messageType == kTextMessage || !shown.isEmpty()) && services.tr)
        column->addWidget(makeMessageText(*services.tr, shown, own, bubble), 0, side);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(4);
    if (own)
        footer->addStretch();
    QLabel* time = plainLabel(_getFormattedTime(message.createdAt), bubble, QStringLiteral("chatMessageTime"));
    footer->addWidget(time);
    if (m_mark != Mark::none) {
        auto* mark = new QLabel(bubble);
        mark->setObjectName(QStringLiteral("chatDeliveryMark"));
        const QString icon = m_mark == Mark::failed ? QStringLiteral("error_outline")
                             : m_mark == Mark::seen ? QStringLiteral("done_all")
                                                    : QStringLiteral("done");
        mark->setProperty("mark", icon);
        const QColor colour = m_mark == Mark::failed ? QColor(0xD3, 0x2F, 0x2F)
                              : m_mark == Mark::seen ? QColor(0x81, 0xD4, 0xFA)
                                                     : QColor(0xEE, 0xEE, 0xEE);
        AppStyle::setIcon(*mark, icon, colour, 16);
        footer->addWidget(mark);
    }
    if (!own)
        footer->addStretch();
    column->addLayout(footer);

    row->addWidget(bubble);
    if (!own)
        row->addStretch(1);
}

void MessageCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // At most 70 % of the row, and never wider than a comfortable line.
    m_bubble->setMaximumWidth(std::min(kBubbleWidest, width() * 7 / 10));
}

}  // namespace kavsar::chat
