#pragma once

// The outside address search as tests and the demo see it, on the fake HTTP server: GET
// "/search" with "q", answered with the places whose name holds the text (case-insensitive),
// each with "display_name", "lat", "lon" and, when asked for with "polygon_geojson" = 1, its
// outline as a "geojson" object.

#include "support/http/fake_http_server.h"

#include <QList>
#include <QString>

#include <utility>

namespace kavsar::testing {

struct FakePlace {
    QString displayName;
    QString shape = QStringLiteral("Polygon");  // the geojson "type"
    QList<std::pair<double, double>> ring;      // longitude, latitude; closed as the service sends it
};

FakeResponse fakeAddressSearchAnswer(const RecordedRequest& request, const QList<FakePlace>& places);
void serveAddressSearch(FakeHttpServer& server, QList<FakePlace> places);

// A few districts of Tashkent with square outlines.
QList<FakePlace> tashkentPlaces();

}  // namespace kavsar::testing
