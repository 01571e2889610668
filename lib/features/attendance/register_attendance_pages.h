#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::attendance {

// The staff month, the ranking, the check-in QR codes, the lateness rules, and the employee's
// calendar panel of the staff details page.
void registerAttendancePages(PageRegistry& pages, App& app);

}  // namespace kavsar::attendance
