#include "features/learning/service/learning_error.h"

#include "core/api_client/http/http_types.h"
#include "core/api_client/exceptions/network_exceptions.h"

namespace kavsar::learning {

QString errorText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const LearningError*>(&error))
        return QStringLiteral("Exception: ") + ours->message();
    if (const auto* failure = dynamic_cast<const HttpFailure*>(&error))
        return failure->message();
    if (const auto* network = dynamic_cast<const NetworkExceptions*>(&error))
        return network->message();
    return QString::fromUtf8(error.what());
}

}  // namespace kavsar::learning
