#pragma once

// An employee's edit: the stored record is loaded, its editable part shown, and the whole
// record sent back with the edited fields replaced. A change typed when the server ends the
// session is shown again over the stored record in the same user's next edit of it.

#include "features/staff/form/edit_staff_body.h"
#include "features/staff/form/staff_form.h"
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

namespace kavsar {
class ServerRefusal;
}

namespace kavsar::staff {

class CustomTextField;
class StaffService;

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
    StaffDraft typed() const;
    void renderChoices();
    void renderPhoto();
    void setBusy(bool busy);
    void notice(const QString& message);
    // The save's refusal as the form tells it.
    void refused(const ServerRefusal& refusal);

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
    // The stored record as the form first shows it, none of the user's work; none before it
    // was read.
    std::optional<StaffDraft> m_opened;
    // A change kept when a session ended, shown once the record (and its branches) are read.
    std::optional<StaffDraft> m_kept;
    bool m_keptLookedFor = false;

    QStackedWidget* m_body;
    StaffForm m_form;
    CustomTextField* m_hikvision = nullptr;
};

}  // namespace kavsar::staff
