#include "features/assistant/widgets/chat_message_card.h"

#include "features/assistant/widgets/message_content_widget.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/inset_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::assistant {

namespace {

constexpr qreal kBubbleRadius = 20;
constexpr int kBubbleMost = 560;
constexpr int kBubbleSides = 28;  // the bubble's margins left and right
const QColor kOwnBubble = QColor::fromRgba(0xFF2979FF);
const QColor kOtherBubble = QColor::fromRgba(0xFFE0E0E0);

// The bubble's ground: rounded corners but the one under the sender's side.
class Bubble : public QWidget {
public:
    Bubble(bool isUser, QWidget* parent) : QWidget(parent), m_isUser(isUser) {
        setObjectName(isUser ? QStringLiteral("ownBubble") : QStringLiteral("answerBubble"));
        setAttribute(Qt::WA_StyledBackground, false);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QPainterPath rounded;
        rounded.addRoundedRect(box, kBubbleRadius, kBubbleRadius);
        const QRectF corner = m_isUser ? QRectF(box.right() - kBubbleRadius, box.bottom() - kBubbleRadius,
                                                kBubbleRadius, kBubbleRadius)
                                       : QRectF(box.left(), box.bottom() - kBubbleRadius, kBubbleRadius, kBubbleRadius);
        QPainterPath square;
        square.addRect(corner);
        painter.fillPath(rounded.united(square), m_isUser ? kOwnBubble : kOtherBubble);
    }

private:
    bool m_isUser;
};

}  // namespace

int ChatMessageCard::bubbleWidth(int available) {
    return std::min(available * 80 / 100, kBubbleMost);
}

QString ChatMessageCard::timeText(const QDateTime& now) {
    return now.toLocalTime().toString(QStringLiteral("HH:mm"));
}

ChatMessageCard::ChatMessageCard(const Tr& tr, const QString& text, bool isUser, bool isDelivered, QWidget* parent,
                                 Clock clock)
    : QWidget(parent), m_isUser(isUser) {
    setObjectName(QStringLiteral("chatMessageCard"));
    auto* row = insetRow(this, 0, 4);
    auto* bubble = new Bubble(isUser, this);
    bubble->setMaximumWidth(kBubbleMost);
    auto* column = new QVBoxLayout(bubble);
    column->setContentsMargins(kBubbleSides / 2, 10, kBubbleSides / 2, 8);
    column->setSpacing(4);
    m_content = new MessageContentWidget(tr, text, isUser, bubble);
    column->addWidget(m_content, 0, isUser ? Qt::AlignRight : Qt::AlignLeft);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(4);
    QLabel* time = plainLabel(timeText(clock ? clock() : QDateTime::currentDateTime()), bubble, QStringLiteral("messageTime"));
    footer->addWidget(time);
    if (isUser && isDelivered) {
        auto* check = new QLabel(bubble);
        check->setObjectName(QStringLiteral("messageDelivered"));
        AppStyle::setIcon(*check, QStringLiteral("done_all"), AppColors::white, 16);
        footer->addWidget(check);
    }
    column->addLayout(footer);
    column->setAlignment(footer, isUser ? Qt::AlignRight : Qt::AlignLeft);

    if (isUser)
        row->addStretch(1);
    row->addWidget(bubble, 0);
    if (!isUser)
        row->addStretch(1);
}

void ChatMessageCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitWidth();
}

// A wrapping label left to the layout asks for the least width it can live with, which puts
// one word on a line; the paragraph is given the width its longest line needs, up to what
// the row allows.
void ChatMessageCard::fitWidth() {
    QLabel* paragraph = m_content->paragraph();
    if (!paragraph || width() <= 0)
        return;
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(paragraph->font());
    document.setHtml(paragraph->text());
    const int natural = int(std::ceil(document.idealWidth())) + 2;
    const int shown = std::max(0, std::min(natural, bubbleWidth(width()) - kBubbleSides));
    if (paragraph->minimumWidth() != shown)
        paragraph->setMinimumWidth(shown);
}

}  // namespace kavsar::assistant
