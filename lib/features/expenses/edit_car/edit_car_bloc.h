#pragma once

// The state container of the car editor: a new car with its picture and colour.

#include "core/records/car/car_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QString>

#include <optional>
#include <variant>

namespace kavsar::expenses {

enum class EditCarStatus { initial, loading, success, failure, imageLoading, imageLoaded };

// True while the save is out or done, or a picture uploads.
bool isLoadingOrSuccess(EditCarStatus status);

struct EditCarState {
    CarUploadModel carUploadModel;
    QString errorText;
    EditCarStatus status = EditCarStatus::initial;
    std::optional<QString> image;  // the uploaded picture's file name
    std::optional<QString> color;  // "#" and six lower-case hex digits

    bool isValid() const;
    bool operator==(const EditCarState&) const = default;
};

namespace edit_car_event {
struct CarImageChanged {
    QString filePath;
};
struct DriverNameChanged {
    QString driver;
};
struct CarNumberChanged {
    QString number;
};
struct CarPriceChanged {
    double price = 0.0;
};
struct CarModelChanged {
    QString model;
};
struct CarColorChanged {
    QString color;
};
struct Submit {};
}  // namespace edit_car_event

using EditCarEvent =
    std::variant<expenses::edit_car_event::CarImageChanged, expenses::edit_car_event::DriverNameChanged,
                 expenses::edit_car_event::CarNumberChanged, expenses::edit_car_event::CarPriceChanged,
                 expenses::edit_car_event::CarModelChanged, expenses::edit_car_event::CarColorChanged,
                 expenses::edit_car_event::Submit>;

class EditCarBloc : public toolkit::bloc::Bloc<EditCarEvent, EditCarState> {
public:
    EditCarBloc(ImageRepository& images, OutlayRepository& outlays, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onImage(const expenses::edit_car_event::CarImageChanged& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const expenses::edit_car_event::Submit& event, Emitter& emit);

    ImageRepository& m_images;
    OutlayRepository& m_outlays;
    UserRepository& m_users;
};

}  // namespace kavsar::expenses
