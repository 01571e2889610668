#include "features/ai_sales/ai_catalog/models/ai_catalog_item.h"

#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <boost/json.hpp>

namespace kavsar::ai_sales {

namespace {

QString textOr(const boost::json::value& value, const char* key) {
    return social::optionalText(jsonField(value, key)).value_or(QString());
}

QList<QString> textList(const boost::json::value& value, const char* key) {
    QList<QString> list;
    const boost::json::value* field = jsonField(value, key);
    const boost::json::array* array = field ? field->if_array() : nullptr;
    if (!array)
        return list;
    for (const boost::json::value& element : *array)
        list.append(social::optionalText(&element).value_or(QStringLiteral("null")));
    return list;
}

// Blank text counts as no value.
std::optional<QString> emptyToNull(const boost::json::value& value, const char* key) {
    const std::optional<QString> text = social::optionalText(jsonField(value, key));
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text->trimmed();
}

// Off only when the server says false in so many words.
bool onUnlessFalse(const boost::json::value& value, const char* key) {
    const boost::json::value* field = jsonField(value, key);
    return !(field && field->is_bool() && !field->as_bool());
}

std::optional<double> priceOf(const boost::json::value& value) {
    const boost::json::value* field = jsonField(value, "price");
    if (!field || field->is_null())
        return std::nullopt;
    if (field->is_number())
        return field->to_number<double>();
    QString text = social::optionalText(field).value_or(QString());
    text.replace(u',', u'.');
    return toolkit::numbers::read(text.trimmed());
}

}  // namespace

AiCatalogItem AiCatalogItem::fromJson(const boost::json::value& value) {
    AiCatalogItem item;
    item.id = textOr(value, "id");
    item.businessId = textOr(value, "businessId");
    item.name = textOr(value, "name");
    item.keywords = textList(value, "keywords");
    item.description = social::optionalText(jsonField(value, "description"));
    item.price = priceOf(value);
    item.actionCode = emptyToNull(value, "actionCode");
    item.showPrice = onUnlessFalse(value, "showPrice");
    item.active = onUnlessFalse(value, "active");
    item.imageIds = textList(value, "imageIds");
    item.imageUrls = textList(value, "imageUrls");
    item.videoUrl = emptyToNull(value, "videoUrl");
    return item;
}

boost::json::object AiCatalogItem::toJson() const {
    boost::json::object object;
    if (!id.isEmpty())
        toolkit::json::put(object, "id", id);
    toolkit::json::putFields(object, *this);
    return object;
}

const QList<AiCatalogActionCode>& aiCatalogActionCodes() {
    static const QList<AiCatalogActionCode> codes{
        {QString(), QStringLiteral("Oddiy mahsulot yoki xizmat")},
        {QStringLiteral("AISAYT_WEDDING_INVITATION"), QStringLiteral("To‘y taklifnomasi")},
        {QStringLiteral("AISAYT_BIRTHDAY_GREETING"), QStringLiteral("Tug‘ilgan kun tabrigi")},
        {QStringLiteral("AISAYT_LOVE_MESSAGE"), QStringLiteral("Dil izhori")},
        {QStringLiteral("AISAYT_HOLIDAY_GREETING"), QStringLiteral("Bayram tabrigi")},
    };
    return codes;
}

}  // namespace kavsar::ai_sales
