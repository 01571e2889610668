#pragma once

// The transfers between branches the user may see: filters by direction and state with
// their counts, a product search, the cards with accept, reject and edit as the rights
// allow, the details of a transfer, the create menu, and live notifications from the
// server, which reload the list and sound the alert.

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace boost::json {
class object;
}

namespace kavsar {
class ApiClient;
class NotificationSocketService;
class Tr;
}  // namespace kavsar

namespace kavsar::products {

class NewExchangeScreen;
class TransferListBloc;
enum class ExchangeOperationMode;

class BarzadanBazagaScreen : public QWidget {
    Q_OBJECT

public:
    BarzadanBazagaScreen(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);
    ~BarzadanBazagaScreen() override;

    TransferListBloc& bloc() const { return *m_bloc; }
    // The editor open on this page, or null.
    NewExchangeScreen* editor() const { return m_editor; }
    void openCreateMenu();
    void openEditor(ExchangeOperationMode mode, const boost::json::object* transfer);

Q_SIGNALS:
    // A live notification was announced (the alert sounded).
    void alerted();

private:
    void render();
    void renderChips();
    void renderRows();
    QWidget* card(const boost::json::object& transfer);
    void showNotice();
    void askRejectReason(const QString& id);
    void showDetails(const boost::json::object& transfer);
    void connectSocket();
    QString text(const QString& key) const;

    ApiClient& m_client;
    const Tr& m_tr;
    std::unique_ptr<TransferListBloc> m_bloc;
    std::unique_ptr<NotificationSocketService> m_socket;
    QStackedWidget* m_screens;
    QWidget* m_chips;
    QLineEdit* m_search;
    QLabel* m_explanation;
    QListWidget* m_list;
    QLabel* m_empty;
    QLabel* m_notice;
    NewExchangeScreen* m_editor = nullptr;
    int m_noticeShown = 0;
};

}  // namespace kavsar::products
