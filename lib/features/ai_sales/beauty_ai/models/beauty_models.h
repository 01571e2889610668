#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <initializer_list>
#include <optional>

namespace kavsar::ai_sales {

// The first of `keys` whose value, read as social::stringOrNull reads it, is a text.
std::optional<QString> firstString(const boost::json::value& object, std::initializer_list<const char*> keys);
// An absolute address unchanged, or a bare attachment id (the download prefixes dropped).
std::optional<QString> normalizeImageRef(const boost::json::value* value);
std::optional<QString> normalizeImageRef(const std::optional<QString>& text);

// The instrument types in the order the dialog offers them.
const QStringList& beautyInstrumentTypes();

// One of the salon's instruments: a picture of a hair style, make-up, nails and the like.
struct BeautyInstrument {
    QString id;
    QString type = QStringLiteral("OTHER");
    QString name;
    std::optional<QString> description;
    bool active = true;
    std::optional<QString> imageId;
    std::optional<QString> imageUrl;

    static BeautyInstrument fromJson(const boost::json::value& value);
    std::optional<QString> imageRef() const;

    bool operator==(const BeautyInstrument&) const = default;
};

// The state of one generation; "SUCCESS" and "FAILED" end it.
struct BeautyGenerationResult {
    std::optional<QString> id;
    std::optional<QString> status;
    std::optional<QString> errorMessage;
    std::optional<QString> imageUrl;
    std::optional<QString> imageId;
    std::optional<QString> message;

    static BeautyGenerationResult fromObject(const boost::json::value* value);
    std::optional<QString> imageRef() const;
    bool isFinal() const;

    bool operator==(const BeautyGenerationResult&) const = default;
};

// A picked picture: its name, where it lies and (when read) its bytes.
struct PickedFile {
    QString name;
    std::optional<QString> path;
    std::optional<QByteArray> bytes;
};

// Only jpg, jpeg, png and webp pictures, by the name's ending in any letter case (a name
// without a dot is its own ending).
bool isSupportedBeautyImage(const QString& fileName);

}  // namespace kavsar::ai_sales
