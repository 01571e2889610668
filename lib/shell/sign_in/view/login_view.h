#pragma once

#include "core/storage/persistent_storage.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/sign_in/bloc/ai_assistant_access.h"
#include "shell/sign_in/bloc/login_bloc.h"
#include "shell/sign_in/identity/auth_dialog.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <boost/json.hpp>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace kavsar {
class ApiClient;
class ToggleSwitch;
class Tr;
class UserRepository;
class UserStorage;

// Everything the sign-in page takes from the application.
struct LoginPageDependencies {
    UserRepository* users = nullptr;
    PersistedStateStore* store = nullptr;
    Tr* tr = nullptr;
    std::shared_ptr<QSettings> preferences;  // the AI-assistant mode and the business info
    UserStorage* session = nullptr;
    ApiClient* client = nullptr;  // the sign-up flows' requests
    // Replaces the current location.
    std::function<void(const QString& location)> go;
    SignUpServices signUp;
    BrowserLauncher openUrl;
    QUrl passwordBotUrl;  // empty: not configured
    // Whom the program is for.
    std::function<void(QWidget* context)> showWhoIsThisFor;
    // The business-category choice; none when cancelled.
    std::function<QCoro::Task<std::optional<boost::json::object>>(QList<boost::json::object>, QWidget*)> chooseCategory;
    // The free audit's chat for a category and its questions; without it the page offers no
    // free audit.
    std::function<void(QWidget* context, const QString& categoryId, const QList<boost::json::object>& questions)>
        openAuditChat;
};

// The start screen after a sign-in: "/socialdash" in the AI-assistant-only mode; for exactly
// one core role that role's dashboard; "/a" otherwise.
QString startScreenAfterSignIn(bool aiAssistantMode, const QStringList& coreRoles, const QString& userId,
                               const QString& firstName);

// The sign-in form and the ways in before having an account.
class LoginView : public QWidget {
    Q_OBJECT

public:
    LoginView(LoginBloc& bloc, LoginPageDependencies dependencies, bool aiAssistantMode, bool startRegistration,
              QWidget* parent = nullptr);
    ~LoginView() override;

    bool aiAssistantMode() const { return m_aiAssistantMode; }
    bool registrationStarted() const { return m_registrationStarted; }

    // The entry flows (sign-up: category, then the sign-in method dialog; free audit:
    // category, its questions, then the audit chat).
    QCoro::Task<void> handleRegisterFlow();
    QCoro::Task<void> runFreeAudit();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text(const char* key) const;
    void render();
    // Shows the translation of `key` through `apply` now and again whenever the language changes.
    void translated(const char* key, std::function<void(const QString&)> apply);
    void retranslate();
    void onState();
    void submit();
    QCoro::Task<void> onSuccess();
    QCoro::Task<void> openForgotPassword();
    QCoro::Task<QList<boost::json::object>> fetchCategories() const;
    // Reads the business categories and lets the user choose one: its id, or none when none
    // was chosen or there was none to choose (then `tellNone` is given the text saying so). A
    // failure to read them is thrown.
    QCoro::Task<std::optional<QString>> chooseCategoryId(std::function<void(const QString&)> tellNone);
    void safeFlush(const QString& message);
    void failureNotice(const QString& message);

    LoginBloc& m_bloc;
    LoginPageDependencies m_deps;
    AiAssistantAccess m_access;
    bool m_aiAssistantMode;
    bool m_startRegistration;
    bool m_registrationStarted = false;
    bool m_passwordHidden = true;
    QList<std::pair<const char*, std::function<void(const QString&)>>> m_translations;
    LoginStatus m_lastStatus = LoginStatus::initial;

    QLineEdit* m_login = nullptr;
    QLineEdit* m_password = nullptr;
    QToolButton* m_visibility = nullptr;
    ToggleSwitch* m_remember = nullptr;
    QLabel* m_rememberState = nullptr;
    QPushButton* m_submit = nullptr;
    QProgressBar* m_progress = nullptr;
};

// The page of "/login", "/ai-login" and "/ai-register-start": a sign-in form container of its
// own, started from the remembered form, around a LoginView.
class LoginPage : public QWidget {
    Q_OBJECT

public:
    LoginPage(LoginPageDependencies dependencies, bool aiAssistantMode, bool startRegistration,
              QWidget* parent = nullptr);
    ~LoginPage() override;

    LoginBloc& bloc() { return *m_bloc; }
    LoginView& view() { return *m_view; }

private:
    std::unique_ptr<LoginBloc> m_bloc;
    LoginView* m_view;
};

}  // namespace kavsar
