#include "features/learning/service/learning_error.h"

#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"

namespace kavsar::learning {

QString errorText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const LearningError*>(&error))
        return ours->message();
    return shownReason(error);
}

QString errorText(const std::exception& error, const Tr& tr) {
    if (const auto* ours = dynamic_cast<const LearningError*>(&error))
        return (ours->phrase().isEmpty() ? QString() : tr.text(ours->phrase())) + ours->detail();
    const std::optional<QString> said = failureReason(error);
    return said ? *said : tr.text(shownReason(error));
}

}  // namespace kavsar::learning
