#pragma once

#include "core/page_fwd.h"
#include "core/records/measurement/measurement_model.h"

#include <QCoroTask>
#include <QWidget>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::catalogue {

class FetchMeasureUnitsBloc;
struct AddOrUpdateMeasureUnit;

// The units tab: the list of units with edit and delete, and the add buttons.
class FetchMeasureUnitsView : public QWidget {
    Q_OBJECT

public:
    FetchMeasureUnitsView(FetchMeasureUnitsBloc& bloc, Tr& tr, QWidget* parent = nullptr);

private:
    void render();
    // Opens the unit dialog (a new unit when `unit` is none) and sends what it saves.
    QCoro::Task<void> showAddOrEditDialog(std::optional<MeasurementModel> unit);

    FetchMeasureUnitsBloc& m_bloc;
    Tr& m_tr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_layout;
};

// The unit dialog: name, parent unit and value.
class MeasureUnitDialog : public AppDialog {
    Q_OBJECT

public:
    MeasureUnitDialog(Tr& tr, QList<MeasurementModel> units, std::optional<MeasurementModel> unit,
                      QWidget* parent = nullptr);

    // What Save sends; set once Save accepted the dialog.
    const std::optional<AddOrUpdateMeasureUnit>& saved() const;

private:
    void save();

    Tr& m_tr;
    QList<MeasurementModel> m_units;
    std::optional<MeasurementModel> m_unit;
    QLineEdit* m_name;
    QComboBox* m_parent;
    QLineEdit* m_value;
    std::shared_ptr<std::optional<AddOrUpdateMeasureUnit>> m_saved;
};

// The value box's start text: the shortest exact form with ".0" on whole values, empty for 0.
QString unitValueText(double value);

}  // namespace kavsar::catalogue
