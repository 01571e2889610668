#pragma once

// The read-only card of one employee: photo, name, login, age, gender and birthday in a blue
// header, then the working hours, the branches and the salary, attendance and score panels,
// which load their own data.

#include "features/staff/models/staff_entry.h"
#include "features/staff/widgets/hr_services.h"

#include <QWidget>

namespace kavsar::staff {

class StaffDetailsPage : public QWidget {
    Q_OBJECT

public:
    StaffDetailsPage(HrServices services, StaffEntry entry, QWidget* parent = nullptr);

    // "hr_manager.not_available", "hr_manager.male" or "hr_manager.female", translated.
    static QString getGender(const Tr& tr, const boost::json::object& entry);
    // The attachment id of a "profileImage" address on the server's own download path; empty
    // for any other address, whose picture is not fetched.
    static QString ownAttachmentId(const QString& baseUrl, const QString& address);

private:
    void makePhoneCall(const QString& number);

    HrServices m_services;
    StaffEntry m_entry;
};

}  // namespace kavsar::staff
