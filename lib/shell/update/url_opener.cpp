#include "shell/update/url_opener.h"

#include <QDesktopServices>

namespace kavsar {

bool DesktopUrlOpener::open(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool openWebLink(UrlOpener& opener, const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        return false;
    }
    return opener.open(url);
}

}  // namespace kavsar
