#include "features/expenses/fetch_outlays/fetch_outlays_page.h"

#include "core/formats/number_format.h"
#include "core/repositories/outlay_repository.h"
#include "core/translation/tr.h"
#include "features/expenses/common/outlay_date_picker.h"
#include "features/expenses/edit_outlays/edit_outlay_dialog.h"
#include "features/expenses/fetch_outlays/outlays_data_source.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/date_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/async_paged_table.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/when_saved.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace kavsar::expenses {

namespace {

constexpr int kCardHeight = 150;

QLabel* cardLabel(const QString& text, QWidget* parent, bool bold, Qt::Alignment alignment = Qt::AlignLeft) {
    QLabel* label = plainLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (bold) {
        makeBold(*label);
    }
    return label;
}

QString dayOfMilliseconds(qint64 milliseconds) {
    try {
        return TimestampToFormattedDate::toFormattedDate(milliseconds);
    } catch (const std::out_of_range&) {
        return QString();
    }
}

// Wide enough for the longest of the three words in every language, and no wider: the card's
// width is for its texts, not for three long bars.
constexpr int kCardButtonWidth = 150;

QPushButton* cardButton(const QString& icon, const QString& action, const QString& tip, const QString& name,
                        QWidget* parent) {
    // The icon with its word, so each of the three coloured buttons says what it does.
    auto* button = new QPushButton(tip, parent);
    button->setObjectName(name);
    button->setIcon(AppStyle::icon(icon, Qt::white, 20));
    button->setToolTip(tip);
    button->setMinimumHeight(34);
    button->setFixedWidth(kCardButtonWidth);
    // Its colour says what it does: the expenses' sheet gives each action its own.
    button->setProperty("outlayAction", action);
    return button;
}

}  // namespace

FetchOutlaysPage::FetchOutlaysPage(OutlayServices services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_bloc(new FetchOutlaysBloc(services.outlays, services.users, this)),
      m_source(std::make_unique<OutlaysDataSource>(services.outlays)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("fetchOutlaysPage"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_branch = new ChoiceField<BranchModel>(
        QString(), tr.text(QStringLiteral("select_branch")), [](const BranchModel& b) { return b.name; },
        [](const BranchModel& b) { return b.id; },
        [this](const BranchModel& b) { m_bloc->add(fetch_outlays_event::BranchChanged{b}); }, this);
    m_branch->setObjectName(QStringLiteral("outlaysBranchFilter"));
    top->addWidget(m_branch, 1);
    m_clearBranch = new QToolButton(this);
    m_clearBranch->setObjectName(QStringLiteral("outlaysBranchClear"));
    m_clearBranch->setIcon(AppStyle::icon(QStringLiteral("close"), Qt::darkGray, 18));
    bindToolTip(*m_clearBranch, m_services.tr, QStringLiteral("Filialni tozalash"));
    connect(m_clearBranch, &QToolButton::clicked, this,
            [this] { m_bloc->add(fetch_outlays_event::BranchChanged{std::nullopt}); });
    top->addWidget(m_clearBranch);
    auto* add = new AddButton([this] { openEditor(std::nullopt); }, tr.text(QStringLiteral("add")), this);
    add->setObjectName(QStringLiteral("outlaysAdd"));
    top->addWidget(add);
    layout->addLayout(top);

    m_date = new OutlayDatePicker(tr, tr.text(QStringLiteral("date_filter")), true, this);
    m_date->setObjectName(QStringLiteral("outlaysDateFilter"));
    connect(m_date, &OutlayDatePicker::datePicked, this,
            [this](const QString& day) { m_bloc->add(fetch_outlays_event::DateChanged{day}); });
    connect(m_date, &OutlayDatePicker::cleared, this,
            [this] { m_bloc->add(fetch_outlays_event::DateChanged{std::nullopt}); });
    layout->addWidget(m_date);

    AsyncPagedTable::Options options;
    options.tr = &services.tr;
    options.columns = {{tr.text(QStringLiteral("list")), 0}};
    options.rowHeight = kCardHeight;
    OutlaysDataSource* source = m_source.get();
    const QPointer<FetchOutlaysPage> self(this);
    auto loader = [source, self](int start, int count) -> QCoro::Task<TablePage> {
        QCoro::Task<OutlayRows> load = source->getRows(start, count);
        const OutlayRows rows = co_await load;
        auto shown = std::make_shared<QList<OutlayModel>>(rows.rows);
        co_return TablePage{rows.total, int(rows.rows.size()), [self, shown](int row, int, QWidget* parent) {
                                return self ? self->card(shown->at(row), parent) : nullptr;
                            }};
    };
    m_table = new AsyncPagedTable(
        std::move(options), loader,
        [this](std::exception_ptr error, QWidget* parent) { return errorView(std::move(error), parent); }, this);
    layout->addWidget(m_table, 1);

    m_shown = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchOutlaysPage::onState);
    // The cards carry their sums as written: they are made anew in a newly chosen format.
    connect(&m_services.formats, &NumberFormatStore::changed, m_table, &AsyncPagedTable::refresh);
    m_branch->show(m_shown.branches, m_shown.branch);
    m_clearBranch->setVisible(false);
    m_bloc->add(fetch_outlays_event::BranchesLoaded{});
}

FetchOutlaysPage::~FetchOutlaysPage() = default;

void FetchOutlaysPage::onState() {
    const FetchOutlaysState state = m_bloc->state();
    const FetchOutlaysState before = std::exchange(m_shown, state);
    m_branch->show(state.branches, state.branch);
    m_clearBranch->setVisible(state.branch.has_value());
    m_date->setDate(state.date.value_or(QString()));
    if (state.branch != before.branch) {
        m_source->branchChanged(state.branch ? std::optional(state.branch->id) : std::nullopt);
        m_table->refresh();
    }
    if (state.date != before.date) {
        m_source->dateChanged(state.date);
        m_table->refresh();
    }
    if (state.status != before.status) {
        if (state.status == FetchOutlaysStatus::success) {
            AppToast::successToast(this, m_services.tr.text(QStringLiteral("expense.success_message")));
            m_table->refresh();
        } else if (state.status == FetchOutlaysStatus::failure) {
            AppToast::errorToast(this, state.errorText);
        }
    }
}

QWidget* FetchOutlaysPage::card(const OutlayModel& outlay, QWidget* parent) {
    const Tr& tr = m_services.tr;
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("outlayCard_") + outlay.id);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(
        cardLabel(tr.text(QStringLiteral("employee")) + QStringLiteral(": ") + outlay.spender.username, frame, true), 0,
        0);
    grid->addWidget(
        cardLabel(tr.text(QStringLiteral("date")) + QStringLiteral(": ") + dayOfMilliseconds(outlay.createdAt), frame,
                  false, Qt::AlignRight),
        0, 1);
    grid->addWidget(
        cardLabel(tr.text(QStringLiteral("branch")) + QStringLiteral(": ") + outlay.branch.name, frame, false), 1, 0);
    QLabel* sum = cardLabel(tr.text(QStringLiteral("total_sum")) + QStringLiteral(": ") +
                                m_services.formats.formatter().format(outlay.totalSum),
                            frame, true, Qt::AlignRight);
    sum->setObjectName(QStringLiteral("outlayCardSum"));
    grid->addWidget(sum, 1, 1);
    grid->addWidget(
        cardLabel(tr.text(QStringLiteral("description")) + QStringLiteral(": ") + outlay.description, frame, false), 2,
        0, 1, 2);
    auto* buttons = new QHBoxLayout;
    QPushButton* edit = cardButton(QStringLiteral("edit"), QStringLiteral("edit"),
                                   m_services.tr.text(QStringLiteral("expense.items.edit")),
                                   QStringLiteral("outlayEdit_") + outlay.id, frame);
    connect(edit, &QPushButton::clicked, this, [this, outlay] { openEditor(outlay); });
    QPushButton* remove =
        cardButton(QStringLiteral("delete"), QStringLiteral("delete"), m_services.tr.text(QStringLiteral("delete")),
                   QStringLiteral("outlayDelete_") + outlay.id, frame);
    connect(remove, &QPushButton::clicked, this,
            [this, id = outlay.id] { m_bloc->add(fetch_outlays_event::DeleteOutlay{id}); });
    QPushButton* copy = cardButton(QStringLiteral("content_copy"), QStringLiteral("copy"),
                                   m_services.tr.text(QStringLiteral("expense.items.copy")),
                                   QStringLiteral("outlayCopy_") + outlay.id, frame);
    connect(copy, &QPushButton::clicked, this,
            [this, id = outlay.id] { m_bloc->add(fetch_outlays_event::CopyOutlay{id}); });
    buttons->addStretch(1);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addWidget(copy);
    grid->addLayout(buttons, 3, 0, 1, 2);
    return frame;
}

QWidget* FetchOutlaysPage::errorView(std::exception_ptr error, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("outlaysErrorView"));
    auto* layout = new QVBoxLayout(view);
    // A list that could not be read is told as such, never as "no expenses found".
    layout->addWidget(loadFailureView(
        m_services.tr, std::move(error), [this] { m_table->refresh(); }, view));
    auto* add = new AddButton([this] { openEditor(std::nullopt); },
                              m_services.tr.text(QStringLiteral("expense.add_expense")), view);
    add->setObjectName(QStringLiteral("outlaysErrorAdd"));
    layout->addWidget(add, 0, Qt::AlignCenter);
    return view;
}

QCoro::Task<void> FetchOutlaysPage::openEditor(std::optional<OutlayModel> outlay) {
    return whenSaved(this, showEditOutlayDialog(this, m_services, std::move(outlay)), [this] { m_table->refresh(); });
}

}  // namespace kavsar::expenses
