#include "shell/registration/bloc/registration_wizard.h"

#include "core/api_client/user_storage/user_storage.h"
#include "shell/registration/bloc/registration_logging.h"
#include "shell/registration/bloc/registration_request.h"
#include "shell/router/redirect_rules.h"
#include "shell/sign_in/bloc/login_bloc.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

namespace kavsar {

namespace {

// The countries whose numbers are accepted, each with a sample number.
struct PhoneSample {
    const char* flag;
    const char* label;
    const char* sample;
};

constexpr PhoneSample kPhoneSamples[] = {
    {"🇺🇿", "🇺🇿 O'zbekiston: ", "+998901234567"}, {"🇰🇿", "🇰🇿 Qozog'iston: ", "+77011234567"},
    {"🇷🇺", "🇷🇺 Rossiya: ", "+79161234567"},      {"🇰🇬", "🇰🇬 Qirg'iziston: ", "+996555123456"},
    {"🇹🇯", "🇹🇯 Tojikiston: ", "+992901234567"},
};

QString colored(const char* text) {
    return QStringLiteral("<color>") + QString::fromUtf8(text) + QStringLiteral("</color>");
}

QString phonePrompt() {
    QStringList lines;
    for (const PhoneSample& sample : kPhoneSamples)
        lines << QString::fromUtf8(sample.flag) + u' ' + colored(sample.sample);
    return QStringLiteral("📱 Telefon raqamingizni yozing. Quyidagi davlatlar raqamlari qabul qilinadi:\n\n") +
           lines.join(u'\n');
}

QString wrongFormatMessage() {
    QStringList lines;
    for (const PhoneSample& sample : kPhoneSamples)
        lines << QString::fromUtf8(sample.label) + colored(sample.sample);
    return QStringLiteral("🚫 Noto'g'ri format. Iltimos, raqamingizni quyidagi namunalarga moslab yozing:\n\n") +
           lines.join(u'\n') + QStringLiteral("\n\n☝️ Eslatma: Ortiqcha belgilarsiz, faqat raqam yozing.");
}

const QString kPasswordPrompt = QStringLiteral(
    "🗝 Parolingizni yozing. \n Masalan: <color>bilo35@vaKe+</color> \n Istalgan o'ziz o'ylab topgan parolni "
    "yozavering tizm sizni harqanday holatda himoyalaydi \n Juda muhim eslatma ushbu parolni eslab qoling bu siz "
    "bilan meni o'rtamdagi mahfiy so'z");
const QString kUsernamePrompt = QStringLiteral(
    "🧑🏻🦱Foydalanuvchi nomini yozing (login uchun) \n 🗣 Masalan bitta jumla <color>coder</color>. \n ☝️ "
    "Muhim "
    "eslatma bu yozayotgan login parolingizni eslab qoling ");
const QString kRestartGreeting =
    QStringLiteral("Assalomu Aleykum! Velqora ga xush kelibsiz. Ro'yxatdan o'tish uchun biznesingiz nomini yozing.");

// Uzbekistan, Kyrgyzstan and Tajikistan: 12 digits; Russia and Kazakhstan: 11 beginning with 7.
bool isAcceptedPhone(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
    }
    if (digits.size() == 12)
        return digits.startsWith(u"998") || digits.startsWith(u"996") || digits.startsWith(u"992");
    return digits.size() == 11 && digits.startsWith(u'7');
}

}  // namespace

const QString RegistrationWizard::kWelcome = QStringLiteral(
    "Assalomu alaykum! Velqora — sun’iy intelektga xush kelibsiz. 🤖📊\n\nAudit orqali biznesingizga oid "
    "tahlillarni "
    "ko‘rib chiqdim. Endi bu natijalarni amalda qilish kerak! 🚀\n\nHozir foydalanayotgan tizimingiz qanday "
    "bo‘lishidan qat’i nazar — Velqora sizga nazorat, aniqlik va 100% lik natija beradi \n• Siz shunchaki "
    "aytilganidek qiling\n• Natijalarni real vaqtda ko‘ring\n• Sun’iy ong yordamida kuchli qarorlar qabul "
    "qiling\n\n💡 Endi hammasi o'zgaradi— AI sizning biznesingiz uchun ishlay boshlaydi!\n\nQuyiga biznesingiz "
    "nomini yozing va birgalikda natijani kuchaytiramiz.✍️\nBinzes nomini yozing masalan: <color>Karzinka</color>");

QString toText(RegistrationStep step) {
    static const char* const names[] = {"businessName", "phoneNumber", "firstName", "lastName",
                                        "username",     "password",    "location",  "completed"};
    return QStringLiteral("RegistrationStep.") + QLatin1String(names[static_cast<int>(step)]);
}

RegistrationWizard::RegistrationWizard(RegistrationStart start, RegistrationService& service, LoginBloc& loginBloc,
                                       const UserStorage& session, PositionProvider& location, RegistrationHooks hooks,
                                       QObject* parent)
    : QObject(parent),
      m_start(std::move(start)),
      m_service(service),
      m_loginBloc(loginBloc),
      m_session(session),
      m_deviceLocation(location),
      m_hooks(std::move(hooks)) {
    m_username = m_start.initialUsername.value_or(QString());
    m_request = newRegistrationRequest(m_start.categoryId, m_username);
}

void RegistrationWizard::open() {
    if (m_start.aiMode && m_hooks.enableAiMode)
        m_hooks.enableAiMode();
    // The welcome comes first even when the device answers at once.
    addBotMessage(kWelcome);
    getCurrentLocation();
}

QCoro::Task<void> RegistrationWizard::getCurrentLocation() {
    QPointer<RegistrationWizard> self = this;
    PositionProvider& device = m_deviceLocation;
    const bool enabled = co_await device.isServiceEnabled();
    if (!self)
        co_return;
    if (!enabled) {
        addBotMessage(QStringLiteral("Joylashuv xizmatlari o'chirilgan. Iltimos, yoqing."));
        co_return;
    }
    PositionProvider::Permission permission = co_await device.checkPermission();
    if (!self)
        co_return;
    if (permission == PositionProvider::Permission::denied) {
        permission = co_await device.requestPermission();
        if (!self)
            co_return;
        if (permission == PositionProvider::Permission::denied) {
            addBotMessage(QStringLiteral("Joylashuv ruxsati rad etildi."));
            co_return;
        }
    }
    if (permission == PositionProvider::Permission::deniedForever) {
        addBotMessage(QStringLiteral("Joylashuv ruxsati doimiy rad etilgan."));
        co_return;
    }
    const std::optional<GeoPoint> position = co_await device.currentPosition();
    if (!self || !position)
        co_return;
    m_location = position;
    Q_EMIT changed();
}

void RegistrationWizard::addBotMessage(const QString& text, bool showLocationButton, bool showLoginButton) {
    ChatMessage message;
    message.content = text;
    message.showLocationButton = showLocationButton;
    message.showLoginButton = showLoginButton;
    m_messages.append(message);
    Q_EMIT changed();
}

void RegistrationWizard::addUserMessage(const QString& text, bool hidden) {
    ChatMessage message;
    message.type = ChatMessage::Type::user;
    message.content = text;
    message.hidden = hidden;
    m_messages.append(message);
    Q_EMIT changed();
}

void RegistrationWizard::moveTo(RegistrationStep step, const QString& question) {
    m_step = step;
    ++m_generation;
    addBotMessage(question, step == RegistrationStep::location);
}

boost::json::object& RegistrationWizard::userDto() {
    return m_request["userDto"].as_object();
}

QCoro::Task<void> RegistrationWizard::handleUserInput(QString text) {
    // A blank answer would become an empty name or password on the server.
    if (text.trimmed().isEmpty())
        co_return;
    const RegistrationStep step = m_step;
    const quint64 generation = m_generation;
    addUserMessage(text, step == RegistrationStep::password);

    QPointer<RegistrationWizard> self = this;
    switch (step) {
    case RegistrationStep::businessName:
        m_request["name"] = toolkit::json::toJsonString(text);
        m_request["branchDto"].as_object()["name"] = toolkit::json::toJsonString(text);
        moveTo(RegistrationStep::phoneNumber, phonePrompt());
        break;
    case RegistrationStep::phoneNumber: {
        qCInfo(lcRegistration).noquote() << "📱 User input phone:" << maskedPhone(text);
        if (!isAcceptedPhone(text)) {
            addBotMessage(wrongFormatMessage());
            break;
        }
        RegistrationService& service = m_service;
        const PhoneCheck check = co_await service.checkPhoneNumberAvailability(text);
        if (!self || generation != m_generation)
            co_return;
        if (check.result == PhoneCheck::Result::failed) {
            // The check says nothing about the number: only its error is shown.
            addBotMessage(check.errorMessage);
            break;
        }
        if (check.result == PhoneCheck::Result::taken) {
            addBotMessage(QStringLiteral("Bu raqam avval ro'yxatdan o'tgan.👀 Iltimos, boshqa raqam yozing.👇"));
            break;
        }
        userDto()["phoneNumber"] = toolkit::json::toJsonString(text);
        userDto()["email"] = toolkit::json::toJsonString(text);
        moveTo(RegistrationStep::firstName, QStringLiteral("👤Ismingizni yozing."));
        break;
    }
    case RegistrationStep::firstName:
        userDto()["firstName"] = toolkit::json::toJsonString(text);
        moveTo(RegistrationStep::lastName, QStringLiteral("👥Familiyangizni yozing."));
        break;
    case RegistrationStep::lastName:
        userDto()["lastName"] = toolkit::json::toJsonString(text);
        moveTo(RegistrationStep::username, kUsernamePrompt);
        break;
    case RegistrationStep::username: {
        RegistrationService& service = m_service;
        bool free = false;
        try {
            const bool answer = co_await service.checkUsernameAvailability(text);
            free = answer;
        } catch (const std::exception&) {
            // No answer at all: no reply; the name can be sent again.
            co_return;
        }
        if (!self || generation != m_generation)
            co_return;
        if (!free) {
            addBotMessage(QStringLiteral("❌ Bu foydalanuvchi <color>nomi band</color>. Iltimos, boshqa nom yozing."));
            break;
        }
        m_username = text;
        userDto()["username"] = toolkit::json::toJsonString(text);
        moveTo(RegistrationStep::password, kPasswordPrompt);
        break;
    }
    case RegistrationStep::password:
        m_password = text;
        userDto()["password"] = toolkit::json::toJsonString(text);
        moveTo(
            RegistrationStep::location,
            QStringLiteral("Parolingizni eslab qoling.\nEndi manzilingizni belgilash uchun quyidagi tugmani bosing:"));
        break;
    case RegistrationStep::location:
    case RegistrationStep::completed:
        break;
    }
}

void RegistrationWizard::pickLocation(GeoPoint point) {
    m_location = point;
    ChatMessage message;
    message.content =
        QStringLiteral("📍 Manzil tanlandi. Ro'yxatdan o'tishni yakunlash uchun pastdagi tugmani bosing. 👇");
    message.point = point;
    m_messages.append(message);
    Q_EMIT changed();
}

QCoro::Task<void> RegistrationWizard::submitRegistration() {
    if (m_submitting || m_step == RegistrationStep::completed)
        co_return;
    if (!m_location) {
        addBotMessage(QStringLiteral("Iltimos, manzilni tanlang."));
        co_return;
    }
    completeRegistrationRequest(m_request, m_location->latitude, m_location->longitude, m_start.initialChatId);
    m_submitting = true;
    addBotMessage(QStringLiteral("⏳ Ma'lumotlar saqlanmoqda, iltimos kuting..."));

    QPointer<RegistrationWizard> self = this;
    RegistrationService& service = m_service;
    const CreationAnswer answer = co_await service.createBusiness(m_request);
    if (!self)
        co_return;
    m_submitting = false;
    if (!answer.status) {
        addBotMessage(QStringLiteral("Xatolik yuz berdi: ") + answer.error);
        co_return;
    }
    if (*answer.status != 200) {
        addBotMessage(QStringLiteral("Ro'yxatdan o'tishda xatolik: ") + QString::fromUtf8(answer.body));
        co_return;
    }
    m_step = RegistrationStep::completed;
    ++m_generation;
    Q_EMIT changed();
    m_loginBloc.add(RegisterLoginSubmit{m_username, m_password});
    listenToSignIn();
}

void RegistrationWizard::listenToSignIn() {
    disconnect(m_signInListener);
    m_signInListener =
        connect(&m_loginBloc, &toolkit::bloc::BlocBase::stateChanged, this, &RegistrationWizard::onSignInState);
}

void RegistrationWizard::onSignInState() {
    const LoginStatus status = m_loginBloc.state().status;
    if (status == LoginStatus::success) {
        followSignIn();
    } else if (status == LoginStatus::failure) {
        addBotMessage(QStringLiteral("❌ Tizimga kirishda xatolik yuz berdi. Iltimos, qo'lda kiring."));
        addBotMessage(QStringLiteral("Login: ") + m_username, false, true);
    }
}

QCoro::Task<void> RegistrationWizard::followSignIn() {
    QPointer<RegistrationWizard> self = this;
    const UserStorage& session = m_session;
    const QStringList roles = co_await session.fetchCoreRoles();
    const std::optional<UserModel> user = co_await session.getCurrentUser();
    if (!self)
        co_return;
    if (user && !user->business.id.isEmpty() && user->business.category && m_hooks.saveBusinessInfo) {
        QCoro::Task<void> saving = m_hooks.saveBusinessInfo(user->business.id, user->business.category->id);
        co_await saving;
        if (!self)
            co_return;
    }
    QString location = QStringLiteral("/a");
    if (m_start.aiMode) {
        if (m_hooks.enableAiMode) {
            QCoro::Task<void> enabling = m_hooks.enableAiMode();
            co_await enabling;
            if (!self)
                co_return;
        }
        location = QStringLiteral("/socialdash");
    } else if (roles.size() == 1) {
        const QString userId = co_await session.fetchUserId();
        if (!self)
            co_return;
        const QString firstName =
            user && !user->firstName.isEmpty() ? user->firstName : QStringLiteral("Foydalanuvchi");
        location = roleDashboardLocation(roles.first(), userId, firstName).value_or(QStringLiteral("/a"));
    }
    // After the current frame, out of the sign-in state's notification.
    QTimer::singleShot(0, this, [this, location] {
        if (m_hooks.go)
            m_hooks.go(location);
    });
}

void RegistrationWizard::resetRegistration() {
    if (m_step == RegistrationStep::completed)
        return;
    m_step = RegistrationStep::businessName;
    ++m_generation;
    m_messages.clear();
    m_username.clear();
    m_password.clear();
    m_request = newRegistrationRequest(m_start.categoryId, QString());
    addBotMessage(kRestartGreeting);
}

}  // namespace kavsar
