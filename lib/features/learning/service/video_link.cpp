#include "features/learning/service/video_link.h"

#include <QRegularExpression>
#include <QUrl>

namespace kavsar::learning {

std::optional<QString> videoIdOf(const QString& link) {
    if (link.size() == 11 && !link.contains(QStringLiteral("http")))
        return link;
    static const QRegularExpression forms(QStringLiteral(
        "^https://(?:"
        "(?:(?:www|m|music)\\.)?youtube\\.com/watch\\?v=|"
        "(?:(?:www|m)\\.)?youtube\\.com/shorts/|"
        "(?:(?:www|m)\\.)?youtube(?:-nocookie)?\\.com/embed/|"
        "youtu\\.be/"
        ")([A-Za-z0-9_-]{11})"));
    const QRegularExpressionMatch match = forms.match(link.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

bool isWebLink(const QString& link) {
    const QUrl address(link.trimmed(), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == u"https" || scheme == u"http";
}

}  // namespace kavsar::learning
