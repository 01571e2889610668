#pragma once

// The category page's state container: it deletes categories and keeps the outcome.

#include "toolkit/bloc/bloc.h"

#include <QString>

#include <variant>

namespace kavsar {
class OutlayRepository;
}

namespace kavsar::expenses {

enum class FetchOutlayCategoryStatus { initial, loading, success, failure };

struct FetchOutlayCategoryState {
    FetchOutlayCategoryStatus status = FetchOutlayCategoryStatus::initial;
    QString errorText;

    bool operator==(const FetchOutlayCategoryState&) const = default;
};

namespace fetch_outlay_category_event {
struct DeleteOutlayCategory {
    QString id;
};
}  // namespace fetch_outlay_category_event

using FetchOutlayCategoryEvent = std::variant<expenses::fetch_outlay_category_event::DeleteOutlayCategory>;

class FetchOutlayCategoryBloc : public toolkit::bloc::Bloc<FetchOutlayCategoryEvent, FetchOutlayCategoryState> {
public:
    explicit FetchOutlayCategoryBloc(OutlayRepository& outlays, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDelete(const expenses::fetch_outlay_category_event::DeleteOutlayCategory& event, Emitter& emit);

    OutlayRepository& m_outlays;
};

}  // namespace kavsar::expenses
