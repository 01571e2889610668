#include "core/api_client/http/api_path.h"

#include <QUrl>

namespace kavsar {

QString pathSegment(const QString& value) {
    if (value == u"." || value == u"..")
        throw InvalidPathSegment(QStringLiteral("path segment \"%1\" refused").arg(value).toStdString());
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace kavsar
