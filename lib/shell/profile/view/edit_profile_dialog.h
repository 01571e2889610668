#pragma once

#include <QString>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {
class ApiClient;
class Tr;

class ProfileAvatar;
class ProfileService;

// What the profile hands the edit dialog.
struct EditProfileInputs {
    QString firstName;
    QString lastName;
    QString login;
    std::optional<QString> photoId;
    QString photoUrl;
    std::shared_ptr<ProfileService> service;
    // Run after a successful save (the page reloads the user).
    std::function<void()> afterSave;
    // Called with a newly uploaded photo's id and address, at once, saved or not.
    std::function<void(const QString&)> onPhotoId;
    std::function<void(const QString&)> onPhotoUrl;
};

// The modal form in which the signed-in user changes the names, sets a new password and
// replaces the photo. The login is shown but cannot be changed. Saving needs the new
// password twice; a refused or failed save keeps everything typed.
class EditProfileDialog : public AppDialog {
    Q_OBJECT

public:
    EditProfileDialog(ApiClient& client, const Tr& tr, EditProfileInputs inputs, QWidget* parent = nullptr);

    bool passwordsDiffer() const { return m_passwordsDiffer; }
    bool canSave() const { return m_canSave; }
    const std::optional<QString>& photoId() const { return m_photoId; }

private:
    void validatePasswords();
    void updateSaveButton();
    QCoro::Task<void> changePhoto();
    QCoro::Task<void> save();

    ApiClient& m_client;
    const Tr& m_tr;
    EditProfileInputs m_inputs;
    std::optional<QString> m_photoId;
    bool m_passwordsDiffer = false;
    bool m_canSave = false;
    bool m_saving = false;

    ProfileAvatar* m_photo;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_login;
    QLineEdit* m_newPassword;
    QLineEdit* m_confirmation;
    QLabel* m_mismatch;
    QPushButton* m_save;
};

// Opens the dialog over `context`'s window and returns at once; the dialog lives until it is
// cancelled or saved.
EditProfileDialog* showEditProfileDialog(QWidget* context, ApiClient& client, const Tr& tr, EditProfileInputs inputs);

}  // namespace kavsar
