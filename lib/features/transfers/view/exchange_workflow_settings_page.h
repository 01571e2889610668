#pragma once

// Who may see, create, accept, reject and edit transfers between branches, per branch and
// status: the chosen branch's status entries with their audiences, edited here and sent
// back whole. Save is offered only while the shown list is the one read for the chosen
// branch, so a failed or unfinished read never overwrites the stored rights, and another
// branch's list is never sent under this one's id.

#include "core/page_fwd.h"
#include "features/stock/rights_page.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QTimer;

namespace kavsar::transfers {

class ExchangeWorkflowSettingsPage : public stock::RightsPage {
    Q_OBJECT

public:
    ExchangeWorkflowSettingsPage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent = nullptr);

    // Once loaded(), the statuses are those read for the selected branch.
    const std::vector<boost::json::object>& statuses() const { return m_statuses; }
    QString selectedBranch() const { return m_branchId; }
    QString notice() const;

    void chooseBranch(const QString& branchId);
    // Opens the audience dialog for the status entry at `statusIndex`.
    void addAudience(int statusIndex);
    void save();

private:
    void start();
    void loadBranch();
    void render();
    void renderButtons() override;

    QString m_branchId;
    int m_generation = 0;
    std::vector<boost::json::object> m_statuses;
    QLabel* m_branchLabel;
    QComboBox* m_branchChoice;
    QWidget* m_progress;
    QWidget* m_body;
};

// The name shown for a staff member: "name", else first and last name, else the username,
// else empty (the caller names the unknown member in the interface language).
QString exchangeStaffName(const boost::json::object& member);
// The short labels of an audience's true flags, joined by " • ".
QString exchangeActionText(const Tr& tr, const boost::json::object& audience);

}  // namespace kavsar::transfers
