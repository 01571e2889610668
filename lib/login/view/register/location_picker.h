#pragma once

#include "login/bloc/register/device_location.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

namespace kavsar::login {

// Asks the user for a place; none when they cancel.
using LocationPicker = std::function<QCoro::Task<std::optional<GeoPoint>>(QWidget* context)>;

// The map picker "Lokatsiyani tanlang": a map at zoom 13 centred on `center` (Tashkent when
// the device position is unknown); a click marks a point. "Tanlash" gives the marked point,
// or the centre when none was marked; "Bekor qilish" gives none. A click outside does not
// close it.
QCoro::Task<std::optional<GeoPoint>> selectLocation(QWidget* context, QUrl tilesBase,
                                                    std::optional<GeoPoint> center = std::nullopt);

}  // namespace kavsar::login
