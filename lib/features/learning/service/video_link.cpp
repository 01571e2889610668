#include "features/learning/service/video_link.h"

#include "kit/widgets/youtube_dialog_button.h"

#include <QUrl>

namespace kavsar::learning {

std::optional<QString> videoIdOf(const QString& link) {
    return YouTubeDialogButton::videoIdFromLink(link);
}

bool isWebLink(const QString& link) {
    const QUrl address(link.trimmed(), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == u"https" || scheme == u"http";
}

}  // namespace kavsar::learning
