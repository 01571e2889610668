#pragma once

// The business's vacancies: create, view, edit and delete them, and let the server's AI look
// for candidates for one, with a progress dialog while it searches.

#include "core/api_client/load_guards.h"
#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

class QDialog;
class QTimer;

namespace kavsar::recruiting {

class HrRecruitingVacancyListPage : public QWidget {
    Q_OBJECT

public:
    HrRecruitingVacancyListPage(RecruitingServices services, QString businessId, QWidget* parent = nullptr);

    const QList<RecruitingVacancyDto>& vacancies() const { return m_vacancies; }
    bool aiSearchRunning() const { return m_aiSearchRunning; }

    QCoro::Task<void> load();
    void openEdit(std::optional<RecruitingVacancyDto> vacancy = std::nullopt);
    void openView(const RecruitingVacancyDto& vacancy);
    void deleteVacancy(const RecruitingVacancyDto& vacancy);
    QCoro::Task<void> aiSearch(RecruitingVacancyDto vacancy);

private:
    void render();
    QWidget* vacancyCard(const RecruitingVacancyDto& vacancy, QWidget* parent);
    QCoro::Task<void> removeVacancy(QString id);
    void showCandidates(QList<boost::json::object> candidates);
    void showCandidateDetails(const boost::json::object& candidate, QWidget* over);
    void notice(const QString& message, bool error);

    RecruitingServices m_services;
    RecruitingApiService m_service;
    QString m_businessId;
    QStackedWidget* m_stack;
    QWidget* m_listPage;
    QScrollArea* m_scroll;
    bool m_loading = true;
    bool m_aiSearchRunning = false;
    QList<RecruitingVacancyDto> m_vacancies;
    LatestLoad m_loads;
};

// The stage the AI search dialog shows (0 to 4) after `ticks` ticks of its 4-second timer.
int aiSearchStage(int ticks);

}  // namespace kavsar::recruiting
