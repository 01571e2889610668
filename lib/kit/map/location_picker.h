#pragma once

#include "kit/map/position_provider.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace kavsar {

class Tr;

// Asks the user for a place; none when they cancel.
using LocationPicker = std::function<QCoro::Task<std::optional<GeoPoint>>(QWidget* context)>;

// The map picker "Lokatsiyani tanlang": a map at zoom 13 centred on `center` (Tashkent when
// the device position is unknown); a click marks a point. "Tanlash" gives the marked point,
// or the centre when none was marked; "Bekor qilish" gives none. A click outside does not
// close it.
//
// With a `searchBase`, a search bar over the map looks a place up there ("/search", one
// answer): the map moves to it at zoom 16 and marks it; a failed search says "Manzil
// topilmadi: " and why. A veil covers the map while the search runs. Its texts are in the
// interface language of `tr` (which outlives the dialog) and follow a change at once.
QCoro::Task<std::optional<GeoPoint>> selectLocation(const Tr& tr, QWidget* context, QUrl tilesBase,
                                                    std::optional<GeoPoint> center = std::nullopt,
                                                    QUrl searchBase = {});

// The first place the search service at `searchBase` finds for `text`; throws with the
// reason when it finds none or its answer cannot be read.
QCoro::Task<GeoPoint> searchPlace(QNetworkAccessManager& network, QUrl searchBase, QString text);

}  // namespace kavsar
