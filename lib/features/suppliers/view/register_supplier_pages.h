#pragma once

#include "shell/router/page_registration.h"

namespace kavsar::suppliers {

// The suppliers page ("TaminotchiScreen"), opened with its add form when "add" is true.
void registerSupplierPages(PageRegistry& pages, App& app);

}  // namespace kavsar::suppliers
