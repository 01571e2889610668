#pragma once

#include "kit/map/position_provider.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace kavsar::customers {

// The field's own words, in the interface language.
struct LocationFieldTexts {
    QString button;
    QString placeholder;
    // Put before ": " and the address found.
    QString selected;
};

// The location row of the customer form: a text box with a button that opens the map
// picker. A picked point is reported at once, then an address for it: the one found for the
// point, else the last one found, else "Unknown location".
class LocationTextField : public QWidget {
    Q_OBJECT

public:
    using Picker = std::function<QCoro::Task<std::optional<GeoPoint>>(QWidget* context)>;
    // The address of a point; throws when none can be found. This computer has no reverse
    // geocoder, so the default always throws.
    using Geocoder = std::function<QCoro::Task<QString>(GeoPoint point)>;

    LocationTextField(const LocationFieldTexts& texts, Picker picker, std::function<void(GeoPoint)> onLocationSelected,
                      std::function<void(const QString&)> onAddressSelected, Geocoder geocoder = {},
                      QWidget* parent = nullptr);

    QLineEdit* textBox() const { return m_text; }
    std::optional<QString> address() const { return m_address; }
    // What the button does: the picker, then the reports.
    QCoro::Task<void> pick();

private:
    Picker m_picker;
    std::function<void(GeoPoint)> m_onLocationSelected;
    std::function<void(const QString&)> m_onAddressSelected;
    Geocoder m_geocoder;
    QString m_selectedCaption;
    std::optional<QString> m_address;
    QLineEdit* m_text;
    QLabel* m_selected;
};

}  // namespace kavsar::customers
