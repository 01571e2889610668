#pragma once

// The dismissed employees of the business with their lane and reason, each one brought back
// to work with a button.

#include "core/api_client/load_guards.h"
#include "features/staff/widgets/hr_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <boost/json/object.hpp>

#include <memory>

namespace kavsar::staff {

class DismissalService;

class DismissedStaffPage : public QWidget {
    Q_OBJECT

public:
    DismissedStaffPage(HrServices services, QString businessId, QWidget* parent = nullptr);
    ~DismissedStaffPage() override;

    const QList<boost::json::object>& entries() const { return m_entries; }
    bool loading() const { return m_loading; }

private:
    QCoro::Task<void> loadData();
    void askRestore(const QString& id, const QString& firstName);
    static QCoro::Task<void> restoreUser(QPointer<DismissedStaffPage> page, QString id);
    void render();

    HrServices m_services;
    QString m_businessId;
    std::unique_ptr<DismissalService> m_service;
    QList<boost::json::object> m_entries;
    bool m_loading = true;
    LatestLoad m_loads;
    // The failure view of the last read, while it is shown.
    QWidget* m_failure = nullptr;
    QStackedWidget* m_body;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::staff
