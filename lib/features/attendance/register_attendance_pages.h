#pragma once

namespace kavsar {
class App;
class PageRegistry;
}  // namespace kavsar

namespace kavsar::attendance {

// The staff month, the ranking, the check-in QR codes, the lateness rules, and the employee's
// calendar panel of the staff details page.
void registerAttendancePages(PageRegistry& pages, App& app);

}  // namespace kavsar::attendance
