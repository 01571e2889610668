#pragma once

#include "core/page_fwd.h"
#include "core/records/branch/branch_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>

namespace kavsar::role_dashboards {

// What a card of a panel is made from; the same values make the same card.
struct ReportCardRequest {
    QString kind;
    std::optional<QString> branchId;    // none: every branch
    std::optional<QString> businessId;  // none: the card reads the session's
    QDateTime periodStart;
    QDateTime periodEnd;
};

// The report cards a panel may show: the kinds they know and the maker of one card.
struct ReportCards {
    QStringList kinds;
    std::function<QWidget*(const ReportCardRequest& request, QWidget* parent)> make;
};

// One saved widget panel as a live report page: its name and description, a branch and period
// choice, and its filled slots in their rows, each a report card for that branch and period.
class WidgetPanelViewPage : public QWidget {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    WidgetPanelViewPage(
        boost::json::object panel, ApiClient& client, Tr& tr, ReportCards cards, QWidget* parent = nullptr,
        Clock now = [] { return QDateTime::currentDateTime(); });

    // Slot name to the kind it shows, as the panel's slots read; unknown kinds left out.
    QList<std::pair<QString, QString>> resolvedSlots() const;
    QDateTime periodStart() const { return m_periodStart; }
    QDateTime periodEnd() const { return m_periodEnd; }
    // The period as the user chose it: first day from 00:00:00, last day to 23:59:59.
    void setPeriod(QDate first, QDate last);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> loadFilters();
    QCoro::Task<void> pickRange();
    void renderFilters();
    void renderCards();
    void arrangeRows();

    boost::json::object m_panel;
    ApiClient& m_client;
    Tr& m_tr;
    ReportCards m_cards;
    Clock m_now;
    QList<BranchModel> m_branches;
    std::optional<QString> m_branchId;
    QDateTime m_periodStart;
    QDateTime m_periodEnd;
    std::optional<QString> m_businessId;

    QBoxLayout* m_filterBar = nullptr;
    QComboBox* m_branchBox = nullptr;
    QPushButton* m_periodButton = nullptr;
    QVBoxLayout* m_grid = nullptr;
    QList<QBoxLayout*> m_rowLayouts;
};

}  // namespace kavsar::role_dashboards
