#include "core/api_client/http/http_cancel.h"

namespace kavsar {

void HttpCancel::cancel() {
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}

}  // namespace kavsar
