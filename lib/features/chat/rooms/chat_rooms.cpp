#include "features/chat/rooms/chat_rooms.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/translation/tr.h"
#include "features/chat/widgets/busy_page.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::chat {

namespace {

Q_LOGGING_CATEGORY(lcChatRooms, "kavsar.chat.rooms")

constexpr std::chrono::milliseconds kFlushTime{3000};

QWidget* progressPage(QWidget* parent) {
    return busyPage(parent, QStringLiteral("chatRoomsProgress"));
}

QLabel* centredText(const Tr& tr, const QString& key, const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    bindText(*label, tr, key);
    return label;
}

// The pages of a list screen's body: the progress, then those `fillListBody` adds.
enum ListPage { kListLoading, kListEmpty, kListRows };

void fillListBody(QStackedWidget& body, QListWidget& list, const Tr& tr, const QString& emptyKey,
                  const QString& emptyName) {
    body.addWidget(centredText(tr, emptyKey, emptyName, &body));
    body.addWidget(&list);
}

void showListBody(QStackedWidget& body, bool loading, bool empty) {
    body.setCurrentIndex(loading ? kListLoading : empty ? kListEmpty : kListRows);
}

// Calls `chosen` with the row of the list a click or the keyboard chose.
void onRowChosen(QListWidget& list, QObject& context, std::function<void(int row)> chosen) {
    QObject::connect(&list, &QListWidget::itemActivated, &context,
                     [&list, chosen = std::move(chosen)](QListWidgetItem* item) { chosen(list.row(item)); });
    QObject::connect(&list, &QListWidget::itemClicked, &list, &QListWidget::itemActivated);
}

struct SignedIn {
    QString userId;
    QString businessId;
};

QCoro::Task<SignedIn> readSignedIn(const UserStorage& storage) {
    SignedIn ids;
    QCoro::Task<QString> readingUser = storage.fetchUserId();
    ids.userId = co_await readingUser;
    QCoro::Task<QString> readingBusiness = storage.fetchBusinessID();
    ids.businessId = co_await readingBusiness;
    co_return ids;
}

QLabel* pageTitle(const Tr& tr, const QString& key, QWidget* parent) {
    auto* title = new QLabel(parent);
    title->setObjectName(QStringLiteral("chatPageTitle"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    bindText(*title, tr, key);
    markPageTitle(*title, AppColors::text);
    return title;
}

// One row of a list: an icon in a round avatar, the title over a one-line subtitle cut with
// an ellipsis, and at the end a red count above 0 or a chevron.
void addRow(QListWidget* list, const QString& icon, const QString& title, const QString& subtitle, qint64 badge,
            bool chevron) {
    auto* item = new QListWidgetItem(list);
    auto* row = new QWidget(list);
    row->setObjectName(QStringLiteral("chatListRow"));
    auto* layout = insetRow(row, 12, 6);
    layout->addWidget(pictureTile(row, QStringLiteral("chatListAvatar"), 40,
                                  AppStyle::icon(icon, QColor(0x1E, 0x88, 0xE5), 22).pixmap(22, 22)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = plainLabel(title, row, QStringLiteral("chatListRowTitle"));
    makeBold(*titleLabel);
    auto* subtitleLabel = plainLabel(QString(), row, QStringLiteral("chatListRowSubtitle"));
    subtitleLabel->setText(subtitleLabel->fontMetrics().elidedText(subtitle, Qt::ElideRight, 600));
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    layout->addLayout(texts, 1);
    if (badge > 0) {
        auto* count = new QLabel(QString::number(badge), row);
        count->setObjectName(QStringLiteral("chatUnreadBadge"));
        count->setAlignment(Qt::AlignCenter);
        count->setMinimumSize(24, 24);
        layout->addWidget(count);
    } else if (chevron) {
        auto* arrow = iconGlyph(row, QStringLiteral("chevron_right"), QColor(0x9E, 0x9E, 0x9E), 22);
        layout->addWidget(arrow);
    }
    item->setText(title);
    item->setData(Qt::ForegroundRole, QColor(Qt::transparent));
    const QSize hint = row->sizeHint();
    item->setSizeHint(QSize(hint.width(), std::max(hint.height() + 8, 56)));
    list->setItemWidget(item, row);
}

QString textOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value) : QString();
}

}  // namespace

LoadingChatScreen::LoadingChatScreen(ApiClient& client, const Tr& tr, std::unique_ptr<ChatService> chatService,
                                     QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_chatService(std::move(chatService)),
      m_body(new QStackedWidget(this)) {
    m_body->addWidget(progressPage(m_body));
}

// --- users ---------------------------------------------------------------------------------

UserListScreen::UserListScreen(ApiClient& client, const Tr& tr, Navigate go, QWidget* parent)
    : LoadingChatScreen(client, tr, std::make_unique<ChatService>(client), parent),
      m_go(std::move(go)),
      m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("userListScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageTitle(tr, QStringLiteral("chat.users_title"), this));
    m_list->setObjectName(QStringLiteral("chatUserList"));
    fillListBody(*m_body, *m_list, tr, QStringLiteral("Foydalanuvchilar topilmadi"), QStringLiteral("chatUsersEmpty"));
    layout->addWidget(m_body, 1);
    onRowChosen(*m_list, *this, [this](int row) {
        if (row >= 0 && row < m_users.size())
            _startChat(m_users.at(row));
    });
    followLanguage(*this, tr, [this] { render(); });
    _loadUsers();
}

QCoro::Task<void> UserListScreen::_loadUsers() {
    const Tr& tr = m_tr;
    const QPointer<UserListScreen> self(this);
    QString failure;
    QList<UserModel> users;
    try {
        QCoro::Task<QString> reading = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await reading;
        if (!self)
            co_return;
        if (businessId.isEmpty())
            throw ChatError(QStringLiteral("Business ID topilmadi"));
        QCoro::Task<QList<UserModel>> loading = m_chatService->getUsers(businessId);
        users = co_await loading;
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    m_users = std::move(users);
    m_loading = false;
    render();
    if (!failure.isEmpty())
        showChatError(this, m_tr.text(QStringLiteral("Foydalanuvchilarni yuklashda xato: ")) + failure, false);
}

void UserListScreen::render() {
    showListBody(*m_body, m_loading, m_users.isEmpty());
    m_list->clear();
    for (const UserModel& user : m_users) {
        const QString title = user.firstName.isEmpty() ? m_tr.text(QStringLiteral("Ismsiz")) : user.firstName;
        const QString subtitle = user.username ? *user.username : m_tr.text(QStringLiteral("Foydalanuvchi nomi yo'q"));
        addRow(m_list, QStringLiteral("person"), title, subtitle, 0, false);
    }
    Q_EMIT changed();
}

QCoro::Task<void> UserListScreen::_startChat(UserModel user) {
    const Tr& tr = m_tr;
    const QPointer<UserListScreen> self(this);
    QString failure;
    std::optional<ChatRoom> room;
    try {
        QCoro::Task<SignedIn> reading = readSignedIn(m_client.userStorage());
        const SignedIn ids = co_await reading;
        if (!self)
            co_return;
        if (ids.userId.isEmpty() || ids.businessId.isEmpty())
            throw ChatError(QStringLiteral("Foydalanuvchi yoki biznes ID topilmadi"));
        QCoro::Task<ChatRoom> opening = m_chatService->createPrivateChat(ids.userId, user.id, ids.businessId);
        room = co_await opening;
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty()) {
        showChatError(this, m_tr.text(QStringLiteral("Chat ochishda xato: ")) + failure, false);
        co_return;
    }
    if (m_go)
        m_go(QStringLiteral("/chat/") + QString::fromLatin1(QUrl::toPercentEncoding(room->id)), std::any(user));
}

// --- support chat --------------------------------------------------------------------------

SupportChatScreen::SupportChatScreen(ApiClient& client, const Tr& tr, QString supportAccountId, RoomServices services,
                                     QWidget* parent)
    : LoadingChatScreen(client, tr, std::make_unique<ChatService>(client, services.liveEndpoint), parent),
      m_supportAccountId(std::move(supportAccountId)),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("supportChatScreen"));
    auto* layout = flushColumn(this);
    m_body->addWidget(
        centredText(tr, QStringLiteral("Support chat ochib bo‘lmadi"), QStringLiteral("supportChatFailed"), m_body));
    layout->addWidget(m_body);
    _startSupportChat();
}

QCoro::Task<void> SupportChatScreen::_startSupportChat() {
    const Tr& tr = m_tr;
    const QPointer<SupportChatScreen> self(this);
    QString failure;
    std::optional<ChatRoom> room;
    QString businessId;
    try {
        QCoro::Task<SignedIn> reading = readSignedIn(m_client.userStorage());
        const SignedIn ids = co_await reading;
        if (!self)
            co_return;
        businessId = ids.businessId;
        QCoro::Task<ChatRoom> opening = m_chatService->createSupportChat(ids.userId);
        room = co_await opening;
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    m_loading = false;
    if (!failure.isEmpty()) {
        m_body->setCurrentIndex(1);
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("Support chat ochilmadi: ")) + failure, NoticeBar::kRed,
                        NoticeBar::Edge::Bottom, kFlushTime, QStringLiteral("supportChatNotice"));
        Q_EMIT changed();
        co_return;
    }
    UserModel support;
    support.id = m_supportAccountId;
    support.firstName = QStringLiteral("Superadmin");
    support.sex = true;
    support.businessId = businessId;
    support.active = true;
    support.enabled = true;
    m_roomId = room->id;
    m_room = new ChatScreen(m_client, m_tr, room->id, support, m_services, m_body);
    // The support side is named in the interface language; the account keeps its own name.
    if (auto* title = m_room->findChild<QLabel*>(QStringLiteral("chatTitle")))
        bindText(*title, m_tr, QStringLiteral("Superadmin"));
    m_body->addWidget(m_room);
    m_body->setCurrentWidget(m_room);
    Q_EMIT changed();
}

// --- support inbox -------------------------------------------------------------------------

SupportInboxScreen::SupportInboxScreen(ApiClient& client, const Tr& tr, Navigate push, QWidget* parent)
    : LoadingChatScreen(client, tr, std::make_unique<ChatService>(client), parent),
      m_push(std::move(push)),
      m_list(new QListWidget(this)) {
    setObjectName(QStringLiteral("supportInboxScreen"));
    auto* layout = new QVBoxLayout(this);
    auto* shown = new QWidget(m_body);
    auto* shownLayout = new QVBoxLayout(shown);
    shownLayout->addWidget(pageTitle(tr, QStringLiteral("Support xabarlari"), shown));
    m_list->setObjectName(QStringLiteral("supportInboxList"));
    shownLayout->addWidget(m_list, 1);
    m_body->addWidget(shown);
    layout->addWidget(m_body);
    onRowChosen(*m_list, *this, [this](int row) {
        if (row < 0 || row >= m_rooms.size() || !m_push)
            return;
        const boost::json::object& room = m_rooms.at(row);
        m_push(QStringLiteral("/chat/") + QString::fromLatin1(QUrl::toPercentEncoding(textOf(room, "id"))),
               std::any(senderOf(room)));
    });
    followLanguage(*this, tr, [this] { render(); });
    _loadSupportChats();
}

QString SupportInboxScreen::rowTitle(const Tr& tr, const boost::json::object& room,
                                     const QMap<QString, qint64>& counts) {
    QString title = textOf(room, "senderFirstName") + QLatin1Char(' ') + textOf(room, "senderLastName");
    const qint64 count = counts.value(textOf(room, "senderId"), 0);
    if (count > 0)
        title += QStringLiteral(" (") + ShownUnits::count(tr, count) + u')';
    return title;
}

UserModel SupportInboxScreen::senderOf(const boost::json::object& room) {
    UserModel sender;
    sender.id = textOf(room, "senderId");
    sender.firstName = textOf(room, "senderFirstName");
    sender.lastName = textOf(room, "senderLastName");
    sender.sex = true;
    sender.active = true;
    sender.enabled = true;
    return sender;
}

QCoro::Task<void> SupportInboxScreen::_loadSupportChats() {
    const QPointer<SupportInboxScreen> self(this);
    QList<boost::json::object> rooms;
    QMap<QString, qint64> counts;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<boost::json::object>> loading = m_chatService->getSupportChats();
        rooms = co_await loading;
        if (!self)
            co_return;
        QCoro::Task<QMap<QString, qint64>> counting = m_chatService->getSupportUnreadCounts();
        counts = co_await counting;
    } catch (const std::exception& error) {
        qCWarning(lcChatRooms) << "support inbox not loaded:" << error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (!failure) {
        m_rooms = std::move(rooms);
        m_counts = std::move(counts);
    }
    m_failure = replaceLoadFailure(m_failure, *m_body, m_tr, failure, [this] {
        m_loading = true;
        render();
        _loadSupportChats();
    });
    render();
}

void SupportInboxScreen::render() {
    if (m_failure && !m_loading)
        m_body->setCurrentWidget(m_failure);
    else
        m_body->setCurrentIndex(m_loading ? 0 : 1);
    m_list->clear();
    for (const boost::json::object& room : m_rooms) {
        QString last = textOf(room, "lastMessage");
        if (last.isEmpty())
            last = m_tr.text(QStringLiteral("Bo‘sh xabar"));
        addRow(m_list, QStringLiteral("person"), rowTitle(m_tr, room, m_counts), last, 0, true);
    }
    Q_EMIT changed();
}

// --- group creation ------------------------------------------------------------------------

ChatGroupCreatePage::ChatGroupCreatePage(ApiClient& client, const Tr& tr, QString businessId, QWidget* parent)
    : LoadingChatScreen(client, tr, std::make_unique<ChatService>(client), parent),
      m_businessId(std::move(businessId)),
      m_name(new QLineEdit(this)),
      m_allStaff(new QCheckBox(this)),
      m_roleRows(new QVBoxLayout),
      m_userRows(new QVBoxLayout),
      m_save(new QPushButton(this)) {
    setObjectName(QStringLiteral("chatGroupCreatePage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageTitle(tr, QStringLiteral("Yangi group chat"), this));
    auto* form = new QWidget(m_body);
    auto* formLayout = new QVBoxLayout(form);
    auto* nameCaption = new QLabel(form);
    bindText(*nameCaption, tr, QStringLiteral("Guruh nomi"));
    m_name->setObjectName(QStringLiteral("chatGroupName"));
    formLayout->addWidget(nameCaption);
    formLayout->addWidget(m_name);
    m_allStaff->setObjectName(QStringLiteral("chatGroupAllStaff"));
    bindText(*m_allStaff, tr, QStringLiteral("Biznesdagi barcha hodimlar"));
    formLayout->addWidget(m_allStaff);
    QScrollArea* scroll = framelessScroll(form);
    auto* sections = new QWidget;
    auto* sectionsLayout = new QVBoxLayout(sections);
    const auto section = [&](const QString& key, QVBoxLayout* rows, const QString& name) {
        auto* toggle = new QToolButton(sections);
        toggle->setObjectName(name);
        toggle->setCheckable(true);
        // The arrow shows the section opens, and which way it will go.
        toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        toggle->setAutoRaise(true);
        toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        toggle->setProperty("chatSectionToggle", true);
        const auto showArrow = [toggle](bool open) {
            toggle->setProperty("arrow", open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
            AppStyle::setIcon(*toggle, open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                              QColor(0x33, 0x7A, 0xFF), 22);
        };
        showArrow(false);
        bindText(*toggle, tr, key);
        auto* host = new QWidget(sections);
        host->setLayout(rows);
        host->setVisible(false);
        connect(toggle, &QToolButton::toggled, host, &QWidget::setVisible);
        connect(toggle, &QToolButton::toggled, toggle, showArrow);
        sectionsLayout->addWidget(toggle);
        sectionsLayout->addWidget(host);
    };
    section(QStringLiteral("Lavozimlar bo‘yicha"), m_roleRows, QStringLiteral("chatGroupRolesSection"));
    section(QStringLiteral("Userlar bo‘yicha"), m_userRows, QStringLiteral("chatGroupUsersSection"));
    sectionsLayout->addStretch();
    scroll->setWidget(sections);
    formLayout->addWidget(scroll, 1);
    m_save->setObjectName(QStringLiteral("chatGroupSave"));
    m_save->setProperty("role", QStringLiteral("primary"));
    formLayout->addWidget(m_save);
    m_body->addWidget(form);
    layout->addWidget(m_body, 1);
    connect(m_save, &QPushButton::clicked, this, [this] { _save(); });
    followLanguage(*this, tr, [this] { render(); });
    _init();
}

QCoro::Task<void> ChatGroupCreatePage::_init() {
    const Tr& tr = m_tr;
    const QPointer<ChatGroupCreatePage> self(this);
    m_loading = true;
    render();
    QString failure;
    QList<UserModel> users;
    QList<RoleModel> roles;
    try {
        QCoro::Task<QList<UserModel>> loadingUsers = m_chatService->getUsers(m_businessId);
        users = co_await loadingUsers;
        if (!self)
            co_return;
        QCoro::Task<QList<RoleModel>> loadingRoles = m_chatService->getRolesByBusiness(m_businessId);
        roles = co_await loadingRoles;
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    m_loading = false;
    if (failure.isEmpty()) {
        m_users = std::move(users);
        m_roles = std::move(roles);
    }
    render();
    if (!failure.isEmpty())
        _showFlush(m_tr.text(QStringLiteral("Ma'lumotlarni yuklashda xatolik: ")) + failure, NoticeBar::kRed,
                   QStringLiteral("error_outline"));
}

void ChatGroupCreatePage::setRoleTicked(const QString& roleId, bool ticked) {
    m_selectedRoleIds.removeAll(roleId);
    if (ticked)
        m_selectedRoleIds.append(roleId);
}

void ChatGroupCreatePage::setUserTicked(const QString& userId, bool ticked) {
    m_selectedUserIds.removeAll(userId);
    if (ticked)
        m_selectedUserIds.append(userId);
}

void ChatGroupCreatePage::render() {
    m_body->setCurrentIndex(m_loading ? 0 : 1);
    deleteLayoutItems(*m_roleRows);
    deleteLayoutItems(*m_userRows);
    for (const RoleModel& role : m_roles) {
        auto* tick = new QCheckBox(role.name);
        tick->setObjectName(QStringLiteral("chatGroupRole"));
        tick->setChecked(m_selectedRoleIds.contains(role.id));
        const QString id = role.id;
        connect(tick, &QCheckBox::toggled, this, [this, id](bool on) { setRoleTicked(id, on); });
        m_roleRows->addWidget(tick);
    }
    for (const UserModel& user : m_users) {
        auto* tick = new QCheckBox(user.firstName + QLatin1Char(' ') + user.lastName.value_or(QString()) +
                                   QStringLiteral(" — ") + user.username.value_or(QString()));
        tick->setObjectName(QStringLiteral("chatGroupUser"));
        tick->setChecked(m_selectedUserIds.contains(user.id));
        const QString id = user.id;
        connect(tick, &QCheckBox::toggled, this, [this, id](bool on) { setUserTicked(id, on); });
        m_userRows->addWidget(tick);
    }
    m_save->setEnabled(!m_saving);
    m_save->setText(m_tr.text(m_saving ? QStringLiteral("Saqlanmoqda...") : QStringLiteral("Saqlash")));
    Q_EMIT changed();
}

void ChatGroupCreatePage::_showFlush(const QString& message, const QColor& colour, const QString& icon) {
    NoticeBar::show(this, {}, message, colour, NoticeBar::Edge::Top, kFlushTime, QStringLiteral("chatGroupNotice"),
                    icon);
}

QCoro::Task<void> ChatGroupCreatePage::_save() {
    const Tr& tr = m_tr;
    const QPointer<ChatGroupCreatePage> self(this);
    if (m_saving)
        co_return;
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        _showFlush(m_tr.text(QStringLiteral("Guruh nomini kiriting")), NoticeBar::kOrange,
                   QStringLiteral("info_outline"));
        co_return;
    }
    if (!m_allStaff->isChecked() && m_selectedUserIds.isEmpty() && m_selectedRoleIds.isEmpty()) {
        _showFlush(m_tr.text(QStringLiteral(
                       "Kamida bitta user yoki lavozimni tanlang yoki \"Biznesdagi barcha hodimlar\"ni yoqing")),
                   NoticeBar::kOrange, QStringLiteral("info_outline"));
        co_return;
    }
    m_saving = true;
    render();
    QString failure;
    try {
        QCoro::Task<ChatRoom> creating = m_chatService->createAdvancedGroupChat(
            m_businessId, name, m_allStaff->isChecked(), m_selectedRoleIds, m_selectedUserIds);
        co_await creating;
    } catch (const std::exception&) {
        failure = failureText(std::current_exception(), tr);
    }
    if (!self)
        co_return;
    m_saving = false;
    render();
    if (!failure.isEmpty()) {
        _showFlush(m_tr.text(QStringLiteral("Chat xonasini yaratishda xatolik: ")) + failure, NoticeBar::kRed,
                   QStringLiteral("error_outline"));
        co_return;
    }
    _showFlush(m_tr.text(QStringLiteral("Chat xonasi yaratildi")), NoticeBar::kGreen, QStringLiteral("check_circle"));
    Q_EMIT created();
}

// --- group rooms ---------------------------------------------------------------------------

HrGroupChatRoomsPage::HrGroupChatRoomsPage(ApiClient& client, const Tr& tr, QString businessId, RoomServices services,
                                           QWidget* parent)
    : LoadingChatScreen(client, tr, std::make_unique<ChatService>(client), parent),
      m_businessId(std::move(businessId)),
      m_services(std::move(services)),
      m_pages(new QStackedWidget(this)),
      m_list(new QListWidget(this)),
      m_inside(new QWidget(this)),
      m_insideLayout(new QVBoxLayout(m_inside)) {
    setObjectName(QStringLiteral("hrGroupChatRoomsPage"));
    auto* layout = flushColumn(this);
    auto* listPage = new QWidget(m_pages);
    auto* listLayout = new QVBoxLayout(listPage);
    auto* header = new QHBoxLayout;
    header->addWidget(pageTitle(tr, QStringLiteral("HR Group chatlar"), listPage), 1);
    auto* add = tippedToolButton(listPage, QStringLiteral("chatGroupAddButton"), QStringLiteral("add"),
                                 QColor(0x33, 0x7A, 0xFF), 24, tr, QStringLiteral("Yangi group chat"));
    header->addWidget(add);
    listLayout->addLayout(header);
    m_list->setObjectName(QStringLiteral("chatGroupList"));
    fillListBody(*m_body, *m_list, tr, QStringLiteral("Hali group chatlar yo‘q"), QStringLiteral("chatGroupsEmpty"));
    listLayout->addWidget(m_body, 1);
    m_pages->addWidget(listPage);
    m_insideLayout->setContentsMargins(0, 0, 0, 0);
    auto* back = new QPushButton(m_inside);
    back->setObjectName(QStringLiteral("chatGroupBack"));
    bindText(*back, tr, QStringLiteral("Orqaga"), QStringLiteral("← "));
    m_insideLayout->addWidget(back, 0, Qt::AlignLeft);
    m_pages->addWidget(m_inside);
    layout->addWidget(m_pages);
    connect(add, &QToolButton::clicked, this, &HrGroupChatRoomsPage::_openCreatePage);
    connect(back, &QPushButton::clicked, this, &HrGroupChatRoomsPage::backToList);
    onRowChosen(*m_list, *this, [this](int row) { openRoomAt(row); });
    followLanguage(*this, tr, [this] { render(); });
    _init();
}

QString HrGroupChatRoomsPage::roomTitle(const ChatRoomSummary& room, const Tr& tr) {
    return room.name.isEmpty() ? tr.text(QStringLiteral("Guruh chat")) : room.name;
}

QCoro::Task<void> HrGroupChatRoomsPage::_init() {
    const QPointer<HrGroupChatRoomsPage> self(this);
    QCoro::Task<QString> reading = m_client.userStorage().fetchUserId();
    const QString userId = co_await reading;
    if (!self)
        co_return;
    m_userId = userId;
    QCoro::Task<void> loading = _loadRooms();
    co_await loading;
}

QCoro::Task<void> HrGroupChatRoomsPage::_loadRooms() {
    if (!m_userId)
        co_return;
    m_loading = true;
    render();
    // A reload that started later (a room's connection came back, a room was created) answers
    // for the list.
    auto loading = newestAnswer(this, m_roomLoads, m_chatService->getRoomsForUser(*m_userId));
    std::optional<LoadAnswer<QList<ChatRoomSummary>>> answer = co_await loading;
    if (!answer)
        co_return;
    m_loading = false;
    const QString failure = answer->failed() ? failureText(answer->failure(), m_tr) : QString();
    if (!answer->failed()) {
        QList<ChatRoomSummary>& rooms = answer->value();
        rooms.removeIf([](const ChatRoomSummary& room) { return !room.group; });
        m_rooms = std::move(rooms);
    }
    render();
    if (!failure.isEmpty())
        NoticeBar::show(this, {}, m_tr.text(QStringLiteral("Chat xonalarini yuklashda xatolik: ")) + failure,
                        NoticeBar::kRed, NoticeBar::Edge::Bottom, kFlushTime, QStringLiteral("chatGroupsNotice"));
}

void HrGroupChatRoomsPage::render() {
    showListBody(*m_body, m_loading, m_rooms.isEmpty());
    m_list->clear();
    for (const ChatRoomSummary& room : m_rooms) {
        addRow(m_list, QStringLiteral("forum"), roomTitle(room, m_tr),
               room.lastMessage.isEmpty() ? m_tr.text(QStringLiteral("Hali xabar yo‘q")) : room.lastMessage,
               room.unreadCount, false);
    }
    Q_EMIT changed();
}

void HrGroupChatRoomsPage::showInside(QWidget* page) {
    while (m_insideLayout->count() > 1) {
        QLayoutItem* item = m_insideLayout->takeAt(1);
        delete item->widget();
        delete item;
    }
    m_insideLayout->addWidget(page, 1);
    m_pages->setCurrentWidget(m_inside);
}

void HrGroupChatRoomsPage::_openCreatePage() {
    auto* page = new ChatGroupCreatePage(m_client, m_tr, m_businessId, m_inside);
    m_create = page;
    connect(page, &ChatGroupCreatePage::created, this, [this] {
        backToList();
        _loadRooms();
    });
    showInside(page);
}

void HrGroupChatRoomsPage::openRoomAt(int row) {
    if (row < 0 || row >= m_rooms.size())
        return;
    const ChatRoomSummary& room = m_rooms.at(row);
    auto* screen = new ChatGroupScreen(m_client, m_tr, room.id, roomTitle(room, m_tr), m_services, m_inside);
    m_room = screen;
    // While the connection was down the unread counts changed unseen, as the room's messages did.
    connect(screen, &ChatRoomScreen::liveRestored, this, [this] { _loadRooms(); });
    showInside(screen);
}

void HrGroupChatRoomsPage::backToList() {
    m_pages->setCurrentIndex(0);
    while (m_insideLayout->count() > 1) {
        QLayoutItem* item = m_insideLayout->takeAt(1);
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

}  // namespace kavsar::chat
