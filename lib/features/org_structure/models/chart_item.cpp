#include "features/org_structure/models/chart_item.h"

namespace kavsar::org_structure {

const ChartItem* findItem(const ChartItems& items, const QString& id) {
    for (const ChartItem& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

}  // namespace kavsar::org_structure
