#pragma once

// An employee's progress through a lesson's video, reported to the server.

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace kavsar {
class ApiClient;
}

namespace kavsar::learning {

// POST "lessonUser/update-progress" with the second and the completion in the query; the
// answer is not read, a transport failure throws.
QCoro::Task<void> updateVideoProgress(ApiClient& client, int currentTime, bool completed, QString lessonId,
                                      QString userId);

// Sends one lesson's progress one save at a time. A save asked for while one is out waits;
// a newer one takes its place (the second only grows and a completion is kept, so the newest
// values hold everything the older ones said). It outlives the page that asks: once released,
// it sends what is still waiting and then deletes itself.
class ProgressSaver : public QObject {
    Q_OBJECT

public:
    ProgressSaver(ApiClient& client, QString lessonId, QString userId);

    void save(int second, bool completed);
    // The page is going: finish what was asked, then delete.
    void release();
    bool isSending() const { return m_sending; }

Q_SIGNALS:
    void saved(int second, bool completed);
    void saveFailed(const QString& reason);

private:
    struct Values {
        int second = 0;
        bool completed = false;
    };
    QCoro::Task<void> sendWaiting();
    void finishIfReleased();

    ApiClient& m_client;
    QString m_lessonId;
    QString m_userId;
    std::optional<Values> m_waiting;
    bool m_sending = false;
    bool m_released = false;
};

}  // namespace kavsar::learning
