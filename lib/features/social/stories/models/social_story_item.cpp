#include "features/social/stories/models/social_story_item.h"

#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::social {

namespace {

std::optional<QDateTime> storyDate(const boost::json::value* value) {
    const std::optional<QString> text = stringOrNull(value);
    if (!text)
        return std::nullopt;
    const boost::json::value asText(toolkit::json::toJsonString(*text));
    return isoDate(&asText);
}

}  // namespace

SocialStoryItem SocialStoryItem::fromJson(const boost::json::object& json) {
    SocialStoryItem item;
    item.id = textOr(fieldOf(json, "id"), QString());
    item.platform = textOr(fieldOf(json, "platform"), QString());
    item.externalId = stringOrNull(fieldOf(json, "externalId"));
    item.ownerRef = stringOrNull(fieldOf(json, "ownerRef"));
    item.mediaType = stringOrNull(fieldOf(json, "mediaType"));
    item.mediaUrl = stringOrNull(fieldOf(json, "mediaUrl"));
    item.permalink = stringOrNull(fieldOf(json, "permalink"));
    item.publishedAt = storyDate(fieldOf(json, "publishedAt"));
    item.expiresAt = storyDate(fieldOf(json, "expiresAt"));
    item.prompt = stringOrNull(fieldOf(json, "prompt"));
    return item;
}

PageResp<SocialStoryItem> storyPageFromJson(const boost::json::value& json, qint64 asked) {
    const boost::json::object* object = json.if_object();
    if (!object)
        throw toolkit::json::JsonTypeError("stories", "object", toolkit::json::kindName(json));
    PageResp<SocialStoryItem> page;
    if (const boost::json::value* content = fieldOf(*object, "content"); content && content->is_array()) {
        for (const boost::json::value& element : content->get_array()) {
            if (const boost::json::object* story = element.if_object())
                page.content.append(SocialStoryItem::fromJson(*story));
        }
    }
    page.page = integerOr(fieldOf(*object, "page"), asked);
    page.size = integerOr(fieldOf(*object, "size"), 20);
    page.totalPages = integerOr(fieldOf(*object, "totalPages"), 0);
    page.totalElements = integerOr(fieldOf(*object, "totalElements"), 0);
    page.last = lastFlag(fieldOf(*object, "last"), false);
    return page;
}

}  // namespace kavsar::social
