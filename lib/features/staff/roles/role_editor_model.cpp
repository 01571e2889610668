#include "features/staff/roles/role_editor_model.h"

#include "features/staff/models/staff_entry.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::staff {

const AutoPermissionTable& roleBasedAutoPermissions() {
    static const AutoPermissionTable table = [] {
        const auto codes = [](std::initializer_list<const char*> list) {
            QStringList out;
            for (const char* code : list)
                out << QString::fromLatin1(code);
            return out;
        };
        return AutoPermissionTable{
            {QStringLiteral("DELIVERY"),
             codes({"CARS_VIEW", "CARS_DRIVER", "RECEIVE_WAITING_DELIVERY_PUSH", "DISTREBUTION",
                    "DIST_STATUS_YETKAZILMOQDA", "DIST_STATUS_YETKAZILDI", "DIST_STATUS_QISMAN_YETKAZILDI",
                    "DIST_STATUS_RAD_ETILDI", "VIEW_DELIVERY_WAITINGS", "VIEW_OWN_WAITINGS", "VIEW_BALANCE_HISTORY",
                    "GET_LOSS", "VIEW_NAVIGATION", "VIEW_PRODUCT", "VIEW_SUPPLIER", "ADD_WORK_TIME", "GET_WORK_TIME",
                    "VIEW_PAY_METHOD"})},
            {QStringLiteral("AGENT"), codes({"DISTREBUTION",
                                             "DIST_ADD",
                                             "DIST_EDIT",
                                             "DIST_STATUS_YANGI",
                                             "CARS_VIEW",
                                             "CARS_AGENT",
                                             "VIEW_AGENT_WAITINGS",
                                             "VIEW_OWN_WAITINGS",
                                             "ADD_TRADE",
                                             "EDIT_TRADE",
                                             "VIEW_MY_TRADE",
                                             "DELETE_MY_TRADE",
                                             "ADD_CUSTOMER",
                                             "VIEW_CUSTOMER",
                                             "VIEW_CUSTOMER_GROUP",
                                             "VIEW_PAY_METHOD",
                                             "VIEW_PRODUCT",
                                             "ADD_PURCHASE",
                                             "VIEW_PURCHASE",
                                             "VIEW_BRAND",
                                             "VIEW_LID",
                                             "VIEW_REPORT",
                                             "VIEW_BRANCH",
                                             "VIEW_USER",
                                             "VIEW_PAY_STATUS",
                                             "VIEW_PAY_METHOD_ADMIN"})},
            {QStringLiteral("TRADER"), codes({"ADD_TRADE",      "EDIT_TRADE",      "VIEW_TRADE",
                                              "VIEW_MY_TRADE",  "DELETE_MY_TRADE", "ADD_CUSTOMER",
                                              "EDIT_CUSTOMER",  "VIEW_CUSTOMER",   "ADD_PURCHASE",
                                              "VIEW_PURCHASE",  "VIEW_PRODUCT",    "VIEW_CATEGORY",
                                              "VIEW_BRAND",     "VIEW_PAY_METHOD", "VIEW_TAX",
                                              "ADD_PAY_STATUS", "VIEW_PAY_STATUS", "VIEW_BENEFIT_AND_LOST",
                                              "GET_EXCEL",      "VIEW_DASHBOARD",  "VIEW_PAY_METHOD_ADMIN"})},
            {QStringLiteral("ISHLAB_CHIQARUVVCHI"),
             codes({"ADD_STAGE",    "EDIT_STAGE",       "GET_STAGE",        "CREATE_PRODUCTION", "GET_PRODUCTION",
                    "ADD_TARKIB",   "GET_TARKIB",       "DELETE_TARKIB",    "ADD_PRODUCT",       "EDIT_PRODUCT",
                    "VIEW_PRODUCT", "ADD_MEASUREMENT",  "VIEW_MEASUREMENT", "VIEW_CATEGORY",     "ADD_OUTLAY",
                    "VIEW_OUTLAY",  "ADD_PRODUCT_TYPE", "GET_PRODUCT_TYPE", "VIEW_SUPPLIER",     "VIEW_REPORT"})},
            {QStringLiteral("RORAVUZU"),
             codes({"REVISION_VIEW", "REVISION_ADD", "BAZADAN_BAZAGA_VIEW", "BAZADAN_BAZAGA_ADD",
                    "VIEW_WAREHOUSE_WAITINGS", "VIEW_OWN_WAITINGS", "ADD_PRODUCT", "EDIT_PRODUCT", "VIEW_PRODUCT",
                    "VIEW_SUPPLIER", "ADD_MEASUREMENT", "VIEW_MEASUREMENT", "GET_PRODUCT_TYPE", "VIEW_CATEGORY",
                    "ADD_LOSS", "GET_LOSS", "VIEW_BENEFIT_AND_LOST", "GET_EXCEL"})},
        };
    }();
    return table;
}

RoleEditorModel::RoleEditorModel() : m_auto(roleBasedAutoPermissions()) {}

int RoleEditorModel::toggle(const QString& code, bool granted) {
    const QStringList* automatic = nullptr;
    for (const auto& [position, codes] : m_auto) {
        if (position == code)
            automatic = &codes;
    }
    if (!granted) {
        m_selected.removeOne(code);
        if (automatic) {
            for (const QString& extra : *automatic)
                m_selected.removeOne(extra);
        }
        return 0;
    }
    if (!m_selected.contains(code))
        m_selected.append(code);
    int added = 0;
    if (automatic) {
        for (const QString& extra : *automatic) {
            if (!m_selected.contains(extra)) {
                m_selected.append(extra);
                ++added;
            }
        }
    }
    return added;
}

void RoleEditorModel::applyAllowed(const QStringList& allowed) {
    const QSet<QString> allowedSet(allowed.begin(), allowed.end());
    restrictCategorizedPermissions(allowedSet);
    AutoPermissionTable kept;
    for (const auto& [position, codes] : m_auto) {
        if (!allowedSet.contains(position))
            continue;
        QStringList remaining;
        for (const QString& code : codes) {
            if (allowedSet.contains(code))
                remaining << code;
        }
        if (!remaining.isEmpty())
            kept.append({position, remaining});
    }
    m_auto = std::move(kept);
}

QStringList matchingCodes(const QStringList& codes, const QString& search,
                          const std::function<QString(const QString&)>& translatedName) {
    if (search.isEmpty())
        return codes;
    QStringList shown;
    for (const QString& code : codes) {
        if (translatedName(code).toLower().contains(search))
            shown << code;
    }
    return shown;
}

QString LoadedRole::description() const {
    return memberText(json, "description").value_or(QString());
}

boost::json::object roleBody(const QString& name, const QStringList& permissions, const QString& description,
                             const QString& businessId, const std::optional<LoadedRole>& loaded) {
    using toolkit::json::put;
    boost::json::object body;
    put(body, "name", name);
    put(body, "permissions", QList<QString>(permissions));
    put(body, "description", description);
    put(body, "businessId", businessId);
    body["isOffice"] = true;
    body["parentRole"] = nullptr;
    body["users"] = boost::json::array();
    if (loaded) {
        for (const char* kept : {"isOffice", "parentRole", "users"}) {
            if (const boost::json::value* value = loaded->json.if_contains(kept))
                body[kept] = *value;
        }
    }
    return body;
}

}  // namespace kavsar::staff
