#include "shell/sign_in/view/login_view.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/page_scroll.h"
#include "kit/widgets/toggle_switch.h"
#include "shell/language/language_selector.h"
#include "shell/router/redirect_rules.h"
#include "shell/sign_in/bloc/user_storage_to.h"
#include "shell/sign_in/view/login_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcLoginView, "kavsar.login.view")

constexpr std::chrono::milliseconds kFlushTime{2000};

const QString kSocialDashboard = QStringLiteral("/socialdash");
const QString kHome = QStringLiteral("/a");
const QString kAiAssistant = QStringLiteral("/ai-assistant");
const QString kCategoriesPath = QStringLiteral("/business-category");
const QString kBotUnavailable = QString::fromUtf8("Telegram ochilmayapti. @YourBotUsername orqali bog‘laning.");

// The page's looks are rules of the application's style sheet (by object name): a style
// sheet of the widget's own would make Qt polish the whole page again whenever it is moved
// into the window.
QPushButton* outlined(const QString& label, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A JSON array whose every element is an object; anything else is a format failure.
QList<boost::json::object> objectList(const boost::json::value& data, const char* what) {
    const boost::json::array* array = data.if_array();
    if (!array) {
        throw toolkit::json::JsonTypeError(what, "array", toolkit::json::kindName(data));
    }
    QList<boost::json::object> objects;
    for (const boost::json::value& element : *array) {
        if (!element.is_object()) {
            throw toolkit::json::JsonTypeError(what, "array of objects", toolkit::json::kindName(element));
        }
        objects.append(element.get_object());
    }
    return objects;
}

}  // namespace

QString startScreenAfterSignIn(bool aiAssistantMode, const QStringList& coreRoles, const QString& userId,
                               const QString& firstName) {
    if (aiAssistantMode) {
        return kSocialDashboard;
    }
    if (coreRoles.size() == 1) {
        if (const std::optional<QString> dashboard = roleDashboardLocation(coreRoles.first(), userId, firstName)) {
            return *dashboard;
        }
    }
    return kHome;
}

LoginView::LoginView(LoginBloc& bloc, LoginPageDependencies dependencies, bool aiAssistantMode, bool startRegistration,
                     QWidget* parent)
    : QWidget(parent),
      m_bloc(bloc),
      m_deps(std::move(dependencies)),
      m_access(PersistentStorage(m_deps.preferences)),
      m_aiAssistantMode(aiAssistantMode),
      m_startRegistration(startRegistration) {
    setObjectName(QStringLiteral("loginView"));
    // Its white comes from the application style sheet (#loginView), which it draws itself
    // (paintEvent). That background is opaque, so nothing under the page is painted: the
    // window and the root's layers would each fill the whole window first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    QScrollArea* scroll = scrollFillingPage(*this);
    auto* content = new QWidget;
    content->setMaximumWidth(460);
    auto* centre = new QWidget;
    auto* centreRow = new QHBoxLayout(centre);
    centreRow->addStretch();
    // Centred both ways: on a tall window the form sits in the middle, not at the top.
    centreRow->addWidget(content, 1, Qt::AlignVCenter);
    centreRow->addStretch();
    scroll->setWidget(centre);
    // The page is white to its edges: the scroll area and its content let the page's own
    // background through instead of filling with the window colour.
    scroll->viewport()->setAutoFillBackground(false);
    centre->setAutoFillBackground(false);

    auto* column = paddedColumn(content, 24, 12);

    auto* welcome = new RichTypewriterText(text("welcome_part1"), text("welcome_part2"), content);
    column->addWidget(welcome);

    const LoginState& start = m_bloc.state();
    m_login = new QLineEdit(content);
    m_login->setObjectName(QStringLiteral("loginField"));
    translated("login_hint", [this](const QString& hint) { m_login->setPlaceholderText(hint); });
    m_login->setText(start.login);
    m_login->addAction(AppStyle::icon(QStringLiteral("person"), AppColors::mutedText, 20), QLineEdit::LeadingPosition);
    m_login->setMinimumHeight(44);
    connect(m_login, &QLineEdit::textChanged, this,
            [this](const QString& value) { m_bloc.add(UserLoginChanged{value}); });
    column->addWidget(m_login);

    auto* passwordRow = new QHBoxLayout;
    m_password = new QLineEdit(content);
    m_password->setObjectName(QStringLiteral("passwordField"));
    translated("password", [this](const QString& hint) { m_password->setPlaceholderText(hint); });
    m_password->setText(start.password);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->addAction(AppStyle::icon(QStringLiteral("lock"), AppColors::mutedText, 20), QLineEdit::LeadingPosition);
    m_password->setMinimumHeight(44);
    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString& value) { m_bloc.add(UserPasswordChanged{value}); });
    // The eye sits inside the field at its end, so the field is as wide as the login's.
    m_visibility = new QToolButton(m_password);
    m_visibility->setObjectName(QStringLiteral("passwordVisibility"));
    m_visibility->setAutoRaise(true);
    m_visibility->setCursor(Qt::ArrowCursor);
    connect(m_visibility, &QToolButton::clicked, this, [this] {
        m_passwordHidden = !m_passwordHidden;
        render();
    });
    auto* eyeRow = new QHBoxLayout(m_password);
    eyeRow->setContentsMargins(0, 0, 6, 0);
    eyeRow->addStretch();
    eyeRow->addWidget(m_visibility);
    m_password->setTextMargins(0, 0, 32, 0);
    passwordRow->addWidget(m_password, 1);
    column->addLayout(passwordRow);

    auto* rememberRow = new QHBoxLayout;
    auto* rememberColumn = new QVBoxLayout;
    auto* rememberLabel = new QLabel(content);
    translated("remember_me", [rememberLabel](const QString& label) { rememberLabel->setText(label); });
    rememberLabel->setTextFormat(Qt::PlainText);
    m_remember = new ToggleSwitch(content);
    m_remember->setObjectName(QStringLiteral("rememberSwitch"));
    m_remember->setChecked(start.isSaved);
    connect(m_remember, &ToggleSwitch::toggled, this, [this](bool on) { m_bloc.add(SaveChanged{on}); });
    m_rememberState = plainLabel(QString(), content, QStringLiteral("rememberState"));
    auto* toggleRow = new QHBoxLayout;
    toggleRow->addWidget(m_remember);
    toggleRow->addWidget(m_rememberState);
    toggleRow->addStretch();
    rememberColumn->addWidget(rememberLabel);
    rememberColumn->addLayout(toggleRow);
    auto* forgot = new QPushButton(content);
    translated("forgot_password", [forgot](const QString& label) { forgot->setText(label); });
    forgot->setObjectName(QStringLiteral("forgotPasswordButton"));
    forgot->setFlat(true);
    connect(forgot, &QPushButton::clicked, this, [this] { openForgotPassword(); });
    rememberRow->addLayout(rememberColumn, 1);
    rememberRow->addWidget(forgot, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(rememberRow);

    m_submit = new QPushButton(content);
    m_submit->setObjectName(QStringLiteral("loginButton"));
    translated("login", [this](const QString& label) { m_submit->setText(label); });
    m_submit->setMinimumHeight(48);
    connect(m_submit, &QPushButton::clicked, this, &LoginView::submit);
    connect(m_login, &QLineEdit::returnPressed, this, &LoginView::submit);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginView::submit);
    column->addWidget(m_submit);
    // A slow sign-in shows that it is under way.
    m_progress = busyBar(content, QStringLiteral("signInProgress"));
    m_progress->setMaximumHeight(4);
    m_progress->setVisible(false);
    column->addWidget(m_progress);

    QPushButton* ai = outlined(QString(), QStringLiteral("aiAssistantButton"), content);
    translated("ai_assistant.title", [ai](const QString& label) { ai->setText(QStringLiteral("✦ ") + label); });
    connect(ai, &QPushButton::clicked, this, [this] {
        if (m_deps.go) {
            m_deps.go(kAiAssistant);
        }
    });
    column->addWidget(ai);
    if (m_deps.openAuditChat) {
        QPushButton* audit = outlined(text("free_audit"), QStringLiteral("freeAuditButton"), content);
        translated("free_audit", [audit](const QString& label) { audit->setText(label); });
        connect(audit, &QPushButton::clicked, this, [this] { runFreeAudit(); });
        column->addWidget(audit);
    }
    QPushButton* signUp = outlined(text("sign_up"), QStringLiteral("signUpButton"), content);
    translated("sign_up", [signUp](const QString& label) { signUp->setText(label); });
    connect(signUp, &QPushButton::clicked, this, [this] { handleRegisterFlow(); });
    column->addWidget(signUp);
    if (m_deps.showWhoIsThisFor) {
        QPushButton* who =
            outlined(QStringLiteral("▶ ") + text("program_who_for"), QStringLiteral("whoIsThisForButton"), content);
        translated("program_who_for", [who](const QString& label) { who->setText(QStringLiteral("▶ ") + label); });
        connect(who, &QPushButton::clicked, this, [this] { m_deps.showWhoIsThisFor(this); });
        column->addWidget(who);
    }

    if (m_deps.tr) {
        // The same picker as the signed-in user's: each language by its own name.
        column->addWidget(new LanguageSelector(*m_deps.tr, content), 0, Qt::AlignHCenter);
    }

    // A click on the line opens the terms.
    auto* terms = new LinkText(content);
    terms->setObjectName(QStringLiteral("termsButton"));
    terms->setAlignment(Qt::AlignCenter);
    translated("terms_agreement", [terms](const QString& label) { terms->setText(label); });
    connect(terms, &LinkText::clicked, this, [this] {
        if (m_deps.tr) {
            TermsDialog::showTermsDialog(*m_deps.tr, this);
        }
    });
    column->addWidget(terms);

    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &LoginView::onState);
    if (m_deps.tr) {
        connect(m_deps.tr, &Tr::languageChanged, this, [this, welcome] {
            welcome->setParts(text("welcome_part1"), text("welcome_part2"));
            retranslate();
        });
    }
    render();

    // Opening "/login" always leaves the AI-assistant-only mode; nothing waits for the write.
    storeAiAssistantMode(m_access, m_aiAssistantMode);
    if (m_startRegistration && !m_registrationStarted) {
        m_registrationStarted = true;
        QPointer<LoginView> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->handleRegisterFlow();
            }
        });
    }
}

LoginView::~LoginView() = default;

void LoginView::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void LoginView::translated(const char* key, std::function<void(const QString&)> apply) {
    apply(text(key));
    m_translations.append({key, std::move(apply)});
}

void LoginView::retranslate() {
    for (const auto& [key, apply] : m_translations)
        apply(text(key));
    render();
}

QString LoginView::text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_deps.tr ? m_deps.tr->text(name) : name;
}

void LoginView::submit() {
    // One sign-in at a time; the container drops a second one as well.
    const LoginState& state = m_bloc.state();
    if (state.isValid() && state.status != LoginStatus::loading) {
        m_bloc.add(LoginSubmit{});
    }
}

void LoginView::render() {
    const LoginState& state = m_bloc.state();
    const bool loading = state.status == LoginStatus::loading;
    const bool valid = state.isValid() && !loading;
    m_submit->setEnabled(valid);
    m_progress->setVisible(loading);
    m_password->setEchoMode(m_passwordHidden ? QLineEdit::Password : QLineEdit::Normal);
    // The eye shows what a click does: "visibility" while hidden, crossed out while shown.
    AppStyle::setIcon(*m_visibility, m_passwordHidden ? QStringLiteral("visibility") : QStringLiteral("visibility_off"),
                      AppColors::mutedText, 20);
    m_visibility->setToolTip(m_passwordHidden ? text("login.show_password") : text("login.hide_password"));
    m_rememberState->setText(state.isSaved ? QStringLiteral("✔ ") + text("yes") : QStringLiteral("⇠ ") + text("no"));
    if (m_rememberState->property("saved").toBool() != state.isSaved) {
        m_rememberState->setProperty("saved", state.isSaved);
        repolish(*m_rememberState);
    }
}

void LoginView::onState() {
    render();
    const LoginStatus status = m_bloc.state().status;
    if (status == m_lastStatus) {
        return;
    }
    m_lastStatus = status;
    if (status == LoginStatus::failure) {
        // This failure's own text only: an older one's would mislead.
        // The client's own words follow the language; what the server said stays as said.
        const QString reason = m_bloc.lastClientFailure() && m_deps.tr
                                   ? failureText(text("Xatolik yuz berdi"), m_bloc.lastClientFailure(), *m_deps.tr)
                                   : m_bloc.lastFailureText();
        failureNotice(reason.isEmpty() ? text("login_failed") : text("login_failed") + u'\n' + reason);
    } else if (status == LoginStatus::success) {
        onSuccess();
    }
}

void LoginView::failureNotice(const QString& message) {
    AppToast::errorToast(this, message);
}

QCoro::Task<void> LoginView::onSuccess() {
    QPointer<LoginView> self(this);
    const bool aiMode = m_aiAssistantMode;
    const AiAssistantAccess access = m_access;
    const UserStorage* session = m_deps.session;
    const UserStorageTO businessStore{PersistentStorage(m_deps.preferences)};
    if (aiMode) {
        QCoro::Task<void> writing = storeAiAssistantMode(access, true);
        co_await writing;
        if (!self) {
            co_return;
        }
    }
    QStringList roles;
    std::optional<UserModel> user;
    QString userId;
    try {
        roles = co_await session->fetchCoreRoles();
        user = co_await session->getCurrentUser();
        userId = co_await session->fetchUserId();
    } catch (const std::exception& error) {
        qCWarning(lcLoginView) << "the signed-in session cannot be read:" << error.what();
        co_return;
    }
    if (!self) {
        co_return;
    }
    const QString businessId = user ? user->business.id : QString();
    const QString categoryId = user && user->business.category ? user->business.category->id : QString();
    qCInfo(lcLoginView).noquote() << QStringLiteral("Business ID: ") + businessId;
    qCInfo(lcLoginView).noquote() << QStringLiteral("Category ID: ") + categoryId;
    if (!user) {
        AppToast::errorToast(this, text("user_not_found"));
        co_return;
    }
    try {
        if (!businessId.isEmpty() && user->business.category) {
            co_await businessStore.saveBusinessInfo(businessId, categoryId);
        }
        const std::optional<BusinessInfo> stored = co_await businessStore.restoreBusinessInfo();
        if (stored) {
            qCInfo(lcLoginView).noquote()
                << QStringLiteral("Saqlangan: ") + stored->businessId + QStringLiteral(", ") + stored->categoryId;
        } else {
            qCInfo(lcLoginView).noquote() << QStringLiteral("❌ Ma'lumotlar topilmadi");
        }
    } catch (const std::exception& error) {
        qCWarning(lcLoginView) << "the business info cannot be stored:" << error.what();
    }
    if (!self) {
        co_return;
    }
    const QString target = startScreenAfterSignIn(aiMode, roles, userId, user->firstName);
    if (m_deps.go) {
        m_deps.go(target);
    }
}

QCoro::Task<void> LoginView::openForgotPassword() {
    QPointer<LoginView> self(this);
    bool opened = false;
    if (!m_deps.passwordBotUrl.isEmpty() && m_deps.openUrl) {
        QCoro::Task<bool> opening = m_deps.openUrl(m_deps.passwordBotUrl);
        opened = co_await opening;
    }
    if (!opened && self) {
        AppNotice::show(this, kBotUnavailable, std::chrono::milliseconds(4000));
    }
}

void LoginView::safeFlush(const QString& message) {
    QPointer<QWidget> window(this->window());
    QTimer::singleShot(0, [window, message] {
        if (window) {
            AppNotice::show(window, message, kFlushTime);
        }
    });
}

QCoro::Task<QList<boost::json::object>> LoginView::fetchCategories() const {
    ServerRequest request = ServerRequest::get(kCategoriesPath, {}, Accepts::json());
    request.headers.append(
        {QByteArrayLiteral("Accept-Language"), m_deps.tr ? m_deps.tr->language().toUtf8() : QByteArray("en")});
    QCoro::Task<ServerAnswer> sending = sendRequest(*m_deps.client, std::move(request));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] { return objectList(answer.body(), "business categories"); });
}

QCoro::Task<std::optional<QString>> LoginView::chooseCategoryId(std::function<void(const QString&)> tellNone) {
    QPointer<LoginView> self(this);
    QCoro::Task<QList<boost::json::object>> fetching = fetchCategories();
    const QList<boost::json::object> categories = co_await fetching;
    if (!self) {
        co_return std::nullopt;
    }
    if (categories.isEmpty()) {
        tellNone(text("no_direction_found"));
        co_return std::nullopt;
    }
    if (!m_deps.chooseCategory) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<boost::json::object>> choosing = m_deps.chooseCategory(categories, window());
    const std::optional<boost::json::object> chosen = co_await choosing;
    if (!self || !chosen) {
        co_return std::nullopt;
    }
    co_return toolkit::json::Reader(*chosen).anyAsText("id");
}

QCoro::Task<void> LoginView::handleRegisterFlow() {
    QPointer<LoginView> self(this);
    const QString errorText = text("error_occurred_with_value");
    try {
        QCoro::Task<std::optional<QString>> choosing =
            chooseCategoryId([this](const QString& none) { safeFlush(none); });
        const std::optional<QString> chosen = co_await choosing;
        if (!self || !chosen) {
            co_return;
        }
        const QString categoryId = *chosen;
        QTimer::singleShot(
            0, this, [this, categoryId] { showAuthDialog(window(), m_deps.signUp, categoryId, m_aiAssistantMode); });
    } catch (const std::exception& error) {
        if (self) {
            self->safeFlush(QString(errorText).replace(QStringLiteral("%1"), shownReason(error)));
        }
    }
}

QCoro::Task<void> LoginView::runFreeAudit() {
    QPointer<LoginView> self(this);
    const QString errorText = text("error_occurred_with_value");
    try {
        QCoro::Task<std::optional<QString>> choosing =
            chooseCategoryId([this](const QString& none) { AppNotice::show(this, none, kFlushTime); });
        const std::optional<QString> chosen = co_await choosing;
        if (!self || !chosen) {
            co_return;
        }
        const QString categoryId = *chosen;
        QCoro::Task<ServerAnswer> sending = sendRequest(
            *m_deps.client,
            ServerRequest::get(QStringLiteral("/questions/") + pathSegment(categoryId),
                               {{QStringLiteral("lang"), m_deps.tr ? m_deps.tr->language() : QStringLiteral("en")}},
                               Accepts::json()));
        const ServerAnswer answer = co_await sending;
        if (!self) {
            co_return;
        }
        const QList<boost::json::object> questions =
            answer.read([&answer] { return objectList(answer.body(), "questions"); });
        if (questions.isEmpty()) {
            AppNotice::show(this, text("no_questions_available"), kFlushTime);
            co_return;
        }
        m_deps.openAuditChat(this, categoryId, questions);
    } catch (const std::exception& error) {
        if (self) {
            AppNotice::show(self, QString(errorText).replace(QStringLiteral("%1"), shownReason(error)), kFlushTime);
        }
    }
}

LoginPage::LoginPage(LoginPageDependencies dependencies, bool aiAssistantMode, bool startRegistration, QWidget* parent)
    : QWidget(parent), m_bloc(std::make_unique<LoginBloc>(*dependencies.users, *dependencies.store)), m_view(nullptr) {
    setObjectName(QStringLiteral("loginPage"));
    auto* layout = flushColumn(this);
    m_view = new LoginView(*m_bloc, std::move(dependencies), aiAssistantMode, startRegistration, this);
    layout->addWidget(m_view);
}

LoginPage::~LoginPage() {
    // The view listens to the container: it goes first.
    delete m_view;
    m_bloc->close();
}

}  // namespace kavsar
