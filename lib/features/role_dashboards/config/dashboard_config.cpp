#include "features/role_dashboards/config/dashboard_config.h"

#include "toolkit/json/json.h"
#include "toolkit/json/object_lists.h"

#include <boost/json/array.hpp>

namespace kavsar::role_dashboards {

DashboardObjects objectElements(const boost::json::value* value) {
    return toolkit::json::objectsIn(value);
}

std::optional<DashboardObjects> objectList(const DashboardObject& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || !value->is_array())
        return std::nullopt;
    return objectElements(value);
}

QString fieldText(const DashboardObject& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value)
        return {};
    if (const boost::json::string* text = value->if_string())
        return toolkit::json::toQString(*text);
    if (value->is_null())
        return QStringLiteral("null");
    try {
        if (value->is_structured())
            return QString::fromStdString(toolkit::json::toText(*value));
        return toolkit::json::anyAsText(*value, key);
    } catch (const std::exception&) {
        // A number beyond a double's range has no written form: nothing to show.
        return {};
    }
}

QString textOr(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == u"null")
        return fallback;
    return trimmed;
}

QString textOr(const DashboardObject& object, std::string_view key, const QString& fallback) {
    return textOr(fieldText(object, key), fallback);
}

QRgb colorOr(const QString& text, QRgb fallback) {
    QString digits = text.startsWith(u'#') ? text.mid(1) : text;
    if (digits.size() == 6)
        digits.prepend(QStringLiteral("FF"));
    // More than eight digits would not fit a colour; a sign is not a digit.
    if (digits.isEmpty() || digits.size() > 8 || digits.startsWith(u'+') || digits.startsWith(u'-'))
        return fallback;
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    return ok ? QRgb(value) : fallback;
}

QString colorText(QRgb color) {
    return u'#' + QStringLiteral("%1").arg(color & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

DashboardObject localizedItem(const DashboardObject& item, const QString& languageCode) {
    const boost::json::value* translations = item.if_contains("translations");
    if (!translations || !translations->is_object())
        return item;
    const boost::json::value* translation = translations->get_object().if_contains(languageCode.toStdString());
    if (!translation || !translation->is_object())
        return item;
    const DashboardObject& language = translation->get_object();
    DashboardObject localized = item;
    for (const char* key : {"title", "description"}) {
        const QString translated = textOr(fieldText(language, key), QString());
        if (!translated.isEmpty())
            localized[key] = toolkit::json::toJsonString(translated);
    }
    return localized;
}

DashboardObject mergedWithItem(const DashboardObject& node, const DashboardObjects& items) {
    const QString pageKey = fieldText(node, "pageKey");
    DashboardObject merged;
    for (const DashboardObject& item : items) {
        if (fieldText(item, "pageKey") == pageKey) {
            merged = item;
            break;
        }
    }
    for (const auto& field : node)
        merged[field.key()] = field.value();
    return merged;
}

std::optional<DashboardObject> configurationFromText(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    boost::json::value value;
    try {
        value = toolkit::json::parse(text.toUtf8());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!value.is_object())
        return std::nullopt;
    return value.get_object();
}

DashboardObject configurationBody(const DashboardObjects& items, const DashboardObjects& menu,
                                  const QString& sourceLanguage) {
    boost::json::array itemList;
    for (const DashboardObject& item : items)
        itemList.push_back(item);
    boost::json::array menuList;
    for (const DashboardObject& node : menu)
        menuList.push_back(node);
    DashboardObject body;
    body["items"] = std::move(itemList);
    body["menu"] = std::move(menuList);
    body["sourceLanguage"] = toolkit::json::toJsonString(sourceLanguage);
    return body;
}

}  // namespace kavsar::role_dashboards
