#pragma once

// The records, paged and listed answers of the social endpoints, read forgivingly
// (social_json.h). Only the readers of those answers include it.

#include "core/records/json/fields_except.h"
#include "features/social/common/social_json.h"

#include <QList>

#include <boost/json.hpp>

#include <string>
#include <string_view>

namespace kavsar::social {

// The listed fields of a record, but those left out, each by readSocialField.
template <typename T, typename Keys = std::initializer_list<std::string_view>>
void readSocialFields(const boost::json::object& json, T& record, const Keys& leftOut = {}) {
    forFieldsExcept(record, leftOut,
                    [&json](std::string_view key, auto& field) { readSocialField(fieldOf(json, key), field); });
}

// A page answer named `what`: its "content" rows read by their item's fromJson (missing or null is
// none), its figures with "page" as `asked` and "size" as `size` when the server leaves them
// out. Throws JsonTypeError when it is not an object, its "content" is not a list or a row is
// not an object.
template <typename Page>
Page socialPageFromJson(const boost::json::value& json, std::string_view what, qint64 asked, qint64 size) {
    using Item = typename decltype(Page::content)::value_type;
    const boost::json::object& object = requireObject(json, what);
    Page page;
    if (const boost::json::value* content = fieldOf(object, "content"); content && !content->is_null()) {
        for (const boost::json::value& element : requireArray(*content, "content"))
            page.content.append(Item::fromJson(requireObject(element, "content[]")));
    }
    page.page = integerOr(fieldOf(object, "page"), asked);
    page.size = integerOr(fieldOf(object, "size"), size);
    page.totalPages = integerOr(fieldOf(object, "totalPages"), 0);
    page.totalElements = integerOr(fieldOf(object, "totalElements"), 0);
    page.last = lastFlag(fieldOf(object, "last"), true);
    return page;
}

// A list answer named `what`, each element read by Item::fromJson. Throws JsonTypeError when
// it is not a list or an element is not an object.
template <typename Item>
QList<Item> socialListFromJson(const boost::json::value& json, std::string_view what) {
    const std::string elementName = std::string(what) + "[]";
    QList<Item> items;
    for (const boost::json::value& element : requireArray(json, what))
        items.append(Item::fromJson(requireObject(element, elementName)));
    return items;
}

}  // namespace kavsar::social
