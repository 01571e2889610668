#include "features/messenger_bot/links/view/map_selection_page.h"

#include "core/translation/tr.h"
#include "kit/map/map_view.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kavsar::messenger_bot {

namespace {

constexpr int kPinSize = 44;
constexpr int kMinZoom = 3;
constexpr int kMaxZoom = 19;

}  // namespace

std::optional<GeoPoint> MapSelectionPage::startingPoint(std::optional<double> latitude,
                                                        std::optional<double> longitude) {
    if (!latitude || !longitude || !std::isfinite(*latitude) || !std::isfinite(*longitude))
        return std::nullopt;
    double wrapped = *longitude;
    if (wrapped < -180 || wrapped >= 180)
        wrapped = std::fmod(std::fmod(wrapped + 180, 360) + 360, 360) - 180;
    return GeoPoint{std::clamp(*latitude, -90.0, 90.0), wrapped};
}

MapSelectionPage::MapSelectionPage(const Tr& tr, QUrl tilesBase, std::optional<double> latitude,
                                   std::optional<double> longitude, QWidget* parent)
    : AppDialog(QString(), parent) {
    setObjectName(QStringLiteral("mapSelectionPage"));
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("Joylashuvni tanlang"))); });
    m_picked = startingPoint(latitude, longitude);
    m_map = new MapView(std::move(tilesBase), m_picked.value_or(kDefaultCentre), m_picked ? kPointZoom : kDefaultZoom,
                        true, this);
    m_map->setObjectName(QStringLiteral("mapSelectionMap"));
    m_map->setMarkPickedPoint(false);
    m_map->setMinimumSize(720, 460);
    m_map->installEventFilter(this);
    connect(m_map, &MapView::centerMoved, this, [this](GeoPoint centre) { m_picked = centre; });
    content()->addWidget(m_map, 1);
    auto* pin = new QLabel(m_map);
    pin->setObjectName(QStringLiteral("mapSelectionPin"));
    AppStyle::setIcon(*pin, QStringLiteral("location_on"), QColor(0xE53935), kPinSize);
    pin->setFixedSize(kPinSize, kPinSize);
    pin->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pin = pin;
    auto* confirm = new IosPrimaryButton([this] { accept(); }, QString(), this);
    confirm->setObjectName(QStringLiteral("mapSelectionConfirm"));
    bindText(*confirm, tr, QStringLiteral("Shu joyni belgilash"));
    content()->addWidget(confirm);
    placePin();
}

void MapSelectionPage::placePin() {
    // The pin's tip, at the bottom middle of its picture, marks the map's centre.
    m_pin->move(m_map->width() / 2 - kPinSize / 2, m_map->height() / 2 - kPinSize + 4);
}

bool MapSelectionPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_map && event->type() == QEvent::Resize)
        placePin();
    if (watched == m_map && event->type() == QEvent::Wheel) {
        const int step = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1;
        m_map->moveTo(m_map->center(), std::clamp(m_map->zoom() + step, kMinZoom, kMaxZoom));
        return true;
    }
    return AppDialog::eventFilter(watched, event);
}

QCoro::Task<std::optional<GeoPoint>> MapSelectionPage::pick(QWidget* context, const Tr& tr, QUrl tilesBase,
                                                            std::optional<double> latitude,
                                                            std::optional<double> longitude) {
    QPointer<MapSelectionPage> page =
        new MapSelectionPage(tr, std::move(tilesBase), latitude, longitude, context ? context->window() : nullptr);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->open();
    DialogResult closed{QPointer<QDialog>(page.data())};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !page)
        co_return std::nullopt;
    co_return page->confirmed();
}

}  // namespace kavsar::messenger_bot
