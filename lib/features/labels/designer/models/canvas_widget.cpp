#include "features/labels/designer/models/canvas_widget.h"

#include "features/labels/designer/models/object_member.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <QColor>

namespace kavsar::labels {

using toolkit::json::put;
using toolkit::json::readFields;

CanvasWidget CanvasWidget::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader in(value, "widget");
    CanvasWidget out;
    readFields(in, out);
    const boost::json::value* id = in.find("id");
    const boost::json::value* type = in.find("type");
    if (!id)
        throw toolkit::json::JsonTypeError("id", "string", "null");
    if (!type)
        throw toolkit::json::JsonTypeError("type", "string", "null");
    out.id = toolkit::json::readText(*id, "id");
    out.type = toolkit::json::readText(*type, "type");
    readObjectMember(in, "properties", out.properties);
    return out;
}

boost::json::object CanvasWidget::toJson() const {
    boost::json::object out;
    put(out, "id", id);
    put(out, "type", type);
    toolkit::json::putFields(out, *this);
    put(out, "properties", properties);
    return out;
}

NewWidgetSize newWidgetSize(const QString& type) {
    if (type == QLatin1String("barcode"))
        return {150, 60};
    if (type == QLatin1String("line"))
        return {100, 20};
    if (type == QLatin1String("vertical_line"))
        return {20, 100};
    if (type == QLatin1String("rectangle"))
        return {100, 100};
    return {120, 40};
}

boost::json::object defaultWidgetProperties(const QString& type) {
    // A new element prints in black, written as a design writes its colours ("#rrggbb").
    const std::string ink = QColor(Qt::black).name().toStdString();
    boost::json::object out;
    const auto text = [&out, &ink](const char* content, double fontSize) {
        out["content"] = content;
        out["fontSize"] = fontSize;
        out["color"] = ink;
    };
    if (type == QLatin1String("text"))
        text("Oddiy matn", 16.0);
    else if (type == QLatin1String("text_product_name"))
        text("Maxsulot nomi", 18.0);
    else if (type == QLatin1String("text_price"))
        text("Narxi: 0 so'm", 16.0);
    else if (type == QLatin1String("text_wholesale_price"))
        text("Ulgurji: 0 so'm", 14.0);
    else if (type == QLatin1String("text_business_name"))
        text("Biznes nomi", 20.0);
    else if (type == QLatin1String("barcode")) {
        out["barcodeType"] = "code128";
        out["data"] = "1234567890";
    } else if (type == QLatin1String("line") || type == QLatin1String("vertical_line")) {
        out["color"] = ink;
        out["thickness"] = 2.0;
    } else if (type == QLatin1String("rectangle")) {
        out["borderColor"] = ink;
        out["borderWidth"] = 2.0;
    }
    return out;
}

}  // namespace kavsar::labels
