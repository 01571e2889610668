#include "shell/sidebar/qirra_sidebar.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "kit/images/cached_image.h"
#include "kit/images/image_source.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/translated_text.h"
#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/service/menu_service.h"
#include "shell/profile/service/profile_service.h"
#include "shell/sidebar/profile_editor_dialog.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar {

namespace {

const QString kSuperAdmin = QStringLiteral("super admin");
// The application logo (compiled in with the profile screen's pictures).
const QString kLogoAsset = QStringLiteral(":/profil/app_logo.svg");

// GET `path` with the stored bearer token; the decoded body of a 200 answer.
QCoro::Task<boost::json::value> getWithToken(ApiClient& client, QString path, QueryItems query) {
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), Accepts::json());
    request.needsToken = true;
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return boost::json::value(answer.body());
}

QString textOf(const boost::json::object& map, std::string_view key) {
    const boost::json::value* value = map.if_contains(key);
    if (!value || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        throw toolkit::json::JsonTypeError(std::string(key), "string", "another kind");
    }
    return QString::fromUtf8(value->as_string().data(), qsizetype(value->as_string().size()));
}

const boost::json::object* objectOf(const boost::json::object& map, std::string_view key) {
    const boost::json::value* value = map.if_contains(key);
    return value && value->is_object() ? &value->as_object() : nullptr;
}

qint64 integerOf(const boost::json::value& value) {
    if (value.is_int64()) {
        return value.as_int64();
    }
    if (value.is_uint64() && value.as_uint64() <= quint64(std::numeric_limits<qint64>::max())) {
        return qint64(value.as_uint64());
    }
    throw toolkit::json::JsonTypeError("unreadCount", "integer", "another kind");
}

QLabel* sidebarLabel(const QString& name, QWidget* parent) {
    QLabel* label = plainLabel(QString(), parent, name);
    label->setProperty("sidebarText", true);
    return label;
}

}  // namespace

QirraSidebar::QirraSidebar(ApiClient& client, SidebarOptions options, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_options(std::move(options)),
      m_profileService(std::make_unique<ProfileService>(client)),
      m_images(std::make_unique<ImageSource>(
          [&client](QString path, ImageProgress) { return client.downloadFile(std::move(path)); })) {
    setObjectName(QStringLiteral("sidebar"));
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_StyledBackground);

    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* column = new QWidget(scroll);
    column->setObjectName(QStringLiteral("sidebarColumn"));
    column->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(10, 12, 10, 12);
    scroll->setWidget(column);

    auto* card = new QWidget(column);
    auto* cardLayout = flushRow(card);
    m_avatarBox = new QWidget(card);
    m_avatarBox->setFixedSize(44, 44);
    flushColumn(m_avatarBox);
    cardLayout->addWidget(m_avatarBox);
    auto* edit = new QToolButton(card);
    edit->setObjectName(QStringLiteral("editProfileButton"));
    edit->setText(QStringLiteral("✎"));
    edit->setFixedSize(18, 18);
    connect(edit, &QToolButton::clicked, this, &QirraSidebar::showEditProfileDialog);
    cardLayout->addWidget(edit, 0, Qt::AlignBottom);
    auto* names = new QVBoxLayout;
    m_name = sidebarLabel(QStringLiteral("sidebarName"), card);
    m_role = sidebarLabel(QStringLiteral("sidebarRole"), card);
    m_phone = sidebarLabel(QStringLiteral("sidebarPhone"), card);
    names->addWidget(m_name);
    names->addWidget(m_role);
    names->addWidget(m_phone);
    cardLayout->addLayout(names, 1);
    layout->addWidget(card);

    m_menuLayout = new QVBoxLayout;
    m_menuLayout->setSpacing(2);
    layout->addLayout(m_menuLayout);

    auto* divider = new QFrame(column);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    m_historyCaption = sidebarLabel(QStringLiteral("sidebarHistoryCaption"), column);
    layout->addWidget(m_historyCaption);

    m_actionsLayout = new QVBoxLayout;
    layout->addLayout(m_actionsLayout);
    layout->addWidget(buildContacts());
    layout->addStretch(1);

    renderUser();
    if (m_options.language) {
        followLanguage(*this, *m_options.language, [this] { showTexts(); });
    } else {
        showTexts();
    }
    start();
}

void QirraSidebar::showTexts() {
    m_historyCaption->setText(text(QStringLiteral("history_label")));
    renderRole();
    translateMenu();
    renderActions();
}

QirraSidebar::~QirraSidebar() = default;

QString QirraSidebar::text(const QString& key) const {
    return m_options.translate ? m_options.translate(key) : key;
}

bool QirraSidebar::isSuperAdmin() const {
    return m_user.roleName.toLower() == kSuperAdmin;
}

void QirraSidebar::setSelectedCode(int code) {
    m_selectedCode = code;
    renderMenu();
}

QCoro::Task<void> QirraSidebar::start() {
    const QPointer<QirraSidebar> self(this);
    loadMenuItems();
    co_await fetchUserData();
    if (!self) {
        co_return;
    }
    if (isSuperAdmin()) {
        co_await fetchUnreadSupportCount();
    } else {
        co_await fetchMySupportUnread();
    }
}

QCoro::Task<void> QirraSidebar::loadMenuItems() {
    const QPointer<QirraSidebar> self(this);
    QCoro::Task<std::optional<QList<MenuCategory>>> reading = MenuServices::readMenu(m_client.userStorage());
    std::optional<QList<MenuCategory>> entries = co_await reading;
    // Without a menu the progress indicator stays.
    if (!self || !entries) {
        co_return;
    }
    m_loadedMenu = std::move(entries);
    translateMenu();
}

void QirraSidebar::translateMenu() {
    if (m_loadedMenu) {
        MenuCategory home;
        home.title = text(QStringLiteral("home_page_label"));
        home.icon = QStringLiteral("home");
        home.route = QStringLiteral("/a");
        m_menu = {home};
        m_menu.append(translateMenuTitles(*m_loadedMenu, [this](const QString& key) { return text(key); }));
    }
    renderMenu();
}

QCoro::Task<void> QirraSidebar::fetchUserData() {
    const QPointer<QirraSidebar> self(this);
    const quint64 generation = ++m_userGeneration;
    try {
        const boost::json::object data = co_await m_profileService->fetchUserData();
        // A read started later (after a save) has the newer profile: this answer is stale.
        if (!self || generation != m_userGeneration) {
            co_return;
        }
        SidebarUser user = m_user;
        const QString firstName = textOf(data, "firstName");
        user.firstName =
            data.contains("firstName") && !data.at("firstName").is_null() ? firstName : QStringLiteral("Noma’lum");
        user.lastName = textOf(data, "lastName");
        user.username = textOf(data, "username");
        user.phoneNumber = textOf(data, "phoneNumber");
        const boost::json::object* role = objectOf(data, "role");
        user.roleName = role ? textOf(*role, "name") : QString();
        const boost::json::object* photo = objectOf(data, "photo");
        user.photoUrl = photo ? m_client.getImageUrl(textOf(*photo, "id")) : QString();
        m_user = user;
        renderUser();
        // The support inbox is offered to the super administrator only.
        renderActions();
    } catch (const std::exception& error) {
        qWarning().noquote() << "❌ Sidebar user fetch xatosi: " << error.what();
    }
}

void QirraSidebar::setUploadedPhoto(const QString& attachmentId) {
    m_user.photoUrl = m_client.getImageUrl(attachmentId);
    m_user.photoId = attachmentId;
    renderUser();
}

QCoro::Task<void> QirraSidebar::fetchUnreadSupportCount() {
    const QPointer<QirraSidebar> self(this);
    try {
        QCoro::Task<boost::json::value> request =
            getWithToken(m_client, QStringLiteral("chat/support-unread-counts"), QueryItems());
        const boost::json::value body = co_await request;
        if (!body.is_array()) {
            throw toolkit::json::JsonTypeError("", "array", "another kind");
        }
        qint64 total = 0;
        for (const boost::json::value& item : body.as_array()) {
            if (!item.is_object() || !item.as_object().contains("unreadCount")) {
                throw toolkit::json::JsonTypeError("unreadCount", "integer", "another kind");
            }
            total += integerOf(item.as_object().at("unreadCount"));
        }
        if (!self) {
            co_return;
        }
        m_supportUnreadTotal = int(std::clamp<qint64>(total, 0, std::numeric_limits<int>::max()));
        renderActions();
    } catch (const std::exception& error) {
        qWarning().noquote() << "❌ Support unread count xatosi: " << error.what();
    }
}

QCoro::Task<void> QirraSidebar::fetchMySupportUnread() {
    const QPointer<QirraSidebar> self(this);
    try {
        const std::optional<UserModel> user = co_await m_client.userStorage().getCurrentUser();
        if (!user) {
            co_return;
        }
        const QueryItems query{{QStringLiteral("userId"), user->id}};
        QCoro::Task<boost::json::value> request =
            getWithToken(m_client, QStringLiteral("chat/my-support-unread-count"), query);
        const boost::json::value body = co_await request;
        const qint64 count = integerOf(body);
        if (!self) {
            co_return;
        }
        m_mySupportUnread = int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max()));
        renderActions();
    } catch (const std::exception& error) {
        qWarning().noquote() << "❌ Foydalanuvchi uchun support unread xato: " << error.what();
    }
}

// The server names the owner's role "admin"; it is shown by the same translated name as on the
// staff pages, and every other role by the business's own name for it.
void QirraSidebar::renderRole() {
    const bool owner = m_user.roleName.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
    m_role->setText(owner ? text(QStringLiteral("staff_roles.admin")) : m_user.roleName);
}

void QirraSidebar::renderUser() {
    m_name->setText(m_user.firstName + QLatin1Char(' ') + m_user.lastName);
    renderRole();
    m_phone->setText(m_user.phoneNumber);
    retireLayoutItems(*m_avatarBox->layout());
    const bool showsPhoto = m_user.photoUrl.startsWith(QStringLiteral("http"));
    m_avatarBox->setProperty("showsPhoto", showsPhoto);
    m_avatarBox->setProperty("photoUrl", m_user.photoUrl);
    if (showsPhoto) {
        const QString id = QUrl(m_user.photoUrl).path().section(QLatin1Char('/'), -1);
        m_avatarBox->layout()->addWidget(
            new CachedImage(*m_images, QUrl::fromPercentEncoding(id.toUtf8()), 20, 40, 40, m_avatarBox));
        return;
    }
    auto* logo = new QLabel(m_avatarBox);
    logo->setObjectName(QStringLiteral("sidebarLogo"));
    logo->setPixmap(QIcon(kLogoAsset).pixmap(40, 40));
    m_avatarBox->layout()->addWidget(logo);
}

void QirraSidebar::renderMenu() {
    retireLayoutItems(*m_menuLayout);
    if (m_menu.isEmpty()) {
        QProgressBar* loading = busyBar(this, QStringLiteral("sidebarMenuLoading"));
        m_menuLayout->addWidget(loading);
        return;
    }
    for (int i = 0; i < m_menu.size(); ++i) {
        const MenuCategory& entry = m_menu.at(i);
        m_menuLayout->addWidget(buildMenuItem(i, entry));
        if (m_expandedIndex != i) {
            continue;
        }
        for (int k = 0; k < entry.subMenu.size(); ++k) {
            m_menuLayout->addWidget(buildSubItem(i * 100 + k, entry.subMenu.at(k)));
        }
    }
}

QWidget* QirraSidebar::buildMenuItem(int position, const MenuCategory& entry) {
    auto* row = new QPushButton(this);
    row->setObjectName(QStringLiteral("sidebarMenuRow"));
    row->setProperty("code", position);
    const bool highlighted = m_selectedCode == position;
    const bool group = !entry.subMenu.isEmpty();
    row->setProperty("highlighted", highlighted);
    row->setProperty("expanded", group && m_expandedIndex == position);
    QString title = entry.title;
    if (group) {
        title += m_expandedIndex == position ? QStringLiteral("  ▲") : QStringLiteral("  ▼");
    }
    row->setText(title);
    const QColor iconColor = highlighted ? QColor(Qt::black) : QColor(Qt::white);
    row->setIcon(entry.imagePath.isEmpty()
                     ? AppStyle::icon(entry.icon.isEmpty() ? QStringLiteral("category") : entry.icon, iconColor, 24)
                     : QIcon(menuPicture(entry.imagePath)));
    connect(row, &QPushButton::clicked, this, [this, position, group] {
        if (group) {
            m_expandedIndex = m_expandedIndex == position ? std::nullopt : std::optional<int>(position);
            renderMenu();
            return;
        }
        Q_EMIT itemSelected(position);
    });
    return row;
}

QWidget* QirraSidebar::buildSubItem(int code, const MenuCategory& entry) {
    auto* row = new QPushButton(this);
    row->setObjectName(QStringLiteral("sidebarSubMenuRow"));
    row->setProperty("code", code);
    const bool highlighted = m_selectedCode == code;
    row->setProperty("highlighted", highlighted);
    row->setText(entry.title);
    row->setIcon(AppStyle::icon(entry.icon.isEmpty() ? QStringLiteral("subdirectory_arrow_right") : entry.icon,
                                highlighted ? QColor(Qt::black) : QColor(255, 255, 255, 200), 20));
    connect(row, &QPushButton::clicked, this, [this, code] { Q_EMIT itemSelected(code); });
    return row;
}

void QirraSidebar::renderActions() {
    retireLayoutItems(*m_actionsLayout);
    struct Item {
        QString key;
        QString label;
        int badge;
        std::function<void()> action;
    };
    QList<Item> items;
    items.append({QStringLiteral("support"), text(QStringLiteral("Support")), m_mySupportUnread,
                  m_options.hooks.openSupportChat});
    if (isSuperAdmin()) {
        items.append({QStringLiteral("supportInbox"), text(QStringLiteral("Support xabarlari")), m_supportUnreadTotal,
                      m_options.hooks.openSupportInbox});
    }
    items.append({QStringLiteral("downloads"), text(QStringLiteral("downloads_label")), 0, {}});
    std::function<void()> signOut;
    if (m_options.hooks.signOut) {
        signOut = [this] {
            AppDialog::confirmSignOut(
                this, [this](const QString& key) { return text(key); }, m_options.hooks.signOut);
        };
    }
    items.append({QStringLiteral("logout"), text(QStringLiteral("logout_label")), 0, signOut});
    items.append({QStringLiteral("settings"), text(QStringLiteral("settings_label")), 0, {}});

    auto* grid = new QWidget(this);
    grid->setObjectName(QStringLiteral("sidebarActionGrid"));
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(10);
    for (int i = 0; i < items.size(); ++i) {
        const Item& item = items.at(i);
        auto* cell = new QPushButton(item.label, grid);
        cell->setObjectName(QStringLiteral("sidebarAction"));
        cell->setProperty("key", item.key);
        cell->setFixedHeight(44);
        if (item.badge >= 1) {
            auto* badge = new QLabel(QString::number(item.badge), cell);
            badge->setObjectName(QStringLiteral("sidebarBadge"));
            badge->move(4, 2);
        }
        if (item.action) {
            connect(cell, &QPushButton::clicked, this, [action = item.action] { action(); });
        }
        gridLayout->addWidget(cell, i / 2, i % 2);
    }
    m_actionsLayout->addWidget(grid);
}

QWidget* QirraSidebar::buildContacts() {
    auto* column = new QWidget(this);
    column->setObjectName(QStringLiteral("sidebarContacts"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    const SidebarContacts& contacts = m_options.contacts;
    // `kind` names the link's tint in the shell's sheet.
    auto addRow = [&](const QString& label, const QUrl& address, const char* kind) {
        if (address.isEmpty()) {
            return;
        }
        auto* row = new QPushButton(label + QStringLiteral("  ↗"), column);
        row->setObjectName(QStringLiteral("sidebarLink"));
        row->setProperty("address", address);
        row->setProperty("kind", QString::fromLatin1(kind));
        connect(row, &QPushButton::clicked, this, [this, address] { openLink(address); });
        layout->addWidget(row);
    };
    addRow(contacts.channelText, contacts.channelLink, "channel");
    if (!contacts.phoneNumber.isEmpty()) {
        addRow(contacts.phoneNumber, QUrl(QStringLiteral("tel:") + contacts.phoneNumber), "phone");
    }
    addRow(contacts.siteText, contacts.siteBase, "site");
    layout->addSpacing(8);
    if (!contacts.siteBase.isEmpty()) {
        QString base = contacts.siteBase.toString();
        while (base.endsWith(QLatin1Char('/'))) {
            base.chop(1);
        }
        addRow(QStringLiteral("Terms of Use"), QUrl(base + QStringLiteral("/terms")), "legal");
        addRow(QStringLiteral("Privacy Policy"), QUrl(base + QStringLiteral("/privacypolicy")), "legal");
    }
    return column;
}

void QirraSidebar::openLink(const QUrl& address) const {
    if (m_options.hooks.openLink) {
        m_options.hooks.openLink(address);
        return;
    }
    QDesktopServices::openUrl(address);
}

void QirraSidebar::showEditProfileDialog() {
    if (m_editor) {
        m_editor->raise();
        return;
    }
    auto* dialog = new ProfileEditorDialog(*this, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_editor = dialog;
    dialog->open();
}

}  // namespace kavsar
