#include "features/ai_sales/beauty_ai/models/beauty_models.h"

#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/social/common/social_json.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::ai_sales {

std::optional<QString> firstString(const boost::json::value& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (std::optional<QString> text = social::stringOrNull(jsonField(object, key)))
            return text;
    }
    return std::nullopt;
}

std::optional<QString> normalizeImageRef(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    if (text->startsWith(QStringLiteral("http")))
        return text;
    for (const QString& prefix :
         {QStringLiteral("/api/attachment/download/"), QStringLiteral("/attachment/download/")}) {
        if (text->startsWith(prefix))
            return text->mid(prefix.size());
    }
    return text;
}

std::optional<QString> normalizeImageRef(const boost::json::value* value) {
    return normalizeImageRef(social::stringOrNull(value));
}

const QStringList& beautyInstrumentTypes() {
    static const QStringList types{QStringLiteral("HAIR"),    QStringLiteral("MAKEUP"),  QStringLiteral("NAIL"),
                                   QStringLiteral("EYEBROW"), QStringLiteral("EYELASH"), QStringLiteral("LIP"),
                                   QStringLiteral("SKIN"),    QStringLiteral("OTHER")};
    return types;
}

namespace {

std::optional<QString> imageRefOf(const std::optional<QString>& address, const std::optional<QString>& id) {
    if (std::optional<QString> normal = normalizeImageRef(address))
        return normal;
    if (id && !id->trimmed().isEmpty())
        return id;
    return std::nullopt;
}

}  // namespace

BeautyInstrument BeautyInstrument::fromJson(const boost::json::value& value) {
    BeautyInstrument instrument;
    instrument.id = social::optionalText(jsonField(value, "id")).value_or(QString());
    instrument.type = social::optionalText(jsonField(value, "type")).value_or(QStringLiteral("OTHER"));
    instrument.name = social::optionalText(jsonField(value, "name")).value_or(QString());
    instrument.description = social::stringOrNull(jsonField(value, "description"));
    const boost::json::value* active = jsonField(value, "active");
    instrument.active = !(active && active->is_bool() && !active->as_bool());
    instrument.imageId = firstString(value, {"photoId", "attachmentId", "imageId", "fileId"});
    instrument.imageUrl = firstString(value, {"imageUrl", "photoUrl", "url", "fileUrl"});
    return instrument;
}

std::optional<QString> BeautyInstrument::imageRef() const {
    return imageRefOf(imageUrl, imageId);
}

BeautyGenerationResult BeautyGenerationResult::fromObject(const boost::json::value* value) {
    BeautyGenerationResult result;
    if (!value)
        return result;
    if (const boost::json::string* text = value->if_string()) {
        const QString trimmed = toolkit::json::toQString(*text).trimmed();
        if (trimmed.startsWith(QStringLiteral("http")))
            result.imageUrl = trimmed;
        else
            result.imageId = trimmed;
        return result;
    }
    if (!value->is_object())
        return result;
    result.id = social::stringOrNull(jsonField(*value, "id"));
    result.status = social::stringOrNull(jsonField(*value, "status"));
    result.errorMessage = social::stringOrNull(jsonField(*value, "errorMessage"));
    result.imageUrl =
        firstString(*value, {"imageUrl", "resultImageUrl", "generatedImageUrl", "photoUrl", "url", "fileUrl"});
    result.imageId = firstString(*value, {"photoId", "resultPhotoId", "generatedPhotoId", "generatedImageId",
                                          "attachmentId", "imageId", "fileId"});
    result.message = social::stringOrNull(jsonField(*value, "message"));
    return result;
}

std::optional<QString> BeautyGenerationResult::imageRef() const {
    return imageRefOf(imageUrl, imageId);
}

bool BeautyGenerationResult::isFinal() const {
    return status == QStringLiteral("SUCCESS") || status == QStringLiteral("FAILED");
}

bool isSupportedBeautyImage(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString ending = (dot >= 0 ? fileName.mid(dot + 1) : fileName).toLower();
    return ending == QStringLiteral("jpg") || ending == QStringLiteral("jpeg") || ending == QStringLiteral("png") ||
           ending == QStringLiteral("webp");
}

}  // namespace kavsar::ai_sales
