#pragma once

// The employee search of the award page and of the history's filters: a pause after typing,
// at most one search applied (the newest; emptying the field drops any still out), and a
// failure shown the page's own way.

#include "features/standards/service/score_models.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QLineEdit;

namespace kavsar::standards {

class HrUserScoreApiService;

class ScoreUserSearch : public QObject {
public:
    struct Hooks {
        // After the results or the busy state changed.
        std::function<void()> changed;
        // Shows a failure of the newest search; the search stays busy until it returns.
        std::function<QCoro::Task<void>(QString text)> showFailure;
    };

    ScoreUserSearch(HrUserScoreApiService& service, QString businessId, QLineEdit& input, int pauseMs,
                    const char* failureLog, Hooks hooks, QObject* parent);

    const QList<UserShort>& results() const { return m_results; }
    bool searching() const { return m_searching; }

    void edited(const QString& text);
    void clearResults() { m_results.clear(); }
    // Forgets a search waiting or out, without drawing.
    void drop();

private:
    QCoro::Task<void> search(QString text);

    HrUserScoreApiService& m_service;
    QString m_businessId;
    QLineEdit& m_input;
    const char* m_failureLog;
    Hooks m_hooks;
    QTimer m_pause;
    QList<UserShort> m_results;
    bool m_searching = false;
    quint64 m_generation = 0;
};

}  // namespace kavsar::standards
