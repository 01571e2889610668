#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

namespace kavsar::delivery_regions {

// One part of a delivery region; its boundary is read by the viewer, not kept here.
struct SubRegion {
    QString id;
    QString name;

    static SubRegion fromJson(const boost::json::value& json);
    bool operator==(const SubRegion&) const = default;
};

// A named delivery region of the business and its sub-regions, in the server's order.
struct Region {
    QString id;
    QString name;
    QList<SubRegion> subRegions;

    static Region fromJson(const boost::json::value& json);
    bool operator==(const Region&) const = default;
};

}  // namespace kavsar::delivery_regions
