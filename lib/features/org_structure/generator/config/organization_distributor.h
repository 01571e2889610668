#pragma once

// The templates of the distributor: the HR sub-structures of organization_hr, logistics in place
// of a warehouse team, and a variant 4 that takes its departments from the whole head-count.

#include "features/org_structure/generator/organization_generator.h"

namespace kavsar::org_structure::organization_distributor {

RoleList generateVariant2Roles(const VariantConfig& config);
// Starts from config.variant2Roles, which it copies and never changes.
RoleList generateVariant3Roles(const VariantConfig& config);
RoleList generateVariant4Roles(const VariantConfig& config);

}  // namespace kavsar::org_structure::organization_distributor
