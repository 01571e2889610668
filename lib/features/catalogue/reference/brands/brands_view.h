#pragma once

#include "core/records/brand/brand_model.h"
#include "features/catalogue/reference/brands/brands_bloc.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "features/catalogue/reference/reference_list.h"

#include <QCoroTask>
#include <QWidget>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::catalogue {

// The brands list: one card per brand with edit and delete, and the add button.
class FetchBrandsView : public ReferenceListView {
    Q_OBJECT

public:
    FetchBrandsView(FetchBrandsBloc& bloc, CatalogueContext context, QWidget* parent = nullptr);

private:
    void render();
    QCoro::Task<void> edit(std::optional<BrandModel> brand);
    QCoro::Task<void> askDelete(QString id);

    FetchBrandsBloc& m_bloc;
};

class FetchBrandsPage : public ReferenceListHost<FetchBrandsBloc, FetchBrandsView> {
    Q_OBJECT

public:
    explicit FetchBrandsPage(CatalogueContext context, QWidget* parent = nullptr);
};

// The brand editor: one name field; accepted only after a successful save.
class EditBrandDialog : public AppDialog {
    Q_OBJECT

public:
    EditBrandDialog(const CatalogueContext& context, std::optional<BrandModel> initialBrand, QWidget* parent = nullptr);

    EditBrandBloc& bloc() { return m_bloc; }
    QPushButton* saveButton() const { return m_save; }

private:
    EditBrandBloc m_bloc;
    EditBrandStatus m_shownStatus;
    QPushButton* m_save;
};

// Shows the brand editor; true once a brand was saved.
QCoro::Task<bool> showEditBrand(QWidget* context, const CatalogueContext& catalogue,
                                std::optional<BrandModel> initialBrand = std::nullopt);

}  // namespace kavsar::catalogue
