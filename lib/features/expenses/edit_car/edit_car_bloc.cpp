#include "features/expenses/edit_car/edit_car_bloc.h"

#include "core/repositories/image_repository.h"
#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/outlay_errors.h"
#include "toolkit/bloc/status_steps.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::expenses {

bool isLoadingOrSuccess(EditCarStatus status) {
    return status == EditCarStatus::loading || status == EditCarStatus::success ||
           status == EditCarStatus::imageLoading;
}

bool EditCarState::isValid() const {
    return !isLoadingOrSuccess(status) && !carUploadModel.carNumber.isEmpty() && !carUploadModel.driver.isEmpty() &&
           !carUploadModel.model.isEmpty();
}

EditCarBloc::EditCarBloc(ImageRepository& images, OutlayRepository& outlays, UserRepository& users, QObject* parent)
    : Bloc(EditCarState{}, parent), m_images(images), m_outlays(outlays), m_users(users) {
    on(&EditCarBloc::onImage, toolkit::bloc::restartable());
    on(&EditCarBloc::onSubmit, toolkit::bloc::droppable());
    onChange<edit_car_event::DriverNameChanged>(
        [](auto& next, const auto& event) { next.carUploadModel.driver = event.driver; });
    onChange<edit_car_event::CarModelChanged>(
        [](auto& next, const auto& event) { next.carUploadModel.model = event.model; });
    onChange<edit_car_event::CarNumberChanged>(
        [](auto& next, const auto& event) { next.carUploadModel.carNumber = event.number; });
    onChange<edit_car_event::CarPriceChanged>(
        [](auto& next, const auto& event) { next.carUploadModel.price = toolkit::numbers::roundMoney(event.price); });
    onChange<edit_car_event::CarColorChanged>([](auto& next, const auto& event) {
        next.carUploadModel.color = event.color;
        next.color = event.color;
    });
}

QCoro::Task<void> EditCarBloc::onImage(const edit_car_event::CarImageChanged& event, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, EditCarStatus::imageLoading);
    try {
        QCoro::Task<ImageModel> upload = m_images.addPhoto(event.filePath);
        const ImageModel stored = co_await upload;
        if (!emit.isActive())
            co_return;
        EditCarState next = emit.state();
        next.image = stored.fileOriginalName;
        next.carUploadModel.file = stored.id;
        next.status = EditCarStatus::imageLoaded;
        emit(next);
    } catch (...) {
        emitOutlayFailure(emit, EditCarStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditCarBloc::onSubmit(const edit_car_event::Submit&, Emitter& emit) {
    EditCarState sending = emit.state();
    sending.status = EditCarStatus::loading;
    emit(sending);
    const CarUploadModel car = sending.carUploadModel;
    try {
        QCoro::Task<QString> readBusiness = m_users.getUserBusinessId();
        const QString businessId = co_await readBusiness;
        if (!emit.isActive())
            co_return;
        QCoro::Task<void> save = m_outlays.addCar(car.copyWith({.businessId = businessId}));
        co_await save;
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, EditCarStatus::success);
    } catch (...) {
        emitOutlayFailure(emit, EditCarStatus::failure, std::current_exception());
    }
}

}  // namespace kavsar::expenses
