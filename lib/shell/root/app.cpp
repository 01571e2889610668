#include "shell/root/app.h"

#include "core/api_client/steps/token_step.h"
#include "kit/widgets/flush_layouts.h"
#include "shell/root/app_view.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QVBoxLayout>

namespace kavsar {

App::GlobalLogoutCallback::GlobalLogoutCallback(LogoutSignal& signal) {
    QPointer<LogoutSignal> target(&signal);
    ApiClient::onGlobalLogout() = [target] {
        qInfo().noquote() << "Global Logout Signali yuborildi!";
        if (target) {
            target->add();
        }
    };
}

App::GlobalLogoutCallback::~GlobalLogoutCallback() {
    ApiClient::onGlobalLogout() = {};
}

App::App(std::shared_ptr<QSettings> preferences, std::shared_ptr<Tr> tr,
         std::shared_ptr<NumberFormatStore> numberFormat, toolkit::channels::ChannelRegistry& channels, QWidget* parent)
    : QWidget(parent),
      m_preferences(std::move(preferences)),
      m_tr(std::move(tr)),
      m_numberFormat(std::move(numberFormat)),
      m_channels(channels),
      m_persistentStorage(m_preferences),
      m_userStorage(m_persistentStorage),
      m_apiClient(m_userStorage),
      m_sessionDrafts(m_persistentStorage, m_userStorage),
      m_globalLogoutCallback(m_logoutSignal),
      m_userRepository(m_apiClient, m_userStorage),
      m_tradeRepository(m_apiClient),
      m_customerRepository(m_apiClient),
      m_outlayRepository(m_apiClient),
      m_productRepository(m_apiClient),
      m_imageRepository(m_userStorage),
      m_supplierRepository(m_apiClient),
      m_manufactureRepository(m_userStorage),
      m_purchaseRepository(m_userStorage, m_supplierRepository),
      m_unitRepository(m_apiClient),
      m_deliveryRepository(m_apiClient),
      m_webCategoryRepository(m_apiClient) {
    setObjectName(QStringLiteral("App"));
    // Before the view hears of it: the pages still hold what was being entered.
    connect(&m_apiClient.tokenStep(), &TokenStep::tokenRefused, this, [this] { m_sessionDrafts.keepOpenWork(); });
    connect(&m_logoutSignal, &LogoutSignal::raised, this, [this] { m_sessionDrafts.keepOpenWork(); });
    auto* layout = flushColumn(this);
    m_view = new AppView(*this, m_apiClient, m_logoutSignal, this);
    layout->addWidget(m_view);
}

App::~App() {
    // The view uses the objects below; it goes before them, not with the widget children.
    delete m_view;
    if (m_authenticationBloc) {
        m_authenticationBloc->close();
    }
}

DarkModeProvider& App::darkModeProvider() {
    if (!m_darkModeProvider) {
        m_darkModeProvider = std::make_unique<DarkModeProvider>();
    }
    return *m_darkModeProvider;
}

AuthenticationBloc& App::authenticationBloc() {
    if (!m_authenticationBloc) {
        m_authenticationBloc = std::make_unique<AuthenticationBloc>(m_userRepository);
    }
    return *m_authenticationBloc;
}

}  // namespace kavsar
