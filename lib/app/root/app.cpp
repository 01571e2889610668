#include "app/root/app.h"

#include "app/root/app_view.h"
#include "customer/fetch_customers/bloc/fetch_customers_bloc.h"
#include "sozlamalar/scale/scale_session_manager.h"
#include "trade/fetch_trades/held_sales/held_trades_storage.h"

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
         std::shared_ptr<sozlamalar::NumberFormatStore> numberFormat, toolkit::channels::ChannelRegistry& channels,
         QWidget* parent)
    : QWidget(parent),
      m_preferences(std::move(preferences)),
      m_tr(std::move(tr)),
      m_numberFormat(std::move(numberFormat)),
      m_channels(channels),
      m_persistentStorage(m_preferences),
      m_userStorage(m_persistentStorage),
      m_apiClient(m_userStorage),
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new AppView(*this, m_apiClient, m_logoutSignal, this);
    layout->addWidget(m_view);
}

App::~App() {
    // The view uses the objects below; it goes before them, not with the widget children.
    delete m_view;
    if (m_authenticationBloc) {
        m_authenticationBloc->close();
    }
    if (m_fetchCustomersBloc)
        m_fetchCustomersBloc->close();
}

NotificationProvider& App::notificationProvider() {
    if (!m_notificationProvider) {
        m_notificationProvider = std::make_unique<NotificationProvider>(m_apiClient);
    }
    return *m_notificationProvider;
}

navigation::SidebarController& App::sidebarController() {
    if (!m_sidebarController) {
        m_sidebarController = std::make_unique<navigation::SidebarController>();
    }
    return *m_sidebarController;
}

DarkModeProvider& App::darkModeProvider() {
    if (!m_darkModeProvider) {
        m_darkModeProvider = std::make_unique<DarkModeProvider>();
    }
    return *m_darkModeProvider;
}

sozlamalar::ScaleSessionManager& App::scaleSessionManager() {
    if (!m_scaleSessionManager)
        m_scaleSessionManager = std::make_unique<sozlamalar::ScaleSessionManager>(m_apiClient);
    return *m_scaleSessionManager;
}

AuthenticationBloc& App::authenticationBloc() {
    if (!m_authenticationBloc) {
        m_authenticationBloc = std::make_unique<AuthenticationBloc>(m_userRepository);
        // Sales parked at the counter belong to the user who parked them.
        trade::clearHeldTradesOnSignOut(*m_authenticationBloc);
    }
    return *m_authenticationBloc;
}

customer::FetchCustomersBloc& App::fetchCustomersBloc() {
    if (!m_fetchCustomersBloc) {
        m_fetchCustomersBloc = std::make_unique<customer::FetchCustomersBloc>(m_customerRepository, m_userRepository);
        m_fetchCustomersBloc->add(customer::DataLoaded{});
    }
    return *m_fetchCustomersBloc;
}

}  // namespace kavsar
