#pragma once

// "Telegram mijozlari": the people who wrote to the business's bot, searched and paged, each
// with a badge of unread messages kept live over the server's WebSocket. A row's "Chat"
// opens the chat with that customer over the list; leaving it reloads the list from its
// first page.

#include "core/page_fwd.h"
#include "features/messenger_chat/chat/tg_telegram_chat_page.h"
#include "features/messenger_chat/service/tg_messenger_records.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::messenger_chat {

class TgTelegramChatService;

class TgTelegramCustomersPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFetchMoreEdge = 200;

    TgTelegramCustomersPage(ApiClient& client, const Tr& tr, QString businessId, std::optional<QString> branchId,
                            bool includeManyToManyBranches, TgChatPageServices services = {},
                            QWidget* parent = nullptr);
    ~TgTelegramCustomersPage() override;

    const QList<TgCustomerRow>& rows() const { return m_rows; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    int page() const { return m_page; }
    int totalPages() const { return m_totalPages; }
    QLineEdit* searchField() const { return m_search; }
    QScrollArea* list() const { return m_scroll; }
    // The chat opened over the list, if any.
    TgTelegramChatPage* chat() const { return m_chat; }
    toolkit::stomp::StompClient* liveClient() const;

    static QString _shortCount(qint64 count);

    QCoro::Task<void> _load(bool append = false);
    void _refresh();
    void _onSearchSubmit(const QString& text);
    void _maybeFetchMore();
    void openChat(int row);
    void closeChat();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> _connectWs();
    void onUnreadFrame(const boost::json::object& body);
    void render();
    QWidget* makeRow(int index);
    void replaceRow(int index);
    void fillView();

    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    std::optional<QString> m_branchId;
    bool m_includeMany;
    TgChatPageServices m_services;
    std::unique_ptr<TgTelegramChatService> m_service;
    std::unique_ptr<ImageSource> m_images;
    QUrl m_wsUri;
    QString m_unreadTopic;

    bool m_loading = true;
    bool m_loadingMore = false;
    quint64 m_generation = 0;
    int m_page = 0;
    int m_totalPages = 1;
    QString m_query;
    QList<TgCustomerRow> m_rows;
    bool m_leaving = false;
    // The STOMP client, held as its base so this header needs no WebSocket headers.
    QPointer<QObject> m_live;
    QPointer<TgTelegramChatPage> m_chat;

    QStackedWidget* m_stack;
    QStackedWidget* m_body;
    QLineEdit* m_search;
    QScrollArea* m_scroll;
    QWidget* m_listHost;
    QVBoxLayout* m_list;
    QWidget* m_moreRow;
};

}  // namespace kavsar::messenger_chat
