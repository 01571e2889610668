#include "features/delivery_regions/service/place_search.h"

#include "core/repositories/failure_text.h"
#include "features/delivery_regions/models/boundary_text.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace kavsar::delivery_regions {

namespace {

Q_LOGGING_CATEGORY(lcPlaceSearch, "kavsar.delivery_regions.search")

constexpr int kSearchTimeoutMs = 30000;

// The outer ring of a "Polygon"; none for another shape or a ring that does not read.
QList<GeoPoint> outlineOf(const boost::json::object& place) {
    const boost::json::value* geojson = place.if_contains("geojson");
    const boost::json::object* shape = geojson ? geojson->if_object() : nullptr;
    if (!shape)
        return {};
    const boost::json::value* type = shape->if_contains("type");
    const boost::json::value* coordinates = shape->if_contains("coordinates");
    if (!type || !type->is_string() || type->as_string() != "Polygon" || !coordinates || !coordinates->is_array() ||
        coordinates->as_array().empty() || !coordinates->as_array().front().is_array())
        return {};
    QList<GeoPoint> points;
    for (const boost::json::value& pair : coordinates->as_array().front().as_array()) {
        const boost::json::array* numbers = pair.if_array();
        if (!numbers || numbers->size() < 2 || !(*numbers)[0].is_number() || !(*numbers)[1].is_number())
            return {};
        points.append(mapPoint((*numbers)[1].to_number<double>(), (*numbers)[0].to_number<double>()));
    }
    return points;
}

}  // namespace

PlaceSearch::PlaceSearch(QUrl base, QString userAgent, std::chrono::milliseconds delay, QObject* parent)
    : QObject(parent),
      m_base(std::move(base)),
      m_userAgent(userAgent.toUtf8()),
      m_network(new QNetworkAccessManager(this)) {
    m_delay.setSingleShot(true);
    m_delay.setInterval(delay);
    connect(&m_delay, &QTimer::timeout, this, &PlaceSearch::send);
}

PlaceSearch::~PlaceSearch() {
    dropPending();
}

void PlaceSearch::dropPending() {
    // Forgotten before it is aborted, so its finish is not taken for an answer.
    QNetworkReply* pending = m_pending;
    m_pending.clear();
    if (pending)
        pending->abort();
}

void PlaceSearch::search(const QString& text) {
    m_text = text;
    if (!text.isEmpty()) {
        m_delay.start();
        return;
    }
    m_delay.stop();
    dropPending();
    Q_EMIT cleared();
}

void PlaceSearch::send() {
    // The newest text is the only question still asked.
    dropPending();
    QString base = m_base.toString();
    if (!base.endsWith(u'/'))
        base += u'/';
    QUrl address(base + QStringLiteral("search"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), QString::fromLatin1(QUrl::toPercentEncoding(m_text)));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("polygon_geojson"), QStringLiteral("1"));
    address.setQuery(query);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_userAgent);
    request.setTransferTimeout(kSearchTimeoutMs);
    QNetworkReply* reply = m_network->get(request);
    m_pending = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void PlaceSearch::finish(QNetworkReply* reply) {
    reply->deleteLater();
    // An aborted or overtaken request has nothing to say any more.
    if (reply != m_pending)
        return;
    m_pending.clear();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299) {
        qCWarning(lcPlaceSearch).noquote() << "place search failed:" << status << reply->errorString();
        Q_EMIT failed(reply->errorString());
        return;
    }
    if (status != 200) {
        Q_EMIT refused(status);
        return;
    }
    QList<Place> places;
    try {
        const boost::json::value answer = toolkit::json::parse(reply->readAll());
        const boost::json::array* list = answer.if_array();
        if (!list)
            throw toolkit::json::JsonTypeError("places", "array", toolkit::json::kindName(answer));
        for (const boost::json::value& entry : *list) {
            const boost::json::object* place = entry.if_object();
            if (!place)
                continue;
            const boost::json::value* name = place->if_contains("display_name");
            places.append({name && name->is_string() ? toolkit::json::toQString(name->as_string()) : QString(),
                           outlineOf(*place)});
        }
    } catch (const std::exception& error) {
        qCWarning(lcPlaceSearch).noquote() << "place search answer unreadable:" << error.what();
        Q_EMIT failed(shownReason(error));
        return;
    }
    Q_EMIT found(places);
}

}  // namespace kavsar::delivery_regions
