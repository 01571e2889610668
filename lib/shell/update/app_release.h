#pragma once

#include <QString>
#include <QStringList>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {

// The newest release for this platform, as the server describes it in the whole answer body.
struct AppRelease {
    QString latestVersion;
    QString minimumVersion;
    bool forceUpdate = false;
    std::optional<QString> downloadUrl;
    std::optional<QString> storeUrl;
    QStringList releaseNotes;

    // Any value of the versions and notes is taken as its text; a body that is not an object,
    // or notes that are not a list, fail with toolkit::json::JsonTypeError.
    static AppRelease fromJson(const boost::json::value& value);

    bool operator==(const AppRelease&) const = default;
};

}  // namespace kavsar
