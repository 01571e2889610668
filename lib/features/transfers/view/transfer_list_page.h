#pragma once

// The transfers between branches the user may see: filters by direction and state with
// their counts, a product search, the cards with accept, reject and edit as the rights
// allow, the details of a transfer, the create menu, and live notifications from the
// server, which reload the list and sound the alert.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QListWidget;
class QTimer;

namespace boost::json {
class object;
}

namespace kavsar {
class NotificationSocketService;
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::transfers {

class ExchangeKanbanBoard;
class ExchangeService;
class NewExchangeScreen;
class TransferListBloc;
class TintedNote;
struct TransferDocument;
enum class ExchangeOperationMode;

class BarzadanBazagaScreen : public QWidget {
    Q_OBJECT

public:
    // The reload of the shown transfer list from its first page; set while a list page is
    // shown, empty otherwise (users check before calling). The page made last holds it.
    static std::function<void()> refreshHook;

    // With `drafts` a new transfer being entered outlives a session the server ends: the page
    // then opens its editor with it again.
    BarzadanBazagaScreen(ApiClient& client, const Tr& tr, QWidget* parent = nullptr, SessionDrafts* drafts = nullptr);
    ~BarzadanBazagaScreen() override;

    TransferListBloc& bloc() const { return *m_bloc; }
    // The editor open on this page, or null.
    NewExchangeScreen* editor() const { return m_editor; }
    void openCreateMenu();
    void openEditor(ExchangeOperationMode mode, const boost::json::object* transfer);
    // Downloads the transfer's document and offers to save it.
    void savePdf(const QString& id);
    // The text of the notice bar while it is shown; empty otherwise.
    QString noticeText() const;
    // The board stands in place of the list: picked by the user, else while the page is wide.
    bool boardShown() const;
    ExchangeKanbanBoard& board() const { return *m_board; }
    // What a board card's button or a drop on a board column asks for.
    void handleKanbanAction(const boost::json::object& transfer, const QString& action);

Q_SIGNALS:
    // A live notification was announced (the alert sounded).
    void alerted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void renderView();
    void pickView(bool board);
    void renderChips();
    void renderRows();
    QWidget* card(const boost::json::object& transfer);
    void showNotice();
    void flash(const QString& text, quint32 color, int shownFor, bool live = false);
    void askRejectReason(const QString& id);
    void showDetails(const boost::json::object& transfer);
    void connectSocket();
    void openEditorTab(ExchangeOperationMode mode);
    void openKeptEditor();
    void openEditorWith(ExchangeOperationMode mode, std::optional<boost::json::object> stored,
                        std::optional<TransferDocument> kept);
    QString text(const QString& key) const;

    ApiClient& m_client;
    const Tr& m_tr;
    SessionDrafts* m_drafts;
    std::unique_ptr<TransferListBloc> m_bloc;
    std::unique_ptr<NotificationSocketService> m_socket;
    std::unique_ptr<ExchangeService> m_service;
    QStackedWidget* m_screens;
    QWidget* m_chips;
    QLineEdit* m_search;
    TintedNote* m_explanation;
    QListWidget* m_list;
    QLabel* m_empty;
    QWidget* m_loadingBox;
    QPushButton* m_listMode;
    QPushButton* m_boardMode;
    QScrollArea* m_boardArea;
    ExchangeKanbanBoard* m_board;
    int m_boardPicked = -1;  // -1: not picked, the width decides; else 0 list, 1 board
    QFrame* m_noticeBar;
    QLabel* m_noticeIcon;
    QLabel* m_notice;
    QTimer* m_noticeTimer;
    NewExchangeScreen* m_editor = nullptr;
    int m_noticeShown = 0;
    int m_pulled = 0;  // how far the list was pulled down past its top, in wheel units
};

}  // namespace kavsar::transfers
