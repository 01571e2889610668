#include "features/customers/add_customer/widgets/location_text_field.h"

#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcLocationField, "kavsar.customer.location")

QCoro::Task<QString> noReverseGeocoder(GeoPoint) {
    throw std::runtime_error("no reverse geocoder on this computer");
    co_return QString();
}

}  // namespace

LocationTextField::LocationTextField(const LocationFieldTexts& texts, Picker picker,
                                     std::function<void(GeoPoint)> onLocationSelected,
                                     std::function<void(const QString&)> onAddressSelected, Geocoder geocoder,
                                     QWidget* parent)
    : QWidget(parent),
      m_picker(std::move(picker)),
      m_onLocationSelected(std::move(onLocationSelected)),
      m_onAddressSelected(std::move(onAddressSelected)),
      m_geocoder(geocoder ? std::move(geocoder) : Geocoder(noReverseGeocoder)),
      m_selectedCaption(texts.selected),
      m_text(new QLineEdit(this)),
      m_selected(plainLabel(QString(), this, QStringLiteral("selectedLocation"))) {
    setObjectName(QStringLiteral("locationTextField"));
    auto* column = flushColumn(this);
    auto* row = new QHBoxLayout;
    m_text->setObjectName(QStringLiteral("locationText"));
    m_text->setPlaceholderText(texts.placeholder);
    row->addWidget(m_text, 1);
    auto* open = new QPushButton(texts.button, this);
    open->setObjectName(QStringLiteral("selectLocationButton"));
    open->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*open, QStringLiteral("map"), Qt::white, 18);
    row->addWidget(open);
    column->addLayout(row);
    m_selected->hide();
    column->addWidget(m_selected);
    connect(open, &QPushButton::clicked, this, [this] { pick(); });
}

QCoro::Task<void> LocationTextField::pick() {
    QPointer<LocationTextField> self(this);
    if (!m_picker)
        co_return;
    QCoro::Task<std::optional<GeoPoint>> picking = m_picker(this);
    const std::optional<GeoPoint> point = co_await picking;
    if (!self || !point)
        co_return;
    if (m_onLocationSelected)
        m_onLocationSelected(*point);
    try {
        QCoro::Task<QString> looking = m_geocoder(*point);
        QString found = co_await looking;
        if (!self)
            co_return;
        m_address = std::move(found);
        m_selected->setText(m_selectedCaption + QStringLiteral(": ") + *m_address);
        m_selected->show();
    } catch (const std::exception& error) {
        qCWarning(lcLocationField).noquote() << "Error occurred while fetching address: " << error.what();
        if (!self)
            co_return;
    }
    if (m_onAddressSelected)
        m_onAddressSelected(m_address.value_or(QStringLiteral("Unknown location")));
}

}  // namespace kavsar::customers
