#pragma once

// A new employee: names, sign-in name and password, phone, birthday, working hours, one
// role, one or more branches and an optional photo. The sign-in name and phone are checked
// with the server while they are typed. What was typed outlives a session the server ends:
// the same user's next new employee starts from it.

#include "features/staff/form/staff_form.h"
#include "features/staff/models/staff_models.h"
#include "features/staff/service/staff_service.h"
#include "features/staff/widgets/hr_services.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QStackedWidget;

namespace kavsar::staff {

class BirthdayTextField;

class AddStaffScreen : public QWidget {
    Q_OBJECT

public:
    explicit AddStaffScreen(HrServices services, QWidget* parent = nullptr);

    bool busy() const { return m_busy; }
    bool usernameAvailable() const { return m_usernameAvailable; }
    bool phoneAvailable() const { return m_phoneAvailable; }
    const QStringList& chosenBranchIds() const { return m_chosenBranchIds; }
    // For a photo chosen elsewhere than the file dialog.
    void setPhoto(const QFileInfo& file);

private:
    QCoro::Task<void> fetchInitialData();
    QCoro::Task<void> checkUsername(QString text);
    QCoro::Task<void> checkPhone(QString text);
    QCoro::Task<void> pickImage();
    QCoro::Task<void> submit();
    void buildForm();
    StaffDraft typed() const;
    void showKept(const StaffDraft& kept);
    void renderChoices();
    void renderPhoto();
    void setBusy(bool busy);
    void notice(const QString& message, std::chrono::milliseconds duration);

    HrServices m_services;
    StaffService m_service;
    bool m_busy = false;
    bool m_created = false;
    bool m_usernameAvailable = true;
    bool m_phoneAvailable = true;
    quint64 m_usernameCheck = 0;
    quint64 m_phoneCheck = 0;
    std::optional<QFileInfo> m_photo;
    QList<RoleModel> m_roles;
    QList<BranchModel> m_branches;
    QStringList m_chosenBranchIds;
    std::optional<QString> m_roleId;
    // What the form shows as it opens: none of the user's work.
    StaffDraft m_opened;

    QStackedWidget* m_body;
    StaffForm m_form;
    BirthdayTextField* m_birthday = nullptr;
};

}  // namespace kavsar::staff
