#include "support/http/fake_address_search.h"

#include "toolkit/json/json.h"

namespace kavsar::testing {

FakeResponse fakeAddressSearchAnswer(const RecordedRequest& request, const QList<FakePlace>& places) {
    const QString asked = request.queryValue(QStringLiteral("q")).trimmed();
    const bool outlines = request.queryValue(QStringLiteral("polygon_geojson")) == u"1";
    boost::json::array found;
    for (const FakePlace& place : places) {
        if (asked.isEmpty() || !place.displayName.contains(asked, Qt::CaseInsensitive))
            continue;
        boost::json::object entry{{"display_name", toolkit::json::toJsonString(place.displayName)}};
        if (!place.ring.isEmpty()) {
            entry["lat"] = std::to_string(place.ring.first().second);
            entry["lon"] = std::to_string(place.ring.first().first);
        }
        if (outlines) {
            boost::json::array ring;
            for (const auto& [longitude, latitude] : place.ring)
                ring.push_back(boost::json::array{longitude, latitude});
            boost::json::value coordinates = place.shape == u"Point" && !ring.empty()
                                                 ? boost::json::value(ring.front())
                                                 : boost::json::value(boost::json::array{ring});
            entry["geojson"] = boost::json::object{{"type", toolkit::json::toJsonString(place.shape)},
                                                   {"coordinates", std::move(coordinates)}};
        }
        found.push_back(std::move(entry));
    }
    return FakeResponse::json(200, boost::json::value(std::move(found)));
}

void serveAddressSearch(FakeHttpServer& server, QList<FakePlace> places) {
    server.on("GET", QStringLiteral("/search"), [places = std::move(places)](const RecordedRequest& request) {
        return fakeAddressSearchAnswer(request, places);
    });
}

QList<FakePlace> tashkentPlaces() {
    const auto square = [](double longitude, double latitude, double half) {
        return QList<std::pair<double, double>>{{longitude - half, latitude - half},
                                                {longitude + half, latitude - half},
                                                {longitude + half, latitude + half},
                                                {longitude - half, latitude + half},
                                                {longitude - half, latitude - half}};
    };
    return {
        {QStringLiteral("Chilonzor tumani, Toshkent, O‘zbekiston"), QStringLiteral("Polygon"),
         square(69.2034, 41.2756, 0.02)},
        {QStringLiteral("Yunusobod tumani, Toshkent, O‘zbekiston"), QStringLiteral("Polygon"),
         square(69.2868, 41.3640, 0.025)},
        {QStringLiteral("Chorsu bozori, Toshkent, O‘zbekiston"), QStringLiteral("Point"), {{69.2350, 41.3262}}},
    };
}

}  // namespace kavsar::testing
