#include "features/learning/service/learning_error.h"

#include "core/repositories/failure_text.h"

namespace kavsar::learning {

QString errorText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const LearningError*>(&error))
        return ours->message();
    return shownReason(error);
}

}  // namespace kavsar::learning
