#include "core/api_client/exceptions/backend_failure.h"

namespace kavsar {

BackendFailure::BackendFailure(QString message)
    : m_message(std::move(message)), m_text(QStringLiteral("BackendFailure: %1").arg(m_message).toStdString()) {}

TradeBackendFailure::TradeBackendFailure(QString message, std::optional<int> statusCode,
                                         std::optional<boost::json::object> body)
    : m_message(std::move(message)),
      m_statusCode(statusCode),
      m_body(std::move(body)),
      m_text(QStringLiteral("TradeBackendFailure(%1): %2")
                 .arg(m_statusCode ? QString::number(*m_statusCode) : QStringLiteral("null"), m_message)
                 .toStdString()) {}

}  // namespace kavsar
