#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/menus/service/menu_category.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ApiClient;
class ImageSource;
class Tr;

class ProfileService;

// The maker's contact links shown at the foot of the side-bar; a link without an address
// is left out.
struct SidebarContacts {
    QString channelText;
    QUrl channelLink;
    QString phoneNumber;
    QString siteText;
    QUrl siteBase;  // the terms ("/terms") and privacy ("/privacypolicy") pages lie under it
};

struct SidebarHooks {
    // Sends LoggedOut to the application-wide AuthenticationBloc.
    std::function<void()> signOut;
    // Push the support pages over the whole window.
    std::function<void()> openSupportChat;
    std::function<void()> openSupportInbox;
    // Default: the desktop's handler of the address.
    std::function<void(const QUrl&)> openLink;
};

struct SidebarOptions {
    std::function<QString(const QString&)> translate;
    // When given, the texts are shown again in the language it changes to.
    const Tr* language = nullptr;
    SidebarHooks hooks;
    SidebarContacts contacts;
};

// The user on the side-bar's card.
struct SidebarUser {
    QString firstName;
    QString lastName;
    QString username;
    QString phoneNumber;
    QString roleName;
    QString photoUrl;
    // Only a photo uploaded in the profile editor since the side-bar was made.
    std::optional<QString> photoId;
};

// The main menu column of the window: the user card with the profile editor, the menu tree
// of the sections the user may open, the action grid with unread-support badges and the
// maker's contact links. Menu, user and counts are loaded once, when it is made. A tap on a
// leaf is reported as its code (top-level position, or position × 100 + sub-position); the
// side-bar never runs an entry's action itself.
class QirraSidebar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 230;

    QirraSidebar(ApiClient& client, SidebarOptions options, QWidget* parent = nullptr);
    ~QirraSidebar() override;

    void setSelectedCode(int code);
    int selectedCode() const { return m_selectedCode; }
    const QList<MenuCategory>& menu() const { return m_menu; }
    std::optional<int> expandedIndex() const { return m_expandedIndex; }
    const SidebarUser& user() const { return m_user; }
    int supportUnreadTotal() const { return m_supportUnreadTotal; }
    int mySupportUnread() const { return m_mySupportUnread; }
    const ProfileService& profileService() const { return *m_profileService; }

    // Reads the profile again and shows it; a failure keeps what is shown, and only the
    // answer of the latest read is shown.
    QCoro::Task<void> fetchUserData();
    // A photo uploaded in the profile editor: shown at once and sent with the next save.
    void setUploadedPhoto(const QString& attachmentId);
    // Opens the profile editor over the window.
    void showEditProfileDialog();
    // The text of `key` in the interface language, for the side-bar and the editor it opens.
    QString text(const QString& key) const;
    // The language service the texts follow, none when they are shown once.
    const Tr* language() const { return m_options.language; }

Q_SIGNALS:
    void itemSelected(int code);

private:
    QCoro::Task<void> start();
    QCoro::Task<void> loadMenuItems();
    QCoro::Task<void> fetchUnreadSupportCount();
    QCoro::Task<void> fetchMySupportUnread();
    bool isSuperAdmin() const;
    void showTexts();
    void translateMenu();
    void renderUser();
    void renderRole();
    void renderMenu();
    void renderActions();
    QWidget* buildMenuItem(int position, const MenuCategory& entry);
    QWidget* buildSubItem(int code, const MenuCategory& entry);
    QWidget* buildContacts();
    void openLink(const QUrl& address) const;

    ApiClient& m_client;
    SidebarOptions m_options;
    std::unique_ptr<ProfileService> m_profileService;
    std::unique_ptr<ImageSource> m_images;
    // The menu as the server gave it, its titles still translation keys.
    std::optional<QList<MenuCategory>> m_loadedMenu;
    QList<MenuCategory> m_menu;
    std::optional<int> m_expandedIndex;
    int m_selectedCode = 0;
    SidebarUser m_user;
    quint64 m_userGeneration = 0;
    int m_supportUnreadTotal = 0;
    int m_mySupportUnread = 0;

    QWidget* m_avatarBox = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_role = nullptr;
    QLabel* m_phone = nullptr;
    QLabel* m_historyCaption = nullptr;
    QVBoxLayout* m_menuLayout = nullptr;
    QVBoxLayout* m_actionsLayout = nullptr;
    QPointer<QWidget> m_editor;
};

}  // namespace kavsar
