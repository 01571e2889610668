#pragma once

#include <QString>
#include <QUrl>

namespace kavsar {

// Hands an address to the system's browser or handler.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the system could not open it.
    virtual bool open(const QUrl& url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

// Opens a link from the server only when it is an http(s) address; anything else (file:,
// a program's own scheme, no scheme at all) counts as not opened.
bool openWebLink(UrlOpener& opener, const QString& link);

}  // namespace kavsar
