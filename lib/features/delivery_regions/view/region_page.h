#pragma once

#include "core/page_fwd.h"
#include "features/delivery_regions/view/region_sites.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::delivery_regions {

class RegionService;
struct Region;
struct SubRegion;

// The business's delivery regions, each an expandable row with its sub-regions: regions are
// added, renamed and deleted here, sub-regions renamed, deleted, viewed, and added through the
// boundary editor. Every change that the server accepted is followed by a full reload.
class RegionPage : public QWidget {
    Q_OBJECT

public:
    RegionPage(ApiClient& client, Tr& tr, RegionSites sites, QWidget* parent = nullptr);
    ~RegionPage() override;

    // The regions shown, in order.
    QList<Region> regions() const;

    QCoro::Task<void> loadRegions();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Loaded;

    void render();
    QWidget* regionRow(const Region& region, QWidget* parent);
    QWidget* subRegionRow(const SubRegion& subRegion, QWidget* parent);
    void notify(const QString& titleKey, const QString& messageKey, bool success);

    QCoro::Task<void> addRegion();
    QCoro::Task<void> editRegion(QString id, QString name);
    QCoro::Task<void> deleteRegion(QString id);
    QCoro::Task<void> editSubRegion(SubRegion subRegion);
    QCoro::Task<void> deleteSubRegion(QString id);
    QCoro::Task<void> addSubRegion(QString regionId);
    void viewSubRegion(const QString& id);
    QCoro::Task<bool> confirmDelete(QString titleKey, QString messageKey);
    // Asks first; `deleting` sends the deletion only once the user confirmed it.
    QCoro::Task<void> deleteAfterConfirm(QString titleKey, QString messageKey,
                                         std::function<QCoro::Task<void>()> deleting, QString successKey,
                                         QString failureKey);
    // Sends a typed name; answers the failure's text, or none when the server took it.
    using SendName = std::function<QCoro::Task<std::optional<QString>>(QString name)>;
    // The name form: it closes once `send` took the name (or at once for an empty name, which
    // is not sent), and stays with the name and the failure otherwise.
    QCoro::Task<void> askName(QString titleKey, QString name, SendName send);
    QCoro::Task<std::optional<QString>> sendNewRegion(QString name);
    QCoro::Task<std::optional<QString>> sendRegionName(QString id, QString name);
    QCoro::Task<std::optional<QString>> sendSubRegionName(QString id, QString name);
    // Reloads after a change the server took; answers the change's failure text otherwise.
    QCoro::Task<std::optional<QString>> sent(QCoro::Task<void> request, QString successKey, QString failureKey);
    // As `sent`, with the failure shown as a notice.
    QCoro::Task<void> change(QCoro::Task<void> request, QString successKey, QString failureKey);

    Tr& m_tr;
    RegionSites m_sites;
    std::unique_ptr<RegionService> m_service;
    std::unique_ptr<Loaded> m_loaded;
    QSet<QString> m_expanded;
    QVBoxLayout* m_list;
    QPushButton* m_add;
};

}  // namespace kavsar::delivery_regions
