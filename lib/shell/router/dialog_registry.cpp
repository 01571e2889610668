#include "shell/router/dialog_registry.h"

namespace kavsar {

const NamedDialog* DialogRegistry::find(const QString& name) const {
    const auto found = m_dialogs.constFind(name);
    return found == m_dialogs.constEnd() ? nullptr : &found.value();
}

}  // namespace kavsar
