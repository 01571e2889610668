#pragma once

// What the organisation pages' tests share: a client over the fake server with the interface
// texts, and a role book behind the "role" routes that the page reads and changes.

#include "support/http/client_fixture.h"

#include "toolkit/json/json.h"

#include <QHash>

namespace kavsar::testing {

class OrgFixture : public ShellFixture {
public:
    struct Role {
        QString id;
        QString name;
        std::optional<QString> parent;
        QString colour;
    };

    // Serves the book: the list, create, delete and the structure of each role.
    void serveRoles() {
        server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"), [this](const RecordedRequest&) {
            boost::json::array list;
            for (const Role& role : std::as_const(roles)) {
                boost::json::object object{{"id", toolkit::json::toJsonString(role.id)},
                                           {"name", toolkit::json::toJsonString(role.name)}};
                object["parentRole"] = role.parent ? boost::json::value(toolkit::json::toJsonString(*role.parent))
                                                   : boost::json::value(nullptr);
                if (!role.colour.isEmpty())
                    object["roleColor"] = toolkit::json::toJsonString(role.colour);
                list.push_back(std::move(object));
            }
            return FakeResponse::json(
                200, boost::json::value(boost::json::object{{"success", true}, {"object", std::move(list)}}));
        });
        server.on("POST", QStringLiteral("/api/role"), [this](const RecordedRequest& request) {
            const boost::json::value body = request.json();
            Role role{QStringLiteral("r-new%1").arg(roles.size()),
                      toolkit::json::toQString(body.at("name").as_string()), std::nullopt, QString()};
            if (body.at("parentRole").is_string())
                role.parent = toolkit::json::toQString(body.at("parentRole").as_string());
            roles << role;
            return FakeResponse::json(200, QByteArray("{\"success\":true}"));
        });
        server.route(
            "GET", Match::Regex, QStringLiteral("^/api/role/[^/]+/structure$"), [this](const RecordedRequest& request) {
                const QString id = request.path.section(QLatin1Char('/'), 3, 3);
                for (const Role& role : std::as_const(roles)) {
                    if (role.id != id)
                        continue;
                    boost::json::object object{{"id", toolkit::json::toJsonString(role.id)},
                                               {"businessId", "biz-1"},
                                               {"name", toolkit::json::toJsonString(role.name)}};
                    object["parentRoleId"] = role.parent ? boost::json::value(toolkit::json::toJsonString(*role.parent))
                                                         : boost::json::value(nullptr);
                    object["rolePurpose"] = boost::json::array{"Sotish", " Hisobot "};
                    object["roleColor"] = role.colour.isEmpty()
                                              ? boost::json::value(nullptr)
                                              : boost::json::value(toolkit::json::toJsonString(role.colour));
                    return FakeResponse::json(
                        200, boost::json::value(boost::json::object{{"success", true}, {"object", std::move(object)}}));
                }
                return FakeResponse::json(404, QByteArray("{\"success\":false}"));
            });
    }

    QList<RecordedRequest> requestsOf(const QByteArray& method) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server.requests()) {
            if (request.method == method)
                found << request;
        }
        return found;
    }

    QList<Role> roles;
};

}  // namespace kavsar::testing
