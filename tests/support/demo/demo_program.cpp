#include "demo_program.h"

#include "core/api_client/api_client.h"
#include "shell/root/app.h"
#include "shell/root/app_view.h"
#include "shell/root/qt_language.h"
#include "shell/sign_in/bloc/persisted_state_store.h"

#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace kavsar::demo {

DemoProgram::DemoProgram() = default;

DemoProgram::~DemoProgram() = default;

bool DemoProgram::start(const SettingsFor& replaced) {
    QStandardPaths::setTestModeEnabled(true);
    // The request log would print every answer of the whole session.
    QLoggingCategory::setFilterRules(QStringLiteral("kavsar.http.debug=false"));
    if (!m_dir.isValid() || !m_server.listen())
        return false;
    // Read once per process by the deployment settings, before anything asks for them.
    QStringList settings = m_server.deploymentSettings();
    if (replaced)
        settings << replaced(m_server);
    for (const QString& setting : std::as_const(settings)) {
        const qsizetype eq = setting.indexOf(u'=');
        qputenv(qPrintable(setting.left(eq)), setting.mid(eq + 1).toUtf8());
    }
    auto preferences = PersistentStorage::openPreferencesStore(m_dir.filePath(QStringLiteral("preferences.ini")));
    const toolkit::protect::DataProtector protector(m_dir.filePath(QStringLiteral("protect.key")));
    ApiClient::init(preferences, protector);
    PersistedStateStore::init(m_dir.filePath(QStringLiteral("persisted_state.json")), protector);
    auto tr = std::make_shared<Tr>(*preferences, QStringLiteral("uz"));
    // Qt's and the kit's own texts follow the language, as the program's start sets them up.
    new QtLanguage(*tr, QtLanguage::defaultDirectory(), tr.get());
    m_app = std::make_unique<App>(preferences, tr, std::make_shared<NumberFormatStore>(PersistentStorage(preferences)),
                                  m_channels);
    m_app->resize(1280, 800);
    m_app->show();
    return QTest::qWaitFor([this] { return router().currentLocation() == u"/login"; }, 5000);
}

bool DemoProgram::signIn(const QString& login, const QString& password) {
    QLineEdit* loginField = nullptr;
    QLineEdit* passwordField = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            loginField = m_app->findChild<QLineEdit*>(QStringLiteral("loginField"));
            passwordField = m_app->findChild<QLineEdit*>(QStringLiteral("passwordField"));
            return loginField && passwordField;
        },
        5000);
    if (!shown)
        return false;
    loginField->clear();
    passwordField->clear();
    QTest::keyClicks(loginField, login);
    QTest::keyClicks(passwordField, password);
    QTest::mouseClick(m_app->findChild<QPushButton*>(QStringLiteral("loginButton")), Qt::LeftButton);
    return true;
}

toolkit::router::Router& DemoProgram::router() {
    return *m_app->view()->router();
}

}  // namespace kavsar::demo
