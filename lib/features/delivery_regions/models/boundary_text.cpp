#include "features/delivery_regions/models/boundary_text.h"

#include "toolkit/numbers/number_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kavsar::delivery_regions {

namespace {

constexpr QLatin1StringView kOpening("POLYGON ((");
constexpr QLatin1StringView kClosing("))");

// The shortest fixed-point text that reads back as the same number, ".0" on whole ones: a
// coordinate never reaches the range where the decimal writer turns to exponents.
void appendCoordinate(std::string& out, double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("a boundary point is not a finite number");
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc())
        throw std::invalid_argument("a boundary coordinate is out of range");
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    out += text;
    if (text.find('.') == std::string_view::npos)
        out += ".0";
}

void appendPair(std::string& out, const GeoPoint& point) {
    appendCoordinate(out, point.longitude);
    out += ' ';
    appendCoordinate(out, point.latitude);
}

std::optional<double> coordinate(QStringView text) {
    // A blank inside the piece makes an empty part, which reads as no number.
    if (text.isEmpty())
        return std::nullopt;
    return toolkit::numbers::read(text, toolkit::numbers::Syntax{.exponent = false});
}

}  // namespace

GeoPoint mapPoint(double latitude, double longitude) {
    const double clamped = std::clamp(latitude, -90.0, 90.0);
    double wrapped = longitude;
    if (longitude < -180.0 || longitude >= 180.0) {
        wrapped = std::fmod(longitude + 180.0, 360.0);
        if (wrapped < 0)
            wrapped += 360.0;
        wrapped -= 180.0;
    }
    return {clamped, wrapped};
}

QString boundaryText(const QList<GeoPoint>& points) {
    if (points.size() < 3)
        throw std::invalid_argument("a boundary needs at least 3 points");
    std::string out = "POLYGON ((";
    out.reserve(static_cast<std::size_t>(points.size()) * 40 + 16);
    for (const GeoPoint& point : points) {
        appendPair(out, point);
        out += ", ";
    }
    appendPair(out, points.first());
    out += "))";
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

std::optional<QList<GeoPoint>> parseBoundary(const QString& text) {
    QString rest = text;
    rest.remove(kOpening);
    rest.remove(kClosing);
    QList<GeoPoint> points;
    points.reserve(rest.size() / 20 + 1);
    for (QStringView piece : QStringView(rest).tokenize(u", ")) {
        const qsizetype blank = piece.indexOf(u' ');
        if (blank < 0)
            return std::nullopt;
        const QStringView second = piece.sliced(blank + 1);
        const qsizetype end = second.indexOf(u' ');
        const std::optional<double> longitude = coordinate(piece.first(blank));
        const std::optional<double> latitude = coordinate(end < 0 ? second : second.first(end));
        if (!longitude || !latitude)
            return std::nullopt;
        points.append(mapPoint(*latitude, *longitude));
    }
    return points;
}

}  // namespace kavsar::delivery_regions
