// The staff of the demo shop: its roles with their permission codes, the employees with
// their warnings and dismissals, and new employees, who can sign in with the role given to
// them.

#include "core/records/user/role_permissions.h"
#include "demo_server.h"
#include "demo_staff_book.h"
#include "toolkit/json/json.h"

#include <QUuid>

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse staffOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse staffRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

QString textOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

QStringList textsOf(const boost::json::object& object, std::string_view key) {
    QStringList texts;
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_array())
        return texts;
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_string())
            texts << toQString(element.get_string());
    }
    return texts;
}

// What a role is called in the shop, by the code its holder works under.
QString demoRoleName(const QStringList& permissions) {
    static const QList<std::pair<const char*, const char*>> names{
        {"DELIVERY", "Yetkazib beruvchi"},
        {"AGENT", "Agent"},
        {"TRADER", "Sotuvchi"},
        {"ISHLAB_CHIQARUVVCHI", "Ishlab chiqaruvchi"},
        {"RORAVUZU", "Omborchi"},
    };
    for (const auto& [code, name] : names) {
        if (permissions.contains(QString::fromLatin1(code)))
            return QString::fromUtf8(name);
    }
    return QStringLiteral("admin");
}

}  // namespace

void DemoServer::installStaffRoutes() {
    m_staff = std::make_shared<StaffBook>();
    StaffBook& book = *m_staff;
    for (const DemoAccount& account : m_shop.accounts) {
        if (!book.role(account.user.role.id))
            book.roles.append({account.user.role.id,
                               demoRoleName(account.user.role.permissions),
                               QString(),
                               account.user.role.permissions,
                               nullptr,
                               {},
                               nullptr,
                               nullptr,
                               {},
                               {}});
        StaffBook::Employee employee;
        employee.roleId = account.user.role.id;
        employee.phone = QStringLiteral("+998 (90) 123-45-%1").arg(book.employees.size() + 10);
        employee.birthday =
            QDateTime(QDate(1990 + static_cast<int>(book.employees.size()), 3, 5), QTime(12, 0)).toMSecsSinceEpoch();
        book.employees.insert(account.user.id, employee);
    }
    // One employee under a warning, so the red card shows.
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login == u"delivery") {
            book.employees[account.user.id].warned = true;
            book.employees[account.user.id].warning = QStringLiteral("Ikki marta kechikdi");
        }
    }

    const auto roleJson = [](const StaffBook::StaffRole& role) {
        boost::json::array permissions;
        for (const QString& code : role.permissions)
            permissions.push_back(toJsonString(code));
        return boost::json::object{{"id", toJsonString(role.id)},
                                   {"name", toJsonString(role.name)},
                                   {"description", toJsonString(role.description)},
                                   {"permissions", std::move(permissions)},
                                   {"isOffice", true},
                                   {"parentRole", role.parentRole},
                                   {"users", role.users},
                                   {"roleColor", role.roleColor},
                                   {"roleIcon", role.roleIcon},
                                   {"rolePurpose", role.rolePurpose},
                                   {"keyResponsibilities", role.keyResponsibilities}};
    };
    const auto employeeJson = [this, &book](const DemoAccount& account) {
        boost::json::object user = account.user.toJson();
        user.erase("password");
        const StaffBook::Employee& employee = book.employees[account.user.id];
        const StaffBook::StaffRole* role = book.role(employee.roleId);
        user["roleId"] = toJsonString(employee.roleId);
        // The owner, Sardor, is a man; the sign-in record leaves the flag at its default.
        if (account.login == u"owner")
            user["sex"] = true;
        if (role)
            user["roleName"] = toJsonString(role->name);
        user["phoneNumber"] = toJsonString(employee.phone);
        user["arrivalTime"] =
            toJsonString(account.user.arrivalTime.isEmpty() ? QStringLiteral("09:00") : account.user.arrivalTime);
        user["leaveTime"] =
            toJsonString(account.user.leaveTime.isEmpty() ? QStringLiteral("18:00") : account.user.leaveTime);
        user["businessId"] = toJsonString(m_shop.businessId);
        user["hikvisionId"] = toJsonString(employee.hikvisionId);
        if (!employee.photoId.isEmpty())
            user["photoId"] = toJsonString(employee.photoId);
        if (employee.birthday)
            user["birthday"] = *employee.birthday;
        if (employee.warned) {
            user["warningStatus"] = "RED";
            user["warningDescription"] = toJsonString(employee.warning);
        }
        if (employee.dismissed) {
            user["dismissalStatus"] = toJsonString(employee.dismissalStatus);
            user["dismissalDescription"] = toJsonString(employee.dismissalDescription);
        }
        return user;
    };
    const auto accountOf = [this](const QString& id) -> DemoAccount* {
        for (DemoAccount& account : m_shop.accounts) {
            if (account.user.id == id)
                return &account;
        }
        return nullptr;
    };
    // The holders of a role follow its permissions at their next sign-in.
    const auto applyRole = [this, &book](const QString& roleId) {
        const StaffBook::StaffRole* role = book.role(roleId);
        if (!role)
            return;
        for (DemoAccount& account : m_shop.accounts) {
            if (book.employees.value(account.user.id).roleId == roleId) {
                account.user.role.id = role->id;
                account.user.role.name = role->name;
                account.user.role.permissions = role->permissions;
            }
        }
    };
    const QString segment = QStringLiteral("([^/]+)");
    const QString userId = QStringLiteral("([0-9a-f-]{36})");

    serve("GET", QStringLiteral("role/get-role-permissions/") + segment, [](const Call&) {
        boost::json::array codes;
        for (const auto& [category, list] : fullPermissionCatalogue()) {
            for (const QString& code : list)
                codes.push_back(toJsonString(code));
        }
        return staffOk(std::move(codes));
    });
    serve("GET", QStringLiteral("role/get-by-business/") + segment, [&book, roleJson](const Call&) {
        boost::json::array roles;
        for (const StaffBook::StaffRole& role : book.roles)
            roles.push_back(roleJson(role));
        return staffOk(std::move(roles));
    });
    serve("GET", QStringLiteral("role/") + segment, [&book, roleJson](const Call& call) {
        if (const StaffBook::StaffRole* role = book.role(call.path[0]))
            return staffOk(roleJson(*role));
        return staffRefused(404, "Lavozim topilmadi");
    });
    const auto readRole = [](const Call& call, StaffBook::StaffRole& role) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return false;
        }
        const boost::json::object* object = body.if_object();
        if (!object || textOf(*object, "name").isEmpty())
            return false;
        role.name = textOf(*object, "name");
        role.description = textOf(*object, "description");
        role.permissions = textsOf(*object, "permissions");
        if (const boost::json::value* parent = object->if_contains("parentRole"))
            role.parentRole = *parent;
        if (const boost::json::value* users = object->if_contains("users"); users && users->is_array())
            role.users = users->get_array();
        return true;
    };
    serve("POST", QStringLiteral("role"), [this, &book, readRole, roleJson](const Call& call) {
        StaffBook::StaffRole role;
        role.id = QStringLiteral("role-%1").arg(m_nextId++);
        if (!readRole(call, role))
            return staffRefused(400, "Lavozim noto'g'ri");
        book.roles.append(role);
        return staffOk(roleJson(role));
    });
    serve("PUT", QStringLiteral("role/") + segment, [&book, readRole, roleJson, applyRole](const Call& call) {
        StaffBook::StaffRole* role = book.role(call.path[0]);
        if (!role)
            return staffRefused(404, "Lavozim topilmadi");
        StaffBook::StaffRole changed = *role;
        if (!readRole(call, changed))
            return staffRefused(400, "Lavozim noto'g'ri");
        *role = changed;
        applyRole(role->id);
        return staffOk(roleJson(*role));
    });
    serve("DELETE", QStringLiteral("role/") + segment, [&book](const Call& call) {
        for (const StaffBook::Employee& employee : std::as_const(book.employees)) {
            if (employee.roleId == call.path[0] && !employee.dismissed)
                return staffRefused(409, "Lavozimda hodimlar bor");
        }
        const qsizetype removed =
            book.roles.removeIf([&call](const StaffBook::StaffRole& role) { return role.id == call.path[0]; });
        return removed ? staffOk(nullptr) : staffRefused(404, "Lavozim topilmadi");
    });

    serve("GET", QStringLiteral("user/get-by-business/") + segment, [this, &book, employeeJson](const Call&) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts) {
            if (!book.employees.value(account.user.id).dismissed)
                users.push_back(employeeJson(account));
        }
        return staffOk(std::move(users));
    });
    serve("GET", QStringLiteral("user/dismissed-list/") + segment, [this, &book, employeeJson](const Call&) {
        boost::json::array users;
        for (const DemoAccount& account : m_shop.accounts) {
            if (book.employees.value(account.user.id).dismissed)
                users.push_back(employeeJson(account));
        }
        return staffOk(boost::json::object{{"content", std::move(users)}});
    });
    serve("GET", QStringLiteral("user/") + userId, [accountOf, employeeJson](const Call& call) {
        if (const DemoAccount* account = accountOf(call.path[0]))
            return staffOk(employeeJson(*account));
        return staffRefused(404, "Foydalanuvchi topilmadi");
    });
    serve("POST", QStringLiteral("user"), [this, &book](const Call& call) {
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return staffRefused(400, "So'rov noto'g'ri");
        }
        const boost::json::object* object = body.if_object();
        if (!object)
            return staffRefused(400, "So'rov noto'g'ri");
        const QString login = textOf(*object, "username");
        if (login.isEmpty() || textOf(*object, "password").isEmpty())
            return staffRefused(400, "Login va parol kerak");
        if (loginTaken(login))
            return staffRefused(409, "Bu login band");
        const StaffBook::StaffRole* role = book.role(textOf(*object, "roleId"));
        if (!role)
            return staffRefused(400, "Lavozim topilmadi");
        DemoAccount account = m_shop.accounts.first();
        account.login = login;
        account.password = textOf(*object, "password");
        account.description = QStringLiteral("added by HR while the demo ran");
        account.user.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        account.user.username = login;
        account.user.firstName = textOf(*object, "firstName");
        account.user.lastName = textOf(*object, "lastName");
        account.user.arrivalTime = textOf(*object, "arrivalTime");
        account.user.leaveTime = textOf(*object, "leaveTime");
        account.user.role.id = role->id;
        account.user.role.name = role->name;
        account.user.role.permissions = role->permissions;
        const QStringList branchIds = textsOf(*object, "branchId");
        account.user.branches.removeIf(
            [&branchIds](const BranchModel& branch) { return !branchIds.contains(branch.id); });
        StaffBook::Employee employee;
        employee.roleId = role->id;
        employee.phone = textOf(*object, "phoneNumber");
        employee.photoId = textOf(*object, "photoId");
        const QDate born = QDate::fromString(textOf(*object, "birthday"), QStringLiteral("yyyy-MM-dd"));
        if (born.isValid())
            employee.birthday = QDateTime(born, QTime(12, 0)).toMSecsSinceEpoch();
        book.employees.insert(account.user.id, employee);
        m_shop.accounts.append(account);
        return staffOk(toJsonString(account.user.id));
    });
    serve("PUT", QStringLiteral("user/") + userId, [this, &book, accountOf](const Call& call) {
        DemoAccount* account = accountOf(call.path[0]);
        if (!account)
            return staffRefused(404, "Foydalanuvchi topilmadi");
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return staffRefused(400, "So'rov noto'g'ri");
        }
        const boost::json::object* object = body.if_object();
        if (!object)
            return staffRefused(400, "So'rov noto'g'ri");
        StaffBook::Employee& employee = book.employees[account->user.id];
        const QString hikvision = textOf(*object, "hikvisionId");
        for (auto it = book.employees.cbegin(); it != book.employees.cend(); ++it) {
            if (!hikvision.isEmpty() && it.key() != account->user.id && it->hikvisionId == hikvision)
                return FakeResponse::json(200, boost::json::value(boost::json::object{
                                                   {"success", false}, {"message", "HIKVISION ID ALREADY EXISTS"}}));
        }
        const QString login = textOf(*object, "username");
        if (login != account->login && loginTaken(login))
            return staffRefused(409, "Bu login band");
        account->login = login;
        account->user.username = login;
        account->user.firstName = textOf(*object, "firstName");
        account->user.lastName = textOf(*object, "lastName");
        account->user.arrivalTime = textOf(*object, "arrivalTime");
        account->user.leaveTime = textOf(*object, "leaveTime");
        const QString password = textOf(*object, "password");
        if (!password.isEmpty() && password != account->user.password)
            account->password = password;
        const QStringList branchIds = textsOf(*object, "branchId");
        QList<BranchModel> branches;
        for (const BranchModel& branch : m_shop.branches) {
            if (branchIds.contains(branch.id))
                branches << branch;
        }
        account->user.branches = branches;
        employee.phone = textOf(*object, "phoneNumber");
        employee.hikvisionId = hikvision;
        employee.photoId = textOf(*object, "photoId");
        if (const StaffBook::StaffRole* role = book.role(textOf(*object, "roleId"))) {
            employee.roleId = role->id;
            account->user.role.id = role->id;
            account->user.role.name = role->name;
            account->user.role.permissions = role->permissions;
        }
        return staffOk(nullptr);
    });
    serve("DELETE", QStringLiteral("user/") + userId, [this, &book](const Call& call) {
        if (call.path[0] == call.user.id)
            return staffRefused(400, "O'zingizni o'chira olmaysiz");
        const qsizetype removed =
            m_shop.accounts.removeIf([&call](const DemoAccount& account) { return account.user.id == call.path[0]; });
        book.employees.remove(call.path[0]);
        return removed ? staffOk(nullptr) : staffRefused(404, "Foydalanuvchi topilmadi");
    });
    serve("PUT", QStringLiteral("user/warning/remove/") + userId, [&book](const Call& call) {
        if (!book.employees.contains(call.path[0]))
            return staffRefused(404, "Foydalanuvchi topilmadi");
        book.employees[call.path[0]].warned = false;
        book.employees[call.path[0]].warning.clear();
        return staffOk(nullptr);
    });
    serve("PUT", QStringLiteral("user/warning/") + userId, [&book](const Call& call) {
        if (!book.employees.contains(call.path[0]))
            return staffRefused(404, "Foydalanuvchi topilmadi");
        book.employees[call.path[0]].warned = true;
        book.employees[call.path[0]].warning = call.request.queryValue(QStringLiteral("description"));
        return staffOk(nullptr);
    });
    serve("PUT", QStringLiteral("user/dismiss/") + userId, [&book](const Call& call) {
        if (!book.employees.contains(call.path[0]) || call.path[0] == call.user.id)
            return staffRefused(400, "Bo'shatib bo'lmaydi");
        StaffBook::Employee& employee = book.employees[call.path[0]];
        employee.dismissed = true;
        employee.dismissalStatus = call.request.queryValue(QStringLiteral("status"));
        employee.dismissalDescription = call.request.queryValue(QStringLiteral("description"));
        return staffOk(nullptr);
    });
    serve("PUT", QStringLiteral("user/restore/") + userId, [&book](const Call& call) {
        if (!book.employees.contains(call.path[0]))
            return staffRefused(404, "Foydalanuvchi topilmadi");
        book.employees[call.path[0]].dismissed = false;
        return staffOk(nullptr);
    });
}

}  // namespace kavsar::demo
