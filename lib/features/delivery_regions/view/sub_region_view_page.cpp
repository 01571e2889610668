#include "features/delivery_regions/view/sub_region_view_page.h"

#include "core/translation/tr.h"
#include "features/delivery_regions/models/boundary_text.h"
#include "features/delivery_regions/service/region_service.h"
#include "features/delivery_regions/view/boundary_look.h"
#include "features/delivery_regions/view/sub_region_page.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

namespace kavsar::delivery_regions {

namespace {

Q_LOGGING_CATEGORY(lcSubRegionView, "kavsar.delivery_regions.viewer")

QString textOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->as_string()) : QString();
}

}  // namespace

SubRegionViewPage::SubRegionViewPage(RegionService& service, const Tr& tr, QUrl tilesBase, QString subRegionId,
                                     QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("View Subregion")), parent),
      m_service(service),
      m_tr(tr),
      m_subRegionId(std::move(subRegionId)) {
    setObjectName(QStringLiteral("subRegionViewPage"));
    setModal(true);
    resize(900, 720);
    QVBoxLayout* layout = content();
    QLabel* caption = plainLabel(QString(), this);
    bindText(*caption, tr, QStringLiteral("Subregion Name"));
    layout->addWidget(caption);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("subRegionNameField"));
    m_name->setReadOnly(true);
    layout->addWidget(m_name);
    m_map = new MapView(std::move(tilesBase), SubRegionPage::kStart, SubRegionPage::kStartZoom, true, this);
    m_map->setMarkPickedPoint(false);
    m_map->setMinimumSize(600, 480);
    layout->addWidget(m_map, 1);
    load();
}

void SubRegionViewPage::notify(const QString& message) {
    NoticeBar::show(this, m_tr.text(QStringLiteral("Error")), message, NoticeBar::kRed, NoticeBar::Edge::Bottom,
                    kRegionNoticeTime);
}

QCoro::Task<void> SubRegionViewPage::load() {
    QPointer<SubRegionViewPage> self(this);
    std::optional<boost::json::object> subRegion;
    try {
        QCoro::Task<std::optional<boost::json::object>> loading = m_service.getSubRegion(m_subRegionId);
        subRegion = co_await loading;
    } catch (const std::exception& error) {
        qCWarning(lcSubRegionView).noquote() << "sub-region not loaded:" << error.what();
        if (self)
            notify(m_tr.text(QStringLiteral("An error occurred while fetching subregion")));
        co_return;
    }
    if (!self)
        co_return;
    if (!subRegion) {
        notify(m_tr.text(QStringLiteral("Failed to load subregion data")));
        co_return;
    }
    const QString name = textOf(*subRegion, "name");
    setTitle(name);
    m_name->setText(name);
    const std::optional<QList<GeoPoint>> points = parseBoundary(textOf(*subRegion, "boundary"));
    if (!points) {
        notify(m_tr.text(QStringLiteral("Failed to parse polygon boundary")));
        co_return;
    }
    m_points = *points;
    m_map->setPolygons({boundaryPolygon(QStringLiteral("polygon_") + textOf(*subRegion, "id"), m_points)});
    if (m_points.isEmpty())
        co_return;
    m_map->setMarkers({{QStringLiteral("center"), m_points.first(), name}});
    m_map->moveTo(m_points.first(), SubRegionPage::kStartZoom);
}

}  // namespace kavsar::delivery_regions
