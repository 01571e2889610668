#pragma once

// The applications board: one column per funnel status, the current page of applications as
// cards in their status's column, filters by vacancy and status, paging, and moving a card to
// another status by dragging it; the invitation and probation stages ask for details first.

#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "features/staff/models/staff_models.h"
#include "features/staff/service/staff_service.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace kavsar {
class CardDrag;
}

namespace kavsar::recruiting {

class HrRecruitingApplicationsPage : public QWidget {
    Q_OBJECT

public:
    HrRecruitingApplicationsPage(RecruitingServices services, QString businessId, QWidget* parent = nullptr);

    const QList<RecruitingApplicationDto>& applications() const { return m_applications; }
    const QList<RecruitingStatusDto>& statuses() const { return m_statuses; }
    bool loading() const { return m_loading; }

    QCoro::Task<void> loadPage(int index);
    // What a drop of `application` on the column of `statusId` does.
    QCoro::Task<void> onAppDroppedOnStatus(RecruitingApplicationDto application, QString statusId);
    void setStatusFilter(const QString& statusId);
    void setVacancyFilter(const QString& vacancyId);

private:
    QCoro::Task<void> start();
    QCoro::Task<void> openProbation(RecruitingApplicationDto application, RecruitingStatusDto status);
    void updateLocalApplication(const QString& applicationId, const RecruitingApplicationStatusChangeReq& change,
                                const std::optional<QString>& statusName);
    void rebuildFilters();
    void rebuildBoard();
    void rebuildPaging();
    void showAnalysis(const RecruitingApplicationDto& application);
    void flush(const QString& message, bool error);
    QString columnAt(const QPoint& globalPos) const;
    void highlight(const QString& statusId);
    void scrollWhileDragging(const QPoint& globalPos);

    RecruitingServices m_services;
    RecruitingApiService m_service;
    staff::StaffService m_staff;
    QString m_businessId;
    bool m_loading = false;
    QString m_statusFilter;
    QString m_vacancyFilter;
    QList<staff::RoleModel> m_roles;
    QList<staff::BranchModel> m_branches;
    QList<RecruitingStatusDto> m_statuses;
    QList<RecruitingVacancyDto> m_vacancies;
    QList<RecruitingApplicationDto> m_applications;
    qint64 m_pageIndex = 0;
    qint64 m_totalPages = 1;
    qint64 m_totalCount = 0;
    bool m_lastPage = true;
    quint64 m_pageGeneration = 0;
    bool m_rebuildWaiting = false;

    QComboBox* m_vacancyChoice;
    QComboBox* m_statusChoice;
    QScrollArea* m_board;
    QWidget* m_paging;
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_pageText;
    CardDrag* m_drag;
    QMap<QString, QFrame*> m_columns;
    QList<RecruitingApplicationDto> m_dragged;  // the cards the drag watches, by number
};

}  // namespace kavsar::recruiting
