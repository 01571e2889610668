#include "features/expenses/fetch_outlay_category/fetch_outlays_category_page.h"

#include "core/repositories/outlay_repository.h"
#include "core/translation/tr.h"
#include "features/expenses/common/outlay_errors.h"
#include "features/expenses/edit_outlay_category/edit_outlay_category_dialog.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/when_saved.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::expenses {

FetchOutlaysCategoryPage::FetchOutlaysCategoryPage(OutlayServices services, QWidget* parent)
    : QWidget(parent), m_services(services), m_bloc(new FetchOutlayCategoryBloc(services.outlays, this)) {
    setObjectName(QStringLiteral("fetchOutlaysCategoryPage"));
    auto* layout = new QVBoxLayout(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    auto* content = new QWidget(m_stack);
    auto* contentLayout = new QVBoxLayout(content);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* add =
        new AddButton([this] { openEditor(std::nullopt); }, services.tr.text(QStringLiteral("type.add_new")), content);
    add->setObjectName(QStringLiteral("categoriesAdd"));
    top->addWidget(add);
    contentLayout->addLayout(top);
    QScrollArea* scroll = framelessScroll(content);
    m_listHolder = new QWidget(scroll);
    m_listLayout = new QVBoxLayout(m_listHolder);
    m_listLayout->addStretch(1);
    scroll->setWidget(m_listHolder);
    contentLayout->addWidget(scroll, 1);
    m_stack->addWidget(content);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("categoriesLoading")));

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchOutlaysCategoryPage::onDeleteState);
    refresh();
}

FetchOutlaysCategoryPage::~FetchOutlaysCategoryPage() = default;

void FetchOutlaysCategoryPage::refresh() {
    m_loading = true;
    m_stack->setCurrentIndex(1);
    load();
}

QCoro::Task<void> FetchOutlaysCategoryPage::load() {
    const LatestLoad::Ticket ticket = m_loads.start();
    const QPointer<FetchOutlaysCategoryPage> self(this);
    QCoro::Task<QList<OutlayCategoryModel>> read = m_services.outlays.getOutlayCategory();
    std::optional<QList<OutlayCategoryModel>> categories;
    QString failure;
    try {
        categories = co_await read;
    } catch (...) {
        failure = errorTextForm(std::current_exception());
    }
    if (!self || !m_loads.isNewest(ticket))
        co_return;
    m_loading = false;
    if (categories)
        m_categories = *categories;
    else
        AppToast::errorToast(this, failure);
    showList();
    Q_EMIT loaded();
}

void FetchOutlaysCategoryPage::showList() {
    deleteLayoutItems(*m_listLayout, 1);
    if (m_categories.isEmpty()) {
        auto* empty =
            new QLabel(m_services.tr.text(QStringLiteral("Hech qanday xarajat turi mavjud emas")), m_listHolder);
        empty->setObjectName(QStringLiteral("categoriesEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        m_listLayout->insertWidget(0, empty);
    }
    // Each branch keeps its own categories, often under the same titles: a title that occurs more
    // than once names its branch, or the cards could not be told apart.
    QHash<QString, int> uses;
    for (const OutlayCategoryModel& category : std::as_const(m_categories))
        ++uses[category.title];
    for (int i = 0; i < m_categories.size(); ++i)
        m_listLayout->insertWidget(i, card(m_categories[i], uses.value(m_categories[i].title) > 1, m_listHolder));
    m_stack->setCurrentIndex(0);
}

void FetchOutlaysCategoryPage::onDeleteState() {
    const FetchOutlayCategoryState& state = m_bloc->state();
    if (state.status == m_shownStatus)
        return;
    m_shownStatus = state.status;
    // The list follows the server's answer to the delete; a refused delete says so.
    if (state.status == FetchOutlayCategoryStatus::failure)
        AppToast::errorToast(this, state.errorText);
    if (state.status == FetchOutlayCategoryStatus::success || state.status == FetchOutlayCategoryStatus::failure)
        refresh();
}

QWidget* FetchOutlaysCategoryPage::card(const OutlayCategoryModel& category, bool namesBranch, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("categoryCard_") + category.id);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(frame);
    QLabel* title = plainLabel(category.title, frame);
    layout->addWidget(title, namesBranch ? 0 : 1);
    if (namesBranch) {
        QLabel* branch =
            plainLabel(category.branch ? category.branch->name : QString(), frame, QStringLiteral("categoryBranch"));
        setTextColour(*branch, AppColors::mutedText);
        layout->addSpacing(12);
        layout->addWidget(branch, 1);
    }
    auto* menuButton = new QPushButton(QStringLiteral("⋮"), frame);
    menuButton->setObjectName(QStringLiteral("categoryMenu_") + category.id);
    menuButton->setToolTip(m_services.tr.text(QStringLiteral("expense.items.column_actions")));
    menuButton->setFixedWidth(36);
    auto* menu = new QMenu(menuButton);
    QAction* edit = menu->addAction(m_services.tr.text(QStringLiteral("type.edit")));
    edit->setObjectName(QStringLiteral("categoryEdit_") + category.id);
    connect(edit, &QAction::triggered, this, [this, category] { openEditor(category); });
    QAction* remove = menu->addAction(m_services.tr.text(QStringLiteral("type.delete")));
    remove->setObjectName(QStringLiteral("categoryDelete_") + category.id);
    connect(remove, &QAction::triggered, this,
            [this, id = category.id] { m_bloc->add(fetch_outlay_category_event::DeleteOutlayCategory{id}); });
    connect(menuButton, &QPushButton::clicked, menu,
            [menu, menuButton] { menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height()))); });
    layout->addWidget(menuButton);
    return frame;
}

QCoro::Task<void> FetchOutlaysCategoryPage::openEditor(std::optional<OutlayCategoryModel> category) {
    return whenSaved(this, showEditOutlayCategoryDialog(this, m_services, std::move(category)), [this] { refresh(); });
}

}  // namespace kavsar::expenses
