#pragma once

#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "shell/update/app_release.h"
#include "shell/update/url_opener.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {

class ApiClient;

struct AppUpdateOptions {
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    // The application's version text.
    std::function<QString()> installedVersion = [] { return QCoreApplication::applicationVersion(); };
    std::shared_ptr<UrlOpener> opener = std::make_shared<DesktopUrlOpener>();
    // The dialog's buttons in the interface language; without it they show their keys.
    const Tr* tr = nullptr;
};

// Asks the server, at most once in twelve hours, whether a newer release exists for this
// platform and offers it in a dialog (a compulsory one when the installed version is below
// the minimum). Nothing is downloaded or run: "Yangilash" only opens the release's web
// address. Every failure is silent.
class AppUpdateService {
public:
    static constexpr const char* kLastUpdateCheckKey = "lastUpdateCheck";
    static constexpr qint64 kCheckIntervalMs = 12LL * 60 * 60 * 1000;

    AppUpdateService(ApiClient& client, PersistentStorage preferences, AppUpdateOptions options = {});

    // Completes when the dialog is closed or when none is needed; never fails. `context` is
    // the window the dialog belongs to; when it is gone by then, no dialog is shown.
    QCoro::Task<void> checkAndShow(QWidget* context);

    // Below, at or above 0 as version a is lower than, equal to or higher than b.
    static int compareVersions(const QString& a, const QString& b);

private:
    QCoro::Task<void> check(QPointer<QWidget> context);
    QCoro::Task<bool> isDue() const;

    ApiClient& m_client;
    PersistentStorage m_preferences;
    AppUpdateOptions m_options;
};

}  // namespace kavsar
