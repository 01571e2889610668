#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::delivery_regions {

// The delivery regions page ("RegionPage").
void registerRegionPages(PageRegistry& pages, App& app);

}  // namespace kavsar::delivery_regions
