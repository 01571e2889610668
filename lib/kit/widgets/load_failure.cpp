#include "kit/widgets/load_failure.h"

#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/translated_text.h"

namespace kavsar {

QWidget* loadFailureView(const Tr& tr, std::exception_ptr error, std::function<void()> retry, QWidget* parent) {
    const auto message = [&tr, error] {
        return failureText(tr.text(QStringLiteral("load_failure.phrase")), error, tr);
    };
    auto* view = new ErrorAndRetry(message(), std::move(retry), parent, tr.text(QStringLiteral("load_failure.retry")));
    view->setObjectName(QStringLiteral("loadFailure"));
    followLanguage(*view, tr,
                   [view, &tr, message] { view->setTexts(message(), tr.text(QStringLiteral("load_failure.retry"))); });
    return view;
}

}  // namespace kavsar
