#pragma once

#include "core/page_fwd.h"
#include "core/repositories/repositories_fwd.h"

namespace kavsar {
class NumberFormatStore;
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::expenses {

// What the expense pages and dialogs are built from; every object belongs to the application
// and outlives them.
struct OutlayServices {
    ApiClient& client;
    OutlayRepository& outlays;
    UserRepository& users;
    ImageRepository& images;
    const Tr& tr;
    const NumberFormatStore& formats;
    // Keeps the expense being entered when the server ends the session; none: it is lost with
    // the form.
    SessionDrafts* sessionDrafts = nullptr;
};

}  // namespace kavsar::expenses
