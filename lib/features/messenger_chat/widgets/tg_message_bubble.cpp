#include "features/messenger_chat/widgets/tg_message_bubble.h"

#include "core/translation/tr.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/style/surface.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::messenger_chat {

namespace {

constexpr int kPhotoHeight = 220;
constexpr int kPhotoWidth = 260;
constexpr qreal kCorner = 16;
constexpr qreal kSenderCorner = 4;
constexpr int kTextWidth = 460;

QColor withAlpha(QColor colour, qreal alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

}  // namespace

std::optional<QString> TgMessageBubble::ticks(bool outbound, const QString& status) {
    if (!outbound)
        return std::nullopt;
    if (status == u"READ")
        return QStringLiteral("done_all");
    if (status == u"SENT")
        return QStringLiteral("done");
    return QStringLiteral("check");
}

TgMessageBubble::TgMessageBubble(const Tr& tr, TgBubbleContent content, std::function<void()> open,
                                 std::function<void()> play, ImageSource* images, QWidget* parent)
    : QFrame(parent), m_content(std::move(content)), m_mark(ticks(m_content.outbound, m_content.status)) {
    setObjectName(QStringLiteral("tgMessageBubble"));
    setProperty("outbound", m_content.outbound);
    m_ground = m_content.outbound ? AppColors::primary : QColor(0xEE, 0xEE, 0xEE);
    m_ink = m_content.outbound ? QColor(Qt::white) : withAlpha(Qt::black, 0.87);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* column = insetColumn(this, QMargins(12, 8, 12, 6), 6);
    const QString text = m_content.text.value_or(QString());
    const QString& type = m_content.type;
    if (type == u"TEXT") {
        column->addWidget(plainLabel(text, QStringLiteral("tgBubbleText")));
    } else if (type == u"PHOTO") {
        if (m_content.fileUrl && m_content.fileId && images) {
            auto* photo = new CachedImage(*images, *m_content.fileId, 10, kPhotoHeight, kPhotoWidth, this);
            photo->setObjectName(QStringLiteral("tgBubblePhoto"));
            column->addWidget(photo);
        }
        if (!text.isEmpty())
            column->addWidget(plainLabel(text, QStringLiteral("tgBubbleCaption")));
    } else if (type == u"DOCUMENT" || type == u"VIDEO") {
        // The kind in the reader's language, on one line: its width follows the word.
        auto* kind = kavsar::plainLabel(QString(), this, QStringLiteral("tgBubbleKind"));
        scaleFont(*kind, 0.85);
        setTextColour(*kind, m_ink);
        bindText(*kind, tr,
                 type == u"VIDEO" ? QStringLiteral("messenger_chat.kind_video")
                                  : QStringLiteral("messenger_chat.kind_document"));
        column->addWidget(kind);
        QPushButton* opening = tonalButton(tr, QStringLiteral("tgBubbleOpen"), QStringLiteral("open_in_new"),
                                           QStringLiteral("Ochish"), open);
        opening->setEnabled(m_content.fileUrl.has_value() && open);
        column->addWidget(opening, 0, Qt::AlignLeft);
        if (!text.isEmpty())
            column->addWidget(plainLabel(text, QStringLiteral("tgBubbleCaption")));
    } else if (type == u"AUDIO" || type == u"VOICE") {
        _audioContent(tr, column, open, play);
    } else {
        column->addWidget(plainLabel(text.isEmpty() ? QStringLiteral("—") : text, QStringLiteral("tgBubbleText")));
    }

    auto* footer = new QHBoxLayout;
    footer->setSpacing(4);
    if (m_content.outbound)
        footer->addStretch();
    QLabel* time = plainLabel(timeText(), QStringLiteral("tgBubbleTime"));
    scaleFont(*time, 0.8);
    setTextColour(*time, withAlpha(m_ink, 0.75));
    time->setWordWrap(false);
    time->setMinimumHeight(0);
    time->setFixedWidth(time->sizeHint().width());
    footer->addWidget(time);
    if (m_mark) {
        auto* mark = new QLabel(this);
        mark->setObjectName(QStringLiteral("tgBubbleTicks"));
        const QColor colour =
            m_content.status == u"READ" ? QColor(Qt::white) : withAlpha(QColor(0xC5, 0xD5, 0xF0), 0.9);
        AppStyle::setIcon(*mark, *m_mark, colour, 16);
        footer->addWidget(mark);
    }
    if (!m_content.outbound)
        footer->addStretch();
    column->addLayout(footer);
}

QLabel* TgMessageBubble::plainLabel(const QString& text, const QString& name) {
    auto* label = kavsar::plainLabel(text, this, name, LabelWrap::Words);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(*label, m_ink);
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    m_texts.append({label, widest + 4});
    fitWidth(QWIDGETSIZE_MAX);
    return label;
}

void TgMessageBubble::fitWidth(int width) {
    setMaximumWidth(width);
    // As wide as its longest line up to the limit, and as tall as its wrapped lines at that
    // width: an aligned column would leave a wrapped label at the narrow width it asks for and
    // cut the lines below.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const int room = width == QWIDGETSIZE_MAX ? kTextWidth : width - margins.left() - margins.right();
    const int limit = std::max(16, std::min(kTextWidth, room));
    for (const auto& [label, widest] : std::as_const(m_texts)) {
        const int fitted = std::clamp(widest, 16, limit);
        label->setFixedWidth(fitted);
        if (const int height = label->heightForWidth(fitted); height > 0)
            label->setMinimumHeight(height);
    }
}

QPushButton* TgMessageBubble::tonalButton(const Tr& tr, const QString& name, const QString& icon, const QString& label,
                                          const std::function<void()>& action) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setProperty("tonal", true);
    bindText(*button, tr, label);
    button->setIcon(AppStyle::icon(icon, AppColors::primary, 18));
    button->setIconSize(QSize(18, 18));
    button->setEnabled(bool(action));
    if (action)
        connect(button, &QPushButton::clicked, this, [action] { action(); });
    return button;
}

void TgMessageBubble::_audioContent(const Tr& tr, QVBoxLayout* column, const std::function<void()>& open,
                                    const std::function<void()>& play) {
    auto* label = kavsar::plainLabel(QString(), this, QStringLiteral("tgBubbleAudio"));
    bindText(*label, tr, QStringLiteral("Audio"));
    setTextColour(*label, m_ink);
    column->addWidget(label);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tonalButton(tr, QStringLiteral("tgBubblePlay"), QStringLiteral("play_arrow"),
                                   QStringLiteral("Tinglash"), play));
    if (m_content.fileUrl) {
        buttons->addWidget(tonalButton(tr, QStringLiteral("tgBubbleOpen"), QStringLiteral("open_in_new"),
                                       QStringLiteral("Ochish"), open));
    }
    buttons->addStretch();
    column->addLayout(buttons);
    if (const QString text = m_content.text.value_or(QString()); !text.isEmpty())
        column->addWidget(plainLabel(text, QStringLiteral("tgBubbleCaption")));
}

QString TgMessageBubble::timeText() const {
    const qint64 at = m_content.createdAt.value_or(QDateTime::currentMSecsSinceEpoch());
    return QDateTime::fromMSecsSinceEpoch(at).toLocalTime().toString(QStringLiteral("HH:mm"));
}

void TgMessageBubble::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Rounded everywhere but the bottom corner on the sender's side.
    const qreal bottomLeft = m_content.outbound ? kCorner : kSenderCorner;
    const qreal bottomRight = m_content.outbound ? kSenderCorner : kCorner;
    QPainterPath path;
    path.moveTo(box.left() + kCorner, box.top());
    path.lineTo(box.right() - kCorner, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + kCorner));
    path.lineTo(box.right(), box.bottom() - bottomRight);
    path.quadTo(box.bottomRight(), QPointF(box.right() - bottomRight, box.bottom()));
    path.lineTo(box.left() + bottomLeft, box.bottom());
    path.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - bottomLeft));
    path.lineTo(box.left(), box.top() + kCorner);
    path.quadTo(box.topLeft(), QPointF(box.left() + kCorner, box.top()));
    painter.fillPath(path, m_ground);
    QFrame::paintEvent(event);
}

}  // namespace kavsar::messenger_chat
