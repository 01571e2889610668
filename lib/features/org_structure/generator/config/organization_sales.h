#pragma once

// The templates of retail, services and every kind of business without a set of its own.

#include "features/org_structure/generator/organization_generator.h"

namespace kavsar::org_structure::organization_sales {

RoleList generateVariant2Roles(const VariantConfig& config);
// Starts from config.variant2Roles, which it copies and never changes.
RoleList generateVariant3Roles(const VariantConfig& config);
RoleList generateVariant4Roles(const VariantConfig& config);

}  // namespace kavsar::org_structure::organization_sales
