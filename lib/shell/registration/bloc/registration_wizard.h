#pragma once

#include "kit/map/position_provider.h"
#include "shell/registration/bloc/registration_service.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <boost/json.hpp>

#include <functional>
#include <optional>

namespace kavsar {
class UserStorage;
}

namespace kavsar {

class LoginBloc;

enum class RegistrationStep { businessName, phoneNumber, firstName, lastName, username, password, location, completed };

// "RegistrationStep." followed by the value's name.
QString toText(RegistrationStep step);

// One bubble of the registration chat.
struct ChatMessage {
    enum class Type { bot, user };

    Type type = Type::bot;
    QString content;
    bool showLocationButton = false;
    bool showLoginButton = false;
    // A bot message about a picked place shows it on a small map.
    std::optional<GeoPoint> point;
    // The answer to the password question: its bubble shows one dot per character.
    bool hidden = false;

    bool operator==(const ChatMessage&) const = default;
};

// The starting values of a registration (the extras of "/register").
struct RegistrationStart {
    QString categoryId;
    std::optional<QString> initialUsername;
    std::optional<qint64> initialChatId;
    bool aiMode = false;
};

// What the wizard does outside itself.
struct RegistrationHooks {
    // Switches the AI-assistant-only mode on; completes when written.
    std::function<QCoro::Task<void>()> enableAiMode;
    // Keeps the signed-in business's id and category id.
    std::function<QCoro::Task<void>(QString businessId, QString categoryId)> saveBusinessInfo;
    // Goes to a location of the router.
    std::function<void(const QString&)> go;
};

// The registration chat without its looks: a bot asks one thing at a time, every question
// and answer stays in the chat, the server checks the phone number and the user name, one
// request creates the business with its owner, and the owner is then signed in through
// `loginBloc`. Results of a check that arrive after the wizard moved on (another answer
// was accepted, or it started again) are dropped.
class RegistrationWizard : public QObject {
    Q_OBJECT

public:
    static const QString kWelcome;

    RegistrationWizard(RegistrationStart start, RegistrationService& service, LoginBloc& loginBloc,
                       const UserStorage& session, PositionProvider& location, RegistrationHooks hooks,
                       QObject* parent = nullptr);

    // The opening: the mode, the welcome message and the device position.
    void open();

    RegistrationStep step() const { return m_step; }
    const QList<ChatMessage>& messages() const { return m_messages; }
    std::optional<GeoPoint> chosenLocation() const { return m_location; }
    const boost::json::object& request() const { return m_request; }
    bool isSubmitting() const { return m_submitting; }
    // The finish control replaces the input line.
    bool showsFinishControl() const { return m_step == RegistrationStep::location && m_location.has_value(); }

    // An answer typed in the chat; a blank one is ignored, so no empty value is ever
    // recorded for the server.
    QCoro::Task<void> handleUserInput(QString text);
    // A place picked on the map.
    void pickLocation(GeoPoint point);
    // Sends "business/create"; a second press while it is out is ignored.
    QCoro::Task<void> submitRegistration();
    // Starts again from the business name (not once completed); the chosen place stays.
    void resetRegistration();

Q_SIGNALS:
    // The messages, the step, the chosen place or the submitting flag changed.
    void changed();

private:
    QCoro::Task<void> getCurrentLocation();
    void addBotMessage(const QString& text, bool showLocationButton = false, bool showLoginButton = false);
    void addUserMessage(const QString& text, bool hidden = false);
    void moveTo(RegistrationStep step, const QString& question);
    boost::json::object& userDto();
    void listenToSignIn();
    void onSignInState();
    QCoro::Task<void> followSignIn();

    RegistrationStart m_start;
    RegistrationService& m_service;
    LoginBloc& m_loginBloc;
    const UserStorage& m_session;
    PositionProvider& m_deviceLocation;
    RegistrationHooks m_hooks;

    RegistrationStep m_step = RegistrationStep::businessName;
    QList<ChatMessage> m_messages;
    // The answers the automatic sign-in uses again; the others live in the request.
    QString m_username;
    QString m_password;
    std::optional<GeoPoint> m_location;
    boost::json::object m_request;
    bool m_submitting = false;
    // Counts the answers accepted and the new starts, so a late check result is recognised.
    quint64 m_generation = 0;
    QMetaObject::Connection m_signInListener;
};

}  // namespace kavsar
