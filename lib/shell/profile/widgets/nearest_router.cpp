#include "shell/profile/widgets/nearest_router.h"

#include "toolkit/router/router.h"

namespace kavsar {

toolkit::router::Router* nearestRouter(QWidget* widget) {
    for (QWidget* current = widget; current; current = current->parentWidget()) {
        if (auto* router = qobject_cast<toolkit::router::Router*>(current))
            return router;
    }
    return nullptr;
}

}  // namespace kavsar
