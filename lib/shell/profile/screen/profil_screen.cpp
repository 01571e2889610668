#include "shell/profile/screen/profil_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/translation/tr.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/profile/service/profile_service.h"
#include "shell/profile/view/edit_profile_dialog.h"
#include "shell/profile/view/meta_sales_dialog.h"
#include "shell/profile/view/personal_app_dialog.h"
#include "shell/profile/view/profile_links.h"
#include "shell/profile/view/telegram_sales_dialog.h"
#include "shell/profile/widgets/flush_notice.h"
#include "shell/profile/widgets/full_width_deactivate_button.h"
#include "shell/profile/widgets/profile_avatar.h"
#include "shell/profile/widgets/referral_promo_card.h"
#include "shell/profile/widgets/sales_boost_widget.h"
#include "shell/profile/widgets/sales_channel_card.h"
#include "shell/root/app.h"
#include "shell/root/deep_link_source.h"
#include "shell/root/platform_channels.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"
#include "toolkit/json/scalar_values.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcorotimer.h>

#include <array>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcProfilScreen, "kavsar.profile")

const QString kUnknown = QStringLiteral("Noma’lum");
const QString kFailed = QStringLiteral("Xatolik yuz berdi");
constexpr int kAvatarRadius = 40;
constexpr std::chrono::milliseconds kSignOutPause{100};

struct Channel {
    const char* key;
    const char* image;
    const char* status;
};

const std::array<Channel, 4> kChannels{{
    {"sell_on_telegram", ":/profil/telegram3d.svg", "ready"},
    {"sell_on_personal_app", ":/profil/appstore3d.svg", "on_order"},
    {"sell_on_instagram", ":/profil/instagramm3d.svg", "coming_soon"},
    {"sell_on_facebook", ":/profil/facebook3d.svg", "coming_soon"},
}};

// A text of the record; "Noma’lum" when it is missing or null.
QString textOrUnknown(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    if (!value || value->is_null())
        return kUnknown;
    if (!value->is_string())
        throw toolkit::json::JsonTypeError(std::string(key), "string", toolkit::json::kindName(*value));
    return toolkit::json::toQString(value->get_string());
}

// An id sent as text or as a number; none when missing or null.
std::optional<QString> idText(const boost::json::value* value, std::string_view key) {
    if (!value || value->is_null())
        return std::nullopt;
    if (value->is_string() || value->is_int64() || value->is_uint64())
        return toolkit::json::scalarText(value);
    throw toolkit::json::JsonTypeError(std::string(key), "string or integer", toolkit::json::kindName(*value));
}

const boost::json::object* objectAt(const boost::json::object& record, std::string_view key) {
    const boost::json::value* value = record.if_contains(key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_object())
        throw toolkit::json::JsonTypeError(std::string(key), "object", toolkit::json::kindName(*value));
    return &value->get_object();
}

QLabel* wrappedLabel(QWidget* parent, const QString& name) {
    return plainLabel(QString(), parent, name, LabelWrap::Words);
}

QString deactivationNotice(int status) {
    switch (status) {
    case 403:
        return QStringLiteral("Siz bu amalni bajara olmaysiz");
    case 404:
        return QStringLiteral("Foydalanuvchi topilmadi");
    default:
        return kFailed;
    }
}

}  // namespace

ProfilScreen::ProfilScreen(App& app, QWidget* parent)
    : ProfilScreen(app.apiClient(), app.authenticationBloc(), app.tr(), app.channels(), parent) {}

ProfilScreen::ProfilScreen(ApiClient& client, AuthenticationBloc& authentication, const Tr& tr,
                           toolkit::channels::ChannelRegistry& channels, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_authentication(authentication),
      m_tr(tr),
      m_channels(channels),
      m_service(std::make_shared<ProfileService>(client)) {
    setObjectName(QStringLiteral("profilScreen"));
    build();
    render();
    connect(&m_tr, &Tr::languageChanged, this, &ProfilScreen::render);
    fetchUserData();
    connect(&DeepLinkSource::of(m_channels), &DeepLinkSource::linkReceived, this, &ProfilScreen::onDeepLink);
}

ProfilScreen::~ProfilScreen() = default;

void ProfilScreen::build() {
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    auto* content = new QWidget(scroll);
    auto* column = paddedColumn(content, 16, 16);

    // The user card.
    auto* card = new QWidget(content);
    card->setObjectName(QStringLiteral("userCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    castShadow(*card, 12, 2, QColor(0, 0, 0, 30));
    auto* cardLayout = paddedColumn(card, 16);
    auto* top = new QHBoxLayout;
    auto* avatarBox = new QWidget(card);
    avatarBox->setFixedSize(2 * kAvatarRadius, 2 * kAvatarRadius);
    m_avatar = new ProfileAvatar(m_client, kAvatarRadius, avatarBox);
    m_avatar->setObjectName(QStringLiteral("profileAvatar"));
    m_editButton = new QToolButton(avatarBox);
    m_editButton->setObjectName(QStringLiteral("editProfileButton"));
    m_editButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_editButton->setFixedSize(26, 26);
    m_editButton->move(2 * kAvatarRadius - 26, 2 * kAvatarRadius - 26);
    // The form sends the loaded names and login back: it opens only once they are loaded.
    m_editButton->setEnabled(false);
    connect(m_editButton, &QToolButton::clicked, this, &ProfilScreen::openEditDialog);
    connect(m_avatar, &ProfileAvatar::clicked, this, [this] {
        if (m_editButton->isEnabled())
            openEditDialog();
    });
    top->addWidget(avatarBox, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    m_firstNameLabel = wrappedLabel(card, QStringLiteral("firstNameLabel"));
    m_lastNameLabel = wrappedLabel(card, QStringLiteral("lastNameLabel"));
    names->addWidget(m_firstNameLabel);
    names->addWidget(m_lastNameLabel);
    names->addStretch(1);
    top->addLayout(names, 1);
    cardLayout->addLayout(top);
    auto addRow = [&](QStyle::StandardPixmap icon, QLabel* label) {
        auto* row = new QHBoxLayout;
        auto* iconLabel = new QLabel(card);
        iconLabel->setPixmap(style()->standardIcon(icon).pixmap(18, 18));
        row->addWidget(iconLabel);
        row->addWidget(label, 1);
        cardLayout->addLayout(row);
    };
    m_loginLabel = wrappedLabel(card, QStringLiteral("loginLabel"));
    m_phoneLabel = wrappedLabel(card, QStringLiteral("phoneLabel"));
    m_roleLabel = wrappedLabel(card, QStringLiteral("roleLabel"));
    addRow(QStyle::SP_DirHomeIcon, m_loginLabel);
    addRow(QStyle::SP_DialogApplyButton, m_phoneLabel);
    addRow(QStyle::SP_FileDialogInfoView, m_roleLabel);
    column->addWidget(card);

    column->addWidget(new SalesBoostWidget(m_tr, content));

    auto* channels = new QGridLayout;
    channels->setSpacing(8);
    for (std::size_t index = 0; index < kChannels.size(); ++index) {
        const Channel& channel = kChannels[index];
        const QString key = QString::fromLatin1(channel.key);
        auto* channelCard = new SalesChannelCard(
            m_tr.text(key), QString::fromLatin1(channel.image), [this, key] { onChannelTap(key); },
            m_tr.text(QString::fromLatin1(channel.status)), content);
        channelCard->setObjectName(QStringLiteral("channel_") + key);
        channels->addWidget(channelCard, int(index / 2), int(index % 2));
    }
    column->addLayout(channels);

    column->addWidget(new ReferralPromoCard(m_tr, ProfileLinks::referralTutorialVideo(),
                                            ReferralPromoPalette::standard(),
                                            QString::fromLatin1(ReferralPromoCard::kWatermarkIcon), content));
    auto* deactivate = new FullWidthDeactivateButton(
        m_tr, [this] { return deactivateAccount(); }, content);
    deactivate->setObjectName(QStringLiteral("fullWidthDeactivateButton"));
    column->addWidget(deactivate);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

void ProfilScreen::render() {
    m_avatar->setPhotoUrl(m_photoUrl);
    // A value the record lacks is named in the interface language; the others are shown as sent.
    const auto shown = [this](const QString& value) { return value == kUnknown ? m_tr.text(kUnknown) : value; };
    m_firstNameLabel->setText(m_tr.text(QStringLiteral("first_name")) + QStringLiteral(": ") + shown(m_firstName));
    m_lastNameLabel->setText(m_tr.text(QStringLiteral("last_name")) + QStringLiteral(": ") + shown(m_lastName));
    m_loginLabel->setText(m_tr.text(QStringLiteral("Login: ")) + shown(m_login));
    m_phoneLabel->setText(m_tr.text(QStringLiteral("Tel: ")) + shown(m_phone));
    m_roleLabel->setText(m_tr.text(QStringLiteral("role.title")) + QStringLiteral(": ") + shown(m_roleName));
    m_editButton->setEnabled(m_loaded);
}

QCoro::Task<void> ProfilScreen::fetchUserData() {
    const QPointer<ProfilScreen> self(this);
    const std::shared_ptr<ProfileService> service = m_service;
    const quint64 generation = ++m_loadGeneration;
    try {
        QCoro::Task<boost::json::object> loading = service->fetchUserData();
        const boost::json::object record = co_await std::move(loading);
        if (!self || generation != m_loadGeneration)
            co_return;
        applyUser(record);
    } catch (const std::exception& error) {
        qCWarning(lcProfilScreen).noquote()
            << QStringLiteral("Foydalanuvchi ma’lumotlarini olishda xato: %1").arg(QString::fromUtf8(error.what()));
    }
}

void ProfilScreen::applyUser(const boost::json::object& record) {
    // Everything is read before anything changes: a record with a value of the wrong kind
    // leaves the card as it was.
    const QString firstName = textOrUnknown(record, "firstName");
    const QString lastName = textOrUnknown(record, "lastName");
    const QString login = textOrUnknown(record, "username");
    const QString phone = textOrUnknown(record, "phoneNumber");
    const boost::json::object* role = objectAt(record, "role");
    const QString roleName = role ? textOrUnknown(*role, "name") : kUnknown;
    QString photoUrl;
    if (const boost::json::object* photo = objectAt(record, "photo")) {
        if (const std::optional<QString> photoId = idText(photo->if_contains("id"), "photo.id"))
            photoUrl = m_client.getImageUrl(*photoId);
    }
    QString businessId;
    std::optional<QString> categoryId;
    if (const boost::json::object* business = objectAt(record, "business")) {
        businessId = idText(business->if_contains("id"), "business.id").value_or(QString());
        if (const boost::json::object* category = objectAt(*business, "category"))
            categoryId = idText(category->if_contains("id"), "business.category.id");
    }
    qCInfo(lcProfilScreen).noquote() << QStringLiteral("📦 Business category ID: ") +
                                            categoryId.value_or(QStringLiteral("null"));

    m_firstName = firstName;
    m_lastName = lastName;
    m_login = login;
    m_phone = phone;
    m_roleName = roleName;
    m_photoUrl = photoUrl;
    m_businessId = businessId;
    m_loaded = true;
    render();
}

void ProfilScreen::openEditDialog() {
    const QPointer<ProfilScreen> self(this);
    EditProfileInputs inputs{
        .firstName = m_firstName,
        .lastName = m_lastName,
        .login = m_login,
        .photoId = m_photoId,
        .photoUrl = m_photoUrl,
        .service = m_service,
        .afterSave =
            [self] {
                if (self)
                    self->fetchUserData();
            },
        .onPhotoId =
            [self](const QString& id) {
                if (self)
                    self->m_photoId = id;
            },
        .onPhotoUrl =
            [self](const QString& url) {
                if (!self)
                    return;
                self->m_photoUrl = url;
                self->render();
            },
    };
    showEditProfileDialog(this, m_client, m_tr, std::move(inputs));
}

QCoro::Task<void> ProfilScreen::onChannelTap(QString key) {
    const QPointer<ProfilScreen> self(this);
    if (m_businessId.isEmpty()) {
        const std::shared_ptr<ProfileService> service = m_service;
        UserStorage& storage = m_client.userStorage();
        QString businessId;
        try {
            QCoro::Task<std::optional<QString>> lookup = service->getBusinessId();
            const std::optional<QString> found = co_await std::move(lookup);
            businessId = found.value_or(QString());
            if (businessId.isEmpty()) {
                qCWarning(lcProfilScreen).noquote() << QStringLiteral("❌ Biznes ID topilmadi");
                co_return;
            }
            QCoro::Task<void> storing = storage.setBusinessId(businessId);
            co_await std::move(storing);
        } catch (const std::exception& error) {
            qCWarning(lcProfilScreen).noquote() << QStringLiteral("❌ Biznes ID topilmadi: %1").arg(error.what());
            co_return;
        }
        if (!self)
            co_return;
        m_businessId = businessId;
    }
    if (self)
        showChannelDialog(key);
}

void ProfilScreen::showChannelDialog(const QString& key) {
    QDialog* dialog = nullptr;
    if (key == QLatin1String("sell_on_telegram"))
        dialog = new TelegramSalesDialog(m_businessId, m_tr, this, window());
    else if (key == QLatin1String("sell_on_instagram") || key == QLatin1String("sell_on_facebook"))
        dialog = makeMetaSalesDialog(m_client, m_businessId, m_tr, m_channels, window());
    else
        dialog = new PersonalAppDialog(m_tr, m_channels, window());
    if (!dialog)
        return;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->open();
}

void ProfilScreen::onDeepLink(const QUrl& link) {
    if (link.host() == QLatin1String(kMetaConnectedHost) && isVisible())
        FlushNotice::show(this, QStringLiteral("Meta ulanish yakunlandi"));
}

QCoro::Task<bool> ProfilScreen::deactivateAccount() {
    const QPointer<ProfilScreen> self(this);
    // The root owns these; they outlive the page, which may go while the request runs.
    const QPointer<AuthenticationBloc> authentication(&m_authentication);
    ApiClient& client = m_client;
    auto notice = [self](const QString& text) {
        if (self && self->isVisible())
            FlushNotice::show(self, text);
    };
    try {
        QCoro::Task<QString> readingId = client.userStorage().fetchUserId();
        const QString userId = co_await std::move(readingId);
        qCInfo(lcProfilScreen).noquote() << QStringLiteral("User ID: ") + userId;
        // "user//deactivate" would reach another endpoint than this user's.
        if (userId.isEmpty())
            throw std::runtime_error("no user id is stored");
        // A proxy's page sent with 200 deleted nothing: the session must not end over it.
        Accepts accepts = Accepts::statusOnly();
        accepts.otherAnswersRefuse = true;
        ServerRequest request = ServerRequest::put(
            QStringLiteral("user/") + pathSegment(userId) + QStringLiteral("/deactivate"), {}, std::move(accepts));
        request.hideBodies = true;
        request.needsToken = true;
        request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        try {
            QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
            co_await std::move(sending);
        } catch (const ServerRefusal& refusal) {
            notice(deactivationNotice(refusal.status()));
            co_return false;
        }
        notice(QStringLiteral("Hisobingiz muvaffaqiyatli o‘chirildi"));
        // The account is gone on the server: the session ends whatever happens here, whether
        // or not the page is still shown.
        try {
            QCoro::Task<void> clearing = client.userStorage().clearOnLogout();
            co_await std::move(clearing);
        } catch (const std::exception& error) {
            qCWarning(lcProfilScreen).noquote() << QStringLiteral("Deactivate error: %1").arg(error.what());
        }
        QCoro::Task<> pause = QCoro::sleepFor(kSignOutPause);
        co_await std::move(pause);
        if (authentication)
            authentication->add(LoggedOut{});
        co_return true;
    } catch (const std::exception& error) {
        qCWarning(lcProfilScreen).noquote() << QStringLiteral("Deactivate error: %1").arg(error.what());
        notice(kFailed);
        co_return false;
    }
}

}  // namespace kavsar
