#pragma once

// An employee's edit: the stored record is loaded, its editable part shown, and the whole
// record sent back with the edited fields replaced.

#include "features/staff/form/edit_staff_body.h"
#include "features/staff/widgets/hr_services.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <boost/json/object.hpp>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace kavsar {
class PhoneTextField;
}

namespace kavsar::staff {

class CustomTextField;
class StaffService;
class TimePickerTextField;

class EditStaffScreen : public QWidget {
    Q_OBJECT

public:
    EditStaffScreen(HrServices services, QString employeeId, QWidget* parent = nullptr);
    ~EditStaffScreen() override;

    bool busy() const { return m_busy; }
    bool recordLoaded() const { return m_record.has_value(); }
    bool branchesLoaded() const { return m_branchesLoaded; }
    const QStringList& chosenBranchIds() const { return m_chosenBranchIds; }
    void setPhoto(const QFileInfo& file);

private:
    QCoro::Task<void> fetchStaffData();
    QCoro::Task<void> fetchRoles(QString businessId);
    QCoro::Task<void> fetchAllBranches(QString businessId);
    QCoro::Task<void> pickImage();
    QCoro::Task<void> updateStaffData();
    void populateFormFields();
    void renderChoices();
    void renderPhoto();
    void setBusy(bool busy);
    void notice(const QString& message);

    HrServices m_services;
    QString m_employeeId;
    std::unique_ptr<StaffService> m_service;
    bool m_busy = false;
    bool m_branchesLoaded = false;
    std::optional<boost::json::object> m_record;
    QList<ChoicePair> m_roles;
    QList<ChoicePair> m_branches;
    QStringList m_chosenBranchIds;
    std::optional<QString> m_roleId;
    std::optional<QFileInfo> m_photo;

    QStackedWidget* m_body;
    CustomTextField* m_firstName = nullptr;
    CustomTextField* m_lastName = nullptr;
    CustomTextField* m_username = nullptr;
    CustomTextField* m_password = nullptr;
    PhoneTextField* m_phone = nullptr;
    TimePickerTextField* m_arrival = nullptr;
    TimePickerTextField* m_leave = nullptr;
    CustomTextField* m_hikvision = nullptr;
    QVBoxLayout* m_choices = nullptr;
    QVBoxLayout* m_photoRow = nullptr;
};

}  // namespace kavsar::staff
