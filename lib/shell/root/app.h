#pragma once

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/delivery_repository.h"
#include "core/repositories/image_repository.h"
#include "core/repositories/manufacture_repository.h"
#include "core/repositories/outlay_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/purchase_repository.h"
#include "core/repositories/supplier_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/unit_repository.h"
#include "core/repositories/user_repository.h"
#include "core/repositories/web_category_repository.h"
#include "core/storage/persistent_storage.h"
#include "core/storage/session_drafts.h"
#include "core/translation/tr.h"
#include "kit/style/dark_mode_provider.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app_view.h"
#include "shell/root/logout_signal.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QSettings;

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class NotificationProvider;
}
namespace kavsar {
class SidebarController;
}
namespace kavsar::customers {
class FetchCustomersBloc;
}

namespace kavsar::settings {
class ScaleSessionManager;
}

namespace kavsar {

// The root of the UI: owns every process-wide object of the application and hands them to the
// root view and, through it, to the pages. The objects are made in the order of the members
// below (the builder's order); those of the later group are made the first time they are read
// and go with the root.
class App : public QWidget {
    Q_OBJECT

public:
    // `preferences` is the store that start-up opened; ApiClient::init must have completed.
    // `numberFormat` is loaded: screens read the chosen format when they are built.
    App(std::shared_ptr<QSettings> preferences, std::shared_ptr<Tr> tr, std::shared_ptr<NumberFormatStore> numberFormat,
        toolkit::channels::ChannelRegistry& channels, QWidget* parent = nullptr);
    ~App() override;

    PersistentStorage& persistentStorage() { return m_persistentStorage; }
    UserStorage& userStorage() { return m_userStorage; }
    ApiClient& apiClient() { return m_apiClient; }
    LogoutSignal& logoutSignal() { return m_logoutSignal; }
    // What the open pages were entering when the server ended the session.
    SessionDrafts& sessionDrafts() { return m_sessionDrafts; }
    UserRepository& userRepository() { return m_userRepository; }
    TradeRepository& tradeRepository() { return m_tradeRepository; }
    CustomerRepository& customerRepository() { return m_customerRepository; }
    OutlayRepository& outlayRepository() { return m_outlayRepository; }
    ProductRepository& productRepository() { return m_productRepository; }
    ImageRepository& imageRepository() { return m_imageRepository; }
    ManufactureRepository& manufactureRepository() { return m_manufactureRepository; }
    PurchaseRepository& purchaseRepository() { return m_purchaseRepository; }
    UnitRepository& unitRepository() { return m_unitRepository; }
    DeliveryRepository& deliveryRepository() { return m_deliveryRepository; }
    WebCategoryRepository& webCategoryRepository() { return m_webCategoryRepository; }
    Tr& tr() { return *m_tr; }
    NumberFormatStore& numberFormatStore() { return *m_numberFormat; }
    toolkit::channels::ChannelRegistry& channels() { return m_channels; }

    // Made on first read.
    DarkModeProvider& darkModeProvider();
    AuthenticationBloc& authenticationBloc();
    // Made on first read by the features library, which defines them: only its code reads them.
    NotificationProvider& notificationProvider();
    SidebarController& sidebarController();
    settings::ScaleSessionManager& scaleSessionManager();
    // The application-wide customer list state; sent DataLoaded when it is made.
    customers::FetchCustomersBloc& fetchCustomersBloc();

    AppView* view() const { return m_view; }

private:
    // Routes the REST client's global logout callback into the logout signal for as long as
    // the root lives, so the callback never outlives the signal it raises.
    class GlobalLogoutCallback {
    public:
        explicit GlobalLogoutCallback(LogoutSignal& signal);
        ~GlobalLogoutCallback();
        GlobalLogoutCallback(const GlobalLogoutCallback&) = delete;
        GlobalLogoutCallback& operator=(const GlobalLogoutCallback&) = delete;
    };

    std::shared_ptr<QSettings> m_preferences;
    std::shared_ptr<Tr> m_tr;
    std::shared_ptr<NumberFormatStore> m_numberFormat;
    toolkit::channels::ChannelRegistry& m_channels;

    // The builder's order.
    PersistentStorage m_persistentStorage;
    UserStorage m_userStorage;
    ApiClient m_apiClient;
    LogoutSignal m_logoutSignal;
    SessionDrafts m_sessionDrafts;
    // AppServices (the settings hub's shared services over the root client) is initialised here
    // once that hub exists.
    GlobalLogoutCallback m_globalLogoutCallback;
    UserRepository m_userRepository;
    TradeRepository m_tradeRepository;
    CustomerRepository m_customerRepository;
    OutlayRepository m_outlayRepository;
    ProductRepository m_productRepository;
    ImageRepository m_imageRepository;
    SupplierRepository m_supplierRepository;  // held only by PurchaseRepository
    ManufactureRepository m_manufactureRepository;
    PurchaseRepository m_purchaseRepository;
    UnitRepository m_unitRepository;
    DeliveryRepository m_deliveryRepository;
    WebCategoryRepository m_webCategoryRepository;
    // Then, as their features arrive: CustomerImportExportService; and WorkflowProvider of the
    // order and delivery feature, made on first use.
    // An object of the features library: deleted through the function it was made with, so
    // the root needs none of its code.
    template <typename T>
    using FeatureObject = std::unique_ptr<T, void (*)(T*)>;

    // Made on first read, in the order they are provided.
    FeatureObject<NotificationProvider> m_notificationProvider{nullptr, nullptr};
    std::unique_ptr<DarkModeProvider> m_darkModeProvider;
    FeatureObject<SidebarController> m_sidebarController{nullptr, nullptr};
    // The features start and stop it with the session.
    FeatureObject<settings::ScaleSessionManager> m_scaleSessionManager{nullptr, nullptr};
    std::unique_ptr<AuthenticationBloc> m_authenticationBloc;
    // Closed as it is deleted.
    FeatureObject<customers::FetchCustomersBloc> m_fetchCustomersBloc{nullptr, nullptr};

    QPointer<AppView> m_view;
};

}  // namespace kavsar
