#pragma once

// One production run in full: its figures, the price of one unit, the materials, by-products
// and losses, and a pie chart of its costs.

#include "core/records/manufacturing/single_production_model_new.h"
#include "features/manufacturing/common/cost_chart.h"
#include "features/manufacturing/common/manufacture_services.h"
#include "kit/widgets/app_dialog.h"
#include "toolkit/bloc/bloc.h"

#include <QCoroTask>
#include <QString>

#include <variant>

class QVBoxLayout;

namespace kavsar::manufacturing {

enum class ProductionInfoStatus { initial, loading, success, failure };

struct ProductionInfoState {
    ProductionInfoStatus status = ProductionInfoStatus::initial;
    std::optional<SingleProductionModelNew> production;
    QString errorText;

    bool operator==(const ProductionInfoState&) const = default;
};

namespace production_info_event {
struct DataLoaded {
    QString id;
};
}  // namespace production_info_event

using ProductionInfoEvent = std::variant<manufacturing::production_info_event::DataLoaded>;

class ProductionInfoBloc : public toolkit::bloc::Bloc<ProductionInfoEvent, ProductionInfoState> {
public:
    explicit ProductionInfoBloc(ManufactureRepository& manufacture, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const manufacturing::production_info_event::DataLoaded& event, Emitter& emit);

    ManufactureRepository& m_manufacture;
};

// The price of one unit made: the total over the quantity, 0 when nothing was made.
double unitPriceOf(const ProductionModelNew& production);

class ProductionInfoSheet : public AppDialog {
    Q_OBJECT

public:
    ProductionInfoSheet(const ManufactureServices& services, const QString& id, QWidget* parent = nullptr);
    ~ProductionInfoSheet() override;

    ProductionInfoBloc& bloc() const { return *m_bloc; }

private:
    void render();
    void showRun(const SingleProductionModelNew& run);

    ManufactureServices m_services;
    ProductionInfoBloc* m_bloc;
    QVBoxLayout* m_layout;
    QWidget* m_content = nullptr;
};

// Opens the sheet for one run over `context`'s window; ends when it is closed.
QCoro::Task<void> showProductionInfoDialog(QWidget* context, ManufactureServices services, QString id);

}  // namespace kavsar::manufacturing
