#pragma once

// The applications board: one column per funnel status, each with its own pages of the
// applications in that status (ten a page), filters by vacancy and status, and moving a card to
// another status by dragging it; the invitation and probation stages ask for details first.
// A column pages on its own: with one page for the whole board a status's applications on
// other pages could not be reached from its column.

#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "features/staff/models/staff_models.h"
#include "features/staff/service/staff_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace kavsar {
class CardDrag;
class ZoomableRow;
}

namespace kavsar::recruiting {

class HrRecruitingApplicationsPage : public QWidget {
    Q_OBJECT

public:
    HrRecruitingApplicationsPage(RecruitingServices services, QString businessId, QWidget* parent = nullptr);

    // The cards of every column, column by column.
    QList<RecruitingApplicationDto> applications() const;
    const QList<RecruitingStatusDto>& statuses() const { return m_statuses; }
    bool loading() const;

    // Page `index` of one column.
    QCoro::Task<void> loadColumn(QString statusId, int index);
    // The first page of every column shown.
    QCoro::Task<void> loadFirstPages();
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
    void showAnalysis(const RecruitingApplicationDto& application);
    void flush(const QString& message, bool error);
    QString columnAt(const QPoint& globalPos) const;
    void highlight(const QString& statusId);

    RecruitingServices m_services;
    RecruitingApiService m_service;
    staff::StaffService m_staff;
    QString m_businessId;
    QString m_statusFilter;
    QString m_vacancyFilter;
    QList<staff::RoleModel> m_roles;
    QList<staff::BranchModel> m_branches;
    QList<RecruitingStatusDto> m_statuses;
    QList<RecruitingVacancyDto> m_vacancies;
    struct ColumnPage {
        QList<RecruitingApplicationDto> applications;
        qint64 page = 0;
        qint64 totalPages = 1;
        qint64 total = 0;
        bool last = true;
        bool loading = false;
        quint64 generation = 0;
    };
    QMap<QString, ColumnPage> m_pages;  // by status id
    bool m_starting = false;
    bool m_rebuildWaiting = false;

    QComboBox* m_vacancyChoice;
    QComboBox* m_statusChoice;
    ZoomableRow* m_board;
    CardDrag* m_drag;
    QMap<QString, QFrame*> m_columns;
    QList<RecruitingApplicationDto> m_dragged;  // the cards the drag watches, by number
};

}  // namespace kavsar::recruiting
