#include "features/delivery_regions/view/sub_region_page.h"

#include "core/translation/tr.h"
#include "features/delivery_regions/models/boundary_text.h"
#include "features/delivery_regions/service/place_search.h"
#include "features/delivery_regions/service/region_service.h"
#include "features/delivery_regions/view/boundary_look.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::delivery_regions {

namespace {

Q_LOGGING_CATEGORY(lcSubRegion, "kavsar.delivery_regions.editor")

QString pointText(GeoPoint point) {
    return QString::fromStdString(toolkit::json::formatDecimal(point.latitude) + ", " +
                                  toolkit::json::formatDecimal(point.longitude));
}

}  // namespace

SubRegionPage::SubRegionPage(RegionService& service, Tr& tr, const RegionSites& sites, QString regionId,
                             QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("region.subregion_page_title")), parent),
      m_service(service),
      m_tr(tr),
      m_regionId(std::move(regionId)),
      m_search(new PlaceSearch(sites.addressSearch, sites.searchUserAgent, PlaceSearch::kDelay, this)) {
    setObjectName(QStringLiteral("subRegionPage"));
    setModal(true);
    resize(900, 720);
    followLanguage(*this, tr, [this] { setTitle(m_tr.text(QStringLiteral("region.subregion_page_title"))); });
    QVBoxLayout* layout = content();

    auto* searchRow = new QHBoxLayout;
    m_field = lineField(this, QStringLiteral("subRegionSearchField"), tr, QStringLiteral("region.search_input"));
    searchRow->addWidget(m_field, 1);
    m_clear = iconToolButton(this, QStringLiteral("subRegionSearchClear"), QStringLiteral("clear"), AppColors::mutedText,
                             20, tr, QStringLiteral("clear"));
    m_clear->hide();
    searchRow->addWidget(m_clear);
    layout->addLayout(searchRow);

    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("subRegionResults"));
    m_results->setFixedHeight(200);
    m_results->hide();
    layout->addWidget(m_results);

    m_map = new MapView(sites.mapTiles, kStart, kStartZoom, true, this);
    m_map->setMarkPickedPoint(false);
    m_map->setMinimumSize(600, 420);
    layout->addWidget(m_map, 1);

    auto* buttons = new QHBoxLayout;
    auto* clearPolygonButton =
        translatedButton(tr, QStringLiteral("region.clear_polygon"), this, QStringLiteral("clearPolygonButton"));
    buttons->addWidget(clearPolygonButton, 1);
    m_save = translatedButton(tr, QStringLiteral("region.save_subregion"), this, QStringLiteral("saveSubRegionButton"),
                              QStringLiteral("primary"));
    buttons->addWidget(m_save, 1);
    layout->addLayout(buttons);

    connect(m_map, &MapView::pointPicked, this, [this](GeoPoint point) { addPoint(point); });
    connect(clearPolygonButton, &QPushButton::clicked, this, &SubRegionPage::clearPolygon);
    connect(m_save, &QPushButton::clicked, this, [this] { saveSubRegion(); });
    // Only what the user types is looked up; a chosen place's name is not a new question.
    connect(m_field, &QLineEdit::textEdited, m_search, &PlaceSearch::search);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_field->clear();
        m_search->search(QString());
    });
    connect(m_search, &PlaceSearch::cleared, this, &SubRegionPage::hideResults);
    connect(m_search, &PlaceSearch::found, this, &SubRegionPage::showResults);
    connect(m_search, &PlaceSearch::refused, this,
            [this] { notify(QStringLiteral("region.subregion_search_failed"), false, this); });
    connect(m_search, &PlaceSearch::failed, this,
            [this] { notify(QStringLiteral("region.subregion_search_error"), false, this); });
    connect(m_results, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(m_results->row(item)); });
}

SubRegionPage::~SubRegionPage() = default;

void SubRegionPage::notify(const QString& messageKey, bool success, QWidget* context) {
    NoticeBar::show(context, m_tr.text(success ? QStringLiteral("success") : QStringLiteral("error.title")),
                    m_tr.text(messageKey), success ? NoticeBar::kGreen : NoticeBar::kRed, NoticeBar::Edge::Bottom,
                    kRegionNoticeTime);
}

void SubRegionPage::drawOutline(const QString& id) {
    m_map->setPolygons({boundaryPolygon(id, m_points)});
}

void SubRegionPage::addPoint(GeoPoint point) {
    const GeoPoint placed = mapPoint(point.latitude, point.longitude);
    m_points.append(placed);
    QList<MapView::Marker> markers = m_map->markers();
    markers.append({pointText(placed), placed, {}});
    m_map->setMarkers(std::move(markers));
    drawOutline(QStringLiteral("polygon"));
}

void SubRegionPage::clearPolygon() {
    m_points.clear();
    m_map->setMarkers({});
    m_map->setPolygons({});
}

void SubRegionPage::showResults(const QList<Place>& places) {
    m_places = places;
    m_results->clear();
    for (const Place& place : places)
        m_results->addItem(place.displayName);
    m_results->show();
    m_clear->show();
}

void SubRegionPage::hideResults() {
    m_places.clear();
    m_results->clear();
    m_results->hide();
    m_clear->hide();
}

void SubRegionPage::choose(int row) {
    if (row < 0 || row >= m_places.size())
        return;
    const Place place = m_places.at(row);
    m_field->setText(place.displayName);
    hideResults();
    if (place.outline.isEmpty())
        return;
    // Taps after this add to the place's outline; the markers of earlier taps stay.
    m_points = place.outline;
    drawOutline(QStringLiteral("searched_polygon"));
    GeoPoint southWest = m_points.first();
    GeoPoint northEast = m_points.first();
    for (const GeoPoint& point : std::as_const(m_points)) {
        southWest = {std::min(southWest.latitude, point.latitude), std::min(southWest.longitude, point.longitude)};
        northEast = {std::max(northEast.latitude, point.latitude), std::max(northEast.longitude, point.longitude)};
    }
    m_map->showBounds(southWest, northEast);
}

QCoro::Task<void> SubRegionPage::saveSubRegion() {
    const QString name = m_field->text();
    if (name.isEmpty() || m_points.size() < 3) {
        notify(QStringLiteral("region.subregion_fill_warning"), false, this);
        co_return;
    }
    // One save at a time: a second one would store the sub-region twice.
    if (m_saving)
        co_return;
    m_saving = true;
    m_save->setEnabled(false);
    QPointer<SubRegionPage> self(this);
    const QString boundary = boundaryText(m_points);
    bool saved = false;
    bool failed = false;
    try {
        QCoro::Task<bool> sending = m_service.addSubRegion(m_regionId, name, boundary);
        saved = co_await sending;
    } catch (const std::exception& error) {
        qCWarning(lcSubRegion).noquote() << "sub-region not saved:" << error.what();
        failed = true;
    }
    // Gone while the request ran: nothing is shown, and the answer changes nothing.
    if (!self)
        co_return;
    m_saving = false;
    m_save->setEnabled(true);
    if (saved) {
        QWidget* beneath = parentWidget();
        accept();
        notify(QStringLiteral("region.subregion_saved"), true, beneath);
        co_return;
    }
    notify(failed ? QStringLiteral("region.subregion_save_error") : QStringLiteral("region.subregion_save_failed"),
           false, this);
}

}  // namespace kavsar::delivery_regions
