#include "features/catalogue/reference/categories/fetch_categories_view.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_errors.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/catalogue/reference/categories/edit_category_dialog.h"
#include "features/catalogue/reference/reference_views.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kavsar::catalogue {

namespace {

// The sheet fills the chosen list's toggle and outlines the other.
void markChosen(QPushButton& toggle, bool chosen) {
    if (toggle.property("chosen").isValid() && toggle.property("chosen").toBool() == chosen)
        return;
    toggle.setProperty("chosen", chosen);
    repolish(toggle);
}

}  // namespace

FetchCategoriesView::FetchCategoriesView(FetchCategoriesBloc& bloc, CatalogueContext context, QWidget* parent)
    : ReferenceListView(context, parent),
      m_bloc(bloc),
      m_add(addButton(QString(), QStringLiteral("categoriesAddButton"), this)),
      m_mainToggle(new QPushButton(context.tr.text(QStringLiteral("category_p.main_categories")), this)),
      m_childToggle(new QPushButton(context.tr.text(QStringLiteral("category_p.sub_categories")), this)) {
    setObjectName(QStringLiteral("FetchCategoriesView"));
    addHeader(context.tr.text(QStringLiteral("category_p.title")), m_add);
    auto* toggles = new QHBoxLayout;
    m_mainToggle->setObjectName(QStringLiteral("mainCategoriesToggle"));
    m_childToggle->setObjectName(QStringLiteral("childCategoriesToggle"));
    toggles->addWidget(m_mainToggle, 1);
    toggles->addWidget(m_childToggle, 1);
    column()->addLayout(toggles);
    connect(m_add, &QPushButton::clicked, this, [this] {
        edit(m_bloc.state().categoryToggle ? CategoryOption::category : CategoryOption::childCategory, std::nullopt);
    });
    connect(m_mainToggle, &QPushButton::clicked, this, [this] {
        if (!m_bloc.state().categoryToggle)
            m_bloc.add(ButtonToggled{true});
    });
    connect(m_childToggle, &QPushButton::clicked, this, [this] {
        if (m_bloc.state().categoryToggle)
            m_bloc.add(ButtonToggled{false});
    });
    followReferenceList(m_bloc, this, FetchCategoriesStatus::failure, [this] { render(); });
}

void FetchCategoriesView::render() {
    const FetchCategoriesState& state = m_bloc.state();
    m_add->setText(QStringLiteral("+  ") + m_context.tr.text(state.categoryToggle
                                                                 ? QStringLiteral("category_p.add_main")
                                                                 : QStringLiteral("category_p.add_sub")));
    markChosen(*m_mainToggle, state.categoryToggle);
    markChosen(*m_childToggle, !state.categoryToggle);
    redrawBody([this, &state] {
        if (state.status == FetchCategoriesStatus::loading)
            return progressRing(this, QStringLiteral("categoriesLoading"));
        return state.categoryToggle ? mainCategories() : childCategories();
    });
}

QWidget* FetchCategoriesView::mainCategories() {
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("categoriesTable"));
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* layout = new QVBoxLayout(list);
    const QList<CategoryModel>& categories = m_bloc.state().categories;
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const CategoryModel& category = categories[i];
        auto* card = new QFrame(list);
        card->setObjectName(QStringLiteral("categoryCard"));
        card->setFrameShape(QFrame::StyledPanel);
        auto* cardLayout = new QVBoxLayout(card);
        auto* name = plainLabel(QString::number(i + 1) + QStringLiteral(". ") + category.name, card,
                                QStringLiteral("categoryName"));
        name->setProperty("numberedName", true);
        cardLayout->addWidget(name);
        const bool noNote = category.description.isEmpty();
        auto* note = plainLabel(noNote ? m_context.tr.text(QStringLiteral("category_p.no_note")) : category.description,
                                card, QStringLiteral("categoryDescription"), LabelWrap::Words);
        note->setProperty("empty", noNote);
        cardLayout->addWidget(note);
        auto* actions = new QHBoxLayout;
        actions->addStretch();
        auto* editButton =
            iconButton(catalogue::catalogue_icons::edit, m_context.tr.text(QStringLiteral("category_p.edit_category")),
                       QStringLiteral("categoryEdit"), card);
        connect(editButton, &QPushButton::clicked, this,
                [this, category] { edit(CategoryOption::category, category); });
        auto* deleteButton = iconButton(catalogue::catalogue_icons::remove,
                                        m_context.tr.text(QStringLiteral("category_p.delete_category")),
                                        QStringLiteral("categoryDelete"), card);
        connect(deleteButton, &QPushButton::clicked, this,
                [this, id = category.id] { askDelete(id, CategoryOption::category); });
        actions->addWidget(editButton);
        actions->addWidget(deleteButton);
        cardLayout->addLayout(actions);
        layout->addWidget(card);
    }
    layout->addStretch();
    scroll->setWidget(list);
    return scroll;
}

QWidget* FetchCategoriesView::childCategories() {
    const QList<CategoryModel>& children = m_bloc.state().childCategories;
    auto* table = new QTableWidget(int(children.size()), 5, this);
    table->setObjectName(QStringLiteral("childCategoriesTable"));
    const Tr& tr = m_context.tr;
    table->setHorizontalHeaderLabels(
        {tr.text(QStringLiteral("category_p.column_number")), tr.text(QStringLiteral("category_p.column_name")),
         tr.text(QStringLiteral("category_p.column_parent")), tr.text(QStringLiteral("category_p.column_note")),
         tr.text(QStringLiteral("category_p.column_actions"))});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setShowGrid(false);
    table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < children.size(); ++row) {
        const CategoryModel& child = children[row];
        table->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table->setItem(row, 1, new QTableWidgetItem(child.name));
        table->setItem(row, 2, new QTableWidgetItem(child.parentCategoryName));
        table->setItem(row, 3, new QTableWidgetItem(child.description));
        auto* deleteButton = iconButton(catalogue::catalogue_icons::remove,
                                        m_context.tr.text(QStringLiteral("category_p.delete_category")),
                                        QStringLiteral("childCategoryDelete"), table);
        connect(deleteButton, &QPushButton::clicked, this,
                [this, id = child.id] { askDelete(id, CategoryOption::childCategory); });
        table->setCellWidget(row, 4, deleteButton);
    }
    return table;
}

QCoro::Task<void> FetchCategoriesView::edit(CategoryOption option, std::optional<CategoryModel> initial) {
    const QPointer<FetchCategoriesView> self(this);
    QCoro::Task<bool> editing = showEditCategory(this, m_context, option, std::move(initial));
    const bool saved = co_await editing;
    if (!self || !saved)
        co_return;
    if (option == CategoryOption::category)
        m_bloc.add(CategoriesLoaded{});
    else
        m_bloc.add(ChildCategoriesLoaded{});
}

QCoro::Task<void> FetchCategoriesView::askDelete(QString id, CategoryOption option) {
    return addOnceAgreed(this, confirmDeleteDialog(this, m_context.tr), m_bloc, DeleteCategory{std::move(id), option});
}

FetchCategoriesPage::FetchCategoriesPage(CatalogueContext context, QWidget* parent)
    : ReferenceListHost(std::make_unique<FetchCategoriesBloc>(context.products), parent, context) {
    setObjectName(QStringLiteral("FetchCategoriesPage"));
    bloc().add(CategoriesLoaded{});
}

}  // namespace kavsar::catalogue
