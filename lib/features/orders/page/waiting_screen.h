#pragma once

// The orders page: the branch's customer orders as a paged list of cards or as the board of
// its workflow statuses, filtered by branch, status, car, customer and responsible user,
// renewed live when the server reports an order, with new orders taken through the counter
// window in order mode.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "core/records/workflow/workflow_models.h"
#include "features/orders/board/board_ticker.h"
#include "core/orders/waiting.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QListWidget;

namespace kavsar {
class CustomerRepository;
class NotificationSocketService;
class NumberFormatStore;
class PositionProvider;
class ProductRepository;
class SessionDrafts;
class TradeRepository;
class UserRepository;
class WaitingService;
}  // namespace kavsar

namespace kavsar::counter {
class CounterDialogs;
class TradeWindowBloc;
}  // namespace kavsar::counter

namespace kavsar::workflow {
class WorkflowProvider;
}

namespace kavsar::orders {

class OrderMoveDialogs;
class SecondTicker;
class WaitingDropHandler;
class WaitingKanbanBoard;

// What the page works with besides the client.
struct WaitingScreenServices {
    ApiClient& client;
    Tr& tr;
    UserRepository& users;
    // The chosen number format, which the cards, the board and the dialogs write sums in.
    const NumberFormatStore& formats;
    std::shared_ptr<OrderMoveDialogs> dialogs{};
    std::shared_ptr<PositionProvider> position{};
    // The statuses of the page's branch: the application's when embedded; none (a route's
    // page) makes one of the page's own, which goes with it.
    workflow::WorkflowProvider* workflow = nullptr;
    // The counter window in order mode; it calls `onOrderTaken` once the order is saved.
    std::function<std::unique_ptr<QWidget>(std::function<void()> onOrderTaken)> orderWindow{};
    // Opens an address in the system's browser; false when it could not.
    std::function<bool(const QUrl& address)> openUrl{};
    // Goes to a location of the router.
    std::function<void(const QString& location)> go{};
    // Keeps the comments being typed on the cards when the server ends the session.
    SessionDrafts* sessionDrafts = nullptr;
    // The public web map service of the directions link.
    QUrl mapsBase{};
    // The live connection's endpoint; empty: the deployment's.
    QUrl socketEndpoint{};
    BoardTicker::Clock clock{};
    // The point of sale's repositories and dialogs: with them the page provides one counter
    // state whose customer picker is the customer filter and whose cart the order cards hand
    // a sale over to. Without them there is neither.
    CustomerRepository* customers = nullptr;
    ProductRepository* products = nullptr;
    TradeRepository* trades = nullptr;
    std::shared_ptr<counter::CounterDialogs> counterDialogs{};
};

// The query values of the route.
struct WaitingScreenArguments {
    std::optional<QString> branchId;
    std::optional<QString> waitingId;
};

// The directions to a point on the public web map service.
QUrl directionsUrl(const QUrl& mapsBase, double latitude, double longitude);

class WaitingScreen : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageSize = 5;
    static constexpr int kBoardFirstWidth = 900;

    WaitingScreen(WaitingScreenServices services, WaitingScreenArguments arguments, QWidget* parent = nullptr);
    ~WaitingScreen() override;

    // The start: branches, statuses, live connection, first page, cars, the order asked for.
    QCoro::Task<void> start();
    // The next page of the list view; nothing while one loads or after the last.
    QCoro::Task<void> fetchWaitings();
    // Reads again the page whose read failed.
    void retryWaitings();
    // The list view emptied and its first page loaded again.
    QCoro::Task<void> refreshWaitings();
    // One order message of the live connection.
    void handleRealtimeWaiting(const boost::json::object& message);
    // The board's drop handler: true when the order moved.
    QCoro::Task<bool> handleKanbanDrop(Waiting order, StepStatusModel target);

    const QList<Waiting>& orders() const { return m_orders; }
    bool hasMore() const { return m_hasMore; }
    const QString& branchId() const { return m_branchId; }
    quint64 boardGeneration() const { return m_boardGeneration; }
    WaitingKanbanBoard* board() const;
    bool showsBoard() const;
    // The statuses of the branch as the page reads them: by order number, each id once.
    QList<StepStatusModel> statuses() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class View { list, board };

    QCoro::Task<void> loadStatuses(QString branchId);
    QCoro::Task<void> loadCars();
    QCoro::Task<void> openRequestedOrder(QString waitingId);
    QCoro::Task<void> reloadSoon();
    QCoro::Task<void> searchUsers(QString text);
    void filtersChanged();
    void chooseBranch(int index);
    void chooseView(View view);
    void renewBoard();
    void render();
    void renderList();
    void renderChoices();
    void nearTheEnd();
    void openOrderWindow();
    void openBoardOrder(const Waiting& order);
    void openDirections(const Waiting& order);
    void showMessage(const QString& text, const QColor& colour);

    WaitingScreenServices m_services;
    WaitingScreenArguments m_arguments;
    std::unique_ptr<WaitingService> m_service;
    std::unique_ptr<workflow::WorkflowProvider> m_ownWorkflow;
    workflow::WorkflowProvider* m_workflow;
    std::unique_ptr<WaitingDropHandler> m_drop;
    NotificationSocketService* m_live;
    // The one clock of the list's cards.
    SecondTicker* m_cardTicker;
    std::unique_ptr<counter::TradeWindowBloc> m_counter;

    QList<Waiting> m_orders;
    bool m_loading = false;
    bool m_refreshing = false;
    int m_page = 0;
    bool m_hasMore = true;
    // The failure of the last read of the list's page, told in place of the cards it lacks.
    std::exception_ptr m_listFailure;
    // Raised by every emptying of the list, so a page asked for before it is not appended.
    quint64 m_listGeneration = 0;
    // The failure of the newest read of the branch's statuses, told in place of the board.
    QWidget* m_statusesFailureView = nullptr;
    // Raised by every read of the statuses, so only the newest one's outcome is shown.
    quint64 m_statusesGeneration = 0;
    std::optional<View> m_chosenView;
    bool m_reloadScheduled = false;
    quint64 m_boardGeneration = 0;
    quint64 m_renewedGeneration = 0;  // the generation the board last loaded for
    QString m_branchId;
    QString m_statusFilter;
    QList<BranchModel> m_branches;
    QList<boost::json::object> m_cars;
    std::optional<QString> m_customerId;
    std::optional<QString> m_userId;
    std::optional<QString> m_carId;
    quint64 m_userSearch = 0;

    QPushButton* m_takeOrder;
    QPushButton* m_filterToggle;
    QWidget* m_filters;
    QComboBox* m_branchChoice;
    QComboBox* m_statusChoice;
    QComboBox* m_carChoice;
    QLineEdit* m_userField;
    QListWidget* m_userResults;
    QPushButton* m_listButton;
    QPushButton* m_boardButton;
    QStackedWidget* m_views;
    QScrollArea* m_listScroll;
    QVBoxLayout* m_listLayout;
    QWidget* m_boardHolder;
    QVBoxLayout* m_boardLayout;
    QPointer<WaitingKanbanBoard> m_board;
    QString m_boardKey;
};

}  // namespace kavsar::orders
