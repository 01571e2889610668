#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <boost/json.hpp>

#include <memory>
#include <optional>

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar {
class ApiClient;
class App;
class AuthenticationBloc;
class Tr;

class ProfileService;
class ProfileAvatar;

// The signed-in user's own profile: the user card with the edit dialog, the sales-boost
// card, the four sales-channel cards, the referral promo card and account deactivation.
// While it lives it listens for the deep link that ends a Meta connection.
class ProfilScreen : public QWidget {
    Q_OBJECT

public:
    // The method of the deep-link channel (platform_channels::kDeepLinks) by which the
    // platform hands the application a link that opened it: {"url": text}.
    static constexpr char kDeepLinkMethod[] = "linkReceived";
    static constexpr char kMetaConnectedHost[] = "meta-connected";

    // The shell's form: everything comes from the root.
    explicit ProfilScreen(App& app, QWidget* parent = nullptr);
    ProfilScreen(ApiClient& client, AuthenticationBloc& authentication, const Tr& tr,
                 toolkit::channels::ChannelRegistry& channels, QWidget* parent = nullptr);
    ~ProfilScreen() override;

    // Reloads the user's card from the server. Started at creation and after each save of
    // the edit dialog; of overlapping loads only the newest answer is shown, and a failure
    // keeps what the card shows.
    QCoro::Task<void> fetchUserData();
    // Sends the deactivation of the signed-in account; true when the server accepted it,
    // after which the session always ends. Never throws.
    QCoro::Task<bool> deactivateAccount();

    const QString& businessId() const { return m_businessId; }

private:
    void build();
    void render();
    void applyUser(const boost::json::object& record);
    void openEditDialog();
    QCoro::Task<void> onChannelTap(QString key);
    void showChannelDialog(const QString& key);
    void onDeepLink(const QUrl& link);

    ApiClient& m_client;
    AuthenticationBloc& m_authentication;
    const Tr& m_tr;
    toolkit::channels::ChannelRegistry& m_channels;
    // Shared with the edit dialog, which may outlive the page.
    std::shared_ptr<ProfileService> m_service;
    quint64 m_loadGeneration = 0;
    bool m_loaded = false;

    QString m_firstName;
    QString m_lastName;
    QString m_login;
    QString m_phone;
    QString m_roleName;
    QString m_photoUrl;
    std::optional<QString> m_photoId;
    QString m_businessId;

    ProfileAvatar* m_avatar = nullptr;
    QToolButton* m_editButton = nullptr;
    QLabel* m_firstNameLabel = nullptr;
    QLabel* m_lastNameLabel = nullptr;
    QLabel* m_loginLabel = nullptr;
    QLabel* m_phoneLabel = nullptr;
    QLabel* m_roleLabel = nullptr;
};

}  // namespace kavsar
