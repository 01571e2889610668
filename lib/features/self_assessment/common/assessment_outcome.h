#pragma once

// What the mission, vision and diagnostic pages do once a save or a run they waited for
// answers: the result applied and told in green, or the failure logged and told in red.

#include "core/translation/tr.h"
#include "features/self_assessment/common/assessment_http.h"
#include "features/self_assessment/common/assessment_ui.h"

#include <QCoroTask>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <utility>

namespace kavsar::self_assessment {

// Awaits `work` for `page`: its result goes to `apply`, then the translation of `successKey`
// shows green; a failure is logged under `category` after `what` and its text shows red.
// Nothing is done when `page` went away meanwhile.
template <typename Result, typename Apply>
QCoro::Task<void> announceOutcome(QWidget* page, const Tr& tr, QCoro::Task<Result> work, Apply apply,
                                  QString successKey, const QLoggingCategory& (*category)(), const char* what) {
    const QPointer<QWidget> self(page);
    try {
        Result result = co_await work;
        if (!self)
            co_return;
        apply(std::move(result));
        showSuccess(page, tr.text(successKey));
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qCWarning(category).noquote() << what << failureText(error);
        showFailure(page, failureText(error));
    }
}

}  // namespace kavsar::self_assessment
