#pragma once

// The templates of a factory: a production team in place of sales and marketing, and no
// balancing of the head-count.

#include "features/org_structure/generator/organization_generator.h"

namespace kavsar::org_structure::organization_manufacturing {

RoleList generateVariant2Roles(const VariantConfig& config);
// Holds no roles: a factory's grouped variant has no template yet.
RoleList generateVariant3Roles(const VariantConfig& config);
RoleList generateVariant4Roles(const VariantConfig& config);

}  // namespace kavsar::org_structure::organization_manufacturing
