#include "features/org_structure/generator/config/organization_manufacturing.h"

#include <algorithm>
#include <iterator>

namespace kavsar::org_structure::organization_manufacturing {

namespace {

void appendProductionTeam(RoleList& roles, RoleList team) {
    roles.insert(roles.end(), std::make_move_iterator(team.begin()), std::make_move_iterator(team.end()));
}

}  // namespace

RoleList generateVariant2Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    RoleList roles;
    roles.push_back(role({.id = QStringLiteral("200"),
                          .title = QStringLiteral("Bosh Direktor (CEO)"),
                          .reportsTo = QStringLiteral("null"),
                          .count = 1,
                          .purpose = QStringLiteral("Strategiya.")}));
    roles.push_back(role({.id = QStringLiteral("220"),
                          .title = QStringLiteral("Bosh Operatsiyalar Direktor (COO)"),
                          .reportsTo = QStringLiteral("200"),
                          .count = 1,
                          .purpose = QStringLiteral("Zavod operatsiyalari.")}));
    roles.push_back(role({.id = QStringLiteral("221M"),
                          .title = QStringLiteral("Ishlab Chiqarish Boshlig'i"),
                          .reportsTo = QStringLiteral("220"),
                          .count = 1,
                          .purpose = QStringLiteral("Ishlab chiqarish liniyalarini boshqarish, xomashyo va tayyor mahsulot "
                                                    "harakatini nazorat qilish.")}));
    roles.push_back(role({.id = QStringLiteral("222S"),
                          .title = QStringLiteral("Texnik Xizmat va Sanoat Xavfsizligi Mutaxassisi"),
                          .reportsTo = QStringLiteral("220"),
                          .count = 1,
                          .purpose = QStringLiteral("Uskunalarni sozlash, profilaktik ta'mirlash, Ishchilar xavfsizligi "
                                                    "qoidalarini ta'minlash.")}));
    const qint64 rest = std::max<qint64>(config.total - 2, 0);
    const qint64 sales = roundShare(config.SALES_RATIO * static_cast<double>(rest));
    const qint64 marketing = roundShare(static_cast<double>(rest) * config.MARKETING_RATIO);
    const qint64 production = rest - sales - marketing;
    roles.reserve(roles.size() + teamRoleCount(production, config.OPERATIONAL_SPAN));
    if (production > 0) {
        appendProductionTeam(
            roles, config.createTeamStructure(
                       {.totalStaff = production,
                        .spanOfControl = config.OPERATIONAL_SPAN,
                        .reportsToId = QStringLiteral("221M"),
                        .staffTitle = QStringLiteral("Mashina Operatori/Ishchi"),
                        .leadTitle = QStringLiteral("Ishlab Chiqarish Usta (Supervisor)"),
                        .baseId = QStringLiteral("223"),
                        .leadPurpose = QStringLiteral("Ishlab chiqarish smenasini boshqarish va sifatni nazorat qilish."),
                        .staffPurpose = QStringLiteral("Ishlab chiqarish operatsiyalarini bajarish/Tovarlarni qabul qilish.")}));
    }
    return roles;
}

RoleList generateVariant3Roles(const VariantConfig&) {
    return {};
}

RoleList generateVariant4Roles(const VariantConfig& config) {
    const auto& role = config.createRole;
    RoleList roles;
    roles.push_back(role({.id = QStringLiteral("421"),
                          .title = QStringLiteral("Ishlab Chiqarish Direksiyasi Rahbari"),
                          .reportsTo = QStringLiteral("420"),
                          .count = 1,
                          .purpose = QStringLiteral("Ishlab chiqarish rejalari, muddatlari va resurslarni taqsimlash.")}));
    roles.push_back(role({.id = QStringLiteral("422"),
                          .title = QStringLiteral("Texnik Xizmat va Xavfsizlik Rahbari"),
                          .reportsTo = QStringLiteral("420"),
                          .count = 1,
                          .purpose = QStringLiteral("Uskunalar ishlashini ta'minlash, Sanoat xavfsizligi va Ekologik qoidalarga "
                                                    "rioya qilish.")}));
    roles.push_back(role({.id = QStringLiteral("424"),
                          .title = QStringLiteral("Sifat Boshqaruvi Rahbari (QA/QC)"),
                          .reportsTo = QStringLiteral("420"),
                          .count = 1,
                          .purpose = QStringLiteral("Mahsulot sifat standartlarini belgilash, ISO sertifikatlarini boshqarish va "
                                                    "nuqsonlarni tahlil qilish.")}));
    roles.push_back(role({.id = QStringLiteral("422T"),
                          .title = QStringLiteral("Asosiy Texnik/Injener"),
                          .reportsTo = QStringLiteral("422"),
                          .count = 1,
                          .purpose = QStringLiteral("Murakkab uskunalar ta'miri va sozlash ishlarini bajarish.")}));
    roles.push_back(role({.id = QStringLiteral("422I"),
                          .title = QStringLiteral("Sanoat Xavfsizligi Injeneri"),
                          .reportsTo = QStringLiteral("422"),
                          .count = 1,
                          .purpose = QStringLiteral("Zavod xavfsizligi talablarini tekshirish, ishchilarni o'qitish va "
                                                    "hodisalarni tekshirish.")}));
    roles.push_back(role({.id = QStringLiteral("424I"),
                          .title = QStringLiteral("Sifat Nazorati Inspektori"),
                          .reportsTo = QStringLiteral("424"),
                          .count = 1,
                          .purpose = QStringLiteral("Xomashyo va tayyor mahsulotni sinovdan o'tkazish, laboratoriya natijalarini "
                                                    "qayd etish.")}));
    const qint64 production = roundShare(std::max(0.0, static_cast<double>(config.total) * 0.4));
    roles.reserve(roles.size() + teamRoleCount(production, config.OPERATIONAL_SPAN));
    if (production > 0) {
        appendProductionTeam(
            roles, config.createTeamStructure(
                       {.totalStaff = production,
                        .spanOfControl = config.OPERATIONAL_SPAN,
                        .reportsToId = QStringLiteral("421"),
                        .staffTitle = QStringLiteral("Mashina Operatori/Ishchi"),
                        .leadTitle = QStringLiteral("Shift Supervayzeri"),
                        .baseId = QStringLiteral("421S"),
                        .leadPurpose = QStringLiteral("Ishlab chiqarish smenasini boshqarish, tezkor muammolarni hal qilish."),
                        .staffPurpose = QStringLiteral("Mahsulot ishlab chiqarish liniyasida ishlash va sifatni kuzatish.")}));
    }
    return roles;
}

}  // namespace kavsar::org_structure::organization_manufacturing
