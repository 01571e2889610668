#pragma once

// The identity checks that the shop's market shoppers send before buying in instalments:
// listed by status and search, one shown with its contacts and document photos, and approved
// or rejected with a reason. A decision on a request is sent once: while it is out, the
// request's buttons wait.

#include "core/page_fwd.h"
#include "features/market_care/common/care_load.h"
#include "features/market_care/verifications/market_customer_verification_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar {
class AppDialog;
}  // namespace kavsar

namespace kavsar::market_care {

// Opens an address outside the program; answers whether it could.
using CareUrlOpener = std::function<bool(const QUrl& address)>;

class MarketCustomerVerificationsPage : public QWidget {
    Q_OBJECT

public:
    MarketCustomerVerificationsPage(ApiClient& client, const Tr& tr, QString businessId, CareUrlOpener openUrl,
                                    QWidget* parent = nullptr);

    // The label key and the colour of a status; any other status counts as waiting.
    static QString _statusLabel(const QString& status);
    static QColor _statusColor(const QString& status);
    static QString _formatDate(const QDateTime& moment);
    // A document is there when its id is neither empty nor the text "null".
    static bool documentPresent(const std::optional<QString>& id);
    // The server's download address of a stored document; none for an id that is no segment.
    QUrl documentAddress(const QString& id) const;

    const QList<MarketCustomerVerificationItem>& items() const { return m_items; }
    bool loading() const { return m_load.loading; }
    const std::optional<QString>& errorText() const { return m_load.error; }
    int currentPage() const { return m_page; }
    int totalPages() const { return m_totalPages; }
    const QString& statusFilter() const { return m_status; }
    bool reviewing(const QString& id) const { return m_reviewing.contains(id); }

    QCoro::Task<void> _load(std::optional<int> page = std::nullopt);
    AppDialog* _openDetails(MarketCustomerVerificationItem item);
    // Sends a decision; a failure shows on the page.
    QCoro::Task<void> _review(MarketCustomerVerificationItem item, QString decision,
                              std::optional<QString> reason = std::nullopt);
    // Sends a decision; what went wrong when the server did not take it (shown by the caller).
    QCoro::Task<std::optional<QString>> _sendReview(MarketCustomerVerificationItem item, QString decision,
                                                    std::optional<QString> reason);
    // Asks the reason of a rejection over `over` and hands it to `send`; the dialog closes only
    // once `send` took it and keeps the typed reason otherwise. True when it was taken.
    QCoro::Task<bool> _rejectionReason(QWidget* over, std::function<QCoro::Task<std::optional<QString>>(QString)> send);
    void _showMessage(const QString& text, bool error = false);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> rejectFrom(QPointer<AppDialog> details, MarketCustomerVerificationItem item);
    void render();
    void rebuildCards();
    void arrangeFilters();
    void retranslateFilters();

    MarketCustomerVerificationService m_service;
    ApiClient& m_client;
    const Tr& m_tr;
    QString m_businessId;
    CareUrlOpener m_openUrl;
    QString m_status = QStringLiteral("PENDING");
    QList<MarketCustomerVerificationItem> m_items;
    CareLoad m_load;
    int m_page = 0;
    int m_totalPages = 0;
    QSet<QString> m_reviewing;
    QToolButton* m_refresh;
    QBoxLayout* m_filters;
    QLineEdit* m_search;
    QWidget* m_statusBox;
    QComboBox* m_statusChoice;
    QLabel* m_errorLine;
    QStackedWidget* m_listStack;
    QWidget* m_spinner;
    QWidget* m_empty;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cards;
    QWidget* m_paging;
    QPushButton* m_previous;
    QLabel* m_pageText;
    QPushButton* m_next;
};

}  // namespace kavsar::market_care
