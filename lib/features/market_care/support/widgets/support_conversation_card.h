#pragma once

// One conversation of the inbox: the shopper's initial, name and last message, and the unread
// count as an orange badge (a chevron when all is read). The whole row opens it.

#include "core/page_fwd.h"
#include "features/market_care/support/market_support_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>

namespace kavsar::market_care {

class SupportConversationCard : public QFrame {
    Q_OBJECT

public:
    SupportConversationCard(const Tr& tr, MarketSupportConversation conversation, QString avatarLetter,
                            QWidget* parent = nullptr);

    const MarketSupportConversation& conversation() const { return m_conversation; }

Q_SIGNALS:
    void opened(const kavsar::market_care::MarketSupportConversation& conversation);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void elideLastMessage();

    const Tr& m_tr;
    MarketSupportConversation m_conversation;
    QLabel* m_last = nullptr;
};

}  // namespace kavsar::market_care
