#include "features/market_care/support/widgets/support_conversation_card.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::market_care {

SupportConversationCard::SupportConversationCard(const Tr& tr, MarketSupportConversation conversation,
                                                 QString avatarLetter, QWidget* parent)
    : QFrame(parent), m_conversation(std::move(conversation)) {
    setObjectName(QStringLiteral("supportConversationCard"));
    setProperty("conversationId", m_conversation.conversationId);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(12);
    QLabel* avatar = plainLabel(avatarLetter, this, QStringLiteral("supportAvatar"));
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = plainLabel(m_conversation.customerName, this, QStringLiteral("supportCustomerName"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    texts->addWidget(name);
    QLabel* last = plainLabel(QString(), this, QStringLiteral("supportLastMessage"));
    last->setWordWrap(true);
    last->setMaximumHeight(last->fontMetrics().lineSpacing() * 2 + 2);
    followLanguage(*last, tr, [this, last, &tr] {
        const QString text = m_conversation.lastMessage.isEmpty()
                                 ? tr.text(QStringLiteral("market_support.new_conversation"))
                                 : m_conversation.lastMessage;
        // Two lines at most; the rest is cut with an ellipsis.
        const int width = std::max(200, last->width());
        QString shown = last->fontMetrics().elidedText(text.simplified(), Qt::ElideRight, width * 2 - 24);
        last->setText(shown);
        last->setToolTip(text);
    });
    texts->addWidget(last);
    row->addLayout(texts, 1);
    if (m_conversation.unreadCount < 1) {
        auto* chevron = new QLabel(this);
        chevron->setObjectName(QStringLiteral("supportChevron"));
        AppStyle::setIcon(*chevron, QStringLiteral("chevron_right"), QColor(0x9C, 0xA3, 0xAF), 22);
        row->addWidget(chevron);
    } else {
        QLabel* badge =
            plainLabel(QString::number(m_conversation.unreadCount), this, QStringLiteral("supportUnreadBadge"));
        badge->setAlignment(Qt::AlignCenter);
        badge->setMinimumSize(22, 22);
        row->addWidget(badge);
    }
}

void SupportConversationCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT opened(m_conversation);
    QFrame::mouseReleaseEvent(event);
}

void SupportConversationCard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT opened(m_conversation);
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace kavsar::market_care
