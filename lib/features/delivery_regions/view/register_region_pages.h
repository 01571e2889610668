#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::delivery_regions {

// The delivery regions page ("RegionPage").
void registerRegionPages(PageRegistry& pages, App& app);

}  // namespace kavsar::delivery_regions
