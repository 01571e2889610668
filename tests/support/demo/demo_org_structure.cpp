// The demo shop's organisation chart: the staff's roles hung under the owner's role, each
// with its structure (colour, icon, purposes and key responsibilities), read and changed
// through "role/<id>/structure".

#include "demo_server.h"
#include "demo_staff_book.h"
#include "toolkit/json/json.h"

namespace kavsar::demo {

namespace {

using testing::FakeResponse;
using toolkit::json::toJsonString;
using toolkit::json::toQString;

FakeResponse orgOk(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{
                                       {"success", true}, {"message", "OK"}, {"object", std::move(object)}}));
}

FakeResponse orgRefused(int status, const char* message) {
    return FakeResponse::json(status,
                              boost::json::value(boost::json::object{{"success", false}, {"message", message}}));
}

struct DemoStructure {
    const char* role;
    const char* colour;
    const char* icon;
    QList<const char*> purposes;
    QList<const char*> duties;
};

// By the role's shown name.
const QList<DemoStructure>& demoStructures() {
    static const QList<DemoStructure> structures{
        {"admin",
         "#1E88E5",
         "business",
         {"Do‘kon strategiyasini belgilash", "Natijalar uchun javob berish"},
         {"Oylik rejani tasdiqlash", "Xodimlarni boshqarish"}},
        {"Sotuvchi",
         "#43A047",
         "storefront",
         {"Mijozlarga xizmat ko‘rsatish"},
         {"Kassada savdo qilish", "Tovarni joylash"}},
        {"Agent", "#FB8C00", "campaign", {"Yangi mijozlar topish"}, {"Buyurtmalarni yig‘ish"}},
        {"Yetkazib beruvchi", "#8E24AA", "shopping_bag", {"Buyurtmani vaqtida yetkazish"}, {}},
        {"Omborchi", "#00897B", "apartment", {"Ombor hisobini yuritish"}, {"Kirim va chiqimni qayd etish"}},
        {"Ishlab chiqaruvchi", "#6D4C41", "engineering", {}, {}},
    };
    return structures;
}

boost::json::array textsOf(const QList<const char*>& texts) {
    boost::json::array array;
    for (const char* text : texts)
        array.push_back(toJsonString(QString::fromUtf8(text)));
    return array;
}

boost::json::array textArray(const boost::json::value* value) {
    boost::json::array texts;
    if (!value || !value->is_array())
        return texts;
    for (const boost::json::value& element : value->get_array()) {
        if (element.is_string())
            texts.push_back(element);
    }
    return texts;
}

}  // namespace

void DemoServer::installOrgStructureRoutes() {
    StaffBook& book = *m_staff;
    QString ownerRole;
    for (const DemoAccount& account : m_shop.accounts) {
        if (account.login == u"owner")
            ownerRole = account.user.role.id;
    }
    for (StaffBook::StaffRole& role : book.roles) {
        if (role.id != ownerRole && role.parentRole.is_null() && !ownerRole.isEmpty())
            role.parentRole = toJsonString(ownerRole);
        for (const DemoStructure& structure : demoStructures()) {
            if (role.name != QString::fromUtf8(structure.role))
                continue;
            role.roleColor = toJsonString(QString::fromLatin1(structure.colour));
            role.roleIcon = toJsonString(QString::fromLatin1(structure.icon));
            role.rolePurpose = textsOf(structure.purposes);
            role.keyResponsibilities = textsOf(structure.duties);
        }
    }

    const QString segment = QStringLiteral("([^/]+)");
    const QString businessId = m_shop.businessId;
    serve("GET", QStringLiteral("role/") + segment + QStringLiteral("/structure"),
          [&book, businessId](const Call& call) {
              const StaffBook::StaffRole* role = book.role(call.path[0]);
              if (!role)
                  return orgRefused(404, "Lavozim topilmadi");
              return orgOk(boost::json::object{{"id", toJsonString(role->id)},
                                               {"businessId", toJsonString(businessId)},
                                               {"name", toJsonString(role->name)},
                                               {"parentRoleId", role->parentRole},
                                               {"rolePurpose", role->rolePurpose},
                                               {"keyResponsibilities", role->keyResponsibilities},
                                               {"roleColor", role->roleColor},
                                               {"roleIcon", role->roleIcon}});
          });
    serve("PUT", QStringLiteral("role/") + segment + QStringLiteral("/structure"), [&book](const Call& call) {
        StaffBook::StaffRole* role = book.role(call.path[0]);
        if (!role)
            return orgRefused(404, "Lavozim topilmadi");
        boost::json::value body;
        try {
            body = call.request.json();
        } catch (const std::exception&) {
            return orgRefused(400, "So'rov noto'g'ri");
        }
        const boost::json::object* object = body.if_object();
        const boost::json::value* name = object ? object->if_contains("name") : nullptr;
        if (!name || !name->is_string() || name->get_string().empty())
            return orgRefused(400, "Lavozim nomi kerak");
        const boost::json::value* parent = object->if_contains("parentRoleId");
        const QString parentId = parent && parent->is_string() ? toQString(parent->get_string()) : QString();
        if (!parentId.isEmpty() && !book.role(parentId))
            return orgRefused(400, "Yuqori lavozim topilmadi");
        // The server keeps its tree whole: a role cannot go under one of its own.
        QString at = parentId;
        for (qsizetype steps = 0; !at.isEmpty() && steps <= book.roles.size(); ++steps) {
            if (at == role->id)
                return orgRefused(400, "Lavozim o'z bo'ysinuvchisi ostiga qo'yilmaydi");
            const StaffBook::StaffRole* above = book.role(at);
            at = above && above->parentRole.is_string() ? toQString(above->parentRole.get_string()) : QString();
        }
        role->name = toQString(name->get_string());
        role->parentRole =
            parentId.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toJsonString(parentId));
        const boost::json::value* colour = object->if_contains("roleColor");
        role->roleColor = colour && colour->is_string() ? *colour : boost::json::value(nullptr);
        const boost::json::value* icon = object->if_contains("roleIcon");
        role->roleIcon = icon && icon->is_string() ? *icon : boost::json::value(nullptr);
        role->rolePurpose = textArray(object->if_contains("rolePurpose"));
        role->keyResponsibilities = textArray(object->if_contains("keyResponsibilities"));
        return orgOk(nullptr);
    });
}

}  // namespace kavsar::demo
