#pragma once

// One process-wide reload of the product list shown last. The product forms opened as a tab
// of the warehouse workspace have no page of their own to return to, so after a save they
// reload the list through this slot.

#include <functional>

class QObject;

namespace kavsar::catalogue::product_list_reload_hook {

// `owner` puts its reload into the slot, replacing whatever it held.
void install(const QObject* owner, std::function<void()> reload);
// Empties the slot, but only while it still holds `owner`'s reload: a list made later keeps
// its own.
void release(const QObject* owner);
// Runs the reload held; false when the slot is empty.
bool run();

}  // namespace kavsar::catalogue::product_list_reload_hook
