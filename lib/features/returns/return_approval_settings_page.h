#pragma once

// Who may see, approve, reject, resubmit and delete return requests: the business's list of
// audiences (a role, all its staff or chosen staff, the branches, the actions), edited here
// and saved whole. Save is offered only once the stored list has been read, so a failed or
// unfinished read never overwrites it with an empty one.

#include "core/page_fwd.h"
#include "features/stock/rights_page.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

class QTimer;

namespace kavsar::returns {

class ReturnApprovalSettingsPage : public stock::RightsPage {
    Q_OBJECT

public:
    static const QStringList& actionCodes();

    ReturnApprovalSettingsPage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent = nullptr);

    const std::vector<boost::json::object>& audiences() const { return m_audiences; }
    QString notice() const;

    // Opens the audience dialog (the page's add button).
    void addAudience();
    void save();

private:
    void load();
    void renderAudiences();
    void renderButtons() override;

    std::vector<boost::json::object> m_audiences;
    QPushButton* m_add;
    QLabel* m_progress;
};

}  // namespace kavsar::returns
