#include "features/learning/service/lesson_user_service.h"

#include "core/api_client/api_client.h"
#include "features/learning/service/learning_error.h"
#include "features/learning/service/learning_http.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kavsar::learning {

namespace {

Q_LOGGING_CATEGORY(lcProgress, "kavsar.learning.progress")

}  // namespace

QCoro::Task<void> updateVideoProgress(ApiClient& client, int currentTime, bool completed, QString lessonId,
                                      QString userId) {
    HttpRequest request =
        apiRequest("POST", QStringLiteral("lessonUser/update-progress"),
                   {{QStringLiteral("lessonId"), lessonId},
                    {QStringLiteral("userId"), userId},
                    {QStringLiteral("currentTime"), QString::number(currentTime)},
                    {QStringLiteral("completed"), completed ? QStringLiteral("true") : QStringLiteral("false")}});
    // The answer's body is not read; a refusal fails the save like a failure of what stands before it.
    auto sending = callServer(client, std::move(request), Accepts::anySuccessStatus());
    co_await sending;
}

ProgressSaver::ProgressSaver(ApiClient& client, QString lessonId, QString userId)
    : m_client(client), m_lessonId(std::move(lessonId)), m_userId(std::move(userId)) {}

void ProgressSaver::save(int second, bool completed) {
    if (m_waiting) {
        m_waiting->second = std::max(m_waiting->second, second);
        m_waiting->completed = m_waiting->completed || completed;
    } else {
        m_waiting = Values{second, completed};
    }
    if (!m_sending)
        sendWaiting();
}

void ProgressSaver::release() {
    m_released = true;
    finishIfReleased();
}

void ProgressSaver::finishIfReleased() {
    if (m_released && !m_sending && !m_waiting)
        deleteLater();
}

QCoro::Task<void> ProgressSaver::sendWaiting() {
    m_sending = true;
    while (m_waiting) {
        const Values values = *m_waiting;
        m_waiting.reset();
        try {
            auto saving = updateVideoProgress(m_client, values.second, values.completed, m_lessonId, m_userId);
            co_await saving;
            Q_EMIT saved(values.second, values.completed);
        } catch (const std::exception& error) {
            const QString reason = errorText(error);
            qCWarning(lcProgress).noquote() << "Progress saqlashda xato:" << reason;
            Q_EMIT saveFailed(reason);
        }
    }
    m_sending = false;
    finishIfReleased();
}

}  // namespace kavsar::learning
