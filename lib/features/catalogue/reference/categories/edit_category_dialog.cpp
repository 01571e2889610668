#include "features/catalogue/reference/categories/edit_category_dialog.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_context.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/reference_views.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::catalogue {

EditCategoryDialog::EditCategoryDialog(const CatalogueContext& context, CategoryOption option,
                                       std::optional<CategoryModel> initialCategory, QWidget* parent)
    : AppDialog(QString(), parent),
      m_bloc(option, std::move(initialCategory), context.products, context.users),
      m_shownStatus(m_bloc.state().status),
      m_save(new QPushButton(context.tr.text(QStringLiteral("save")), this)) {
    setObjectName(QStringLiteral("EditCategoryDialog"));
    Tr& tr = context.tr;
    const QString title = tr.text(option == CategoryOption::category ? QStringLiteral("category_label")
                                                                     : QStringLiteral("subcategory_label"));
    setTitle(title);
    setMinimumWidth(380);
    QVBoxLayout* layout = content();
    titleLabel()->setObjectName(QStringLiteral("editCategoryTitle"));
    if (option == CategoryOption::childCategory) {
        layout->addWidget(plainLabel(tr.text(QStringLiteral("main_category_label")), this));
        m_parent = new QComboBox(this);
        m_parent->setObjectName(QStringLiteral("parentCategoryField"));
        m_parent->setPlaceholderText(tr.text(QStringLiteral("select_category_hint")));
        connect(m_parent, &QComboBox::activated, this, [this](int index) {
            if (index >= 0 && index < m_bloc.state().parentCategories.size())
                m_bloc.add(ParentCategoryChanged{m_bloc.state().parentCategories[index]});
        });
        layout->addWidget(m_parent);
    }
    const CategoryUploadModel& record = m_bloc.state().categoryUploadModel;
    layout->addWidget(new LabelledField(
        tr.text(QStringLiteral("name_label")), tr.text(QStringLiteral("name_hint")), record.name,
        QStringLiteral("categoryNameField"), [this](const QString& text) { m_bloc.add(CategoryNameChanged{text}); },
        this));
    layout->addWidget(new LabelledField(
        tr.text(QStringLiteral("description_label")), tr.text(QStringLiteral("description_hint")), record.description,
        QStringLiteral("categoryDescriptionField"),
        [this](const QString& text) { m_bloc.add(DescriptionChanged{text}); }, this));
    auto* cancel = new QPushButton(tr.text(QStringLiteral("cancel")), this);
    cancel->setObjectName(QStringLiteral("editCategoryCancel"));
    m_save->setObjectName(QStringLiteral("editCategorySave"));
    addCancelSaveRow(this, layout, cancel, m_save);
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc.add(EditCategorySubmit{}); });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, [this, texts = &tr] {
        const EditCategoriesState& state = m_bloc.state();
        if (!answerSaveStatus(this, m_shownStatus, state.status, EditCategoriesStatus::failure,
                              EditCategoriesStatus::editing, state.errorText,
                              texts->text(QStringLiteral("operation_success"))))
            render();
    });
    render();
    m_bloc.add(EditCategoryDataLoaded{});
}

void EditCategoryDialog::render() {
    const EditCategoriesState& state = m_bloc.state();
    m_save->setEnabled(state.isValid());
    if (!m_parent)
        return;
    if (m_parent->count() != state.parentCategories.size()) {
        m_parent->clear();
        for (const CategoryModel& each : state.parentCategories)
            m_parent->addItem(each.name, each.id);
    }
    int selected = -1;
    for (int i = 0; state.parentCategory && i < state.parentCategories.size(); ++i) {
        if (state.parentCategories[i].id == state.parentCategory->id)
            selected = i;
    }
    m_parent->setCurrentIndex(selected);
}

QCoro::Task<bool> showEditCategory(QWidget* context, const CatalogueContext& catalogue, CategoryOption option,
                                   std::optional<CategoryModel> initialCategory) {
    return acceptedWhenClosed(
        new EditCategoryDialog(catalogue, option, std::move(initialCategory), context ? context->window() : nullptr));
}

}  // namespace kavsar::catalogue
