#pragma once

// The screens that lead into chat rooms: the business's users ("/chat"), the user's own
// support room, the support account's inbox, and the group rooms with their creation page.

#include "core/api_client/load_guards.h"
#include "core/page_fwd.h"
#include "features/chat/models/chat_records.h"
#include "features/chat/room/chat_room_screen.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <any>
#include <functional>
#include <memory>

class QListWidget;

namespace kavsar::chat {

// Opens a location of the router, handing an object over with it.
using Navigate = std::function<void(const QString& location, std::any extra)>;

// What the screens below share: the client and texts they are made with, a chat service of
// their own, and a body whose first page is the progress shown while they load.
class LoadingChatScreen : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void changed();

protected:
    LoadingChatScreen(ApiClient& client, const Tr& tr, std::unique_ptr<ChatService> chatService, QWidget* parent);

    ApiClient& m_client;
    const Tr& m_tr;
    std::unique_ptr<ChatService> m_chatService;
    bool m_loading = true;
    QStackedWidget* m_body;
};

class UserListScreen : public LoadingChatScreen {
    Q_OBJECT
public:
    UserListScreen(ApiClient& client, const Tr& tr, Navigate go, QWidget* parent = nullptr);

    const QList<UserModel>& users() const { return m_users; }
    QListWidget* list() const { return m_list; }
    QCoro::Task<void> _startChat(UserModel user);

private:
    QCoro::Task<void> _loadUsers();
    void render();

    Navigate m_go;
    QList<UserModel> m_users;
    QListWidget* m_list;
};

class SupportChatScreen : public LoadingChatScreen {
    Q_OBJECT
public:
    SupportChatScreen(ApiClient& client, const Tr& tr, QString supportAccountId, RoomServices services = {},
                      QWidget* parent = nullptr);

    std::optional<QString> roomId() const { return m_roomId; }
    ChatScreen* room() const { return m_room; }

private:
    QCoro::Task<void> _startSupportChat();

    QString m_supportAccountId;
    RoomServices m_services;
    std::optional<QString> m_roomId;
    ChatScreen* m_room = nullptr;
};

class SupportInboxScreen : public LoadingChatScreen {
    Q_OBJECT
public:
    SupportInboxScreen(ApiClient& client, const Tr& tr, Navigate push, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    // The row's title: the sender's names and, above 0, " (" + count + " ta)".
    static QString rowTitle(const Tr& tr, const boost::json::object& room, const QMap<QString, qint64>& counts);
    static UserModel senderOf(const boost::json::object& room);

private:
    QCoro::Task<void> _loadSupportChats();
    void render();

    Navigate m_push;
    QList<boost::json::object> m_rooms;
    QMap<QString, qint64> m_counts;
    QListWidget* m_list;
    // The kit's failure view while the last load failed, else none.
    QWidget* m_failure = nullptr;
};

class ChatGroupCreatePage : public LoadingChatScreen {
    Q_OBJECT
public:
    ChatGroupCreatePage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return m_name; }
    QCheckBox* allStaffSwitch() const { return m_allStaff; }
    QPushButton* saveButton() const { return m_save; }
    void setRoleTicked(const QString& roleId, bool ticked);
    void setUserTicked(const QString& userId, bool ticked);
    QCoro::Task<void> _save();

Q_SIGNALS:
    // A room was created; the page is done.
    void created();

private:
    QCoro::Task<void> _init();
    void render();
    void _showFlush(const QString& message, const QColor& colour, const QString& icon);

    QString m_businessId;
    bool m_saving = false;
    QList<UserModel> m_users;
    QList<RoleModel> m_roles;
    QStringList m_selectedUserIds;
    QStringList m_selectedRoleIds;
    QLineEdit* m_name;
    QCheckBox* m_allStaff;
    QVBoxLayout* m_roleRows;
    QVBoxLayout* m_userRows;
    QPushButton* m_save;
};

// The group rooms of the signed-in user; a room and the creation page open inside the page,
// with a way back to the list.
class HrGroupChatRoomsPage : public LoadingChatScreen {
    Q_OBJECT
public:
    HrGroupChatRoomsPage(ApiClient& client, const Tr& tr, QString businessId, RoomServices services = {},
                         QWidget* parent = nullptr);

    const QList<ChatRoomSummary>& rooms() const { return m_rooms; }
    QListWidget* list() const { return m_list; }
    ChatGroupCreatePage* createPage() const { return m_create; }
    ChatGroupScreen* openRoom() const { return m_room; }
    void _openCreatePage();
    void openRoomAt(int row);
    void backToList();
    static QString roomTitle(const ChatRoomSummary& room, const Tr& tr);

private:
    QCoro::Task<void> _init();
    QCoro::Task<void> _loadRooms();
    void render();
    void showInside(QWidget* page);

    QString m_businessId;
    RoomServices m_services;
    QList<ChatRoomSummary> m_rooms;
    LatestLoad m_roomLoads;
    std::optional<QString> m_userId;
    QStackedWidget* m_pages;
    QListWidget* m_list;
    QWidget* m_inside;
    QVBoxLayout* m_insideLayout;
    QPointer<ChatGroupCreatePage> m_create;
    QPointer<ChatGroupScreen> m_room;
};

}  // namespace kavsar::chat
