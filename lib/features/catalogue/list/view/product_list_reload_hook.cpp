#include "features/catalogue/list/view/product_list_reload_hook.h"

namespace kavsar::catalogue::product_list_reload_hook {

namespace {

struct HeldReload {
    const QObject* owner = nullptr;
    std::function<void()> reload;
};

HeldReload& held() {
    static HeldReload slot;
    return slot;
}

}  // namespace

void install(const QObject* owner, std::function<void()> reload) {
    held() = {owner, std::move(reload)};
}

void release(const QObject* owner) {
    if (held().owner == owner)
        held() = {};
}

bool run() {
    // A copy: the reload may rebuild the list, whose new owner then fills the slot.
    const std::function<void()> reload = held().reload;
    if (!reload)
        return false;
    reload();
    return true;
}

}  // namespace kavsar::catalogue::product_list_reload_hook
