#include "shell/router/page_registry.h"

namespace kavsar {

const PageFactory* PageRegistry::find(const QString& pageName) const {
    const auto found = m_factories.find(pageName);
    return found == m_factories.end() ? nullptr : &*found;
}

}  // namespace kavsar
