#include "features/online_market/delivery_areas/delivery_area_geojson.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>
#include <string>

namespace kavsar::online_market {

namespace {

constexpr double kClosingTolerance = 1e-7;

// Drops the closing position of a GeoJSON ring; a ring of fewer than 3 corners is no polygon.
void keepRing(DeliveryPolygons& polygons, QList<GeoPoint>&& points) {
    if (points.size() >= 4 && std::abs(points.last().latitude - points.first().latitude) <= kClosingTolerance &&
        std::abs(points.last().longitude - points.first().longitude) <= kClosingTolerance)
        points.removeLast();
    if (points.size() >= 3)
        polygons.append(std::move(points));
}

// A coordinate stored as a number, or as a number's text.
std::optional<double> _number(const boost::json::value& value) {
    if (value.is_number()) {
        const double number = value.to_number<double>();
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value.is_string())
        return toolkit::numbers::read(toolkit::json::toQString(value.get_string()));
    return std::nullopt;
}

QList<GeoPoint> ringOf(const boost::json::array& ring) {
    QList<GeoPoint> points;
    points.reserve(static_cast<qsizetype>(ring.size()));
    for (const boost::json::value& element : ring) {
        const boost::json::array* position = element.if_array();
        if (!position || position->size() < 2)
            continue;
        const std::optional<double> longitude = _number((*position)[0]);
        const std::optional<double> latitude = _number((*position)[1]);
        if (longitude && latitude)
            points.append({*latitude, *longitude});
    }
    return points;
}

// Any stored area, through a JSON tree.
DeliveryPolygons readThroughTree(const QString& text) {
    DeliveryPolygons polygons;
    boost::json::value area;
    try {
        area = toolkit::json::parse(QStringView(text).trimmed().toUtf8());
    } catch (const std::exception&) {
        return polygons;
    }
    const boost::json::object* geometry = area.if_object();
    const boost::json::value* type = geometry ? geometry->if_contains("type") : nullptr;
    const boost::json::value* coordinates = geometry ? geometry->if_contains("coordinates") : nullptr;
    if (!type || !type->is_string() || type->get_string() != "MultiPolygon" || !coordinates || !coordinates->is_array())
        return polygons;
    for (const boost::json::value& polygon : coordinates->get_array()) {
        const boost::json::array* rings = polygon.if_array();
        if (!rings || rings->empty() || !rings->front().is_array())
            continue;
        keepRing(polygons, ringOf(rings->front().get_array()));
    }
    return polygons;
}

// The area as this program writes it (and as most stored areas look), read straight from the
// text: a MultiPolygon of numeric positions with nothing else in it. Anything else it meets
// (a numeric text, another key, a feature, text that is not JSON) makes it give up, and the
// tree reader takes the text instead, so both always agree.
class DirectReader {
public:
    explicit DirectReader(QStringView text) : m_at(text.utf16()), m_end(text.utf16() + text.size()) {}

    std::optional<DeliveryPolygons> read() {
        DeliveryPolygons polygons;
        bool typeSeen = false;
        bool coordinatesSeen = false;
        if (!take(u'{'))
            return std::nullopt;
        do {
            if (!take(u'"'))
                return std::nullopt;
            if (word(u"type\"")) {
                if (typeSeen || !take(u':') || !take(u'"') || !word(u"MultiPolygon\""))
                    return std::nullopt;
                typeSeen = true;
            } else if (word(u"coordinates\"")) {
                if (coordinatesSeen || !take(u':') || !polygonList(polygons))
                    return std::nullopt;
                coordinatesSeen = true;
            } else {
                return std::nullopt;
            }
        } while (take(u','));
        if (!typeSeen || !coordinatesSeen || !take(u'}'))
            return std::nullopt;
        blanks();
        if (m_at != m_end)
            return std::nullopt;
        return polygons;
    }

private:
    void blanks() {
        while (m_at != m_end && (*m_at == u' ' || *m_at == u'\n' || *m_at == u'\r' || *m_at == u'\t'))
            ++m_at;
    }
    // The next character after blanks, taken when it is `c`.
    bool take(char16_t c) {
        blanks();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    // The characters of `w` right here, without blanks.
    bool word(std::u16string_view w) {
        if (static_cast<std::size_t>(m_end - m_at) < w.size() || std::u16string_view(m_at, w.size()) != w)
            return false;
        m_at += w.size();
        return true;
    }
    static bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }
    // A JSON number, read as the tree reader reads it.
    bool number(double& value) {
        blanks();
        const char16_t* start = m_at;
        const auto digits = [this] {
            const char16_t* first = m_at;
            while (m_at != m_end && digit(*m_at))
                ++m_at;
            return m_at != first;
        };
        if (m_at != m_end && *m_at == u'-')
            ++m_at;
        if (m_at != m_end && *m_at == u'0')
            ++m_at;
        else if (!digits())
            return false;
        if (m_at != m_end && *m_at == u'.') {
            ++m_at;
            if (!digits())
                return false;
        }
        if (m_at != m_end && (*m_at == u'e' || *m_at == u'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == u'+' || *m_at == u'-'))
                ++m_at;
            if (!digits())
                return false;
        }
        char buffer[64];
        const std::ptrdiff_t length = m_at - start;
        if (length > static_cast<std::ptrdiff_t>(sizeof buffer))
            return false;
        for (std::ptrdiff_t i = 0; i < length; ++i)
            buffer[i] = static_cast<char>(start[i]);
        value = toolkit::json::numberFromText(std::string_view(buffer, static_cast<std::size_t>(length)));
        return true;
    }
    // An array, empty or of items that `item` reads one by one.
    template <typename ReadItem>
    bool array(ReadItem item) {
        if (!take(u'['))
            return false;
        if (take(u']'))
            return true;
        do {
            if (!item())
                return false;
        } while (take(u','));
        return take(u']');
    }
    // [longitude, latitude, ...]: a position of fewer than two numbers, or with one beyond a
    // double's range, is skipped.
    bool position(QList<GeoPoint>* points) {
        double values[2] = {0, 0};
        int count = 0;
        const bool read = array([&] {
            double value = 0;
            if (!number(value))
                return false;
            if (count < 2)
                values[count] = value;
            ++count;
            return true;
        });
        if (!read)
            return false;
        if (points && count >= 2 && std::isfinite(values[0]) && std::isfinite(values[1]))
            points->append({values[1], values[0]});
        return true;
    }
    bool ring(QList<GeoPoint>* points) {
        return array([&] { return position(points); });
    }
    // The outer ring is kept; holes are read past.
    bool polygon(DeliveryPolygons& polygons) {
        QList<GeoPoint> outer;
        QList<GeoPoint>* into = &outer;
        const bool read = array([&] {
            const bool ringRead = ring(into);
            into = nullptr;
            return ringRead;
        });
        if (!read)
            return false;
        // An empty polygon leaves the outer ring empty, which keeps nothing.
        keepRing(polygons, std::move(outer));
        return true;
    }
    bool polygonList(DeliveryPolygons& polygons) {
        return array([&] { return polygon(polygons); });
    }

    const char16_t* m_at;
    const char16_t* m_end;
};

// The shortest text that reads back as the same double, as the JSON writer has it ("69.0",
// "0.00000015"), without its detour through scientific form.
void appendCoordinate(std::string& out, double value) {
    if (!std::isfinite(value) || std::abs(value) >= 1e21) {
        out += toolkit::json::formatDecimal(value);  // refuses what is no number
        return;
    }
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    (void)error;  // below 1e21 the fixed form of a double fits
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    if (text.find('.') == std::string_view::npos)
        out += ".0";
}

void appendPosition(std::string& out, const GeoPoint& point) {
    out += '[';
    appendCoordinate(out, point.longitude);
    out += ',';
    appendCoordinate(out, point.latitude);
    out += ']';
}

}  // namespace

DeliveryPolygons readDeliveryArea(const std::optional<QString>& text) {
    if (!text || QStringView(*text).trimmed().isEmpty())
        return {};
    if (std::optional<DeliveryPolygons> direct = DirectReader(*text).read())
        return std::move(*direct);
    return readThroughTree(*text);
}

QString writeDeliveryArea(const DeliveryPolygons& polygons) {
    qsizetype positions = 0;
    for (const QList<GeoPoint>& polygon : polygons)
        positions += polygon.size() + 1;
    std::string out;
    out.reserve(static_cast<std::size_t>(48 + 44 * positions));
    out += R"({"type":"MultiPolygon","coordinates":[)";
    bool firstPolygon = true;
    for (const QList<GeoPoint>& polygon : polygons) {
        if (!firstPolygon)
            out += ',';
        firstPolygon = false;
        out += "[[";
        for (const GeoPoint& point : polygon) {
            appendPosition(out, point);
            out += ',';
        }
        if (!polygon.isEmpty())
            appendPosition(out, polygon.first());
        out += "]]";
    }
    out += "]}";
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

}  // namespace kavsar::online_market
