#include "features/catalogue/reference/product_types/product_types_view.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/reference_views.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/retire_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::catalogue {

FetchProductTypesView::FetchProductTypesView(FetchProductTypesBloc& bloc, CatalogueContext context, QWidget* parent)
    : ReferenceListView(context, parent), m_bloc(bloc) {
    setObjectName(QStringLiteral("FetchProductTypesView"));
    auto* add = addButton(context.tr.text(QStringLiteral("productType.add")), QStringLiteral("typesAddButton"), this);
    connect(add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    addHeader(context.tr.text(QStringLiteral("productType.title")), add);
    followReferenceList(m_bloc, this, FetchProductTypesStatus::failure, [this] { render(); });
}

void FetchProductTypesView::render() {
    redrawBody([this] {
        const FetchProductTypesState& state = m_bloc.state();
        return referenceListBody(
            state.status == FetchProductTypesStatus::laoding, QStringLiteral("typesLoading"),
            QStringLiteral("productTypesCardList"), state.productTypes.size(),
            [this, &state](qsizetype i, QFrame* card) {
                const ProductTypeModel& type = state.productTypes[i];
                card->setObjectName(QStringLiteral("productTypeCard"));
                auto* cardLayout = new QVBoxLayout(card);
                cardLayout->addWidget(numberedName(i, type.name, QStringLiteral("typeName"), card));
                QStringList names;
                for (const ProductType& value : type.values)
                    names.append(value.name);
                auto* values = plainLabel(names.isEmpty() ? m_context.tr.text(QStringLiteral("productType.empty"))
                                                          : names.join(QStringLiteral(", ")),
                                          card, QStringLiteral("typeValues"), LabelWrap::Words);

                cardLayout->addWidget(values);
                auto* actions = new QHBoxLayout;
                actions->addStretch();
                addEntryButtons(
                    actions,
                    {m_context.tr.text(QStringLiteral("productType.edit_tooltip")), QStringLiteral("typeEdit"),
                     m_context.tr.text(QStringLiteral("productType.delete_tooltip")), QStringLiteral("typeDelete")},
                    [this, type] { edit(type); }, [this, id = type.productTypeId] { askDelete(id); }, card);
                cardLayout->addLayout(actions);
            },
            this);
    });
}

QCoro::Task<void> FetchProductTypesView::edit(std::optional<ProductTypeModel> type) {
    return addOnceAgreed(this, showEditProductType(this, m_context, std::move(type)), m_bloc, ProductTypesLaoded{});
}

QCoro::Task<void> FetchProductTypesView::askDelete(QString id) {
    const Tr& tr = m_context.tr;
    return addOnceAgreed(
        this,
        confirmDialog(this, tr.text(QStringLiteral("productType.delete_title")),
                      {tr.text(QStringLiteral("productType.delete_confirm"))},
                      tr.text(QStringLiteral("productType.cancel")), tr.text(QStringLiteral("productType.delete"))),
        m_bloc, DeleteProductType{std::move(id)});
}

FetchProductTypesPage::FetchProductTypesPage(CatalogueContext context, QWidget* parent)
    : ReferenceListHost(std::make_unique<FetchProductTypesBloc>(context.products), parent, context) {
    setObjectName(QStringLiteral("FetchProductTypesPage"));
    bloc().add(ProductTypesLaoded{});
}

EditProductTypeDialog::EditProductTypeDialog(const CatalogueContext& context,
                                             std::optional<ProductTypeModel> initialType, QWidget* parent)
    : AppDialog(QString(), parent),
      m_bloc(std::move(initialType), context.products, context.users),
      m_tr(context.tr),
      m_shownStatus(m_bloc.state().status),
      m_rowsLayout(nullptr),
      m_save(new QPushButton(context.tr.text(QStringLiteral("productType.save")), this)) {
    setObjectName(QStringLiteral("EditProductTypeDialog"));
    setMinimumWidth(420);
    setTitle(m_tr.text(QStringLiteral("productType.edit_title")));
    QVBoxLayout* layout = content();
    titleLabel()->setObjectName(QStringLiteral("editTypeTitle"));
    layout->addWidget(new LabelledField(
        m_tr.text(QStringLiteral("productType.main_name_label")),
        m_tr.text(QStringLiteral("productType.main_name_hint")), m_bloc.state().productTypeUpload.name,
        QStringLiteral("typeNameField"), [this](const QString& text) { m_bloc.add(ProducTypeNameChanged{text}); },
        this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    m_rowsLayout = new QVBoxLayout(holder);
    scroll->setWidget(holder);
    layout->addWidget(scroll, 1);
    auto* exit = new QPushButton(m_tr.text(QStringLiteral("productType.exit")), this);
    exit->setObjectName(QStringLiteral("editTypeExit"));
    m_save->setObjectName(QStringLiteral("editTypeSave"));
    addCancelSaveRow(this, layout, exit, m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc.add(EditProductTypeSubmit{}); });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        const EditProductTypeState& state = m_bloc.state();
        if (!answerSaveStatus(this, m_shownStatus, state.status, EditProductTypeStatus::failure,
                              EditProductTypeStatus::success, state.errorText,
                              m_tr.text(QStringLiteral("productType.success_message"))))
            render();
    });
    rebuildRows();
    render();
}

void EditProductTypeDialog::render() {
    const EditProductTypeState& state = m_bloc.state();
    m_save->setEnabled(state.isValid());
    const QList<QLineEdit*> boxes = m_rows->findChildren<QLineEdit*>(QStringLiteral("typeValueField"));
    if (boxes.size() != state.productTypeUpload.values.size()) {
        rebuildRows();
        return;
    }
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->text() != state.productTypeUpload.values[i])
            boxes[i]->setText(state.productTypeUpload.values[i]);
    }
}

void EditProductTypeDialog::rebuildRows() {
    retireWidget(m_rows);
    m_rows = new QWidget(this);
    m_rows->setObjectName(QStringLiteral("typeValueRows"));
    auto* layout = flushColumn(m_rows);
    const QStringList& values = m_bloc.state().productTypeUpload.values;
    for (int i = 0; i < values.size(); ++i) {
        auto* row = new QWidget(m_rows);
        auto* line = flushRow(row);
        auto* field = new LabelledField(
            m_tr.text(QStringLiteral("productType.type_index_label")).arg(i + 1),
            m_tr.text(QStringLiteral("productType.type_hint")), values[i], QStringLiteral("typeValueField"),
            [this, i](const QString& text) {
                m_bloc.add(ProductTypeChanded{text, i});
            },
            row);
        line->addWidget(field, 1);
        const bool last = i == values.size() - 1;
        auto* round = new QPushButton(last ? QStringLiteral("+") : QStringLiteral("−"), row);
        round->setObjectName(last ? QStringLiteral("typeValueAdd") : QStringLiteral("typeValueRemove"));
        round->setToolTip(last ? m_tr.text(QStringLiteral("productType.add"))
                               : m_tr.text(QStringLiteral("productType.delete")));
        round->setFixedSize(32, 32);

        if (last) {
            connect(round, &QPushButton::clicked, this, [this] { m_bloc.add(ProductTypeAdded{}); });
        } else {
            connect(round, &QPushButton::clicked, this,
                    [this, field] { m_bloc.add(ProductTypeRemoved{field->edit()->text()}); });
        }
        line->addWidget(round, 0, Qt::AlignBottom);
        layout->addWidget(row);
    }
    m_rowsLayout->insertWidget(0, m_rows);
}

QCoro::Task<bool> showEditProductType(QWidget* context, const CatalogueContext& catalogue,
                                      std::optional<ProductTypeModel> initialType) {
    return acceptedWhenClosed(
        new EditProductTypeDialog(catalogue, std::move(initialType), context ? context->window() : nullptr));
}

}  // namespace kavsar::catalogue
