#pragma once

// The stages of the recruiting funnel: list, add, edit (name, colour, order, card size) and
// delete the business's own; the server's default stages cannot be deleted. Every change is
// followed by a reload.

#include "core/api_client/load_guards.h"
#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar::recruiting {

// The status the dialog sends: the order read as a whole number (else the previous order, 1
// for a new status), the name trimmed, a blank colour the default blue.
RecruitingStatusDto statusFromDialog(const std::optional<RecruitingStatusDto>& edited, const QString& businessId,
                                     const QString& name, const QString& colour, const QString& order, bool big);

class HrRecruitingStatusPage : public QWidget {
    Q_OBJECT

public:
    HrRecruitingStatusPage(RecruitingServices services, QString businessId, QWidget* parent = nullptr);

    const QList<RecruitingStatusDto>& statuses() const { return m_statuses; }
    QCoro::Task<void> load();
    void openEditDialog(std::optional<RecruitingStatusDto> status = std::nullopt);
    void confirmDelete(const RecruitingStatusDto& status);

private:
    void render();
    QWidget* statusRow(const RecruitingStatusDto& status, QWidget* parent);
    // Answers the failure's text, or none when the server took the status.
    QCoro::Task<std::optional<QString>> saveStatus(std::optional<RecruitingStatusDto> edited,
                                                   RecruitingStatusDto status);
    QCoro::Task<void> removeStatus(QString id);
    QCoro::Task<void> toggleBig(QString id);
    // Sends the change `change` asks of the server's statuses, then loads them again; a failure,
    // one in making the request included, is told after the translation of `failurePrefix`.
    QCoro::Task<void> changeThenReload(std::function<QCoro::Task<void>()> change, QString failurePrefix);
    void snack(const QString& message);

    RecruitingServices m_services;
    RecruitingApiService m_service;
    QString m_businessId;
    QScrollArea* m_scroll;
    bool m_loading = true;
    QList<RecruitingStatusDto> m_statuses;
    LatestLoad m_loads;
};

}  // namespace kavsar::recruiting
