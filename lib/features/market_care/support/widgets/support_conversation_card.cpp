#include "features/market_care/support/widgets/support_conversation_card.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::market_care {

SupportConversationCard::SupportConversationCard(const Tr& tr, MarketSupportConversation conversation,
                                                 QString avatarLetter, QWidget* parent)
    : QFrame(parent), m_tr(tr), m_conversation(std::move(conversation)) {
    setObjectName(QStringLiteral("supportConversationCard"));
    setProperty("conversationId", m_conversation.conversationId);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = insetRow(this, 14, 10, 12);
    QLabel* avatar = plainLabel(avatarLetter, this, QStringLiteral("supportAvatar"));
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* name = plainLabel(m_conversation.customerName, this, QStringLiteral("supportCustomerName"));
    makeBold(*name);
    texts->addWidget(name);
    m_last = plainLabel(QString(), this, QStringLiteral("supportLastMessage"));
    m_last->setWordWrap(true);
    m_last->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_last->installEventFilter(this);
    followLanguage(*m_last, tr, [this] { elideLastMessage(); });
    texts->addWidget(m_last);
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
        // One line high and at least as wide, so a short count is a round dot beside the texts.
        badge->setFixedHeight(22);
        badge->setMinimumWidth(22);
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
}

void SupportConversationCard::elideLastMessage() {
    const QString text = m_conversation.lastMessage.isEmpty()
                             ? m_tr.text(QStringLiteral("market_support.new_conversation"))
                             : m_conversation.lastMessage;
    // Two lines at most, cut with an ellipsis: the text on one line is cut at two lines' width
    // (less a margin for where the wrap falls) and then wrapped.
    const int width = std::max(120, m_last->width());
    m_last->setText(m_last->fontMetrics().elidedText(text.simplified(), Qt::ElideRight, width * 2 - 40));
    m_last->setToolTip(text);
}

bool SupportConversationCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_last && event->type() == QEvent::Resize)
        elideLastMessage();
    return QFrame::eventFilter(watched, event);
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
