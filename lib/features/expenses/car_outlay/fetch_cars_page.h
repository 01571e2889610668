#pragma once

#include "core/records/car/car_model.h"
#include "features/expenses/common/outlay_services.h"
#include "features/expenses/edit_car_outlay/edit_car_outlay_bloc.h"
#include "kit/widgets/kit_widget_fwd.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar {
class ImageSource;
}  // namespace kavsar

namespace kavsar::expenses {

// The colour of a car's circle: every "#" removed, "FF" put in front, read as hexadecimal
// and its lowest 32 bits taken as ARGB (so an empty colour is fully transparent). None for
// text that is not hexadecimal.
std::optional<QColor> carCircleColor(const QString& text);

// The business's cars with their picture, driver, name, colour, number, cost price and
// profit figure; each row books an income or an expense on its car, and "Qo'shish" adds a
// car.
class FetchCarsPage : public QWidget {
    Q_OBJECT

public:
    explicit FetchCarsPage(OutlayServices services, QWidget* parent = nullptr);
    ~FetchCarsPage() override;

    AsyncPagedTable& table() const { return *m_table; }

private:
    QWidget* cell(const CarModel& car, int row, int column, QWidget* parent);
    QCoro::Task<void> book(QString carId, CarOutlayType type);
    QCoro::Task<void> addCar();

    OutlayServices m_services;
    std::unique_ptr<ImageSource> m_images;
    AsyncPagedTable* m_table;
};

}  // namespace kavsar::expenses
