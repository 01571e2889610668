#pragma once

#include <QString>
#include <QUrl>

namespace kavsar::delivery_regions {

// The outside services the boundary pages use: the map tiles, and the address search with
// the User-Agent it is sent with.
struct RegionSites {
    QUrl mapTiles;
    QUrl addressSearch;
    QString searchUserAgent;

    // The deployment settings' ones.
    static RegionSites fromDeployment();
};

}  // namespace kavsar::delivery_regions
