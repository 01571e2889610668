#pragma once

#include "kit/map/location_picker.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/registration/bloc/registration_service.h"
#include "shell/registration/bloc/registration_wizard.h"
#include "shell/sign_in/bloc/login_bloc.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace kavsar {
class Tr;
class UserStorage;
class UserRepository;

class PersistedStateStore;

// The registration of a new business as a chat (route "/register"). It has a sign-in state
// container of its own, through which the new owner is signed in once the business exists.
class RegisterScreen : public QWidget {
    Q_OBJECT

public:
    struct Services {
        UserRepository& users;
        PersistedStateStore& persistedState;
        const UserStorage& session;
        const Tr& tr;
        // The REST server's base address (ends in "/") and the map tile service.
        QUrl apiBase;
        QUrl mapTilesBase;
        RegistrationHooks hooks;
        // None: this computer has no location service.
        std::unique_ptr<PositionProvider> deviceLocation;
        // None: the built-in map picker.
        LocationPicker pickLocation;
    };

    RegisterScreen(RegistrationStart start, Services services, QWidget* parent = nullptr);
    ~RegisterScreen() override;

    RegistrationWizard& wizard() { return *m_wizard; }
    LoginBloc& loginBloc() { return *m_loginBloc; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QWidget* bubbleFor(const ChatMessage& message, int index);
    void submitInput(const QString& text);
    QCoro::Task<void> openMapDialog();
    void scrollToBottom();

    const Tr& m_tr;
    QUrl m_mapTilesBase;
    std::function<void(const QString&)> m_go;
    LocationPicker m_pickLocation;
    std::unique_ptr<PositionProvider> m_deviceLocation;
    std::unique_ptr<RegistrationService> m_service;
    std::unique_ptr<LoginBloc> m_loginBloc;
    RegistrationWizard* m_wizard = nullptr;

    QPushButton* m_reset = nullptr;
    QScrollArea* m_chat = nullptr;
    QVBoxLayout* m_messagesLayout = nullptr;
    QWidget* m_inputArea = nullptr;
    QWidget* m_inputRow = nullptr;
    QLineEdit* m_input = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_finish = nullptr;
    QList<QPointer<QWidget>> m_bubbles;
    qsizetype m_shownMessages = 0;
};

}  // namespace kavsar
