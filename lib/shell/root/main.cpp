#include "shell/root/main.h"

#include "core/api_client/api_client.h"
#include "core/api_client/network_info/network_backend.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/wheel_guard.h"
#include "shell/root/app.h"
#include "shell/root/app_features.h"
#include "shell/root/environment_file.h"
#include "shell/root/font_configuration.h"
#include "shell/root/qt_language.h"
#include "shell/root/window_options.h"
#include "shell/sign_in/bloc/persisted_state_store.h"

#include <QApplication>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSettings>

namespace kavsar {

namespace {

// Certificates of every HTTPS connection are verified by Qt's network stack as it is: no
// process-wide override is installed.

Q_LOGGING_CATEGORY(lcStartup, "kavsar.startup", QtInfoMsg)

// By default the console has one line per request and the warnings; bodies, permission
// lists and the areas' own progress lines appear only when QT_LOGGING_RULES (which wins over
// these rules) switches them on, e.g. "kavsar.*.debug=true".
void applyDefaultLogRules() {
    QLoggingCategory::setFilterRules(
        QStringLiteral("kavsar.*.debug=false\nkavsar.*.info=false\nkavsar.http.info=true"));
}

void loadEnvironmentFile() {
    EnvironmentFile loaded =
        EnvironmentFile::load(QProcessEnvironment::systemEnvironment(), EnvironmentFile::defaultConfigFile());
    // The chat-completion key is optional: without it the AI features say so themselves.
    if (!loaded.isConfigured())
        qCDebug(lcStartup).noquote() << "no chat-completion key: " + loaded.problem();
    EnvironmentFile::setCurrent(std::move(loaded));
}

std::shared_ptr<QSettings> openPreferences() {
    std::shared_ptr<QSettings> preferences = PersistentStorage::openPreferencesStore();
    if (preferences->status() != QSettings::NoError) {
        qWarning().noquote() << "FB event send error: the preferences store " + preferences->fileName() +
                                    " cannot be read";
    }
    return preferences;
}

}  // namespace

QCoro::Task<std::unique_ptr<QWidget>> main(std::vector<std::string> arguments,
                                           toolkit::channels::ChannelRegistry& channels, QWidget* window) {
    Q_UNUSED(arguments);
    applyDefaultLogRules();
    // The rest of the sheet comes with the features (AppView).
    AppStyle::applyForFirstWindow(*qApp);
    DialogFrame::install(*qApp);
    WheelGuard::install(*qApp);
    // The store is opened first: the localisation layer keeps the chosen language in it.
    std::shared_ptr<QSettings> preferences = openPreferences();
    auto tr = std::make_shared<Tr>(*preferences, QLocale::system().name());
    // Owned by the translation layer, whose language it follows.
    new QtLanguage(*tr, QtLanguage::defaultDirectory(), tr.get());
    loadEnvironmentFile();
    // The identity-provider kit is initialised here once sign-in with identity providers
    // exists on this platform.
    auto numberFormat = std::make_shared<NumberFormatStore>(PersistentStorage(preferences));
    co_await numberFormat->load();
    toolkit::channels::ChannelRegistry* registry = &channels;
    // Named, not a temporary of the co_await expression, which GCC 12 mishandles.
    const QPointer<QWidget> host(window);
    ApplicationBuilder builder = [tr, numberFormat, registry,
                                  host](std::shared_ptr<QSettings> store) -> std::unique_ptr<QWidget> {
        return std::make_unique<App>(std::move(store), tr, numberFormat, *registry, host.data());
    };
    std::unique_ptr<QWidget> root = co_await bootstap(std::move(builder), preferences, channels);
    co_return root;
}

QCoro::Task<std::unique_ptr<QWidget>> bootstap(ApplicationBuilder builder, std::shared_ptr<QSettings> preferences,
                                               toolkit::channels::ChannelRegistry& channels) {
    // The network stack comes with the features library: a request before it is loaded loads it.
    NetworkBackend::setLoader([] { loadFeatures(); });
    ApiClient::init(preferences, toolkit::protect::DataProtector());
    // Where the sign-in form keeps its fields (the password only while it is remembered).
    PersistedStateStore::init(PersistedStateStore::defaultFilePath(), toolkit::protect::DataProtector());
    co_await applyWindowOptions(channels);
    // The first page lays out text as it is built.
    awaitFontConfiguration();
    std::unique_ptr<QWidget> root = builder(std::move(preferences));
    co_return root;
}

}  // namespace kavsar
