#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QByteArray>
#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::orders {

// A new delivery car, or a change of one ("id" in the record): model, plate number, driver,
// colour and, for a new car, a photo. After the server's 200 it runs `onSaved`, closes and
// says so; any other answer leaves everything as typed.
class AddCarDialog : public AppDialog {
    Q_OBJECT

public:
    AddCarDialog(ApiClient& client, Tr& tr, std::function<void()> onSaved, const boost::json::object* car = nullptr,
                 QWidget* parent = nullptr);
    ~AddCarDialog() override;

    QString colorText() const { return m_colorText; }
    QColor swatch() const { return m_swatch; }
    // A colour chosen in the picker: opaque, written "#RRGGBB" in upper case.
    void applyColor(const QColor& color);

    QCoro::Task<void> submitCar();

private:
    QCoro::Task<void> fetchDrivers();
    QCoro::Task<void> pickPhoto();
    QCoro::Task<void> pickColor();
    void showSwatch();

    ApiClient& m_client;
    Tr& m_tr;
    std::function<void()> m_onSaved;
    QString m_carId;
    QString m_driverId;
    QString m_colorText;
    QColor m_swatch;
    std::optional<QByteArray> m_photo;
    QLineEdit* m_model;
    QLineEdit* m_number;
    QComboBox* m_driver;
    QToolButton* m_colorBox;
    QToolButton* m_photoButton;
};

}  // namespace kavsar::orders
