#include "shell/update/app_release.h"

#include "toolkit/json/json.h"

namespace kavsar {

namespace {

QString textOf(const boost::json::value& value) {
    if (value.is_string()) {
        return QString::fromUtf8(value.get_string().data(), qsizetype(value.get_string().size()));
    }
    return QString::fromStdString(toolkit::json::toText(value));
}

QString textOrEmpty(const boost::json::object& object, const char* key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? textOf(*value) : QString();
}

// A link the server may leave out, send as null, as blanks or as the text "null".
std::optional<QString> linkOf(const boost::json::object& object, const char* key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null()) {
        return std::nullopt;
    }
    const QString text = textOf(*value).trimmed();
    if (text.isEmpty() || text == QStringLiteral("null")) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

AppRelease AppRelease::fromJson(const boost::json::value& value) {
    if (!value.is_object()) {
        throw toolkit::json::JsonTypeError("", "object", toolkit::json::kindName(value));
    }
    const boost::json::object& object = value.get_object();
    AppRelease release;
    release.latestVersion = textOrEmpty(object, "latestVersion");
    release.minimumVersion = textOrEmpty(object, "minimumVersion");
    const boost::json::value* force = object.if_contains("forceUpdate");
    release.forceUpdate = force && force->is_bool() && force->get_bool();
    release.downloadUrl = linkOf(object, "downloadUrl");
    release.storeUrl = linkOf(object, "storeUrl");
    const boost::json::value* notes = object.if_contains("releaseNotes");
    if (notes && !notes->is_null()) {
        if (!notes->is_array()) {
            throw toolkit::json::JsonTypeError("releaseNotes", "array", toolkit::json::kindName(*notes));
        }
        for (const boost::json::value& note : notes->get_array()) {
            const QString text = textOf(note);
            if (!text.isEmpty()) {
                release.releaseNotes.append(text);
            }
        }
    }
    return release;
}

}  // namespace kavsar
