#include "features/expenses/kitchen_outlay/item_outlays_page.h"

#include "core/formats/number_format.h"
#include "core/repositories/outlay_repository.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "features/expenses/common/outlay_errors.h"
#include "features/expenses/common/outlay_table.h"
#include "features/expenses/edit_kitchen_outlay/edit_kitchen_outlay_dialog.h"
#include "features/expenses/kitchen_outlay/kitchen_outlay_bloc.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/date_extensions.h"
#include "kit/style/pay_method_names.h"
#include "kit/style/plain_label.h"
#include "kit/style/sized_font.h"
#include "kit/widgets/async_paged_table.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/table_page_rows.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/when_saved.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::expenses {

namespace {

constexpr int kItemRowHeight = 60;
constexpr int kItemTableWidth = 1000;
constexpr int kEditButton = 36;

enum ItemColumn { kTr, kDescription, kSum, kPayment, kDate, kActions };

QString dateWithTime(qint64 milliseconds) {
    try {
        return TimestampToFormattedDate::toFormatDateWithTime(milliseconds);
    } catch (const std::out_of_range&) {
        return QString();
    }
}

// A page asked for before any branch is chosen.
struct NoBranchChosen : std::exception {
    const char* what() const noexcept override { return "no branch chosen"; }
};

}  // namespace

ItemOutlaysPage::ItemOutlaysPage(OutlayServices services, OutlayType type, const QString& headerKey, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_type(type),
      m_bloc(new KitchenOutlayBloc(services.users, this)),
      m_branchId(std::make_shared<std::optional<QString>>()) {
    setObjectName(type == OutlayType::kitchen ? QStringLiteral("kitchenOutlayPage")
                                              : QStringLiteral("constructionOutlayPage"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = translatedLabel(services.tr, headerKey, this, QString());
    title->setObjectName(QStringLiteral("itemOutlaysHeader"));
    scaleFont(*title, 1.4, true);
    layout->addWidget(title);
    markPageTitle(*title, AppColors::text);

    auto* top = new QHBoxLayout;
    const Tr& tr = services.tr;
    // Made with its texts: a field made without a label has none to rename.
    m_branch = new ChoiceField<BranchModel>(
        tr.text(QStringLiteral("expense.items.branch")), tr.text(QStringLiteral("expense.items.choose_branch")),
        [](const BranchModel& b) { return b.name; }, [](const BranchModel& b) { return b.id; },
        [this](const BranchModel& b) { m_bloc->add(kitchen_outlay_event::BranchChanged{b}); }, this);
    m_branch->setObjectName(QStringLiteral("itemOutlaysBranch"));
    followLanguage(*m_branch, tr, [this, &tr] {
        m_branch->setTexts(tr.text(QStringLiteral("expense.items.branch")),
                           tr.text(QStringLiteral("expense.items.choose_branch")));
    });
    m_branch->setMinimumWidth(260);
    top->addWidget(m_branch);
    top->addStretch(1);
    QPushButton* add =
        translatedButton(tr, QStringLiteral("expense.items.add"), this, QStringLiteral("itemOutlaysAdd"));
    connect(add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    top->addWidget(add, 0, Qt::AlignBottom);
    layout->addLayout(top);

    AsyncPagedTable::Options options;
    options.tr = &services.tr;
    options.columns = {{QString(), 40},  {QString(), 0},   {QString(), 160},
                       {QString(), 160}, {QString(), 160}, {QString(), 90}};
    options.rowHeight = kItemRowHeight;
    options.minimumWidth = kItemTableWidth;
    OutlayRepository* outlays = &services.outlays;
    const QString word = serverWord(type);
    const QPointer<ItemOutlaysPage> self(this);
    auto loader = [outlays, word, self, branchId = m_branchId](int start, int count) -> QCoro::Task<TablePage> {
        if (!*branchId)
            throw NoBranchChosen();
        QCoro::Task<QList<OutlayModel>> load = outlays->fetchOutlaysByType(**branchId, word);
        QList<OutlayModel> all;
        try {
            all = co_await load;
        } catch (const FetchOutlaysByTypeFailure& failure) {
            throw FetchOutlaysFailure(failure.caught());
        }
        co_return tablePageOf(int(all.size()), all.mid(start, count), self, &ItemOutlaysPage::cell);
    };
    m_table = retryingPagedTable(std::move(options), loader, this);
    layout->addWidget(m_table, 1);
    followLanguage(*m_table, tr, [this, &tr] {
        m_table->setColumnTitles({tr.text(QStringLiteral("expense.items.column_number")),
                                  tr.text(QStringLiteral("expense.items.column_description")),
                                  tr.text(QStringLiteral("expense.items.column_sum")),
                                  tr.text(QStringLiteral("expense.items.column_payment")),
                                  tr.text(QStringLiteral("expense.items.column_date")),
                                  tr.text(QStringLiteral("expense.items.column_actions"))});
    });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &ItemOutlaysPage::onState);
    // The rows carry their sums as written: they are made anew in a newly chosen format.
    connect(&m_services.formats, &NumberFormatStore::changed, m_table, &AsyncPagedTable::refresh);
    m_bloc->add(kitchen_outlay_event::BranchesLoaded{});
}

ItemOutlaysPage::~ItemOutlaysPage() = default;

void ItemOutlaysPage::onState() {
    const KitchenOutlayState& state = m_bloc->state();
    m_branch->show(state.branches, state.branch);
    if (!state.branch || state.branch == m_shownBranch)
        return;
    m_shownBranch = state.branch;
    *m_branchId = state.branch->id;
    m_table->refresh();
}

QWidget* ItemOutlaysPage::cell(const OutlayModel& outlay, int row, int column, QWidget* parent) {
    switch (column) {
    case kTr:
        return plainLabel(QString::number(row + 1), parent);
    case kDescription:
        return plainLabel(outlay.description, parent);
    case kSum:
        return plainLabel(m_services.formats.formatter().format(outlay.totalSum), parent);
    case kPayment:
        return plainLabel(payMethodName(outlay.paymentMethod.type, m_services.tr), parent);
    case kDate:
        return plainLabel(dateWithTime(outlay.updateAt), parent);
    default:
        break;
    }
    // A button of its own size at the cell's start, not the whole cell drawn as a button.
    auto* holder = new QWidget(parent);
    auto* line = flushRow(holder);
    auto* edit = new QPushButton(holder);
    edit->setObjectName(QStringLiteral("itemOutlayEdit_") + outlay.id);
    edit->setIcon(AppStyle::icon(QStringLiteral("edit"), QColor(0x33, 0x7A, 0xFF), 20));
    edit->setFixedSize(kEditButton, kEditButton);
    bindToolTip(*edit, m_services.tr, QStringLiteral("expense.items.edit"));
    connect(edit, &QPushButton::clicked, this, [this, outlay] { openEditor(outlay); });
    line->addWidget(edit, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return holder;
}

QCoro::Task<void> ItemOutlaysPage::openEditor(std::optional<OutlayModel> outlay) {
    return whenSaved(this, showEditKitchenOutlayDialog(this, m_services, m_type, std::move(outlay)),
                     [this] { m_table->refresh(); });
}

std::unique_ptr<ItemOutlaysPage> makeKitchenOutlayPage(OutlayServices services) {
    return std::make_unique<ItemOutlaysPage>(services, OutlayType::kitchen, QStringLiteral("expense.kitchen_title"));
}

}  // namespace kavsar::expenses
