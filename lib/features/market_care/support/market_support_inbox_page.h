#pragma once

// The shop's inbox of support conversations with shoppers of its online-market stall: one card
// per conversation with the last message and the unread count, reloaded every 8 s for the
// page's whole life, also while a conversation is open over it.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/market_care/support/market_support_conversation_page.h"
#include "features/market_care/support/market_support_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <exception>
#include <optional>

namespace kavsar::market_care {

class MarketSupportInboxPage : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPollInterval{8000};

    MarketSupportInboxPage(ApiClient& client, const Tr& tr, QString businessId, MarketSupportPageServices services = {},
                           QWidget* parent = nullptr);
    ~MarketSupportInboxPage() override;

    const QList<MarketSupportConversation>& conversations() const { return m_conversations; }
    bool isLoading() const { return m_loading; }
    // The failed load's text in the interface language, none after a load that came.
    std::optional<QString> errorText() const;
    MarketSupportConversationPage* conversationPage() const { return m_conversationPage; }
    QTimer& pollTimer() { return m_pollTimer; }
    MarketSupportService& service() { return m_service; }

    QCoro::Task<void> _load(bool silent = false);
    // The poll timer's tick: a silent load, skipped while an earlier load is still out.
    void pollTick();
    void _open(const MarketSupportConversation& conversation);
    void closeConversation();

    // The avatar's letter: the name's first character upper-cased, "?" for an empty name.
    static QString avatarLetter(const QString& customerName);

Q_SIGNALS:
    void changed();

private:
    void syncCards();
    // Adds the next cards, up to a page, below those shown.
    void addCards(qsizetype count);
    void render();

    MarketSupportService m_service;
    const Tr& m_tr;
    QString m_businessId;
    MarketSupportPageServices m_services;
    QList<MarketSupportConversation> m_conversations;
    QList<MarketSupportConversation> m_carded;
    // A card is made only for what was scrolled to: a business with thousands of conversations
    // would otherwise freeze the window for seconds at every change of its list.
    qsizetype m_cardCount = 0;
    bool m_loading = true;
    std::exception_ptr m_error;
    LatestLoad m_loads;
    int m_loadsOut = 0;
    QTimer m_pollTimer;
    QPointer<MarketSupportConversationPage> m_conversationPage;

    QStackedWidget* m_stack;
    QToolButton* m_refresh;
    QStackedWidget* m_body;
    QVBoxLayout* m_cards;
    QScrollArea* m_cardScroll;
    QLabel* m_errorLabel;
};

}  // namespace kavsar::market_care
