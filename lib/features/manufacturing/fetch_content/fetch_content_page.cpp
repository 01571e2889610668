#include "features/manufacturing/fetch_content/fetch_content_page.h"

#include "core/formats/number_format.h"
#include "core/records/branch/first_branch.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/repositories/manufacture_repository.h"
#include "core/repositories/stored_branches.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/branch_list_head.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/common/typed_amount.h"
#include "features/manufacturing/edit_content/edit_content_page.h"
#include "features/manufacturing/fetch_content/content_details_dialog.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/async_paged_table.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/table_page_rows.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/when_saved.h"
#include "kit/widgets/window_width.h"
#include "toolkit/bloc/status_steps.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <stdexcept>

namespace kavsar::manufacturing {

namespace {

enum ContentColumn {
    kContentTr,
    kContentName,
    kContentSection,
    kContentQuantity,
    kContentPrice,
    kContentUnitPrice,
    kContentBranch,
    kContentActions
};

QString dashIfBlank(const QString& text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

// The cards show this many recipes, from the first page.
constexpr int kContentCardsShown = 100;

// `tipKey`: the translation key of its tool tip.
QPushButton* contentActionButton(const QString& name, const QString& icon, const QColor& colour, const Tr& tr,
                                 const QString& tipKey, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(AppStyle::icon(icon, colour, 20));
    bindToolTip(*button, tr, tipKey);
    return button;
}

// The recipe's quantity with its unit, written again when the language changes.
QLabel* followingQuantity(QLabel* label, const NumberFormatStore& formats, const Tr& tr, const ContentModel& content) {
    followLanguage(*label, tr, [label, &formats, &tr, content] {
        label->setText(contentRowTexts(formats.formatter(), tr, content).quantity);
    });
    return label;
}

}  // namespace

FetchContentBloc::FetchContentBloc(ManufactureRepository& manufacture, UserRepository& users, QObject* parent)
    : Bloc(FetchContentState{}, parent), m_manufacture(manufacture), m_users(users) {
    on(&FetchContentBloc::onBranchesLoaded, toolkit::bloc::droppable());
    on(&FetchContentBloc::onDelete, toolkit::bloc::sequential());
    onAssign(&FetchContentState::branch, &fetch_content_event::BranchChanged::branch);
}

QCoro::Task<void> FetchContentBloc::onBranchesLoaded(const fetch_content_event::BranchesLoaded&, Emitter& emit) {
    QCoro::Task<QList<BranchModel>> readBranches = storedBranchesOrNone(m_users);
    const QList<BranchModel> branches = co_await readBranches;
    if (!emit.isActive())
        co_return;
    emit(withFirstBranch(emit.state(), branches));
}

QCoro::Task<void> FetchContentBloc::onDelete(const fetch_content_event::DeleteContent& event, Emitter& emit) {
    // Through initial first, so two deletes in a row both end in a change of status.
    toolkit::bloc::emitStatus(emit, FetchContentStatus::initial);
    try {
        QCoro::Task<bool> remove = m_manufacture.deleteContent(event.id);
        co_await remove;
        if (!emit.isActive())
            co_return;
        toolkit::bloc::emitStatus(emit, FetchContentStatus::success);
    } catch (...) {
        emitManufactureFailure(emit, FetchContentStatus::failure, std::current_exception());
    }
}

ContentRowTexts contentRowTexts(const AppNumberFormatter& money, const Tr& tr, const ContentModel& content) {
    ContentRowTexts texts;
    const ProductInfo* named = content.product && !content.product->name.isEmpty() ? &*content.product
                               : content.productTypePrice                          ? &*content.productTypePrice
                                                                                   : nullptr;
    texts.name = named ? dashIfBlank(named->name) : QStringLiteral("-");
    QString section;
    if (content.product && content.product->category)
        section = content.product->category->name;
    if (section.isEmpty() && content.productTypePrice && content.productTypePrice->category)
        section = content.productTypePrice->category->name;
    texts.section = dashIfBlank(section);
    texts.quantity = ShownUnits::quantity(tr, decimalText(content.quantity));
    texts.price = money.format(content.totalPrice);
    // A recipe that yields nothing has no price per unit.
    texts.unitPrice =
        content.quantity != 0.0 ? money.format(content.totalPrice / content.quantity) : QStringLiteral("-");
    texts.branch = content.branch.name;
    return texts;
}

FetchContentPage::FetchContentPage(ManufactureServices services, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_bloc(new FetchContentBloc(services.manufacture, services.users, this)),
      m_branchId(std::make_shared<QString>()) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("fetchContentPage"));
    auto* layout = new QVBoxLayout(this);
    const BranchListHead head = addBranchListHead(
        *this, *layout, tr,
        {QStringLiteral("fetch_content.branch_label"), QStringLiteral("fetch_content.add_button"),
         QStringLiteral("contentsBranch"), QStringLiteral("contentsAdd")},
        [this](const BranchModel& b) { m_bloc->add(fetch_content_event::BranchChanged{b}); }, [this] { addContent(); });
    m_branch = head.branch;

    AsyncPagedTable::Options options;
    options.tr = &services.tr;
    const QStringList columnKeys{
        QStringLiteral("fetch_content.table.tr"),      QStringLiteral("fetch_content.table.content"),
        QStringLiteral("fetch_content.table.section"), QStringLiteral("fetch_content.table.quantity"),
        QStringLiteral("fetch_content.table.price"),   QStringLiteral("fetch_content.table.unit_price"),
        QStringLiteral("fetch_content.table.branch"),  QStringLiteral("fetch_content.table.actions")};
    for (const QString& key : columnKeys)
        options.columns.append({tr.text(key), 0});
    options.columns[kContentTr].width = 40;
    options.columns[kContentActions].width = 150;
    ManufactureRepository* manufacture = &services.manufacture;
    const QPointer<FetchContentPage> self(this);
    auto loader = [manufacture, self, branchId = m_branchId](int start, int count) -> QCoro::Task<TablePage> {
        if (branchId->isEmpty())
            throw std::invalid_argument("no branch chosen");
        if (!self || !self->tableOnScreen()) {
            if (self)
                self->m_tableBehind = true;
            co_return TablePage{};
        }
        QCoro::Task<ContentModelPageable> load = manufacture->fetchContentPageable(*branchId, start / count, count);
        const ContentModelPageable page = co_await load;
        co_return tablePageOf(int(page.totalElements), page.content, self, &FetchContentPage::cell);
    };
    auto errorView = [self](std::exception_ptr error, QWidget* parent) -> QWidget* {
        if (!self)
            return nullptr;
        return new ErrorAndRetry(
            answerFailureTextOr(error, QStringLiteral("Xatolik yuz berdi")),
            [self] {
                if (self)
                    self->m_table->refresh();
            },
            parent);
    };
    m_table = new AsyncPagedTable(std::move(options), loader, errorView, this);
    layout->addWidget(m_table, 1);
    followLanguage(*this, tr, [this, &tr, columnKeys] {
        QStringList titles;
        for (const QString& key : columnKeys)
            titles << tr.text(key);
        m_table->setColumnTitles(titles);
    });
    m_cards = framelessScroll(this, QStringLiteral("contentCards"));
    m_cards->hide();
    layout->addWidget(m_cards, 1);

    m_shown = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchContentPage::onState);
    m_bloc->add(fetch_content_event::BranchesLoaded{});
}

FetchContentPage::~FetchContentPage() = default;

void FetchContentPage::onState() {
    const FetchContentState state = m_bloc->state();
    const FetchContentState before = std::exchange(m_shown, state);
    m_branch->show(state.branches, state.branch);
    if (state.branch != before.branch) {
        *m_branchId = state.branch ? state.branch->id : QString();
        m_table->showFirstPage();
        if (m_narrow)
            loadCards();
    }
    if (state.status == before.status)
        return;
    if (state.status == FetchContentStatus::success) {
        reloadList();
        AppToast::successToast(this, m_services.tr.text(QStringLiteral("fetch_content.delete_success")));
    } else if (state.status == FetchContentStatus::failure) {
        AppToast::errorToast(this, m_services.tr.text(QStringLiteral("fetch_content.delete_failure")));
    }
}

QWidget* FetchContentPage::cell(const ContentModel& content, int row, int column, QWidget* parent) {
    const ContentRowTexts texts = contentRowTexts(m_services.formats.formatter(), m_services.tr, content);
    switch (column) {
    case kContentTr:
        return plainLabel(QString::number(row + 1), parent);
    case kContentName:
        return plainLabel(texts.name, parent);
    case kContentSection:
        return plainLabel(texts.section, parent);
    case kContentQuantity:
        return followingQuantity(plainLabel(QString(), parent), m_services.formats, m_services.tr, content);
    case kContentPrice:
    case kContentUnitPrice:
        return followingSum(plainLabel(QString(), parent), content, column == kContentPrice);
    case kContentBranch:
        return plainLabel(texts.branch, parent);
    default:
        break;
    }
    auto* actions = new QWidget(parent);
    auto* layout = flushRow(actions);
    addDetailsAndEdit(*layout, content, QStringLiteral("content"), actions);
    if (m_figuresOpener) {
        auto* figures = new QPushButton(actions);
        figures->setObjectName(QStringLiteral("contentFigures_") + content.id);
        figures->setIcon(AppStyle::icon(QStringLiteral("calculate"), QColor(0x33, 0x7A, 0xFF), 20));
        bindToolTip(*figures, m_services.tr, QStringLiteral("fetch_content.card.figures"));
        connect(figures, &QPushButton::clicked, this, [this, id = content.id] { editFigures(id); });
        layout->addWidget(figures);
    }
    return actions;
}

void FetchContentPage::addDetailsAndEdit(QBoxLayout& row, const ContentModel& content, const QString& prefix,
                                         QWidget* parent) {
    auto* info = contentActionButton(prefix + QStringLiteral("Info_") + content.id, QStringLiteral("info"),
                                     QColor(0x33, 0x7A, 0xFF), m_services.tr,
                                     QStringLiteral("fetch_content.card.details"), parent);
    connect(info, &QPushButton::clicked, this,
            [this, id = content.id] { showContentDetailsDialog(this, m_services, id); });
    row.addWidget(info);
    auto* edit =
        contentActionButton(prefix + QStringLiteral("Edit_") + content.id, QStringLiteral("edit"),
                            QColor(0x33, 0x7A, 0xFF), m_services.tr, QStringLiteral("fetch_content.card.edit"), parent);
    connect(edit, &QPushButton::clicked, this, [this, id = content.id] { editContent(id); });
    row.addWidget(edit);
}

void FetchContentPage::setFiguresOpener(FiguresOpener opener) {
    m_figuresOpener = std::move(opener);
}

QCoro::Task<void> FetchContentPage::addContent() {
    return whenSaved(this, showEditContentDialog(this, m_services), [this] { reloadList(); });
}

QCoro::Task<void> FetchContentPage::editContent(QString id) {
    return whenSaved(this, showEditContentPage(this, m_services, *m_branchId, id, true, std::nullopt),
                     [this] { reloadList(); });
}

QCoro::Task<void> FetchContentPage::editFigures(QString id) {
    const QPointer<FetchContentPage> self(this);
    std::optional<SingleContentModelNew> recipe;
    try {
        QCoro::Task<SingleContentModelNew> read = m_services.manufacture.fetchContentByIdNew(id);
        recipe = co_await read;
    } catch (...) {
        if (self)
            AppToast::errorToast(self, manufactureFailureText(std::current_exception()));
        co_return;
    }
    if (!self || !self->m_figuresOpener)
        co_return;
    QCoro::Task<bool> edit = self->m_figuresOpener(*recipe, id);
    const bool saved = co_await edit;
    if (self && saved)
        self->reloadList();
}

void FetchContentPage::reloadList() {
    m_table->refresh();
    if (m_narrow)
        loadCards();
}

void FetchContentPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = windowWidth(*this) < kNarrowBelow;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    arrange();
}

void FetchContentPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    catchUpTable();
}

void FetchContentPage::arrange() {
    m_table->setVisible(!m_narrow);
    m_cards->setVisible(m_narrow);
    if (m_narrow)
        loadCards();
    else
        catchUpTable();
}

void FetchContentPage::catchUpTable() {
    if (!m_tableBehind || !tableOnScreen())
        return;
    m_tableBehind = false;
    m_table->refresh();
}

void FetchContentPage::showCardsMessage(QWidget* shown) {
    showCentred(*m_cards, shown);
}

QCoro::Task<void> FetchContentPage::loadCards() {
    const QPointer<FetchContentPage> self(this);
    const int load = ++m_cardsLoad;
    const QString branchId = *m_branchId;
    // Before the branches are in (or without any) there is nothing to ask for: nothing shows,
    // and the branch's arrival reads the cards.
    if (branchId.isEmpty()) {
        m_cards->setWidget(new QWidget);
        co_return;
    }
    showCardsMessage(progressRing(nullptr, QStringLiteral("contentCardsLoading")));
    std::optional<ContentModelPageable> page;
    try {
        QCoro::Task<ContentModelPageable> read =
            m_services.manufacture.fetchContentPageable(branchId, 0, kContentCardsShown);
        page = co_await read;
    } catch (...) {
    }
    if (!self || load != self->m_cardsLoad)
        co_return;
    if (!page) {
        QLabel* failed = plainLabel(self->m_services.tr.text(QStringLiteral("error_occurred")), nullptr);
        failed->setObjectName(QStringLiteral("contentCardsError"));
        self->showCardsMessage(failed);
        co_return;
    }
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    for (const ContentModel& content : page->content)
        cards->addWidget(self->card(content, list));
    cards->addStretch(1);
    self->m_cards->setWidget(list);
}

QWidget* FetchContentPage::card(const ContentModel& content, QWidget* parent) {
    const Tr& tr = m_services.tr;
    const ContentRowTexts texts = contentRowTexts(m_services.formats.formatter(), tr, content);
    auto* frame = panelFrame(parent, QStringLiteral("contentCard_") + content.id);
    auto* column = new QVBoxLayout(frame);
    const std::pair<const char*, std::pair<const char*, QString>> lines[] = {
        {"fetch_content.card.content", {"inventory_2", texts.name}},
        {"fetch_content.card.section", {"category", texts.section}},
        {"fetch_content.card.quantity", {"numbers", texts.quantity}},
        {"fetch_content.card.price", {"payments", texts.price}},
        {"fetch_content.card.unit_price", {"calculate", texts.unitPrice}},
        {"fetch_content.card.branch", {"apartment", texts.branch}},
    };
    int index = 0;
    for (const auto& [key, shown] : lines) {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(frame);
        icon->setPixmap(AppStyle::icon(QString::fromLatin1(shown.first), QColor(0x61, 0x61, 0x61), 18).pixmap(18, 18));
        row->addWidget(icon);
        QLabel* label = plainLabel(QString(), frame);
        label->setObjectName(QStringLiteral("contentCardCaption_%1").arg(index));
        followLanguage(*label, tr, [label, &tr, key = QString::fromLatin1(key)] {
            label->setText(tr.text(key) + QStringLiteral(": "));
        });
        makeBold(*label);
        row->addWidget(label);
        QLabel* value = plainLabel(shown.second, frame);
        const QLatin1String caption(key);
        if (caption == "fetch_content.card.price" || caption == "fetch_content.card.unit_price")
            followingSum(value, content, caption == "fetch_content.card.price");
        if (caption == "fetch_content.card.quantity")
            followingQuantity(value, m_services.formats, tr, content);
        value->setObjectName(QStringLiteral("contentCardValue_%1").arg(index++));
        value->setWordWrap(true);
        row->addWidget(value, 1);
        column->addLayout(row);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    addDetailsAndEdit(*buttons, content, QStringLiteral("contentCard"), frame);
    auto* remove = contentActionButton(QStringLiteral("contentCardDelete_") + content.id, QStringLiteral("delete"),
                                       QColor(0xD3, 0x2F, 0x2F), m_services.tr,
                                       QStringLiteral("fetch_content.card.delete"), frame);
    connect(remove, &QPushButton::clicked, this, [this, id = content.id] { askDelete(id); });
    buttons->addWidget(remove);
    column->addLayout(buttons);
    return frame;
}

QLabel* FetchContentPage::followingSum(QLabel* label, const ContentModel& content, bool wholePrice) const {
    const NumberFormatStore& formats = m_services.formats;
    const Tr& tr = m_services.tr;
    followNumberFormat(*label, formats, [label, content, wholePrice, &formats, &tr] {
        const ContentRowTexts texts = contentRowTexts(formats.formatter(), tr, content);
        label->setText(wholePrice ? texts.price : texts.unitPrice);
    });
    return label;
}

void FetchContentPage::askDelete(const QString& id) {
    const Tr& tr = m_services.tr;
    AppDialog::Confirmation question;
    question.title = tr.text(QStringLiteral("fetch_content.card.delete_confirm_title"));
    question.message = tr.text(QStringLiteral("fetch_content.card.delete_confirm_text"));
    question.confirmText = tr.text(QStringLiteral("fetch_content.card.delete"));
    question.cancelText = tr.text(QStringLiteral("fetch_content.card.cancel"));
    question.destructive = true;
    const QPointer<FetchContentPage> self(this);
    AppDialog* dialog = AppDialog::confirm(this, question, [self, id] {
        // Only while the card it was asked from is still shown.
        if (self && self->m_narrow && self->m_cards->findChild<QWidget*>(QStringLiteral("contentCard_") + id))
            self->m_bloc->add(fetch_content_event::DeleteContent{id});
    });
    dialog->setMaximumWidth(368);
}

}  // namespace kavsar::manufacturing
