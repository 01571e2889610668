#include "features/standards/scores/score_user_search.h"

#include "features/standards/service/hr_standard_api_service.h"
#include "features/standards/service/hr_user_score_api_service.h"
#include "features/standards/widgets/standards_ui.h"

#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace kavsar::standards {

ScoreUserSearch::ScoreUserSearch(HrUserScoreApiService& service, QString businessId, QLineEdit& input, int pauseMs,
                                 const char* failureLog, Hooks hooks, QObject* parent)
    : QObject(parent),
      m_service(service),
      m_businessId(std::move(businessId)),
      m_input(input),
      m_failureLog(failureLog),
      m_hooks(std::move(hooks)) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMs);
    connect(&m_pause, &QTimer::timeout, this, [this] { search(m_input.text().trimmed()); });
}

void ScoreUserSearch::edited(const QString& text) {
    m_pause.stop();
    if (text.trimmed().isEmpty()) {
        // A search still out is dropped, and its busy ring with it.
        ++m_generation;
        m_searching = false;
        m_results.clear();
        m_hooks.changed();
        return;
    }
    m_pause.start();
}

void ScoreUserSearch::drop() {
    m_pause.stop();
    ++m_generation;
    m_searching = false;
}

QCoro::Task<void> ScoreUserSearch::search(QString text) {
    QPointer<ScoreUserSearch> self(this);
    const quint64 generation = ++m_generation;
    m_searching = true;
    m_results.clear();
    m_hooks.changed();
    std::optional<QString> failure;
    try {
        auto searching = m_service.searchUsersByBusiness(m_businessId, text);
        QList<UserShort> users = co_await searching;
        if (!self)
            co_return;
        if (generation == m_generation)
            m_results = std::move(users);
    } catch (const std::exception& error) {
        failure = standardsErrorText(error);
    }
    if (!self)
        co_return;
    if (failure) {
        qCWarning(lcStandards).noquote() << m_failureLog << *failure;
        if (generation == m_generation) {
            auto showing = m_hooks.showFailure(*failure);
            co_await showing;
            if (!self)
                co_return;
        }
    }
    if (generation != m_generation)
        co_return;
    m_searching = false;
    m_hooks.changed();
}

}  // namespace kavsar::standards
