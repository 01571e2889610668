#pragma once

// The HR sub-structures the distributor's templates embed, with the people they account for.

#include "features/org_structure/generator/organization_generator.h"

namespace kavsar::org_structure::organization_hr {

struct HrRoles {
    RoleList roles;
    qint64 staffCount = 0;
};

HrRoles generateHrVariant2Roles(const CreateRole& createRole, qint64 total);
HrRoles generateHrVariant3Roles(const CreateRole& createRole);
HrRoles generateHrVariant4Roles(const CreateRole& createRole, qint64 total);

}  // namespace kavsar::org_structure::organization_hr
