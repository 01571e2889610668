#pragma once

#include "core/page_fwd.h"

namespace kavsar {
class ManufactureRepository;
class NumberFormatStore;
class UserRepository;
}  // namespace kavsar

namespace kavsar::manufacturing {

// What the manufacturing pages and dialogs are built from; every object belongs to the
// application and outlives them.
struct ManufactureServices {
    ManufactureRepository& manufacture;
    UserRepository& users;
    const Tr& tr;
    // The chosen way of writing numbers, for the amounts shown in fields.
    const NumberFormatStore& formats;
};

}  // namespace kavsar::manufacturing
