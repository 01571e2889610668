#pragma once

// The role dashboard configuration as every reader and writer of it sees it: a JSON object
// {"items": [...], "menu": [...], "sourceLanguage": "uz"} whose items and menu nodes are
// text-keyed objects; every field of them is optional and falls back to the page catalogue.

#include <QList>
#include <QRgb>
#include <QString>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <optional>

namespace kavsar::role_dashboards {

using DashboardObject = boost::json::object;
using DashboardObjects = QList<DashboardObject>;

// The object elements of `value` when it is a list, each copied, in order; anything else
// (absent, a text, an object) gives none, and elements that are not objects are skipped.
DashboardObjects objectElements(const boost::json::value* value);
// The list under `key` of `object`, read as above; nullopt when the key does not hold a list.
std::optional<DashboardObjects> objectList(const DashboardObject& object, std::string_view key);

// A field converted to text: a string as it is, a number or a boolean in its written form,
// null as "null", an absent field as empty text.
QString fieldText(const DashboardObject& object, std::string_view key);

// The shown form of a title or description: the trimmed text when it is not empty and not
// the four letters "null", else `fallback`.
QString textOr(const QString& text, const QString& fallback);
QString textOr(const DashboardObject& object, std::string_view key, const QString& fallback);

// A stored colour: one leading "#" dropped, "FF" put in front of exactly six digits, the rest
// read as 0xAARRGGBB; a text that does not read as a hexadecimal number gives `fallback`.
QRgb colorOr(const QString& text, QRgb fallback);
// The form the editor writes: "#" and six upper-case digits RRGGBB, alpha left out.
QString colorText(QRgb color);

// The item with "title" and "description" taken from its translation into `languageCode`
// where that translation passes the text rule; the item itself when it has none.
DashboardObject localizedItem(const DashboardObject& item, const QString& languageCode);

// The first item whose "pageKey" is `pageKey`, overlaid by `node`'s own keys: what a menu
// entry shows when it carries no title of its own.
DashboardObject mergedWithItem(const DashboardObject& node, const DashboardObjects& items);

// A configuration carried as JSON text (the copy in the user's role): the object when the
// text is not blank and decodes to one, else nullopt.
std::optional<DashboardObject> configurationFromText(const QString& text);

// The body of a save, keys in the order the server expects.
DashboardObject configurationBody(const DashboardObjects& items, const DashboardObjects& menu,
                                  const QString& sourceLanguage);

}  // namespace kavsar::role_dashboards
