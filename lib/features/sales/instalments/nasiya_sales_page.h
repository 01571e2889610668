#pragma once

// The instalment sales of a branch ("/nasiya-sales"): what each customer still owes, which
// instalments are due, reminders by SMS or call, and the payment of an instalment.

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "features/sales/instalments/nasiya_sale.h"
#include "features/sales/instalments/nasiya_schedule_sheet.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QButtonGroup;
class QTimer;
class QUrl;

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::sales {

struct NasiyaPageRequests;

struct NasiyaSalesServices {
    ApiClient& client;
    // The URL launcher's channel opens the sms: and tel: addresses in the applications
    // registered for them.
    toolkit::channels::ChannelRegistry& channels;
    const Tr& tr;
    // The chosen number format, which the sums are written in.
    const NumberFormatStore& formats;
    std::function<QDate()> today = [] { return QDate::currentDate(); };
};

class NasiyaSalesPage : public QWidget {
    Q_OBJECT

public:
    explicit NasiyaSalesPage(NasiyaSalesServices services, QWidget* parent = nullptr);
    ~NasiyaSalesPage() override;

    const QList<NasiyaSale>& sales() const { return m_sales; }
    QList<NasiyaSale> visibleSales() const;
    bool isLoading() const { return m_loading; }
    std::optional<QString> error() const { return m_error; }
    const QList<PayMethodModel>& payMethods() const { return m_payMethods; }

    // Shows a notice in the page's own message area, in place of the one shown.
    void showMessage(const QString& text);
    QCoro::Task<NasiyaPayOutcome> payInstallment(NasiyaSale sale, NasiyaInstallment installment);

Q_SIGNALS:
    // A load of the sales ended and its result is shown.
    void salesLoaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadBranches();
    QCoro::Task<void> loadSales(QString branchId);
    void refresh();
    void redraw();
    void renderCards();
    void placeOverview();
    QCoro::Task<void> showSchedule(NasiyaSale sale);
    QCoro::Task<void> smsCustomer(NasiyaSale sale);
    QCoro::Task<void> callCustomer(NasiyaSale sale);
    // The customer's number to text or dial; without one the page says so and gives none.
    QString reachableNumber(const NasiyaSale& sale);
    // Opens `uri` outside the program; when nothing opened it, the page shows `failedKey`'s text.
    QCoro::Task<void> openOutside(QUrl uri, QString failedKey);
    QWidget* dialogParent();

    NasiyaSalesServices m_services;
    std::shared_ptr<NasiyaPageRequests> m_requests;
    QList<BranchModel> m_branches;
    std::optional<BranchModel> m_selectedBranch;
    QList<NasiyaSale> m_sales;
    // The branch whose sales `m_sales` holds.
    std::optional<QString> m_salesBranchId;
    QList<PayMethodModel> m_payMethods;
    bool m_loading = true;
    std::optional<QString> m_error;
    QString m_query;
    NasiyaDueFilter m_filter = NasiyaDueFilter::all;
    quint64 m_generation = 0;
    QPointer<NasiyaScheduleSheet> m_sheet;

    QScrollArea* m_scroll = nullptr;
    int m_pulled = 0;  // how far the list was pulled down past its top, in wheel units
    QPushButton* m_refresh = nullptr;
    QComboBox* m_branchChooser = nullptr;
    QWidget* m_errorBox = nullptr;
    QLabel* m_errorText = nullptr;
    QWidget* m_loadingBox = nullptr;
    QWidget* m_content = nullptr;
    QBoxLayout* m_overviewRow = nullptr;
    QList<QWidget*> m_overviewTiles;
    QLabel* m_debtValue = nullptr;
    QLabel* m_dueTodayValue = nullptr;
    QLabel* m_overdueValue = nullptr;
    QLineEdit* m_search = nullptr;
    QButtonGroup* m_chips = nullptr;
    QVBoxLayout* m_cards = nullptr;
    QLabel* m_message = nullptr;
    QTimer* m_messageTimer = nullptr;
};

}  // namespace kavsar::sales
