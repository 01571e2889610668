#pragma once

#include "features/settings/branches/branch_records.h"
#include "kit/map/position_provider.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace kavsar {
class ApiClient;
class Tr;
}  // namespace kavsar

namespace kavsar::settings {

// The server's branches of the current business as the settings keep them: list, add, edit
// (with the trade settings and the two pictures) and delete. The screen passed first is where
// an operation shows its notices.
class BranchService {
public:
    // Without a `position`, the device's own through Qt Positioning.
    BranchService(ApiClient& client, Tr& tr, std::shared_ptr<PositionProvider> position = {});

    // Never fails: a failure is told in a notice and gives the empty list.
    QCoro::Task<QList<Branch>> fetchBranches(QWidget* screen);
    // Raises BackendFailure with the reason when the server did not take the branch.
    QCoro::Task<void> addBranch(QWidget* screen, BranchDto dto);
    // Never fails: a success is told in a notice; a failure's text for the user is answered, so
    // the form can keep what was typed.
    QCoro::Task<std::optional<QString>> editBranch(QWidget* screen, QString branchId, BranchDto dto,
                                                   std::optional<QString> branchImage, std::optional<QString> logo);
    // Never fails: a branch not deleted is told in a notice.
    QCoro::Task<void> deleteBranch(QWidget* screen, QString branchId);
    // The device position, none when the service is off, the permission refused or the read
    // took more than 5 s.
    QCoro::Task<std::optional<GeoPoint>> determineCurrentPosition();
    QCoro::Task<QString> getBusinessId();

    Tr& tr() const { return m_tr; }

private:
    void showError(QWidget* screen, const QString& message) const;
    void showSuccess(QWidget* screen, const QString& message) const;

    ApiClient& m_client;
    Tr& m_tr;
    std::shared_ptr<PositionProvider> m_position;
};

}  // namespace kavsar::settings
