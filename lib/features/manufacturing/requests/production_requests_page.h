#pragma once

// The production requests of the user's branch grouped by workflow status, as a board of
// columns or as a list; requests are moved between statuses by their buttons or by dragging a
// card onto a column, and new ones are composed in the create dialog.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "features/manufacturing/requests/production_requests_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <exception>

#include <optional>

class QTimer;

namespace kavsar::manufacturing {

// The display colour of a status colour text ("#" and six hexadecimal digits); the standard
// blue for text that cannot be read.
QColor requestStatusColour(const QString& color);
// A deadline as day, month and year joined by "." without padding (5.3.2025).
QString requestDeadlineText(const QDate& date);
// A status into which a request is moved only with a reason.
bool isRejectingStatus(const ProductionRequestStatus& status);

class ProductionRequestsPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBoardMinWidth = 900;

    // `tr` must outlive the page.
    ProductionRequestsPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);
    ~ProductionRequestsPage() override;

    bool loading() const { return m_loading; }
    bool boardShown() const;
    const QList<ProductionRequestStatus>& statuses() const { return m_statuses; }
    QList<ProductionRequestItem> requestsOf(const QString& statusId) const { return m_requests.value(statusId); }

    // Moves the request into `target`; a rejecting status asks for the reason first.
    QCoro::Task<void> move(ProductionRequestItem request, ProductionRequestStatus target);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load();
    // Throws when a list cannot be read; the requests shown then stay.
    QCoro::Task<void> reload();
    QCoro::Task<void> create();
    QCoro::Task<std::optional<QString>> commentDialog();
    void render();
    QWidget* column(const ProductionRequestStatus& status, QWidget* parent);
    QWidget* card(const ProductionRequestItem& request, const ProductionRequestStatus& status, QWidget* parent);
    void message(const QString& text, bool error = false);
    void startDrag(QWidget* card);
    void finishDrag(QWidget* card, const QPoint& globalPosition);

    ApiClient& m_client;
    const Tr& m_tr;
    ProductionRequestsService m_service;
    QString m_businessId;
    std::optional<QString> m_branchId;
    QList<BranchModel> m_branches;
    QList<ProductionRequestStatus> m_statuses;
    QHash<QString, QList<ProductionRequestItem>> m_requests;
    bool m_loading = true;
    // Why the last load failed, and the kit's view of it while it is shown.
    std::exception_ptr m_loadFailure;
    QWidget* m_failureView = nullptr;
    bool m_boardMode = true;
    quint64 m_generation = 0;

    QToolButton* m_layoutToggle = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QList<QPair<QWidget*, ProductionRequestStatus>> m_columns;
    QTimer* m_longPress = nullptr;
    QPointer<QWidget> m_pressedCard;
    QPointer<QLabel> m_dragImage;
};

}  // namespace kavsar::manufacturing
