#include "features/org_structure/generator/organization_generator.h"

#include "features/org_structure/generator/config/organization_distributor.h"
#include "features/org_structure/generator/config/organization_manufacturing.h"
#include "features/org_structure/generator/config/organization_sales.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace kavsar::org_structure {

namespace {

const QStringList& defaultResponsibilities() {
    static const QStringList items{QStringLiteral("Vazifalarni bajarish"), QStringLiteral("Hisobot berish")};
    return items;
}

struct DepartmentShares {
    double sales;
    double marketing;
    double inventory;
};

DepartmentShares sharesOf(const QString& businessType) {
    if (businessType == u"distributor" || businessType == u"manufacturing")
        return {0.40, 0.15, 0.45};
    if (businessType == u"service")
        return {0.50, 0.35, 0.15};
    return {0.55, 0.25, 0.20};
}

qint64 accountantAllowance(qint64 total) {
    if (total <= 19)
        return 1;
    if (total <= 49)
        return 2;
    return 3;
}

constexpr qint64 kOperationalSpan = 6;

constexpr FixedRole kFirstHeads[] = {
    {"101", "Tijorat Boshlig'i", "100", 1, "Savdo rejasini bajarish va bozor strategiyasini boshqarish."},
    {"102", "Operatsiyalar & Moliya Boshlig'i", "100", 1,
     "Moliyaviy nazorat, buxgalteriya va ish jarayonlarini optimallashtirish."},
};

constexpr FixedRole kFirstOffice[] = {
    {"104A", "Kadrlar Ishi Mutaxassisi", "100", 1,
     "Mehnat shartnomalari, Mehnat Kodeksi talablarini bajarish va kadrlar hisobini yuritish."},
    {"104B", "Ofis Koordinator/Ish Yurituvchi", "100", 1,
     "Hujjatlar oqimi, kurerlik va ofis ma'muriy ishlarini boshqarish."},
};

}  // namespace

qint64 roundShare(double value) {
    return static_cast<qint64>(std::round(value));
}

DepartmentSplit splitByShares(qint64 people, double salesRatio, double marketingRatio) {
    const qint64 sales = roundShare(salesRatio * static_cast<double>(people));
    const qint64 marketing = roundShare(static_cast<double>(people) * marketingRatio);
    return {sales, marketing, people - sales - marketing};
}

void appendTeam(RoleList& roles, const VariantConfig& config, qint64 staff, const QString& staffTitle,
                const QString& leadTitle, const TeamPlan& plan) {
    appendRoles(roles, config.createTeamStructure({.totalStaff = staff,
                                                   .spanOfControl = config.OPERATIONAL_SPAN,
                                                   .reportsToId = QString::fromUtf8(plan.reportsTo),
                                                   .staffTitle = staffTitle,
                                                   .leadTitle = leadTitle,
                                                   .baseId = QString::fromUtf8(plan.baseId),
                                                   .leadPurpose = QString::fromUtf8(plan.leadPurpose),
                                                   .staffPurpose = QString::fromUtf8(plan.staffPurpose)}));
}

void reserveForTeams(RoleList& roles, const VariantConfig& config, qint64 sales, qint64 inventory, std::size_t more) {
    roles.reserve(roles.size() + teamRoleCount(sales, config.OPERATIONAL_SPAN) +
                  teamRoleCount(inventory, config.OPERATIONAL_SPAN) + more);
}

void appendFourthSales(RoleList& roles, const VariantConfig& config, qint64 sales, std::span<const FixedRole> head) {
    if (sales <= 0)
        return;
    appendFixedRoles(roles, head, config.createRole);
    appendTeam(roles, config, sales, config.customTitles.salesStaff, config.customTitles.salesLead,
               {"411S", "412", "Kichik savdo guruhini boshqarish.", "Mijozlar bilan ishlash."});
}

RoleModel createRole(RoleArgs args) {
    static const QString requirements = QStringLiteral("Tegishli sohada tajriba va malaka.");
    static const QString authorities = QStringLiteral("Bo'lim doirasida qaror qabul qilish.");
    RoleModel role;
    role.roleId = std::move(args.id);
    role.title = std::move(args.title);
    role.jobPurpose = std::move(args.purpose);
    role.responsibilities = args.responsibilities ? std::move(*args.responsibilities) : defaultResponsibilities();
    role.requirements = args.req ? std::move(*args.req) : requirements;
    role.authorities = args.auth ? std::move(*args.auth) : authorities;
    if (args.reportsTo != u"null")
        role.reportsTo = std::move(args.reportsTo);
    role.count = args.count;
    return role;
}

RoleList createTeamStructure(const TeamArgs& args) {
    RoleList roles;
    const qint64 staff = args.totalStaff;
    const qint64 span = args.spanOfControl;
    if (staff <= 0)
        return roles;
    const auto leads = static_cast<qint64>(std::ceil(static_cast<double>(staff) / static_cast<double>(span + 1)));
    if (leads >= 2) {
        const qint64 workers = staff - leads;
        const qint64 base = workers / leads;
        const qint64 remainder = workers % leads;
        roles.reserve(static_cast<std::size_t>(2 * leads));
        for (qint64 i = 1; i <= leads; ++i) {
            const QString number = QString::number(i);
            const QString leadId = args.baseId + QStringLiteral("TL") + number;
            roles.push_back(createRole({.id = leadId,
                                        .title = args.leadTitle + QStringLiteral(" (") + number + u')',
                                        .reportsTo = args.reportsToId,
                                        .count = 1,
                                        .purpose = args.leadPurpose}));
            const qint64 team = base + (i <= remainder ? 1 : 0);
            if (team > 0) {
                roles.push_back(createRole({.id = leadId + u'S',
                                            .title = args.staffTitle,
                                            .reportsTo = leadId,
                                            .count = team,
                                            .purpose = args.staffPurpose}));
            }
        }
        return roles;
    }
    if (staff > span) {
        const QString leadId = args.baseId + QStringLiteral("TL1");
        roles.push_back(createRole({.id = leadId,
                                    .title = args.leadTitle + QStringLiteral(" (1)"),
                                    .reportsTo = args.reportsToId,
                                    .count = 1,
                                    .purpose = args.leadPurpose}));
        roles.push_back(createRole({.id = leadId + u'S',
                                    .title = args.staffTitle,
                                    .reportsTo = leadId,
                                    .count = staff - 1,
                                    .purpose = args.staffPurpose}));
        return roles;
    }
    roles.push_back(createRole({.id = args.baseId + u'S',
                                .title = args.staffTitle,
                                .reportsTo = args.reportsToId,
                                .count = staff,
                                .purpose = args.staffPurpose}));
    return roles;
}

std::size_t teamRoleCount(qint64 staff, qint64 spanOfControl) {
    if (staff <= 0)
        return 0;
    return 2 * static_cast<std::size_t>((staff + spanOfControl) / (spanOfControl + 1));
}

void appendFixedRoles(RoleList& roles, std::span<const FixedRole> fixed, const CreateRole& createRole) {
    for (const FixedRole& role : fixed) {
        roles.push_back(createRole({.id = QString::fromUtf8(role.id),
                                    .title = QString::fromUtf8(role.title),
                                    .reportsTo = QString::fromUtf8(role.reportsTo),
                                    .count = role.count,
                                    .purpose = QString::fromUtf8(role.purpose)}));
    }
}

RoleList copyOfVariant2(const VariantConfig& config, std::size_t more) {
    RoleList roles;
    if (config.variant2Roles) {
        roles.reserve(config.variant2Roles->size() + more);
        roles = *config.variant2Roles;
    }
    return roles;
}

void appendRoles(RoleList& roles, RoleList more) {
    roles.insert(roles.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

CustomTitles getCustomTitles(const QString& businessType) {
    if (businessType == u"retail")
        return {QStringLiteral("Sotuvchi-Konsultant"), QStringLiteral("Do'kon Menejeri/Katta Sotuvchi"),
                QStringLiteral("Qabul/Kassir"), QStringLiteral("Ombor Boshlig'i/Inventarizator")};
    if (businessType == u"distributor")
        return {QStringLiteral("Savdo Agenti (Agent)"), QStringLiteral("Savdo Supervayzeri (Supervisor)"),
                QStringLiteral("Haydovchi/Ekspeditor"), QStringLiteral("Logistika Guruh Rahbari")};
    if (businessType == u"manufacturing")
        return {QStringLiteral("Korporativ Sotuvlar Mutaxassisi"), QStringLiteral("Savdo Bo'limi Yetakchisi"),
                QStringLiteral("Ishchi/Operator"), QStringLiteral("Ishlab Chiqarish Boshlig'i")};
    if (businessType == u"service")
        return {QStringLiteral("Mijozlar bilan ishlash menejeri"), QStringLiteral("Xizmat Ko'rsatish Bo'limi Rahbari"),
                QStringLiteral("Ofis Menejeri Yordamchisi"), QStringLiteral("Ma'muriy Menejer")};
    return {QStringLiteral("Savdo Mutaxassisi"), QStringLiteral("Savdo Jamoasi Rahbari"),
            QStringLiteral("Roravuzu/Logist"), QStringLiteral("Ombor Jamoasi Rahbari")};
}

void balanceHeadCount(RoleList& roles, qint64 total, const QString& salesStaffTitle, bool acceptUniversal) {
    qint64 sum = 0;
    for (const RoleModel& role : roles)
        sum += role.count;
    if (sum == total)
        return;
    for (RoleModel& role : roles) {
        if (role.title.contains(salesStaffTitle) ||
            (acceptUniversal && role.title.contains(QLatin1String("Universal Xodim")))) {
            role.count += total - sum;
            return;
        }
    }
}

qint64 appendVariant2Accountants(RoleList& roles, const VariantConfig& config) {
    if (config.maxAccountants < 1)
        return 0;
    const qint64 accountants = std::min<qint64>(config.maxAccountants, 2);
    roles.push_back(config.createRole({.id = QStringLiteral("231"),
                                       .title = QStringLiteral("Buxgalter"),
                                       .reportsTo = QStringLiteral("230"),
                                       .count = accountants,
                                       .purpose = QStringLiteral("Kundalik moliyaviy operatsiyalarni yuritish.")}));
    return accountants;
}

RoleList generateVariant1Roles(const CustomTitles& titles, qint64 maxAccountants, qint64 total, double marketingRatio,
                               double salesRatio) {
    RoleList roles;
    roles.push_back(
        createRole({.id = QStringLiteral("100"),
                    .title = QStringLiteral("Bosh Direktor (CEO)"),
                    .reportsTo = QStringLiteral("null"),
                    .count = 1,
                    .purpose = QStringLiteral("Kompaniyaning umumiy boshqaruvi va natijalari uchun javobgarlik.")}));
    if (total < 10) {
        roles.push_back(createRole({.id = QStringLiteral("1"),
                                    .title = QStringLiteral("Universal Xodim"),
                                    .reportsTo = QStringLiteral("100"),
                                    .count = std::max<qint64>(total - 1, 0),
                                    .purpose = QStringLiteral("Barcha asosiy amaliy ishlarni bajarish.")}));
    } else {
        appendFixedRoles(roles, kFirstHeads, &createRole);
        const qint64 accountants = std::min<qint64>(maxAccountants, 1);
        if (accountants > 0) {
            roles.push_back(createRole({.id = QStringLiteral("103"),
                                        .title = QStringLiteral("Buxgalter"),
                                        .reportsTo = QStringLiteral("102"),
                                        .count = accountants,
                                        .purpose = QStringLiteral("Buxgalteriya hisobini yuritish.")}));
        }
        appendFixedRoles(roles, kFirstOffice, &createRole);
        const auto [sales, marketing, inventory] =
            splitByShares(std::max<qint64>(total - 5 - accountants, 0), salesRatio, marketingRatio);
        if (sales > 0) {
            roles.push_back(createRole({.id = QStringLiteral("105"),
                                        .title = titles.salesStaff,
                                        .reportsTo = QStringLiteral("101"),
                                        .count = sales,
                                        .purpose = QStringLiteral("Mijozlar bilan aloqalarni o'rnatish.")}));
        }
        if (marketing > 0) {
            roles.push_back(
                createRole({.id = QStringLiteral("106"),
                            .title = QStringLiteral("Marketing Yordamchisi/SMM"),
                            .reportsTo = QStringLiteral("101"),
                            .count = marketing,
                            .purpose = QStringLiteral("Ijtimoiy tarmoqlar va reklama kampaniyalarini yuritish.")}));
        }
        if (inventory > 0) {
            roles.push_back(createRole({.id = QStringLiteral("107"),
                                        .title = titles.inventoryStaff,
                                        .reportsTo = QStringLiteral("102"),
                                        .count = inventory,
                                        .purpose = QStringLiteral("Tovarlarni qabul qilish.")}));
        }
    }
    balanceHeadCount(roles, total, titles.salesStaff, true);
    return roles;
}

RoleList specializedVariantRoles(const QString& businessType, int variantNumber, const VariantConfig& config) {
    if (businessType == u"distributor") {
        if (variantNumber == 2)
            return organization_distributor::generateVariant2Roles(config);
        if (variantNumber == 3)
            return organization_distributor::generateVariant3Roles(config);
        return organization_distributor::generateVariant4Roles(config);
    }
    if (businessType == u"manufacturing") {
        if (variantNumber == 2)
            return organization_manufacturing::generateVariant2Roles(config);
        if (variantNumber == 3)
            return organization_manufacturing::generateVariant3Roles(config);
        return organization_manufacturing::generateVariant4Roles(config);
    }
    if (variantNumber == 2)
        return organization_sales::generateVariant2Roles(config);
    if (variantNumber == 3)
        return organization_sales::generateVariant3Roles(config);
    return organization_sales::generateVariant4Roles(config);
}

OrganizationStructures generateOrganizationStructures(const QString& businessName, const QString& businessType,
                                                      qint64 headCount) {
    if (headCount > kMaxHeadCount)
        throw std::out_of_range("the head-count is above " + std::to_string(kMaxHeadCount));
    const CustomTitles titles = getCustomTitles(businessType);
    const DepartmentShares shares = sharesOf(businessType);
    const qint64 accountants = accountantAllowance(headCount);

    OrganizationStructures result{businessName, businessType, {}};
    RoleList variant1 = generateVariant1Roles(titles, accountants, headCount, shares.marketing, shares.sales);
    if (headCount <= 4) {
        result.structures.push_back(
            {QStringLiteral("variant1 – Boshlang'ich (Minimal)"), QString::number(headCount), std::move(variant1)});
        return result;
    }
    VariantConfig config{.total = headCount,
                         .businessType = businessType,
                         .customTitles = titles,
                         .SALES_RATIO = shares.sales,
                         .MARKETING_RATIO = shares.marketing,
                         .INVENTORY_RATIO = shares.inventory,
                         .maxAccountants = accountants,
                         .OPERATIONAL_SPAN = kOperationalSpan,
                         .createTeamStructure = &createTeamStructure,
                         .createRole = &createRole,
                         .variant2Roles = nullptr};
    RoleList variant2 = specializedVariantRoles(businessType, 2, config);
    VariantConfig third = config;
    third.variant2Roles = &variant2;
    RoleList variant3 = specializedVariantRoles(businessType, 3, third);
    RoleList variant4 = specializedVariantRoles(businessType, 4, config);

    result.structures.reserve(4);
    result.structures.push_back(
        {QStringLiteral("variant1 – Boshlang'ich (Minimal)"), QStringLiteral("5-20"), std::move(variant1)});
    result.structures.push_back(
        {QStringLiteral("variant2 – Ajratilgan Funksiyalar (O'rta)"), QStringLiteral("20-49"), std::move(variant2)});
    result.structures.push_back(
        {QStringLiteral("variant3 – Guruhlash (Katta)"), QStringLiteral("50-74"), std::move(variant3)});
    result.structures.push_back(
        {QStringLiteral("variant4 – Korporativ Maksimal (Giant)"), QStringLiteral("75+"), std::move(variant4)});
    return result;
}

}  // namespace kavsar::org_structure
