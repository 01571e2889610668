#pragma once

// The transfer list's state: the loaded pages of the user's transfers with their filter,
// search and counts, the user's rights, accept and reject, and live notifications.

#include "features/transfers/transfer_rules.h"
#include "toolkit/bloc/bloc.h"

#include <boost/json/object.hpp>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace kavsar {
class ApiClient;
}

namespace kavsar::transfers {

class ExchangeService;

// A message for the page's notice bar; a new one has a new serial.
struct TransferNotice {
    int serial = 0;
    QString title;  // only for live notifications
    QString text;
    quint32 color = 0;
    bool live = false;  // a live notification: the page sounds the alert

    bool operator==(const TransferNotice&) const = default;
};

struct TransferListState {
    std::vector<boost::json::object> rows;  // newest first
    bool loading = true;
    bool loadingMore = false;
    bool moreExpected = true;
    int nextPage = 0;
    QString filter = QStringLiteral("ALL");
    QString productSearch;
    QHash<QString, int> counts;
    bool sessionRead = false;  // the user and branches are known (the socket may connect)
    bool busy = false;         // an accept or reject is waiting for its answer
    TransferRights rights;
    TransferNotice notice;

    bool operator==(const TransferListState&) const = default;
};

namespace transfer_list_event {
struct Started {};
struct Refreshed {};
struct MoreWanted {};
struct FilterChosen {
    QString key;
};
struct SearchTyped {
    QString text;
};
struct AcceptWanted {
    QString id;
};
struct RejectWanted {
    QString id;
    QString reason;
};
struct NotificationArrived {
    boost::json::object message;
};
}  // namespace transfer_list_event

using TransferListEvent =
    std::variant<transfers::transfer_list_event::Started, transfers::transfer_list_event::Refreshed,
                 transfers::transfer_list_event::MoreWanted, transfers::transfer_list_event::FilterChosen,
                 transfers::transfer_list_event::SearchTyped, transfers::transfer_list_event::AcceptWanted,
                 transfers::transfer_list_event::RejectWanted, transfers::transfer_list_event::NotificationArrived>;

struct ExchangeAnswer;

class TransferListBloc : public toolkit::bloc::Bloc<TransferListEvent, TransferListState> {
public:
    static constexpr std::chrono::milliseconds kSearchPause{400};

    TransferListBloc(ApiClient& client, TransferTexts texts, QObject* parent = nullptr);
    ~TransferListBloc() override;

private:
    QCoro::Task<void> onStarted(const transfers::transfer_list_event::Started& event, Emitter& emit);
    QCoro::Task<void> onRefreshed(const transfers::transfer_list_event::Refreshed& event, Emitter& emit);
    QCoro::Task<void> onMoreWanted(const transfers::transfer_list_event::MoreWanted& event, Emitter& emit);
    QCoro::Task<void> onFilterChosen(const transfers::transfer_list_event::FilterChosen& event, Emitter& emit);
    QCoro::Task<void> onSearchTyped(const transfers::transfer_list_event::SearchTyped& event, Emitter& emit);
    QCoro::Task<void> onAcceptWanted(const transfers::transfer_list_event::AcceptWanted& event, Emitter& emit);
    QCoro::Task<void> onRejectWanted(const transfers::transfer_list_event::RejectWanted& event, Emitter& emit);
    QCoro::Task<void> onNotificationArrived(const transfers::transfer_list_event::NotificationArrived& event,
                                            Emitter& emit);

    // Loads one page; only the answer of the newest load is applied.
    QCoro::Task<void> load(Emitter& emit, bool refresh);
    // What an accepted decision tells: its mark, then the text of `key`, in `color`.
    struct DecisionTaken {
        QString mark;
        QString key;
        quint32 color;
    };
    // An accept or a reject `send` makes: busy meanwhile; taken, its notice and the list read
    // again; else the server's message or its word.
    QCoro::Task<void> decide(Emitter& emit, std::function<QCoro::Task<ExchangeAnswer>()> send, const char* what,
                             DecisionTaken taken);
    void notify(Emitter& emit, TransferListState next, QString text, quint32 color);
    // Nothing can be asked without a session: told, nothing loads.
    void tellSignedOut(Emitter& emit);

    ApiClient& m_client;
    std::unique_ptr<ExchangeService> m_service;
    TransferTexts m_texts;
    // The session held a token when the page started; the list is asked only then.
    bool m_signedIn = false;
    int m_generation = 0;
};

}  // namespace kavsar::transfers
