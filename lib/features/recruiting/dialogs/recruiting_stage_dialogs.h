#pragma once

// The two stages of the funnel that need more than a move: the invitation to the office (the
// interview time and a note) and the probation (the new employee's role and branches). Each
// sends the status change with its details; the server then messages the candidate.

#include "features/recruiting/service/recruiting_api_service.h"
#include "features/recruiting/widgets/recruiting_ui.h"
#include "features/staff/models/staff_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QDateTime>
#include <QList>

#include <functional>

class QDialog;

namespace kavsar::recruiting {

// Runs once the server took the change, with the change as it was sent.
using StageSaved = std::function<void(const RecruitingApplicationStatusChangeReq&)>;

// The change of the invite dialog: no time unless one was picked, a blank note not sent.
RecruitingApplicationStatusChangeReq inviteChange(const QString& statusId, const std::optional<QDateTime>& when,
                                                  const QString& note);
// The roles a new employee may get on probation: all but those named "admin" in any case.
QList<staff::RoleModel> probationRoles(const QList<staff::RoleModel>& roles);
// Ticking adds a branch at the end, unticking removes it.
void tickBranch(QStringList& ticked, const QString& branchId, bool on);

// The board's notice: `report(message, error)`.
using StageReport = std::function<void(const QString& message, bool error)>;

QDialog* showInviteDialog(RecruitingServices services, RecruitingApiService& service, QWidget* over,
                          const RecruitingApplicationDto& application, const QString& statusId, StageReport report,
                          StageSaved saved);

QDialog* showProbationDialog(RecruitingServices services, RecruitingApiService& service, QWidget* over,
                             const RecruitingApplicationDto& application, const QList<staff::RoleModel>& roles,
                             const QList<staff::BranchModel>& branches, const QString& statusId, StageReport report,
                             StageSaved saved);

}  // namespace kavsar::recruiting
