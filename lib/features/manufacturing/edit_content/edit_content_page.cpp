#include "features/manufacturing/edit_content/edit_content_page.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/chosen_entry.h"
#include "features/manufacturing/common/found_list.h"
#include "features/manufacturing/common/line_kind_choice.h"
#include "features/manufacturing/common/line_remove_button.h"
#include "features/manufacturing/common/typed_amount.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/money_formatter.h"
#include "kit/style/number_extensions.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/custom_info_bar.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/text_fields.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::manufacturing {

namespace {

// Money as people type it: digits with at most one decimal point or comma and two decimals,
// so nothing that is not a number reaches the recipe.
const QString kRecipeMoneyPattern = QStringLiteral("^[0-9]*[.,]?[0-9]{0,2}$");

QString wholeText(double value) {
    return std::isfinite(value) ? CalculatePrecentX::toDoubleToInt(value) : QString();
}

bool sameQuantities(const QList<ContentProductDtoList>& a, const QList<ContentProductDtoList>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].quantity != b[i].quantity)
            return false;
    }
    return true;
}

bool sameSums(const QList<CostDtoList>& a, const QList<CostDtoList>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].sum != b[i].sum)
            return false;
    }
    return true;
}

enum RecipeLineColumn { kLineName, kLineBarcode, kLineAmount, kLineKind, kLinePrice, kLineDelete };

// A press into a search field opens its results, as typing does.
class RecipeSearchPress : public QObject {
public:
    RecipeSearchPress(QLineEdit* field, std::function<void()> open) : QObject(field), m_open(std::move(open)) {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QWidget*>(watched)->isEnabled())
            m_open();
        return false;
    }

private:
    std::function<void()> m_open;
};

// One cell of the cost summary: its icon, then the label and the figure.
QLabel* recipeInfoCell(QGridLayout* grid, int row, int column, const QString& icon, const QString& name) {
    auto* cell = new QWidget(grid->parentWidget());
    auto* line = paddedRow(cell, 4);
    auto* picture = new QLabel(cell);
    picture->setPixmap(AppStyle::icon(icon, QColor(0x33, 0x7A, 0xFF), 20).pixmap(20, 20));
    line->addWidget(picture);
    QLabel* text = plainLabel(QString(), cell, name);
    line->addWidget(text, 1);
    grid->addWidget(cell, row, column);
    return text;
}

}  // namespace

EditContentPage::EditContentPage(const ManufactureServices& services, QString branchId,
                                 std::optional<QString> contentId, bool isEditing,
                                 std::optional<ProductForTradeModel> product, QWidget* parent)
    : AppDialog(QString(), parent),
      m_services(services),
      m_bloc(new EditContentBloc(std::move(branchId), std::move(contentId), isEditing, services.manufacture,
                                 std::move(product), this)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("editContentPage"));
    setModal(true);
    resize(900, 720);
    QVBoxLayout* outer = content();
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    m_scroll = scroll;
    // While the recipe loads the page shows only this.
    m_loading = progressRing(this, QStringLiteral("editContentLoading"));
    m_loading->hide();
    outer->addWidget(m_loading, 1);

    m_search = lineField(body, QStringLiteral("editContentSearch"), tr, QStringLiteral("product_name_or_barcode"));
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_searchOpen = true;
        m_bloc->add(edit_content_event::ProductSearched{text});
    });
    new RecipeSearchPress(m_search, [this] {
        m_searchOpen = true;
        renderSearch(m_bloc->state());
    });
    layout->addWidget(m_search);
    m_searchRing = progressRing(body, QStringLiteral("editContentSearching"));
    m_searchRing->hide();
    layout->addWidget(m_searchRing);
    m_results = new QListWidget(body);
    m_results->setObjectName(QStringLiteral("editContentResults"));
    m_results->setMaximumHeight(160);
    m_results->hide();
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_results->row(item);
        const QList<ProductForTradeModel> found = m_bloc->state().products;
        if (m_bloc->state().status == EditContentStatus::searchFailure || row < 0 || row >= found.size())
            return;
        // Closed at once, so what is typed next opens it again.
        m_search->clear();
        m_searchOpen = false;
        m_searchRing->hide();
        m_results->hide();
        // Queued: the choice redraws the list, which must not happen inside its own click.
        QMetaObject::invokeMethod(
            this, [this, product = found[row]] { m_bloc->add(edit_content_event::ProductSelected{product}); },
            Qt::QueuedConnection);
    });
    layout->addWidget(m_results);

    m_lines = new QTableWidget(0, 6, body);
    m_lines->setObjectName(QStringLiteral("editContentLines"));
    m_lines->setHorizontalHeaderLabels({tr.text(QStringLiteral("Tarkibi")), tr.text(QStringLiteral("Shtrix kod")),
                                        tr.text(QStringLiteral("Miqdor")), tr.text(QStringLiteral("Holati")),
                                        tr.text(QStringLiteral("Narxi")), QStringLiteral("...")});
    m_lines->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_lines->verticalHeader()->setDefaultSectionSize(70);
    m_lines->setMinimumHeight(260);
    m_lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_lines);
    m_cards = new QWidget(body);
    m_cards->setObjectName(QStringLiteral("editContentCards"));
    m_cardsLayout = flushColumn(m_cards);
    m_cards->hide();
    layout->addWidget(m_cards);

    auto* info = new QFrame(body);
    info->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(info);
    m_raw = recipeInfoCell(grid, 0, 0, QStringLiteral("inventory_2"), QStringLiteral("contentInfoRaw"));
    m_total = recipeInfoCell(grid, 0, 1, QStringLiteral("calculate"), QStringLiteral("contentInfoTotal"));
    m_expenses = recipeInfoCell(grid, 1, 0, QStringLiteral("payments"), QStringLiteral("contentInfoExpenses"));
    m_perPiece = recipeInfoCell(grid, 1, 1, QStringLiteral("sell"), QStringLiteral("contentInfoPerPiece"));
    layout->addWidget(info);

    auto* quantity = new CustomQuantityInput(
        tr, [this](const QString& text) { m_bloc->add(edit_content_event::QuantityChanged{typedAmount(text)}); }, body);
    quantity->setFixedWidth(400);
    m_quantity = quantity->field();
    m_quantity->setObjectName(QStringLiteral("editContentQuantity"));
    layout->addWidget(quantity);

    m_salary = new QLineEdit(body);
    m_salary->setObjectName(QStringLiteral("editContentSalary"));
    m_salary->setMaximumWidth(400);
    bindPlaceholder(*m_salary, tr, QStringLiteral("edit_content.salary_hint"));
    bindToolTip(*m_salary, tr, QStringLiteral("edit_content.salary"));
    m_salary->setValidator(new QRegularExpressionValidator(QRegularExpression(kRecipeMoneyPattern), m_salary));
    connect(m_salary, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_content_event::SalaryCostChanged{typedAmount(text)}); });
    QLabel* salaryLabel = translatedLabel(tr, QStringLiteral("edit_content.salary"), body, QString());
    layout->addWidget(salaryLabel);
    layout->addWidget(m_salary);

    m_costBox = new QWidget(body);
    m_costBox->setMaximumWidth(360);
    m_costLayout = flushColumn(m_costBox);
    layout->addWidget(m_costBox);
    auto* costRow = new QHBoxLayout;
    m_costTotal = plainLabel(QString(), body, QStringLiteral("editContentCostTotal"));
    m_eachOne = new QComboBox(body);
    m_eachOne->setObjectName(QStringLiteral("editContentEachOne"));
    m_eachOne->addItems({QString(), QString()});
    followLanguage(*m_eachOne, tr, [this, &tr] {
        m_eachOne->setItemText(0, tr.text(displayValue(CostEachOne::price)));
        m_eachOne->setItemText(1, tr.text(displayValue(CostEachOne::eachOne)));
    });
    connect(m_eachOne, &QComboBox::activated, this, [this](int index) {
        m_bloc->add(edit_content_event::CostEachOneChanged{index == 1 ? CostEachOne::eachOne : CostEachOne::price});
    });
    costRow->addWidget(m_costTotal);
    costRow->addWidget(m_eachOne);
    costRow->addStretch(1);
    layout->addLayout(costRow);

    m_save = roleButton(body, QStringLiteral("editContentSave"), tr, QStringLiteral("save"), ButtonRole::primary);
    m_save->setIcon(AppStyle::icon(QStringLiteral("save"), Qt::white, 18));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_content_event::Submit{}); });
    layout->addWidget(m_save, 0, Qt::AlignRight);
    layout->addStretch(1);

    m_shown = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditContentPage::render);
    // The lines and costs are drawn anew in the language and number format chosen, from the
    // state as it stands.
    const auto redraw = [this] {
        m_lastLines.clear();
        m_drawnLines = -1;
        m_costRows = -1;
        render();
    };
    connect(&tr, &Tr::languageChanged, this, redraw);
    connect(&m_services.formats, &NumberFormatStore::changed, this, redraw);
    render();
    m_bloc->add(edit_content_event::DataLoaded{});
}

EditContentPage::~EditContentPage() = default;

QString EditContentPage::money(double amount) const {
    return m_services.formats.formatter().format(amount);
}

void EditContentPage::render() {
    const EditContentState state = m_bloc->state();
    const EditContentState before = std::exchange(m_shown, state);
    const Tr& tr = m_services.tr;
    const ContentUploadModel& recipe = state.contentUploadModel;
    setTitle(
        tr.text(QStringLiteral("edit_content.title")).arg(state.product ? state.product->name : recipe.productName));
    const bool loading = state.status == EditContentStatus::loading;
    titleLabel()->setVisible(!loading);
    // A recipe being saved is not left half way: the editor closes with the server's answer.
    setClosable(state.status != EditContentStatus::submitLoading);
    m_scroll->setVisible(!loading);
    m_loading->setVisible(loading);

    if (state.products != before.products || state.status != before.status)
        renderSearch(state);
    renderLines(state);
    m_raw->setText(tr.text(QStringLiteral("content_info.raw_material_price")) + QLatin1Char(' ') +
                   money(state.cleanRowMaterialPrice()));
    m_total->setText(tr.text(QStringLiteral("content_info.total")) + QLatin1Char(' ') + money(state.totalSum()));
    m_expenses->setText(tr.text(QStringLiteral("content_info.expenses")) + QLatin1Char(' ') +
                        money(state.additionalCosts()));
    m_perPiece->setText(tr.text(QStringLiteral("content_info.price_per_piece")) + QLatin1Char(' ') +
                        money(state.pricePerPiece()));
    const bool arrived = before.status == EditContentStatus::loading && state.status != EditContentStatus::loading;
    if (m_firstRender || arrived) {
        m_quantity->setText(recipe.quantity != 0.0 ? wholeText(recipe.quantity) : QString());
        m_firstRender = false;
    }
    if (typedAmount(m_salary->text()) != recipe.salaryCost)
        m_salary->setText(recipe.salaryCost != 0.0 ? QString::number(recipe.salaryCost) : QString());
    renderCosts(state);
    m_eachOne->setCurrentIndex(state.costEachOne == CostEachOne::eachOne ? 1 : 0);
    m_save->setEnabled(state.isValid());

    if (state.status == before.status)
        return;
    if (state.status == EditContentStatus::editing) {
        AppToast::successToast(toastContextOf(this), tr.text(QStringLiteral("edit_content.saved")));
        accept();
    } else if (state.status == EditContentStatus::failure) {
        AppToast::errorToast(toastContextOf(this), state.errorText);
    }
}

void EditContentPage::renderSearch(const EditContentState& state) {
    m_results->clear();
    if (state.status == EditContentStatus::searchFailure) {
        m_results->addItem(state.errorText);
    } else {
        for (const ProductForTradeModel& found : state.products)
            m_results->addItem(found.name);
    }
    const bool searching = state.status == EditContentStatus::searchLoading;
    m_searchRing->setVisible(m_searchOpen && searching);
    m_results->setVisible(m_searchOpen && !searching);
}

void EditContentPage::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const bool narrow = window()->width() < kNarrowBelow;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    m_lines->setVisible(!narrow);
    m_cards->setVisible(narrow);
    // The other form is drawn afresh from the lines as they stand.
    m_lastLines.clear();
    m_drawnLines = -1;
    renderLines(m_bloc->state());
}

void EditContentPage::renderLines(const EditContentState& state) {
    const QList<ContentProductDtoList>& lines = state.contentUploadModel.contentProductDtoList;
    if (m_drawnLines == lines.size() && lines == m_lastLines)
        return;
    // A change of one amount alone keeps the rows, so the field typed into keeps its cursor.
    const bool onlyAmounts =
        m_drawnLines == lines.size() && !m_lastLines.isEmpty() && !sameQuantities(m_lastLines, lines);
    m_lastLines = lines;
    if (onlyAmounts) {
        for (int row = 0; row < lines.size(); ++row) {
            if (auto* price = qobject_cast<QLabel*>(m_lines->cellWidget(row, kLinePrice)))
                price->setText(money(lines[row].totalPrice));
            if (auto* price = m_cards->findChild<QLabel*>(QStringLiteral("recipeCardPrice_%1").arg(row)))
                price->setText(m_services.tr.text(QStringLiteral("product_card.price"))
                                   .replace(QStringLiteral("{price}"), money(lines[row].totalPrice)));
        }
        return;
    }
    m_drawnLines = int(lines.size());
    if (m_narrow)
        drawLineCards(lines);
    else
        drawLineTable(lines);
}

void EditContentPage::drawLineTable(const QList<ContentProductDtoList>& lines) {
    m_lines->setRowCount(0);
    m_lines->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const ContentProductDtoList& line = lines[row];
        m_lines->setCellWidget(row, kLineName, plainLabel(line.productName, m_lines));
        m_lines->setCellWidget(row, kLineBarcode, plainLabel(line.barcode, m_lines));
        // The amount with the line's unit after it.
        auto* amountCell = new FieldFrame(QStringLiteral("outlined"), m_lines);
        auto* amountRow = insetRow(amountCell, {8, 0, 8, 0});
        auto* amount = new QLineEdit(wholeText(line.quantity), amountCell);
        amount->setObjectName(QStringLiteral("recipeLineAmount_%1").arg(row));
        amount->setFrame(false);
        amount->setPlaceholderText(m_services.tr.text(QStringLiteral("Miqdori")));
        amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), amount));
        connect(amount, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            m_bloc->add(edit_content_event::ProductAmountChanged{row, typedAmount(text)});
        });
        amountRow->addWidget(amount, 1);
        amountRow->addWidget(
            plainLabel(line.measurementName, amountCell, QStringLiteral("recipeLineUnit_%1").arg(row)));
        m_lines->setCellWidget(row, kLineAmount, amountCell);
        QWidget* kind = lineKindChoice(
            {m_services.tr.text(QStringLiteral("Xomashyo")), m_services.tr.text(QStringLiteral("Mahsulot")),
             QStringLiteral("recipeLineRaw_%1").arg(row), QStringLiteral("recipeLineByProduct_%1").arg(row)},
            line.byProduct, true,
            [this, row](bool byProduct) {
                m_bloc->add(edit_content_event::ProductByChanged{row, byProduct});
            },
            m_lines);
        m_lines->setCellWidget(row, kLineKind, kind);
        m_lines->setCellWidget(row, kLinePrice, plainLabel(money(line.totalPrice), m_lines));
        QPushButton* remove = lineRemoveButton(
            m_services.tr.text(QStringLiteral("edit_content.remove")), *this,
            [this, row] { m_bloc->add(edit_content_event::ProductRemoved{row}); }, m_lines);
        remove->setObjectName(QStringLiteral("recipeLineDelete_%1").arg(row));
        m_lines->setCellWidget(row, kLineDelete, remove);
    }
}

void EditContentPage::drawLineCards(const QList<ContentProductDtoList>& lines) {
    deleteLayoutItems(*m_cardsLayout);
    for (int row = 0; row < lines.size(); ++row)
        m_cardsLayout->addWidget(lineCard(lines[row], row, m_cards));
}

QWidget* EditContentPage::lineCard(const ContentProductDtoList& line, int row, QWidget* parent) {
    const Tr& tr = m_services.tr;
    auto* card = panelFrame(parent, QStringLiteral("recipeCard_%1").arg(row));
    auto* column = new QVBoxLayout(card);
    const std::pair<const char*, std::pair<const char*, QString>> facts[] = {
        {"product_card.raw_material_name", {"inventory_2", line.productName}},
        {"product_card.barcode", {"qr_code", line.barcode}},
    };
    for (const auto& [key, shown] : facts) {
        auto* fact = new QHBoxLayout;
        auto* icon = new QLabel(card);
        icon->setPixmap(AppStyle::icon(QString::fromLatin1(shown.first), QColor(0x61, 0x61, 0x61), 18).pixmap(18, 18));
        fact->addWidget(icon);
        QLabel* label = plainLabel(tr.text(QString::fromLatin1(key)) + QStringLiteral(": "), card);
        makeBold(*label);
        fact->addWidget(label);
        QLabel* value = plainLabel(shown.second, card);
        value->setWordWrap(true);
        fact->addWidget(value, 1);
        column->addLayout(fact);
    }

    // The amount of raw material takes decimals here, written with a point or a comma.
    column->addWidget(plainLabel(tr.text(QStringLiteral("custom_quantity_input.raw_material_quantity")), card));
    auto* box = new FieldFrame(QStringLiteral("outlined"), card);
    box->setFixedHeight(48);
    auto* boxRow = insetRow(box, {12, 0, 12, 0});
    auto* icon = new QLabel(box);
    icon->setPixmap(
        AppStyle::icon(QStringLiteral("precision_manufacturing"), QColor(0x33, 0x7A, 0xFF), 20).pixmap(20, 20));
    boxRow->addWidget(icon);
    auto* amount =
        new QLineEdit(std::isfinite(line.quantity) ? QString::number(line.quantity, 'f', 2) : QString(), box);
    amount->setObjectName(QStringLiteral("recipeCardAmount_%1").arg(row));
    amount->setFrame(false);
    amount->setPlaceholderText(tr.text(QStringLiteral("custom_quantity_input.quantity")));
    amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    amount->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), amount));
    connect(amount, &QLineEdit::textEdited, this, [this, row](const QString& text) {
        m_bloc->add(edit_content_event::ProductAmountChanged{row, typedAmount(text)});
    });
    boxRow->addWidget(amount, 1);
    boxRow->addWidget(plainLabel(tr.text(QStringLiteral("custom_quantity_input.unit")), box));
    column->addWidget(box);

    column->addWidget(lineKindChoice(
        {tr.text(QStringLiteral("product_card.raw_material")), tr.text(QStringLiteral("product_card.product")),
         QStringLiteral("recipeCardRaw_%1").arg(row), QStringLiteral("recipeCardByProduct_%1").arg(row)},
        line.byProduct, true,
        [this, row](bool byProduct) {
            m_bloc->add(edit_content_event::ProductByChanged{row, byProduct});
        },
        card));
    auto* foot = new QHBoxLayout;
    foot->addWidget(
        plainLabel(
            tr.text(QStringLiteral("product_card.price")).replace(QStringLiteral("{price}"), money(line.totalPrice)),
            card, QStringLiteral("recipeCardPrice_%1").arg(row)),
        1);
    auto* remove = new QPushButton(card);
    remove->setObjectName(QStringLiteral("recipeCardDelete_%1").arg(row));
    remove->setIcon(AppStyle::icon(QStringLiteral("delete"), QColor(0xD3, 0x2F, 0x2F), 20));
    remove->setToolTip(m_services.tr.text(QStringLiteral("edit_content.remove")));
    connect(remove, &QPushButton::clicked, this, [this, row] {
        QMetaObject::invokeMethod(
            this, [this, row] { m_bloc->add(edit_content_event::ProductRemoved{row}); }, Qt::QueuedConnection);
    });
    foot->addWidget(remove);
    column->addLayout(foot);
    return card;
}

void EditContentPage::renderCosts(const EditContentState& state) {
    const QList<CostDtoList>& costs = state.contentUploadModel.costDtoList;
    m_costTotal->setText(
        MoneyFormatterX::formatToSum(m_services.formats.formatter(), state.additionalCosts(), m_services.tr));
    const bool onlySums = m_costRows == costs.size() && !sameSums(m_lastCosts, costs);
    const bool unchanged = m_costRows == costs.size() && m_lastCosts == costs && m_lastCostTypes == state.costTypes;
    m_lastCosts = costs;
    m_lastCostTypes = state.costTypes;
    if (onlySums || unchanged) {
        if (m_addCost)
            m_addCost->setEnabled(!state.isAddCostTypeValid());
        return;
    }
    deleteLayoutItems(*m_costLayout);
    m_addCost = nullptr;
    m_costRows = int(costs.size());
    const Tr& tr = m_services.tr;
    for (int index = 0; index < costs.size(); ++index) {
        // Each cost line is an info bar: the first has the header with the add button as its
        // title, the others none.
        QWidget* title = nullptr;
        if (index == 0) {
            title = new QWidget(m_costBox);
            auto* header = flushRow(title);
            header->addWidget(plainLabel(tr.text(QStringLiteral("cost_widget.add_to_price")), title));
            m_addCost = new QPushButton(QStringLiteral("+"), title);
            m_addCost->setObjectName(QStringLiteral("recipeCostAdd"));
            m_addCost->setToolTip(tr.text(QStringLiteral("cost_widget.add_to_price")));
            m_addCost->setEnabled(!state.isAddCostTypeValid());
            connect(m_addCost, &QPushButton::clicked, this, [this] {
                QMetaObject::invokeMethod(
                    this, [this] { m_bloc->add(edit_content_event::CostAdded{}); }, Qt::QueuedConnection);
            });
            header->addWidget(m_addCost);
        }
        auto* row = new QWidget(m_costBox);
        auto* line = flushRow(row);
        auto* sum = new QLineEdit(
            costs[index].sum != 0.0
                ? QString::number(costs[index].sum, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")))
                : QString(),
            row);
        sum->setObjectName(QStringLiteral("recipeCostSum_%1").arg(index));
        sum->setFixedWidth(170);
        sum->setPlaceholderText(tr.text(QStringLiteral("cost_widget.price")));
        sum->setValidator(new QRegularExpressionValidator(QRegularExpression(kRecipeMoneyPattern), sum));
        connect(sum, &QLineEdit::textEdited, this, [this, index](const QString& text) {
            m_bloc->add(edit_content_event::CostTypePriceChanged{index, typedAmount(text)});
        });
        line->addWidget(sum);
        auto* type = new QComboBox(row);
        type->setObjectName(QStringLiteral("recipeCostType_%1").arg(index));
        type->setPlaceholderText(tr.text(QStringLiteral("cost_widget.select_cost")));
        QStringList taken;
        for (const CostDtoList& other : costs)
            taken << other.costTypeId;
        int current = -1;
        for (int i = 0; i < state.costTypes.size(); ++i) {
            const GetLessProduct& costType = state.costTypes[i];
            type->addItem(costType.name);
            if (costType.id.value_or(QString()) == costs[index].costTypeId)
                current = i;
            else if (taken.contains(costType.id.value_or(QString())))
                type->setItemData(i, QColor(0, 0, 0, 77), Qt::ForegroundRole);
        }
        type->setCurrentIndex(current);
        connect(type, &QComboBox::activated, this, [this, index, type, taken](int chosen) {
            const QList<GetLessProduct> costTypes = m_bloc->state().costTypes;
            if (chosen < 0 || chosen >= costTypes.size())
                return;
            // Each cost type is used at most once per recipe.
            if (taken.contains(costTypes[chosen].id.value_or(QString()))) {
                type->setCurrentIndex(-1);
                return;
            }
            const GetLessProduct costType = costTypes[chosen];
            // Queued: the cost lines are drawn anew, this combo box with them.
            QMetaObject::invokeMethod(
                this,
                [this, index, costType] {
                    m_bloc->add(edit_content_event::CostTypeChanged{index, costType});
                },
                Qt::QueuedConnection);
        });
        line->addWidget(type, 1);
        if (index > 0) {
            QPushButton* remove = lineRemoveButton(
                m_services.tr.text(QStringLiteral("edit_content.remove")), *this,
                [this, index] { m_bloc->add(edit_content_event::CostDeleted{index}); }, row);
            remove->setObjectName(QStringLiteral("recipeCostDelete_%1").arg(index));
            line->addWidget(remove);
        }
        auto* bar = new CustomInfoBar(title, row, m_costBox);
        bar->setObjectName(QStringLiteral("recipeCostLine_%1").arg(index));
        m_costLayout->addWidget(bar);
    }
}

QCoro::Task<bool> showEditContentPage(QWidget* context, ManufactureServices services, QString branchId,
                                      std::optional<QString> contentId, bool isEditing,
                                      std::optional<ProductForTradeModel> product) {
    auto* page = new EditContentPage(services, std::move(branchId), std::move(contentId), isEditing, std::move(product),
                                     context ? context->window() : nullptr);
    page->setAttribute(Qt::WA_DeleteOnClose);
    QCoro::Task<bool> opening = openUntilAccepted(page);
    const bool accepted = co_await opening;
    co_return accepted;
}

namespace {

// A folding section of the pick dialog: its label, a header that shows the choice and opens
// or folds the body, and the body.
QToolButton* foldingHeader(const QString& name, QWidget* body, QWidget* parent) {
    auto* header = new QToolButton(parent);
    header->setObjectName(name);
    header->setCheckable(true);
    header->setChecked(false);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setArrowType(Qt::RightArrow);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    body->setVisible(false);
    QObject::connect(header, &QToolButton::toggled, body, [header, body](bool open) {
        header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });
    return header;
}

}  // namespace

SelectContentDialog::SelectContentDialog(const ManufactureServices& services, QWidget* parent)
    : AppDialog(services.tr.text(QStringLiteral("edit_content.select_product")), parent),
      m_services(services),
      m_bloc(new SelectContentBloc(services.manufacture, services.users, this)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("selectContentDialog"));
    setModal(true);
    setMaximumSize(368, 756);
    QVBoxLayout* layout = content();
    followLanguage(*this, tr, [this, &tr] { setTitle(tr.text(QStringLiteral("edit_content.select_product"))); });

    QLabel* productCaption = translatedLabel(tr, QStringLiteral("edit_content.select_product_label"), this, QString());
    layout->addWidget(productCaption);
    m_productBody = new QWidget(this);
    m_productBody->setObjectName(QStringLiteral("selectContentProductBody"));
    m_productHeader = foldingHeader(QStringLiteral("selectContentProductHeader"), m_productBody, this);
    layout->addWidget(m_productHeader);
    auto* productColumn = flushColumn(m_productBody);
    QLabel* branchCaption = translatedLabel(tr, QStringLiteral("edit_content.branch"), m_productBody, QString());
    productColumn->addWidget(branchCaption);
    m_branch = new QComboBox(m_productBody);
    m_branch->setObjectName(QStringLiteral("selectContentBranch"));
    followLanguage(*m_branch, tr, [this, &tr] {
        m_branch->setPlaceholderText(tr.text(QStringLiteral("edit_content.select_branch")));
    });
    sendChosenEntry<manufacturing::select_content_event::BranchChanged>(m_branch, this, m_bloc,
                                                                        &SelectContentState::branches);
    productColumn->addWidget(m_branch);
    m_search = new QLineEdit(m_productBody);
    m_search->setObjectName(QStringLiteral("selectContentSearch"));
    m_search->setFixedHeight(40);
    bindPlaceholder(*m_search, tr, QStringLiteral("edit_content.product_search"));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x61, 0x61, 0x61), 18),
                        QLineEdit::LeadingPosition);
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_results->show();
        m_bloc->add(manufacturing::select_content_event::ProductSearched{text});
    });
    new RecipeSearchPress(m_search, [this] { m_results->show(); });
    productColumn->addWidget(m_search);
    m_searching = progressRing(m_productBody, QStringLiteral("selectContentSearching"));
    m_searching->hide();
    productColumn->addWidget(m_searching);
    m_results = foundList(m_productBody, QStringLiteral("selectContentResults"), 308, *this, [this](int row) {
        const QList<ProductForTradeModel> found = m_bloc->state().products;
        if (m_bloc->state().status == SelectContentStatus::failure || row < 0 || row >= found.size())
            return;
        m_search->setText(found[row].name);
        m_results->hide();
        m_bloc->add(manufacturing::select_content_event::ProductSelected{found[row]});
    });
    m_results->hide();
    productColumn->addWidget(m_results);
    layout->addWidget(m_productBody);

    QLabel* recipeCaption = translatedLabel(tr, QStringLiteral("edit_content.copy_from_content"), this, QString());
    layout->addWidget(recipeCaption);
    m_recipeBody = new QWidget(this);
    m_recipeBody->setObjectName(QStringLiteral("selectContentRecipeBody"));
    m_recipeHeader = foldingHeader(QStringLiteral("selectContentRecipeHeader"), m_recipeBody, this);
    layout->addWidget(m_recipeHeader);
    auto* recipeColumn = flushColumn(m_recipeBody);
    m_content = new QComboBox(m_recipeBody);
    m_content->setObjectName(QStringLiteral("selectContentRecipe"));
    // Typing narrows the branch's recipes to those whose name holds the text.
    m_content->setEditable(true);
    m_content->setInsertPolicy(QComboBox::NoInsert);
    bindPlaceholder(*m_content->lineEdit(), tr, QStringLiteral("edit_content.content"));
    m_content->completer()->setFilterMode(Qt::MatchContains);
    m_content->completer()->setCompletionMode(QCompleter::PopupCompletion);
    sendChosenEntry<manufacturing::select_content_event::ContentSelected>(m_content, this, m_bloc,
                                                                          &SelectContentState::contents);
    recipeColumn->addWidget(m_content);
    layout->addWidget(m_recipeBody);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    QPushButton* exit =
        translatedButton(tr, QStringLiteral("edit_content.exit"), this, QStringLiteral("selectContentExit"));
    connect(exit, &QPushButton::clicked, this, &AppDialog::reject);
    m_save = roleButton(this, QStringLiteral("selectContentSave"), tr, QStringLiteral("edit_content.save"),
                        ButtonRole::primary);
    connect(m_save, &QPushButton::clicked, this,
            [this] { m_bloc->add(manufacturing::select_content_event::Submitted{}); });
    buttons->addStretch(1);
    buttons->addWidget(exit);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
    m_shown = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &SelectContentDialog::render);
    // The section headers say what is still to be chosen in the language chosen.
    connect(&tr, &Tr::languageChanged, this, &SelectContentDialog::render);
    render();
    m_bloc->add(manufacturing::select_content_event::DataLoaded{});
}

SelectContentDialog::~SelectContentDialog() = default;

namespace {

QString recipeNameOf(const ContentModel& content) {
    if (content.product && !content.product->name.isEmpty())
        return content.product->name;
    return content.productTypePrice ? content.productTypePrice->name : QString();
}

}  // namespace

void SelectContentDialog::render() {
    const SelectContentState state = m_bloc->state();
    const SelectContentState before = std::exchange(m_shown, state);
    const Tr& tr = m_services.tr;
    const QSignalBlocker quietBranch(m_branch);
    if (m_branch->count() != state.branches.size()) {
        m_branch->clear();
        for (const BranchModel& branch : state.branches)
            m_branch->addItem(branch.name);
    }
    m_branch->setCurrentIndex(state.branch ? int(state.branches.indexOf(*state.branch)) : -1);
    m_search->setEnabled(state.branch.has_value());
    m_content->setEnabled(state.branch.has_value());
    m_searching->setVisible(state.status == SelectContentStatus::loading);
    if (state.products != before.products || state.status != before.status) {
        m_results->clear();
        if (state.status == SelectContentStatus::failure) {
            m_results->addItem(state.errorText);
        } else {
            for (const ProductForTradeModel& found : state.products)
                m_results->addItem(found.name);
        }
    }
    m_productHeader->setText(state.product ? state.product->name
                                           : tr.text(QStringLiteral("edit_content.select_product")));
    if (state.product != before.product && state.product)
        m_productHeader->setChecked(false);
    const QSignalBlocker quietContent(m_content);
    if (state.contents != before.contents || m_content->count() != state.contents.size()) {
        m_content->clear();
        for (const ContentModel& content : state.contents)
            m_content->addItem(recipeNameOf(content));
    }
    m_content->setCurrentIndex(state.content ? int(state.contents.indexOf(*state.content)) : -1);
    if (!state.content)
        m_content->setEditText(QString());
    m_recipeHeader->setText(state.content ? recipeNameOf(*state.content)
                                          : tr.text(QStringLiteral("edit_content.select_content")));
    if (state.content != before.content && state.content)
        m_recipeHeader->setChecked(false);
    m_save->setEnabled(state.branch && state.product);
    if (state.status == SelectContentStatus::editing && before.status != SelectContentStatus::editing)
        accept();
}

QCoro::Task<bool> showEditContentDialog(QWidget* context, ManufactureServices services) {
    QPointer<QWidget> window = context ? context->window() : nullptr;
    auto* dialog = new SelectContentDialog(services, window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // Connected before the wait, so the choice is read before the wait resumes.
    auto choice = std::make_shared<SelectContentState>();
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, choice] { *choice = dialog->bloc().state(); });
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted || !choice->branch || !choice->product || !window)
        co_return false;
    const std::optional<QString> copied = choice->content ? std::optional(choice->content->id) : std::nullopt;
    QCoro::Task<bool> edit = showEditContentPage(window, services, choice->branch->id, copied, false, choice->product);
    const bool saved = co_await edit;
    co_return saved;
}

}  // namespace kavsar::manufacturing
