#include "features/learning/lessons/business_lessons.h"

#include "core/translation/tr.h"
#include "features/learning/lessons/learning_ui.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/lesson_service.h"
#include "kit/widgets/notice_bar.h"

#include <QPointer>
#include <QWidget>

namespace kavsar::learning {

QCoro::Task<std::optional<QList<LessonGet>>> readBusinessLessons(QWidget* page, const Tr& tr, ApiClient& client,
                                                                 QString businessId, QString failedPhrase) {
    const QPointer<QWidget> alive(page);
    try {
        auto loading = fetchLessonsByBusiness(std::move(businessId), client);
        QList<LessonGet> lessons = co_await loading;
        co_return lessons;
    } catch (const std::exception& error) {
        if (alive)
            showBar(page, tr.text(failedPhrase) + errorText(error, tr), NoticeBar::kRed);
    }
    co_return std::nullopt;
}

}  // namespace kavsar::learning
