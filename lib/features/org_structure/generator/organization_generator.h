#pragma once

// Proposes organisation structures for a business from its name, its type code and its
// head-count, on the computer and the same for the same inputs. Variant 1 is built here; the
// templates of variants 2 to 4 live in config/, one set per kind of business.

#include "features/org_structure/generator/structure_models.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace kavsar::org_structure {

using RoleList = std::vector<RoleModel>;

// The most people a structure is proposed for. Roles grow with the head-count (about two for
// every seven people of a department), and beyond this the chart of one variant would hold
// hundreds of thousands of cards.
inline constexpr qint64 kMaxHeadCount = 100000;

// The job titles that change with the kind of business.
struct CustomTitles {
    QString salesStaff;
    QString salesLead;
    QString inventoryStaff;
    QString inventoryLead;
};

struct RoleArgs {
    QString id;
    QString title;
    // "null" stands for the head of the structure, which has no superior.
    QString reportsTo;
    qint64 count = 0;
    QString purpose;
    std::optional<QStringList> responsibilities = std::nullopt;
    std::optional<QString> req = std::nullopt;
    std::optional<QString> auth = std::nullopt;
};

struct TeamArgs {
    qint64 totalStaff = 0;
    qint64 spanOfControl = 0;
    QString reportsToId;
    QString staffTitle;
    QString leadTitle;
    QString baseId;
    QString leadPurpose;
    QString staffPurpose;
};

RoleModel createRole(RoleArgs args);

// Splits totalStaff people into teams of at most spanOfControl under a lead each; the leads
// count towards totalStaff.
RoleList createTeamStructure(const TeamArgs& args);
// The most roles createTeamStructure gives for `staff` people, so a template can make room once.
std::size_t teamRoleCount(qint64 staff, qint64 spanOfControl);

CustomTitles getCustomTitles(const QString& businessType);

// A role every structure of a template holds, with its one holder count.
struct FixedRole {
    const char* id;
    const char* title;
    // "null" for the head of the structure.
    const char* reportsTo;
    qint64 count;
    const char* purpose;
};

using CreateRole = std::function<RoleModel(RoleArgs)>;

void appendFixedRoles(RoleList& roles, std::span<const FixedRole> fixed, const CreateRole& createRole);
void appendRoles(RoleList& roles, RoleList more);

// What every template of variants 2 to 4 is given.
struct VariantConfig {
    qint64 total = 0;
    QString businessType;
    CustomTitles customTitles;
    double SALES_RATIO = 0;
    double MARKETING_RATIO = 0;
    double INVENTORY_RATIO = 0;
    qint64 maxAccountants = 0;
    qint64 OPERATIONAL_SPAN = 0;
    std::function<RoleList(const TeamArgs&)> createTeamStructure;
    CreateRole createRole;
    // Only for variant 3: variant 2 of the same run, which variant 3 starts from.
    const RoleList* variant2Roles = nullptr;
};

// Variant 3's start: a copy of config.variant2Roles (nothing without them) with room for `more`
// roles, so the roles variant 3 adds fit without growing the list again.
RoleList copyOfVariant2(const VariantConfig& config, std::size_t more);

// Rounds to the nearest whole number, halves away from zero (0.25 x 6 = 1.5 gives 2).
qint64 roundShare(double value);

// The people left after a template's fixed roles, shared out: sales and marketing by their
// ratios, the stock or production side the rest.
struct DepartmentSplit {
    qint64 sales = 0;
    qint64 marketing = 0;
    qint64 rest = 0;
};
DepartmentSplit splitByShares(qint64 people, double salesRatio, double marketingRatio);

// Where a template puts a team and what its people do; the titles come with the team.
struct TeamPlan {
    const char* reportsTo;
    const char* baseId;
    const char* leadPurpose;
    const char* staffPurpose;
};

// Appends the team of `staff` people (nothing for none) in leads of the template's span.
void appendTeam(RoleList& roles, const VariantConfig& config, qint64 staff, const QString& staffTitle,
                const QString& leadTitle, const TeamPlan& plan);

// Makes room in `roles` for the sales and the stock teams a template is about to add, and for
// `more` roles besides.
void reserveForTeams(RoleList& roles, const VariantConfig& config, qint64 sales, qint64 inventory, std::size_t more);

// Variant 4's sales department, where it has people: `head` and the small sales teams under it.
void appendFourthSales(RoleList& roles, const VariantConfig& config, qint64 sales, std::span<const FixedRole> head);

// When the counts do not add up to total, the first role whose title holds the sales staff
// title (or, when acceptUniversal, "Universal Xodim") takes the difference, unbounded.
void balanceHeadCount(RoleList& roles, qint64 total, const QString& salesStaffTitle, bool acceptUniversal = false);

// Variant 2's accountants under the finance chief "230": up to two, none without an allowance.
// Gives how many were added.
qint64 appendVariant2Accountants(RoleList& roles, const VariantConfig& config);

RoleList generateVariant1Roles(const CustomTitles& titles, qint64 maxAccountants, qint64 total, double marketingRatio,
                               double salesRatio);

RoleList specializedVariantRoles(const QString& businessType, int variantNumber, const VariantConfig& config);

struct OrganizationStructures {
    QString business;
    // The type code as passed in, not an identifier of a stored business.
    QString businessId;
    std::vector<StructureVariant> structures;
};

// Throws std::out_of_range for a head-count above kMaxHeadCount.
OrganizationStructures generateOrganizationStructures(const QString& businessName, const QString& businessType,
                                                      qint64 headCount);

}  // namespace kavsar::org_structure
