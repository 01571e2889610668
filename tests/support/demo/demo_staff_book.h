#pragma once

// The demo shop's roles and employees, shared by the staff routes and the organisation
// chart's routes so both show one set of roles.

#include "demo_server.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <optional>

namespace kavsar::demo {

struct DemoServer::StaffBook {
    struct StaffRole {
        QString id;
        QString name;
        QString description;
        QStringList permissions;
        boost::json::value parentRole;
        boost::json::array users;
        // The role's structure, kept by the organisation chart's routes.
        boost::json::value roleColor;
        boost::json::value roleIcon;
        boost::json::array rolePurpose;
        boost::json::array keyResponsibilities;
    };
    struct Employee {
        QString roleId;
        QString phone;
        QString photoId;
        QString hikvisionId;
        QString warning;  // the reason while under a warning
        bool warned = false;
        bool dismissed = false;
        QString dismissalStatus;
        QString dismissalDescription;
        std::optional<qint64> birthday;
    };
    QList<StaffRole> roles;
    QHash<QString, Employee> employees;  // by user id

    StaffRole* role(const QString& id) {
        for (StaffRole& role : roles) {
            if (role.id == id)
                return &role;
        }
        return nullptr;
    }
};

}  // namespace kavsar::demo
