#include "features/delivery_regions/view/region_sites.h"

#include "core/config/deployment_config.h"

namespace kavsar::delivery_regions {

RegionSites RegionSites::fromDeployment() {
    const DeploymentConfig& deployment = DeploymentConfig::current();
    return {deployment.mapTilesBase, deployment.addressSearchBase, deployment.addressSearchUserAgent};
}

}  // namespace kavsar::delivery_regions
