#include "features/catalogue/reference/brands/brands_view.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/reference_views.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::catalogue {

FetchBrandsView::FetchBrandsView(FetchBrandsBloc& bloc, CatalogueContext context, QWidget* parent)
    : ReferenceListView(context, parent), m_bloc(bloc) {
    setObjectName(QStringLiteral("FetchBrandsView"));
    auto* add = addButton(context.tr.text(QStringLiteral("brand.add")), QStringLiteral("brandsAddButton"), this);
    connect(add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
    addHeader(context.tr.text(QStringLiteral("brand.title")), add);
    followReferenceList(m_bloc, this, FetchBrandsStatus::failure, [this] { render(); });
}

void FetchBrandsView::render() {
    redrawBody([this] {
        const FetchBrandsState& state = m_bloc.state();
        return referenceListBody(
            state.status == FetchBrandsStatus::loading, QStringLiteral("brandsLoading"),
            QStringLiteral("brandsCardList"), state.brands.size(),
            [this, &state](qsizetype i, QFrame* card) {
                const BrandModel& brand = state.brands[i];
                card->setObjectName(QStringLiteral("brandCard"));
                auto* line = new QHBoxLayout(card);
                line->addWidget(numberedName(i, brand.name, QStringLiteral("brandName"), card), 1);
                addEntryButtons(
                    line,
                    {m_context.tr.text(QStringLiteral("brand.edit_tooltip")), QStringLiteral("brandEdit"),
                     m_context.tr.text(QStringLiteral("brand.delete_tooltip")), QStringLiteral("brandDelete")},
                    [this, brand] { edit(brand); }, [this, id = brand.id] { askDelete(id); }, card);
            },
            this);
    });
}

QCoro::Task<void> FetchBrandsView::edit(std::optional<BrandModel> brand) {
    return addOnceAgreed(this, showEditBrand(this, m_context, std::move(brand)), m_bloc, BrandLoaded{});
}

QCoro::Task<void> FetchBrandsView::askDelete(QString id) {
    return addOnceAgreed(this, confirmDeleteDialog(this, m_context.tr), m_bloc, DeleteBrand{std::move(id)});
}

FetchBrandsPage::FetchBrandsPage(CatalogueContext context, QWidget* parent)
    : ReferenceListHost(std::make_unique<FetchBrandsBloc>(context.products), parent, context) {
    setObjectName(QStringLiteral("FetchBrandsPage"));
    bloc().add(BrandLoaded{});
}

EditBrandDialog::EditBrandDialog(const CatalogueContext& context, std::optional<BrandModel> initialBrand,
                                 QWidget* parent)
    : AppDialog(QString(), parent),
      m_bloc(std::move(initialBrand), context.products, context.users),
      m_shownStatus(m_bloc.state().status),
      m_save(new QPushButton(context.tr.text(QStringLiteral("save")), this)) {
    setObjectName(QStringLiteral("EditBrandDialog"));
    setMinimumWidth(340);
    Tr* texts = &context.tr;
    QVBoxLayout* layout = content();
    layout->addWidget(new LabelledField(
        texts->text(QStringLiteral("brand_name_label")), texts->text(QStringLiteral("enter_brand_name")),
        m_bloc.state().brandUploadModel.name, QStringLiteral("brandNameField"),
        [this](const QString& text) { m_bloc.add(BrandNameChanged{text}); }, this));
    auto* cancel = new QPushButton(texts->text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("editBrandCancel"));
    m_save->setObjectName(QStringLiteral("editBrandSave"));
    addCancelSaveRow(this, layout, cancel, m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc.add(EditBrandSubmit{}); });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this, texts] {
        const EditBrandState& state = m_bloc.state();
        m_save->setEnabled(state.isValid());
        answerSaveStatus(this, m_shownStatus, state.status, EditBrandStatus::failure, EditBrandStatus::editing,
                         state.errorText, texts->text(QStringLiteral("brand.success_message")));
    });
    m_save->setEnabled(m_bloc.state().isValid());
}

QCoro::Task<bool> showEditBrand(QWidget* context, const CatalogueContext& catalogue,
                                std::optional<BrandModel> initialBrand) {
    return acceptedWhenClosed(
        new EditBrandDialog(catalogue, std::move(initialBrand), context ? context->window() : nullptr));
}

}  // namespace kavsar::catalogue
