#pragma once

// The roles of the business, each with its edit and delete actions, and the way to a new one.

#include "features/staff/widgets/hr_services.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>

namespace kavsar::staff {

class RoleScreen : public QWidget {
    Q_OBJECT

public:
    RoleScreen(HrServices services, QString businessId, QWidget* parent = nullptr);

    const QList<boost::json::object>& roles() const { return m_roles; }
    bool loading() const { return m_loading; }

private:
    QCoro::Task<void> fetchRoles();
    void render();
    void confirmDelete(const boost::json::object& role);

    HrServices m_services;
    QString m_businessId;
    QList<boost::json::object> m_roles;
    bool m_loading = false;
    QStackedWidget* m_body;
    // The kit's failure view while the roles could not be read: no list of none.
    QWidget* m_failure = nullptr;
    QVBoxLayout* m_list;
};

// Opens the role editor for a stored role over the page of `context`; after a save the
// editor gives way to the staff list.
void editRole(const HrServices& services, const QString& businessId, QWidget* context, const QString& roleId,
              const QString& roleName);
// Opens the editor of a new role.
void addRole(const HrServices& services, const QString& businessId, QWidget* context);

// Deletes the role on the server; on success every role of that id leaves `roles` and
// `updated` receives a copy. Never throws; every outcome is a notice at the foot of the window.
QCoro::Task<void> deleteRole(const HrServices& services, QWidget* context, QString roleId,
                             QList<boost::json::object>& roles,
                             std::function<void(QList<boost::json::object>)> updated);

}  // namespace kavsar::staff
