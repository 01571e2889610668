#pragma once

// One element of a label design, measured in canvas pixels (6 a millimetre) from the
// label's top-left corner.

#include <boost/describe/class.hpp>

#include <QString>

#include <boost/json/object.hpp>

namespace kavsar::labels {

inline constexpr double kPixelsPerMm = 6;

struct CanvasWidget {
    QString id;
    QString type;
    double x = 0;
    double y = 0;
    double width = 100;
    double height = 50;
    boost::json::object properties;  // keeps insertion order

    // "id" and "type" must be texts; a value of the wrong kind throws JsonTypeError.
    static CanvasWidget fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CanvasWidget&) const = default;
};
BOOST_DESCRIBE_STRUCT(CanvasWidget, (), (x, y, width, height))

// The size a new element of `type` gets, and its default properties.
struct NewWidgetSize {
    double width;
    double height;
};
NewWidgetSize newWidgetSize(const QString& type);
boost::json::object defaultWidgetProperties(const QString& type);

}  // namespace kavsar::labels
