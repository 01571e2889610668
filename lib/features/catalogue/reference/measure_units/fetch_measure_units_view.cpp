#include "features/catalogue/reference/measure_units/fetch_measure_units_view.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/measure_units/fetch_measure_units_bloc.h"
#include "kit/style/app_toast.h"
#include "kit/style/number_reader.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/retire_widget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::catalogue {

namespace {

QWidget* unitsBusy(QWidget* parent) {
    QProgressBar* ring = busyBar(parent, QStringLiteral("unitsLoading"));
    return ring;
}

}  // namespace

QString unitValueText(double value) {
    return value == 0 ? QString() : decimalText(value);
}

FetchMeasureUnitsView::FetchMeasureUnitsView(FetchMeasureUnitsBloc& bloc, Tr& tr, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_tr(tr), m_layout(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("FetchMeasureUnitsView"));
    auto* add = addButton(tr.text(QStringLiteral("productUnit.add_label")), QStringLiteral("unitsAddButton"), this);
    connect(add, &QPushButton::clicked, this, [this] { showAddOrEditDialog(std::nullopt); });
    m_layout->addWidget(catalogueHeader(tr.text(QStringLiteral("productUnit.title")), add, this));
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        if (m_bloc.state().status == FetchMeasureUnitsStatus::failure)
            AppToast::errorToast(this,
                                 m_bloc.state().errorText.value_or(m_tr.text(QStringLiteral("Xatolik yuz berdi"))));
        render();
    });
    render();
}

void FetchMeasureUnitsView::render() {
    retireWidget(m_body);
    const FetchMeasureUnitsState& state = m_bloc.state();
    if (state.status == FetchMeasureUnitsStatus::loading) {
        m_body = unitsBusy(this);
    } else if (state.status == FetchMeasureUnitsStatus::success && state.units.isEmpty()) {
        m_body = new QWidget(this);
        auto* layout = new QVBoxLayout(m_body);
        layout->addStretch();
        layout->addWidget(
            plainLabel(m_tr.text(QStringLiteral("productUnit.empty_info")), m_body, QStringLiteral("unitsEmpty")), 0,
            Qt::AlignHCenter);
        auto* add = new QPushButton(QIcon(catalogue::catalogue_icons::add),
                                    m_tr.text(QStringLiteral("productUnit.add")), m_body);
        add->setObjectName(QStringLiteral("unitsEmptyAddButton"));
        connect(add, &QPushButton::clicked, this, [this] { showAddOrEditDialog(std::nullopt); });
        layout->addWidget(add, 0, Qt::AlignHCenter);
        layout->addStretch();
    } else if (state.status == FetchMeasureUnitsStatus::success) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        auto* list = new QWidget(scroll);
        list->setObjectName(QStringLiteral("unitsList"));
        auto* layout = new QVBoxLayout(list);
        for (const MeasurementModel& unit : state.units) {
            auto* row = new QWidget(list);
            row->setObjectName(QStringLiteral("unitRow"));
            auto* line = new QHBoxLayout(row);
            line->addWidget(plainLabel(unit.name, row, QStringLiteral("unitName")), 1);
            auto* edit =
                iconButton(catalogue::catalogue_icons::edit, m_tr.text(QStringLiteral("productUnit.edit_title")),
                           QStringLiteral("unitEdit"), row);
            connect(edit, &QPushButton::clicked, this, [this, unit] { showAddOrEditDialog(unit); });
            auto* remove = iconButton(catalogue::catalogue_icons::remove, m_tr.text(QStringLiteral("delete")),
                                      QStringLiteral("unitDelete"), row);
            connect(remove, &QPushButton::clicked, this, [this, id = unit.id] { m_bloc.add(DeleteMeasureUnit{id}); });
            line->addWidget(edit);
            line->addWidget(remove);
            layout->addWidget(row);
        }
        layout->addStretch();
        scroll->setWidget(list);
        m_body = scroll;
    } else {
        m_body = plainLabel(m_tr.text(QStringLiteral("Xatolik yuz berdi")), this, QStringLiteral("unitsError"));
        static_cast<QLabel*>(m_body)->setAlignment(Qt::AlignCenter);
    }
    m_layout->addWidget(m_body, 1);
}

QCoro::Task<void> FetchMeasureUnitsView::showAddOrEditDialog(std::optional<MeasurementModel> unit) {
    const QPointer<FetchMeasureUnitsView> self(this);
    auto* dialog = new MeasureUnitDialog(m_tr, m_bloc.state().units, std::move(unit), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<MeasureUnitDialog> alive(dialog);
    QCoro::Task<bool> opening = openUntilAccepted(dialog);
    const bool accepted = co_await opening;
    if (!self || !alive || !accepted || !alive->saved())
        co_return;
    m_bloc.add(*alive->saved());
}

MeasureUnitDialog::MeasureUnitDialog(Tr& tr, QList<MeasurementModel> units, std::optional<MeasurementModel> unit,
                                     QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_units(std::move(units)),
      m_unit(std::move(unit)),
      m_name(new QLineEdit(this)),
      m_parent(new QComboBox(this)),
      m_value(new QLineEdit(this)),
      m_saved(std::make_shared<std::optional<AddOrUpdateMeasureUnit>>()) {
    setObjectName(QStringLiteral("MeasureUnitDialog"));
    setTitle(
        tr.text(m_unit ? QStringLiteral("productUnit.edit_title") : QStringLiteral("productUnit.add_or_edit_title")));
    QVBoxLayout* layout = content();
    titleLabel()->setObjectName(QStringLiteral("unitDialogTitle"));
    m_name->setObjectName(QStringLiteral("unitNameField"));
    m_name->setPlaceholderText(tr.text(QStringLiteral("productUnit.name_hint")));
    m_parent->setObjectName(QStringLiteral("unitParentField"));
    m_parent->setPlaceholderText(tr.text(QStringLiteral("productUnit.select_parent_hint")));
    m_value->setObjectName(QStringLiteral("unitValueField"));
    m_value->setPlaceholderText(tr.text(QStringLiteral("productUnit.value_hint")));
    for (const MeasurementModel& each : m_units)
        m_parent->addItem(each.name, each.id);
    m_parent->setCurrentIndex(-1);
    if (m_unit) {
        m_name->setText(m_unit->name);
        m_value->setText(unitValueText(m_unit->value));
        if (m_unit->subMeasurement)
            m_parent->setCurrentIndex(m_parent->findData(m_unit->subMeasurement->id));
    }
    layout->addWidget(plainLabel(tr.text(QStringLiteral("productUnit.name_label")), this));
    layout->addWidget(m_name);
    layout->addWidget(plainLabel(tr.text(QStringLiteral("productUnit.parent_label")), this));
    layout->addWidget(m_parent);
    layout->addWidget(plainLabel(tr.text(QStringLiteral("productUnit.value_label")), this));
    layout->addWidget(m_value);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr.text(QStringLiteral("productUnit.cancel")), this);
    cancel->setObjectName(QStringLiteral("unitCancel"));
    auto* save = new QPushButton(tr.text(QStringLiteral("productUnit.save")), this);
    save->setObjectName(QStringLiteral("unitSave"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &MeasureUnitDialog::save);
}

const std::optional<AddOrUpdateMeasureUnit>& MeasureUnitDialog::saved() const {
    return *m_saved;
}

void MeasureUnitDialog::save() {
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return;
    AddOrUpdateMeasureUnit event;
    event.id = m_unit ? std::optional<QString>(m_unit->id) : std::nullopt;
    event.name = name;
    if (m_parent->currentIndex() >= 0) {
        event.parentId = m_parent->currentData().toString();
        // A decimal comma counts as well as a point: "1,5" must not be dropped unseen.
        const QString valueText = m_value->text().trimmed();
        std::optional<double> value = parseNumber(valueText, u'.');
        if (!value)
            value = parseNumber(valueText, u',');
        if (!valueText.isEmpty() && !value) {
            AppToast::errorToast(this, m_tr.text(QStringLiteral("Qiymat son emas: ")) + valueText);
            return;
        }
        event.value = value;
    }
    *m_saved = std::move(event);
    accept();
}

}  // namespace kavsar::catalogue
