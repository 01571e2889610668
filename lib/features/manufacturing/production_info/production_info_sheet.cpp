#include "features/manufacturing/production_info/production_info_sheet.h"

#include "core/formats/number_format.h"
#include "core/repositories/manufacture_repository.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/cost_chart.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "kit/style/dialog_result.h"
#include "kit/style/number_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/bloc/status_steps.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::manufacturing {

namespace {

// Server texts, shown as typed and wrapped.
QLabel* sheetLabel(const QString& text, QWidget* parent, const QString& name = {}) {
    return plainLabel(text, parent, name, LabelWrap::Words);
}

QString sheetDecimal(double value) {
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

}  // namespace

ProductionInfoBloc::ProductionInfoBloc(ManufactureRepository& manufacture, QObject* parent)
    : Bloc(ProductionInfoState{}, parent), m_manufacture(manufacture) {
    on(&ProductionInfoBloc::onDataLoaded, toolkit::bloc::droppable());
}

QCoro::Task<void> ProductionInfoBloc::onDataLoaded(const manufacturing::production_info_event::DataLoaded& event,
                                                   Emitter& emit) {
    toolkit::bloc::emitStatus(emit, ProductionInfoStatus::loading);
    try {
        QCoro::Task<SingleProductionModelNew> read = m_manufacture.getProductionById(event.id);
        const SingleProductionModelNew run = co_await read;
        if (!emit.isActive())
            co_return;
        emit(ProductionInfoState{ProductionInfoStatus::success, run, QString()});
    } catch (...) {
        if (!emit.isActive())
            co_return;
        emit(ProductionInfoState{ProductionInfoStatus::failure, std::nullopt,
                                 manufactureFailureText(std::current_exception())});
    }
}

double unitPriceOf(const ProductionModelNew& production) {
    return production.totalQuantity > 0 ? production.totalPrice / production.totalQuantity : 0.0;
}

ProductionInfoSheet::ProductionInfoSheet(const ManufactureServices& services, const QString& id, QWidget* parent)
    : AppDialog(QString(), parent), m_services(services), m_bloc(new ProductionInfoBloc(services.manufacture, this)) {
    setObjectName(QStringLiteral("productionInfoSheet"));
    setModal(true);
    resize(620, 640);
    m_layout = content();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ProductionInfoSheet::render);
    m_bloc->add(manufacturing::production_info_event::DataLoaded{id});
    // Its labels are translated texts: drawn again in the new language when it changes.
    followLanguage(*this, m_services.tr, [this] { render(); });
}

ProductionInfoSheet::~ProductionInfoSheet() = default;

void ProductionInfoSheet::render() {
    const ProductionInfoState& state = m_bloc->state();
    delete m_content;
    if (state.status == ProductionInfoStatus::success && state.production) {
        showRun(*state.production);
        return;
    }
    const QString text =
        state.status == ProductionInfoStatus::failure
            ? m_services.tr.text(QStringLiteral("manufacture.error")) + QStringLiteral(": ") + state.errorText
            : QStringLiteral("…");
    QLabel* label = sheetLabel(text, this, QStringLiteral("productionInfoMessage"));
    label->setAlignment(Qt::AlignCenter);
    m_content = label;
    m_layout->addWidget(label);
}

void ProductionInfoSheet::showRun(const SingleProductionModelNew& run) {
    const Tr& tr = m_services.tr;
    const AppNumberFormatter& money = m_services.formats.formatter();
    const ProductionModelNew& production = run.production;
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    m_content = scroll;
    m_layout->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(body);
    // The frame's title row names the run's product.
    setTitle(production.productName);

    auto* tiles = new QGridLayout;
    tiles->setSpacing(12);
    const struct {
        QString label;
        QString value;
        QString name;
    } shown[] = {
        {tr.text(QStringLiteral("production2.plan_quantity")), sheetDecimal(production.quantity), "infoPlan"},
        {tr.text(QStringLiteral("production2.actual_quantity")), sheetDecimal(production.totalQuantity), "infoActual"},
        {tr.text(QStringLiteral("Sof homashyo")), money.format(production.contentPrice), "infoContent"},
        {tr.text(QStringLiteral("production2.total_cost")), money.format(production.totalPrice),
         "infoTotal"},
        {tr.text(QStringLiteral("production2.invalid")), sheetDecimal(production.invalid), "infoInvalid"},
        {tr.text(QStringLiteral("production2.description")),
         production.description.isEmpty() ? QStringLiteral("-") : production.description, "infoDescription"},
    };
    for (int i = 0; i < 6; ++i) {
        auto* tile = new QFrame(body);
        tile->setFrameShape(QFrame::StyledPanel);
        auto* tileLayout = new QVBoxLayout(tile);
        tileLayout->addWidget(sheetLabel(shown[i].label, tile));
        tileLayout->addWidget(sheetLabel(shown[i].value, tile, shown[i].name));
        tiles->addWidget(tile, i / 2, i % 2);
    }
    layout->addLayout(tiles);
    layout->addWidget(sheetLabel(tr.text(QStringLiteral("manufacture.unit_price")), body));
    layout->addWidget(
        sheetLabel(money.format(unitPriceOf(production)), body, QStringLiteral("infoUnitPrice")));

    struct Group {
        QString heading;
        QString letter;
        std::function<bool(const ContentProductModelNew&)> holds;
    };
    const Group groups[] = {
        {tr.text(QStringLiteral("production2.content_products")), QStringLiteral("H"),
         [](const ContentProductModelNew& line) { return !line.byProduct && !line.lossProduct; }},
        {tr.text(QStringLiteral("Homashyo sarfidan")), QStringLiteral("B"),
         [](const ContentProductModelNew& line) { return line.byProduct && !line.lossProduct; }},
        {tr.text(QStringLiteral("production2.byproduct_note")), QStringLiteral("Y"),
         [](const ContentProductModelNew& line) { return line.lossProduct; }},
    };
    for (const Group& group : groups) {
        QList<ContentProductModelNew> items;
        for (const ContentProductModelNew& line : run.contentProductList) {
            if (group.holds(line))
                items.append(line);
        }
        if (items.isEmpty())
            continue;
        QLabel* heading = sheetLabel(group.heading, body, QStringLiteral("infoGroup_") + group.letter);

        layout->addWidget(heading);
        for (const ContentProductModelNew& line : items) {
            auto* row = new QHBoxLayout;
            row->addWidget(sheetLabel(group.letter, body));
            row->addWidget(
                sheetLabel(line.product.name + QLatin1Char('\n') + CalculatePrecentX::toDoubleToInt(line.quantity) +
                               QLatin1Char(' ') + line.measurementName.value_or(QString()),
                           body),
                1);
            row->addWidget(sheetLabel(money.format(line.totalPrice, 0) + u' ' + ShownUnits::som(tr), body));
            layout->addLayout(row);
        }
    }

    if (!run.costGetDtoList.isEmpty()) {
        layout->addWidget(
            sheetLabel(tr.text(QStringLiteral("production2.cost_analysis")), body, QStringLiteral("infoCostAnalysis")));
        addCostChart(layout, run.costGetDtoList, production.cost, QStringLiteral("infoChart"), tr, money, body);
    }
    auto* close = new QPushButton(tr.text(QStringLiteral("common.close")), body);
    close->setObjectName(QStringLiteral("productionInfoClose"));
    connect(close, &QPushButton::clicked, this, &AppDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    layout->addStretch(1);
}

QCoro::Task<void> showProductionInfoDialog(QWidget* context, ManufactureServices services, QString id) {
    auto* sheet = new ProductionInfoSheet(services, id, context ? context->window() : nullptr);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    DialogResult closed{sheet};
    co_await closed;
}

}  // namespace kavsar::manufacturing
