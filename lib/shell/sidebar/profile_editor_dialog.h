#pragma once

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kavsar {

class QirraSidebar;

// The side-bar's profile editor: first and last name, photo and a new password typed twice.
// Every save sets a new password, so "Saqlash" waits for two equal passwords; the login is
// shown but cannot be changed. A save that the server did not take keeps the dialog open
// with what was typed and says so.
class ProfileEditorDialog : public AppDialog {
    Q_OBJECT

public:
    ProfileEditorDialog(QirraSidebar& sidebar, QWidget* parent = nullptr);

    bool passwordsDiffer() const { return m_passwordsDiffer; }
    bool canSave() const { return m_canSave; }

Q_SIGNALS:
    // A save has ended without the dialog closing (refused or failed).
    void saveFailed(const QString& message);

private:
    void recalcState();
    void renderAvatar();
    QCoro::Task<void> pickPhoto();
    QCoro::Task<void> save();

    QirraSidebar& m_sidebar;
    QToolButton* m_avatar;
    QLineEdit* m_firstName;
    QLineEdit* m_lastName;
    QLineEdit* m_login;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
    QLabel* m_mismatch;
    QPushButton* m_save;
    bool m_passwordsDiffer = false;
    bool m_canSave = false;
    bool m_saving = false;
};

}  // namespace kavsar
