#include "features/manufacturing/edit_production/edit_production_page.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/formats/number_format.h"
#include "core/repositories/lost_answer.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/chosen_entry.h"
#include "features/manufacturing/common/found_list.h"
#include "features/manufacturing/common/line_kind_choice.h"
#include "features/manufacturing/common/line_remove_button.h"
#include "features/manufacturing/common/typed_amount.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/money_formatter.h"
#include "kit/style/number_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::manufacturing {

namespace {

// Below this page width the editor stacks its fields (a window on a small screen).
constexpr int kNarrowRunEditor = 600;

constexpr int kRunShownResults = 20;

// The decimals an amount box takes.
constexpr int kRunAmountDecimals = 2;

// A table of the run with a column for each of `keys`, titled in the interface language (an
// empty key titles nothing), its columns sharing its width.
QTableWidget* runTable(QWidget* parent, const QString& objectName, const Tr& tr, const QStringList& keys) {
    auto* table = new QTableWidget(0, int(keys.size()), parent);
    table->setObjectName(objectName);
    followLanguage(*table, tr, [table, &tr, keys] {
        QStringList titles;
        for (const QString& key : keys)
            titles.append(key.isEmpty() ? QString() : tr.text(key));
        table->setHorizontalHeaderLabels(titles);
    });
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// The cards that stand in for a table's rows on a narrow page, hidden until then.
QWidget* runLineCards(QWidget* parent, const QString& objectName) {
    auto* cards = new QWidget(parent);
    cards->setObjectName(objectName);
    flushColumn(cards);
    cards->hide();
    return cards;
}

// Empties a table and its cards and shows the one the page's width calls for: on a wide page
// the table, with `rows` rows for the lines' widgets; on a narrow one the cards, one per line.
void startRunRows(QTableWidget* table, QWidget* cards, bool narrow, int rows) {
    table->setRowCount(0);
    retireLayoutItems(*cards->layout());
    table->setVisible(!narrow);
    cards->setVisible(narrow);
    if (!narrow)
        table->setRowCount(rows);
}

// The chosen format's decimal separator, "." for a format that shows none.
QString runDecimalSeparator(const NumFormatConfig& format) {
    return format.decimalSeparator.isEmpty() ? QStringLiteral(".") : format.decimalSeparator;
}

// An amount as its box shows it: the chosen decimal separator, no grouping (the box takes
// digits and one separator), the decimals the box takes and no trailing zeros, so 0.2 reads
// "0.2", not the binary value's 17 digits, and a whole amount has no decimal part.
QString runAmountText(const NumFormatConfig& format, double value) {
    if (!std::isfinite(value))
        return QString();
    const QString separator = runDecimalSeparator(format);
    QString text = AppNumberFormatter({QString(), separator, kRunAmountDecimals}).format(value);
    if (text.contains(separator)) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(separator))
            text.chop(separator.size());
    }
    return text;
}

// A control with its label (translation key `key`) above it.
QVBoxLayout* runLabelled(const Tr& tr, const QString& key, QWidget* control) {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(translatedLabel(tr, key, control->parentWidget(), QString()));
    column->addWidget(control);
    return column;
}

// One of the fields of the top rows as a widget of its own, to be laid out by the page width.
QWidget* fieldHolder(QVBoxLayout* column, QWidget* parent) {
    auto* holder = new QWidget(parent);
    column->setContentsMargins(0, 0, 0, 0);
    holder->setLayout(column);
    return holder;
}

// A line short of stock is tinted red (its card, or on the table its kind's cell and what it
// holds); the sheet draws the tint from the mark.
void markShortOfStock(QWidget& line, const char* mark, bool shortOfStock) {
    if (line.property(mark).toBool() == shortOfStock)
        return;
    line.setProperty(mark, shortOfStock);
    QList<QWidget*> touched{&line};
    touched += line.findChildren<QWidget*>();
    for (QWidget* widget : touched) {
        repolish(*widget);
    }
}

// The message of a form check, under the control it checks; shown while the check fails.
QLabel* runCheck(const Tr& tr, const QString& key, const QString& name, QWidget* parent) {
    QLabel* check = translatedLabel(tr, key, parent, name);
    check->setProperty("runCheck", true);
    check->hide();
    return check;
}

// A text box with the message of its check under it; the box counts as empty only while it
// holds no text at all (a 0 typed in passes).
QWidget* emptyChecked(QLineEdit* box, const Tr& tr, const QString& key, QLabel** check, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = flushColumn(holder);
    column->setSpacing(2);
    box->setParent(holder);
    column->addWidget(box);
    *check = runCheck(tr, key, box->objectName() + QStringLiteral("Check"), holder);
    column->addWidget(*check);
    return holder;
}

QLineEdit* amountBox(const Tr& tr, const NumFormatConfig& format, const QString& name, const QString& unit,
                     QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setPlaceholderText(tr.text(QStringLiteral("Miqdori")));
    box->setToolTip(unit);
    const QString pattern = QStringLiteral("^\\d*%1?\\d{0,%2}")
                                .arg(QRegularExpression::escape(runDecimalSeparator(format)))
                                .arg(kRunAmountDecimals);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    selectWholeTextOnFocus(*box);
    return box;
}

QString contentNameOf(const ContentModel& content) {
    if (content.product && !content.product->name.isEmpty())
        return content.product->name;
    return content.productTypePrice ? content.productTypePrice->name : QString();
}

// The fields of the lines other than their amounts and totals: when only those changed the
// rows stay, so the box typed into keeps its cursor.
bool sameRunRows(const QList<ContentProductDtoList>& a, const QList<ContentProductDtoList>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].productId != b[i].productId || a[i].byProduct != b[i].byProduct ||
            a[i].productTypePriceId != b[i].productTypePriceId)
            return false;
    }
    return true;
}

enum RunLineColumn { kRunName, kRunBarcode, kRunAmount, kRunKind, kRunPrice, kRunDelete };

}  // namespace

EditProductionPage::EditProductionPage(const ManufactureServices& services, std::function<void(bool)> close,
                                       std::function<QDateTime()> now, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_close(std::move(close)),
      m_bloc(new EditProductionBloc(services.manufacture, services.users, std::move(now), this)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("editProductionPage"));
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    outer->addWidget(scroll);
    auto* layout = new QVBoxLayout(body);
    auto* header = translatedLabel(tr, QStringLiteral("edit_production.title"), body, QString());
    header->setObjectName(QStringLiteral("editProductionTitle"));
    layout->addWidget(header);
    m_listsFailureSlot = new QWidget(body);
    flushColumn(m_listsFailureSlot);
    layout->addWidget(m_listsFailureSlot);

    m_top = new QGridLayout;
    m_top->setSpacing(10);
    m_branch = new QComboBox(body);
    m_branch->setObjectName(QStringLiteral("productionBranch"));
    followLanguage(*m_branch, tr, [this, &tr] {
        m_branch->setPlaceholderText(tr.text(QStringLiteral("edit_production.branch_hint")));
    });
    sendChosenEntry<edit_production_event::BranchChanged>(m_branch, this, m_bloc, &EditProductionState::branches);
    QVBoxLayout* branchColumn = runLabelled(tr, QStringLiteral("edit_production.branch_label"), m_branch);
    branchColumn->addStretch(1);

    auto* modeBox = new QWidget(body);
    auto* modeLayout = flushColumn(modeBox);
    m_mode = new QCheckBox(modeBox);
    m_mode->setObjectName(QStringLiteral("productionMode"));
    connect(m_mode, &QCheckBox::toggled, this, [this](bool manual) {
        m_bloc->add(edit_production_event::ContentChanged{std::nullopt});
        m_manualMode = manual;
        render();
    });
    modeLayout->addWidget(m_mode);
    m_content = new QComboBox(modeBox);
    m_content->setObjectName(QStringLiteral("productionContent"));
    followLanguage(*m_content, tr, [this, &tr] {
        m_content->setPlaceholderText(tr.text(QStringLiteral("edit_production.content_hint")));
    });
    sendChosenEntry<edit_production_event::ContentChanged>(m_content, this, m_bloc, &EditProductionState::contents);
    m_contentLabel = translatedLabel(tr, QStringLiteral("edit_production.content_label"), modeBox, QString());
    modeLayout->addWidget(m_contentLabel);
    modeLayout->addWidget(m_content);
    m_contentCheck = runCheck(tr, QStringLiteral("edit_production.content_validator"),
                              QStringLiteral("productionContentCheck"), modeBox);
    modeLayout->addWidget(m_contentCheck);
    m_manualBox = new QWidget(modeBox);
    auto* manualLayout = flushColumn(m_manualBox);
    manualLayout->addWidget(
        translatedLabel(tr, QStringLiteral("edit_production.manual_product"), m_manualBox, QString()));
    m_manualSearch = productSearch(m_manualBox, QStringLiteral("productionManualSearch"),
                                   QStringLiteral("edit_production.product_search"), Search::manualProduct);
    manualLayout->addWidget(m_manualSearch);
    m_manualChosen = plainLabel(QString(), m_manualBox, QStringLiteral("productionManualChosen"));
    manualLayout->addWidget(m_manualChosen);
    modeLayout->addWidget(m_manualBox);

    m_date = new QDateEdit(body);
    m_date->setObjectName(QStringLiteral("productionDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    connect(m_date, &QDateEdit::userDateChanged, this, [this](QDate date) {
        m_bloc->add(edit_production_event::DateChanged{date.toString(QStringLiteral("yyyy-MM-dd"))});
    });
    QVBoxLayout* dateColumn = runLabelled(tr, QStringLiteral("edit_production.date_label"), m_date);
    dateColumn->addStretch(1);
    m_quantity =
        lineField(body, QStringLiteral("productionQuantity"), tr, QStringLiteral("edit_production.quantity_hint"));
    m_quantity->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_quantity));
    selectWholeTextOnFocus(*m_quantity);
    connect(m_quantity, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_production_event::QuantityChanged{typedAmount(text)}); });
    QVBoxLayout* quantityColumn = runLabelled(tr, QStringLiteral("edit_production.quantity_label"), m_quantity);
    m_quantityCheck = runCheck(tr, QStringLiteral("edit_production.quantity_validator"),
                               QStringLiteral("productionQuantityCheck"), body);
    quantityColumn->addWidget(m_quantityCheck);
    quantityColumn->addStretch(1);
    m_topFields = {fieldHolder(branchColumn, body), modeBox, fieldHolder(dateColumn, body),
                   fieldHolder(quantityColumn, body)};
    layout->addLayout(m_top);

    m_materialBox = new QFrame(body);
    static_cast<QFrame*>(m_materialBox)->setFrameShape(QFrame::StyledPanel);
    auto* materialLayout = new QVBoxLayout(m_materialBox);
    m_materialTitle = plainLabel(QString(), m_materialBox, QStringLiteral("productionMaterialTitle"));
    m_materialNote = translatedLabel(tr, QStringLiteral("edit_production.extra_note"), m_materialBox,
                                     QStringLiteral("productionMaterialNote"));
    m_materialSearch = productSearch(m_materialBox, QStringLiteral("productionMaterialSearch"),
                                     QStringLiteral("edit_production.material_search"), Search::material);
    materialLayout->addWidget(m_materialTitle);
    materialLayout->addWidget(m_materialNote);
    materialLayout->addWidget(m_materialSearch);
    layout->addWidget(m_materialBox);

    // The three product searches share the one result list of the state.
    m_found = foundList(body, QStringLiteral("productionFound"), 220, *this, [this](int row) { chooseFound(row); });
    layout->addWidget(m_found);

    m_lines = runTable(
        body, QStringLiteral("productionLines"), tr,
        {QStringLiteral("edit_production.table_header_composition"),
         QStringLiteral("edit_production.table_header_barcode"),
         QStringLiteral("edit_production.table_header_quantity"), QStringLiteral("edit_production.table_header_status"),
         QStringLiteral("edit_production.table_header_price"), QStringLiteral("edit_production.table_header_action")});
    m_lines->verticalHeader()->setDefaultSectionSize(76);
    m_lines->setMinimumHeight(300);
    layout->addWidget(m_lines);
    m_lineCards = runLineCards(body, QStringLiteral("productionLineCards"));
    layout->addWidget(m_lineCards);

    m_description = new QPlainTextEdit(body);
    m_description->setObjectName(QStringLiteral("productionDescription"));
    followLanguage(*m_description, tr, [this, &tr] {
        m_description->setPlaceholderText(tr.text(QStringLiteral("edit_production.description_hint")));
    });
    // Room for a few lines: squeezed to one by the form, the box showed a scroll bar while empty.
    m_description->setMinimumHeight(64);
    m_description->setMaximumHeight(90);
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_bloc->add(edit_production_event::DescriptionChanged{m_description->toPlainText()}); });
    layout->addWidget(translatedLabel(tr, QStringLiteral("edit_production.description_label"), body, QString()));
    layout->addWidget(m_description);
    m_descriptionCheck = runCheck(tr, QStringLiteral("edit_production.description_validator"),
                                  QStringLiteral("productionDescriptionCheck"), body);
    layout->addWidget(m_descriptionCheck);
    m_clean = plainLabel(QString(), body, QStringLiteral("productionClean"));
    layout->addWidget(m_clean);

    m_costBox = new QWidget(body);
    m_costBox->setMaximumWidth(360);
    m_costLayout = flushColumn(m_costBox);
    m_costLayout->setSpacing(5);
    layout->addWidget(m_costBox);
    m_costTotal = plainLabel(QString(), body, QStringLiteral("productionCostTotal"));
    layout->addWidget(m_costTotal);

    auto* staff = new QFrame(body);
    m_staff = staff;
    staff->setObjectName(QStringLiteral("productionStaff"));
    staff->setFrameShape(QFrame::StyledPanel);
    auto* staffLayout = new QVBoxLayout(staff);
    auto* staffTitle = new QHBoxLayout;
    auto* staffHeading = translatedLabel(tr, QStringLiteral("edit_production.staff_title"), staff, QString());
    makeBold(*staffHeading);
    staffTitle->addWidget(staffHeading);
    staffTitle->addStretch(1);
    m_salaryTotal = plainLabel(QString(), staff, QStringLiteral("productionSalaryTotal"));

    staffTitle->addWidget(m_salaryTotal);
    staffLayout->addLayout(staffTitle);
    m_employeeSearch = lineField(staff, QStringLiteral("productionEmployeeSearch"), tr,
                                 QStringLiteral("edit_production.employee_search"));
    connect(m_employeeSearch, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(edit_production_event::EmployeeSearched{text}); });
    staffLayout->addWidget(m_employeeSearch);
    m_employeeFound = foundList(staff, QStringLiteral("productionEmployeeFound"), 160, *this, [this](int row) {
        const QList<UserModel> found = m_bloc->state().foundUsers;
        if (row < 0 || row >= found.size())
            return;
        m_employeeSearch->clear();
        m_bloc->add(edit_production_event::EmployeeAdded{found[row]});
    });
    staffLayout->addWidget(m_employeeFound);
    m_employees = runTable(
        staff, QStringLiteral("productionEmployees"), tr,
        {QStringLiteral("edit_production.employee_name"), QStringLiteral("edit_production.employee_sum"), QString()});
    m_employees->setMinimumHeight(120);
    staffLayout->addWidget(m_employees);
    m_noEmployees = translatedLabel(tr, QStringLiteral("edit_production.no_employees"), staff,
                                    QStringLiteral("productionNoEmployees"));
    m_noEmployees->setAlignment(Qt::AlignCenter);

    staffLayout->addWidget(m_noEmployees);
    layout->addWidget(staff);

    layout->addWidget(translatedLabel(tr, QStringLiteral("edit_production.invalid_label"), body, QString()));
    m_invalid =
        lineField(body, QStringLiteral("productionInvalid"), tr, QStringLiteral("edit_production.invalid_placeholder"));
    bindToolTip(*m_invalid, tr, QStringLiteral("edit_production.invalid_unit_hint"));
    m_invalid->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), m_invalid));
    selectWholeTextOnFocus(*m_invalid);
    m_invalid->setText(QStringLiteral("0"));
    connect(m_invalid, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) {
            m_bloc->add(edit_production_event::InvalidChanged{0});
            return;
        }
        bool fits = false;
        const qint64 count = text.toLongLong(&fits);
        if (fits)
            m_bloc->add(edit_production_event::InvalidChanged{count});
    });
    layout->addWidget(m_invalid);
    m_lostBox = new QWidget(body);
    auto* lostLayout = flushColumn(m_lostBox);
    lostLayout->addWidget(translatedLabel(tr, QStringLiteral("edit_production.lost_title"), m_lostBox, QString()));
    m_lostSearch = productSearch(m_lostBox, QStringLiteral("productionLostSearch"),
                                 QStringLiteral("edit_production.product_search"), Search::lost);
    lostLayout->addWidget(m_lostSearch);
    m_lost = runTable(
        m_lostBox, QStringLiteral("productionLost"), tr,
        {QStringLiteral("edit_production.table_header_composition"), QStringLiteral("edit_production.used_amount"),
         QStringLiteral("edit_production.table_header_price"), QStringLiteral("edit_production.table_header_action")});
    m_lost->verticalHeader()->setDefaultSectionSize(70);
    m_lost->setMinimumHeight(200);
    lostLayout->addWidget(m_lost);
    m_lostCards = runLineCards(m_lostBox, QStringLiteral("productionLostCards"));
    lostLayout->addWidget(m_lostCards);
    layout->addWidget(m_lostBox);

    m_total = plainLabel(QString(), body, QStringLiteral("productionTotal"));
    makeBold(*m_total);
    layout->addWidget(m_total);
    m_shift = new QComboBox(body);
    m_shift->setObjectName(QStringLiteral("productionShift"));
    m_shift->addItems({QString(), QString(), QString()});
    followLanguage(*m_shift, tr, [this, &tr] {
        m_shift->setPlaceholderText(tr.text(QStringLiteral("edit_production.workshift_hint")));
        m_shift->setItemText(0, tr.text(QStringLiteral("edit_production.workshift_den")));
        m_shift->setItemText(1, tr.text(QStringLiteral("edit_production.workshift_noch")));
        m_shift->setItemText(2, tr.text(QStringLiteral("edit_production.workshift_3rd")));
    });
    m_shift->setCurrentIndex(-1);
    connect(m_shift, &QComboBox::activated, this, [this](int index) {
        m_bloc->add(
            edit_production_event::WorkShiftChanged{index >= 0 ? std::optional(WorkShift(index)) : std::nullopt});
    });
    layout->addWidget(translatedLabel(tr, QStringLiteral("edit_production.workshift_label"), body, QString()));
    layout->addWidget(m_shift, 0, Qt::AlignLeft);
    m_shiftCheck =
        runCheck(tr, QStringLiteral("edit_production.workshift_hint"), QStringLiteral("productionShiftCheck"), body);
    layout->addWidget(m_shiftCheck);
    m_save = roleButton(body, QStringLiteral("productionSave"), tr, QStringLiteral("edit_production.save"),
                        ButtonRole::primary);
    m_save->setEnabled(false);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (m_bloc->state().isValid())
            m_bloc->add(edit_production_event::Submit{});
    });
    layout->addWidget(m_save, 0, Qt::AlignRight);
    layout->addStretch(1);

    // Text the state does not tell apart (0 for an empty box) is checked as typed.
    connect(m_quantity, &QLineEdit::textChanged, this, &EditProductionPage::renderChecks);
    connect(m_description, &QPlainTextEdit::textChanged, this, &EditProductionPage::renderChecks);
    m_shown = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditProductionPage::render);
    // The lines, cost lines, lost lines and figures are drawn anew in the language and number
    // format chosen.
    const auto redraw = [this] {
        const EditProductionState state = m_bloc->state();
        renderLines(state, state, true);
        renderCosts(state, state, true);
        renderLost(state, state, true);
        render();
    };
    connect(&tr, &Tr::languageChanged, this, redraw);
    connect(&m_services.formats, &NumberFormatStore::changed, this, redraw);
    arrange();
    render();
    m_bloc->add(edit_production_event::DataLaoded{});
}

EditProductionPage::~EditProductionPage() = default;

QString EditProductionPage::money(double amount) const {
    return m_services.formats.formatter().format(amount);
}

bool EditProductionPage::isNarrow() const {
    return m_narrow;
}

void EditProductionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if ((width() < kNarrowRunEditor) != m_narrow) {
        arrange();
        // The lines, cost lines and lost lines on screen were laid out for the other width.
        renderLines(m_bloc->state(), m_bloc->state(), true);
        renderCosts(m_bloc->state(), m_bloc->state(), true);
        renderLost(m_bloc->state(), m_bloc->state(), true);
        sendShownAmounts();
    }
}

// Wide: branch, product mode, date and quantity in one row of equal columns; narrow: two a row.
void EditProductionPage::arrange() {
    m_narrow = width() < kNarrowRunEditor;
    for (QWidget* field : m_topFields)
        m_top->removeWidget(field);
    const int perRow = m_narrow ? 2 : 4;
    for (int i = 0; i < m_topFields.size(); ++i)
        m_top->addWidget(m_topFields[i], i / perRow, i % perRow);
    for (int column = 0; column < 4; ++column)
        m_top->setColumnStretch(column, column < perRow ? 1 : 0);
    // The salaries' card is 600 wide beside a wide page, the page's width on a narrow one.
    m_staff->setMaximumWidth(m_narrow ? QWIDGETSIZE_MAX : 600);
}

QLineEdit* EditProductionPage::productSearch(QWidget* parent, const QString& objectName, const QString& placeholderKey,
                                             Search search) {
    QLineEdit* field = lineField(parent, objectName, m_services.tr, placeholderKey);
    connect(field, &QLineEdit::textEdited, this, [this, search](const QString& text) {
        m_search = search;
        m_bloc->add(edit_production_event::ProductSearched{text});
    });
    return field;
}

void EditProductionPage::chooseFound(int row) {
    const QList<ProductForTradeModel> found = m_bloc->state().products;
    if (row < 0 || row >= found.size())
        return;
    const ProductForTradeModel product = found[row];
    if (m_search == Search::manualProduct) {
        m_manualSearch->clear();
        m_bloc->add(edit_production_event::ManualProductSelected{product});
    } else if (m_search == Search::lost) {
        m_lostSearch->clear();
        for (const ContentProductDtoList& lost : m_bloc->state().productionUploadModel.lossContentProductDtoList) {
            if (lost.productName == product.name) {
                AppToast::errorToast(this, m_services.tr.text(QStringLiteral("edit_production.product_exists")));
                m_bloc->add(edit_production_event::ClearProductSearch{});
                return;
            }
        }
        m_bloc->add(edit_production_event::ProductAdded{product});
    } else {
        m_materialSearch->clear();
        m_bloc->add(edit_production_event::ManualMaterialAdded{product});
    }
    m_bloc->add(edit_production_event::ClearProductSearch{});
}

QList<EditProductionPage::EmptyCheck> EditProductionPage::emptyChecks() const {
    QList<EmptyCheck> checks;
    for (const RunLineWidgets& line : m_lineWidgets)
        checks.append({line.amount, line.amountCheck});
    checks.append(m_costChecks);
    // The lost lines stay in the run while the defective count is 0, but their boxes are not
    // on the form then.
    if (m_bloc->state().productionUploadModel.invalid != 0)
        checks.append(m_lostChecks);
    return checks;
}

bool EditProductionPage::formPasses() const {
    const EditProductionState& state = m_bloc->state();
    const bool productChosen = m_manualMode ? state.manualProduct.has_value() : state.content.has_value();
    const QList<EmptyCheck> checks = emptyChecks();
    const bool boxesFilled =
        std::none_of(checks.begin(), checks.end(), [](const EmptyCheck& check) { return check.box->text().isEmpty(); });
    return productChosen && !m_quantity->text().isEmpty() && !m_description->toPlainText().isEmpty() &&
           state.workShift.has_value() && boxesFilled;
}

void EditProductionPage::renderChecks() {
    const EditProductionState& state = m_bloc->state();
    // Nothing is checked before the branches are in: the form is not there yet.
    const bool drawn = !state.branches.isEmpty();
    m_contentCheck->setVisible(drawn && !m_manualMode && !state.content);
    m_quantityCheck->setVisible(drawn && m_quantity->text().isEmpty());
    m_descriptionCheck->setVisible(drawn && m_description->toPlainText().isEmpty());
    m_shiftCheck->setVisible(drawn && !state.workShift);
    for (const EmptyCheck& check : emptyChecks())
        check.message->setVisible(drawn && check.box->text().isEmpty());
    m_save->setEnabled(formPasses());
}

void EditProductionPage::reloadLists() {
    const std::optional<BranchModel> branch = m_bloc->state().branch;
    if (branch)
        m_bloc->add(edit_production_event::BranchChanged{*branch});
    else
        m_bloc->add(edit_production_event::DataLaoded{});
}

void EditProductionPage::render() {
    const EditProductionState state = m_bloc->state();
    const EditProductionState before = std::exchange(m_shown, state);
    const Tr& tr = m_services.tr;
    const ProductionUploadModel& run = state.productionUploadModel;

    if (state.listsFailure != before.listsFailure) {
        retireWidget(m_listsFailureView);
        m_listsFailureView = nullptr;
        if (state.listsFailure) {
            m_listsFailureView = loadFailureView(
                tr, state.listsFailure, [this] { reloadLists(); }, m_listsFailureSlot);
            m_listsFailureSlot->layout()->addWidget(m_listsFailureView);
        }
    }
    {
        const QSignalBlocker quiet(m_branch);
        if (m_branch->count() != state.branches.size()) {
            m_branch->clear();
            for (const BranchModel& branch : state.branches)
                m_branch->addItem(branch.name);
        }
        m_branch->setCurrentIndex(state.branch ? int(state.branches.indexOf(*state.branch)) : -1);
    }
    {
        const QSignalBlocker quiet(m_content);
        if (state.contents != before.contents || m_content->count() != state.contents.size()) {
            m_content->clear();
            for (const ContentModel& content : state.contents)
                m_content->addItem(contentNameOf(content));
        }
        m_content->setCurrentIndex(state.content ? int(state.contents.indexOf(*state.content)) : -1);
    }
    m_mode->setText(tr.text(m_manualMode ? QStringLiteral("edit_production.mode_any")
                                         : QStringLiteral("edit_production.mode_ready")));
    m_contentLabel->setVisible(!m_manualMode);
    m_content->setVisible(!m_manualMode);
    m_manualBox->setVisible(m_manualMode);
    m_manualSearch->setVisible(!state.manualProduct);
    m_manualChosen->setVisible(state.manualProduct.has_value());
    if (state.manualProduct)
        m_manualChosen->setText(state.manualProduct->name + u'\n' +
                                tr.text(QStringLiteral("edit_production.chosen_as_ready")));

    if (run.date.isEmpty() && state.branch && !before.branch) {
        m_bloc->add(edit_production_event::DateChanged{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
        return;
    }
    {
        const QSignalBlocker quiet(m_date);
        const QDate date = QDate::fromString(run.date.left(10), QStringLiteral("yyyy-MM-dd"));
        if (date.isValid())
            m_date->setDate(date);
    }
    const QString quantityText = CalculatePrecentX::toDoubleToInt(run.totalQuantity);
    if (run.totalQuantity != before.productionUploadModel.totalQuantity &&
        typedAmount(m_quantity->text()) != run.totalQuantity && m_quantity->text() != quantityText)
        m_quantity->setText(quantityText);

    const bool chosen = state.content || state.manualProduct;
    m_materialBox->setVisible(chosen);
    m_materialTitle->setText(tr.text(state.content ? QStringLiteral("edit_production.extra_material")
                                                   : QStringLiteral("edit_production.material_content")));
    m_materialNote->setVisible(state.content.has_value());
    if (state.products != before.products || state.status != before.status) {
        m_found->clear();
        if (state.status == EditProductionStatus::searchFailure) {
            m_found->addItem(state.errorText);
        } else {
            for (const ProductForTradeModel& found : state.products.mid(0, kRunShownResults))
                m_found->addItem(
                    found.name + u'\n' +
                    tr.text(QStringLiteral("edit_production.in_stock"))
                        .arg(QString::number(found.amount, 'f', 1) + QLatin1Char(' ') + found.measurementName) +
                    QStringLiteral("  •  ") + found.barcode);
        }
    }
    m_found->setVisible(!state.products.isEmpty() || state.status == EditProductionStatus::searchFailure);

    renderLines(state, before);
    m_clean->setText(tr.text(QStringLiteral("edit_production.total_clean_cost")) + QStringLiteral(": ") +
                     money(state.cleanRowMaterialPrice()));
    renderCosts(state, before);
    renderEmployees(state);
    renderLost(state, before);
    m_total->setText(tr.text(QStringLiteral("edit_production.total_sum_args")) + QStringLiteral(": ") +
                     money(state.getAllTotalSum()));
    {
        const QSignalBlocker quiet(m_shift);
        m_shift->setCurrentIndex(state.workShift ? int(*state.workShift) : -1);
    }
    renderChecks();
    sendShownAmounts();

    if (state.status == before.status)
        return;
    if (state.status == EditProductionStatus::editing) {
        AppToast::successToast(this, tr.text(QStringLiteral("edit_production.success")));
        if (m_close)
            m_close(true);
    } else if (state.status == EditProductionStatus::failure) {
        // A lost answer's words come as their key.
        AppToast::errorToast(this, state.errorText.isEmpty() ? tr.text(QStringLiteral("edit_production.unknown_error"))
                                   : isLostAnswerKey(state.errorText) ? tr.text(state.errorText)
                                                                      : state.errorText);
    }
}

void EditProductionPage::renderLines(const EditProductionState& state, const EditProductionState& before,
                                     bool relaidOut) {
    const QList<ContentProductDtoList>& lines = state.productionUploadModel.contentProductDtoList;
    const bool chosen = state.content || state.manualProduct;
    const bool keepRows = !relaidOut && m_lineWidgets.size() == lines.size() &&
                          sameRunRows(before.productionUploadModel.contentProductDtoList, lines) &&
                          (before.content.has_value() || before.manualProduct.has_value()) == chosen;
    const bool rescale = state.productionUploadModel.totalQuantity != before.productionUploadModel.totalQuantity;
    const Tr& tr = m_services.tr;
    const NumFormatConfig format = m_services.formats.currentConfig();
    if (!keepRows) {
        m_lineWidgets.clear();
        startRunRows(m_lines, m_lineCards, m_narrow, int(lines.size()));
        for (int row = 0; row < lines.size(); ++row) {
            const ContentProductDtoList& line = lines[row];
            QFrame* card = nullptr;
            QWidget* host = m_lines;
            if (m_narrow) {
                card = panelFrame(m_lineCards, QStringLiteral("productionLineCard_%1").arg(row));
                host = card;
            }
            QLineEdit* amount =
                amountBox(tr, format, QStringLiteral("productionLineAmount_%1").arg(row), line.measurementName, host);
            amount->setText(runAmountText(format, line.quantity));
            connect(amount, &QLineEdit::textChanged, this, [this, row](const QString& text) {
                m_bloc->add(edit_production_event::ProductAmountChanged{typedAmount(text), row});
                renderChecks();
            });
            QLabel* amountCheck = nullptr;
            QWidget* checkedAmount =
                emptyChecked(amount, tr, QStringLiteral("edit_production.enter_price"), &amountCheck, host);
            // The amount it was shown with values the line (a by-product at its sale price).
            m_shownAmounts.append(edit_production_event::ProductAmountChanged{typedAmount(amount->text()), row});
            QVBoxLayout* kindLayout = nullptr;
            QWidget* kind = lineKindChoice(
                {tr.text(QStringLiteral("edit_production.raw_material")),
                 tr.text(QStringLiteral("edit_production.by_product")), QStringLiteral("productionLineRaw_%1").arg(row),
                 QStringLiteral("productionLineByProduct_%1").arg(row)},
                line.byProduct, chosen,
                [this, row](bool byProduct) {
                    m_bloc->add(edit_production_event::ManualMaterialTypeChanged{row, byProduct});
                },
                host, &kindLayout);
            auto* short_ = plainLabel(tr.text(QStringLiteral("edit_production.not_enough")), kind,
                                      QStringLiteral("productionLineShort_%1").arg(row));
            short_->setProperty("lineShort", true);
            kindLayout->addWidget(short_);
            QLabel* price = plainLabel(QString(), host, QStringLiteral("productionLinePrice_%1").arg(row));
            QPushButton* remove = lineRemoveButton(
                tr.text(QStringLiteral("edit_production.remove")), *this,
                [this, row] { m_bloc->add(edit_production_event::ManualMaterialRemoved{row}); }, host);
            remove->setObjectName(QStringLiteral("productionLineDelete_%1").arg(row));
            remove->setEnabled(chosen);
            if (card) {
                auto* column = new QVBoxLayout(card);
                QLabel* name = plainLabel(tr.text(QStringLiteral("edit_production.table_header_composition")) +
                                              QStringLiteral(": ") + line.productName,
                                          card);
                makeBold(*name);
                column->addWidget(name);
                column->addWidget(plainLabel(tr.text(QStringLiteral("edit_production.table_header_barcode")) +
                                                 QStringLiteral(": ") + line.barcode,
                                             card));
                column->addWidget(checkedAmount);
                auto* choices = new QHBoxLayout;
                choices->addWidget(kind, 1);
                choices->addWidget(remove);
                column->addLayout(choices);
                column->addWidget(price);
                m_lineCards->layout()->addWidget(card);
            } else {
                m_lines->setCellWidget(row, kRunName, plainLabel(line.productName, m_lines));
                m_lines->setCellWidget(row, kRunBarcode, plainLabel(line.barcode, m_lines));
                m_lines->setCellWidget(row, kRunAmount, checkedAmount);
                m_lines->setCellWidget(row, kRunKind, kind);
                m_lines->setCellWidget(row, kRunPrice, price);
                m_lines->setCellWidget(row, kRunDelete, remove);
            }
            m_lineWidgets.append({amount, amountCheck, kind, price, card});
        }
    } else if (rescale) {
        for (int row = 0; row < lines.size(); ++row) {
            QLineEdit* amount = m_lineWidgets[row].amount;
            const QString scaled = runAmountText(format, state.getProductAmount(lines[row]));
            if (amount->text() != scaled) {
                const QSignalBlocker quiet(amount);
                amount->setText(scaled);
                m_shownAmounts.append(edit_production_event::ProductAmountChanged{typedAmount(scaled), row});
            }
        }
    } else {
        // An amount changed by the run itself (the same material added again) is shown, or the
        // box would show one amount while the line is valued and sent with another.
        const QList<ContentProductDtoList>& shownLines = before.productionUploadModel.contentProductDtoList;
        for (int row = 0; row < lines.size(); ++row) {
            QLineEdit* amount = m_lineWidgets[row].amount;
            if (lines[row].quantity != shownLines[row].quantity && typedAmount(amount->text()) != lines[row].quantity) {
                const QSignalBlocker quiet(amount);
                amount->setText(runAmountText(format, lines[row].quantity));
            }
        }
    }
    const QString pricePrefix =
        m_narrow ? tr.text(QStringLiteral("edit_production.table_header_price")) + QStringLiteral(": ") : QString();
    for (int row = 0; row < lines.size(); ++row) {
        const ContentProductDtoList& line = lines[row];
        const RunLineWidgets& shown = m_lineWidgets[row];
        shown.price->setText(pricePrefix + money(line.totalPrice));
        const bool shortOfStock = !line.byProduct && line.productWarehouseAmount < line.quantity;
        if (auto* note = shown.kind->findChild<QLabel*>(QStringLiteral("productionLineShort_%1").arg(row)))
            note->setVisible(shortOfStock);
        // 10 % red on the table's cell, 5 % on a card.
        if (shown.card)
            markShortOfStock(*shown.card, "shortCard", shortOfStock);
        else
            markShortOfStock(*shown.kind, "shortKind", shortOfStock);
    }
}

void EditProductionPage::renderCosts(const EditProductionState& state, const EditProductionState& before,
                                     bool relaidOut) {
    const QList<CostDtoList>& costs = state.productionUploadModel.costDtoList;
    m_costTotal->setText(
        MoneyFormatterX::formatToSum(m_services.formats.formatter(), state.additionalCosts(), m_services.tr));
    if (!relaidOut && m_costLayout->count() == costs.size() && before.lessProducts == state.lessProducts)
        return;
    m_costChecks.clear();
    deleteLayoutItems(*m_costLayout);
    const Tr& tr = m_services.tr;
    for (int index = 0; index < costs.size(); ++index) {
        auto* row = new QWidget(m_costBox);
        auto* rowLayout = flushColumn(row);
        if (index == 0) {
            auto* head = new QHBoxLayout;
            head->addWidget(plainLabel(tr.text(QStringLiteral("edit_production.add_cost_header")), row));
            auto* add = new QPushButton(QStringLiteral("+"), row);
            add->setToolTip(tr.text(QStringLiteral("edit_production.add_cost_header")));
            add->setEnabled(false);
            head->addWidget(add);
            rowLayout->addLayout(head);
        }
        // Narrow: the box, the cost type and the delete button one under the other.
        QBoxLayout* line = m_narrow ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
        auto* sum = new QLineEdit(CalculatePrecentX::toDoubleToInt(costs[index].sum), row);
        sum->setObjectName(QStringLiteral("productionCostSum_%1").arg(index));
        if (!m_narrow)
            sum->setFixedWidth(170);
        sum->setPlaceholderText(tr.text(QStringLiteral("edit_production.add_cost_placeholder")));
        sum->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), sum));
        selectWholeTextOnFocus(*sum);
        connect(sum, &QLineEdit::textEdited, this, [this, index](const QString& text) {
            m_bloc->add(edit_production_event::CostTypePriceChanged{typedAmount(text), index});
            renderChecks();
        });
        QLabel* sumCheck = nullptr;
        line->addWidget(emptyChecked(sum, tr, QStringLiteral("edit_production.add_cost_validate"), &sumCheck, row));
        m_costChecks.append({sum, sumCheck});
        auto* type = new QComboBox(row);
        type->setPlaceholderText(tr.text(QStringLiteral("edit_production.add_cost_select")));
        int current = -1;
        for (int i = 0; i < state.lessProducts.size(); ++i) {
            type->addItem(state.lessProducts[i].name);
            if (state.lessProducts[i].id.value_or(QString()) == costs[index].costTypeId)
                current = i;
        }
        type->setCurrentIndex(current);
        type->setEnabled(false);
        type->setObjectName(QStringLiteral("productionCostType_%1").arg(index));
        line->addWidget(type, 1);
        if (index > 0) {
            auto* remove = new QPushButton(QStringLiteral("×"), row);
            remove->setToolTip(tr.text(QStringLiteral("edit_production.remove")));
            remove->setEnabled(false);
            line->addWidget(remove);
        }
        rowLayout->addLayout(line);
        m_costLayout->addWidget(row);
    }
}

void EditProductionPage::renderEmployees(const EditProductionState& state) {
    const QList<ProductionEmployeeDto>& employees = state.productionUploadModel.employeeDtoList;
    double salaries = 0.0;
    for (const ProductionEmployeeDto& employee : employees)
        salaries += employee.salary;
    m_salaryTotal->setText(m_services.tr.text(QStringLiteral("edit_production.salary_total")).arg(money(salaries)));
    m_employeeFound->clear();
    for (const UserModel& user : state.foundUsers)
        m_employeeFound->addItem(user.firstName + QLatin1Char(' ') + user.lastName + QStringLiteral(" (") +
                                 user.role.name + QLatin1Char(')'));
    m_employeeFound->setVisible(!state.foundUsers.isEmpty());
    m_employees->setVisible(!employees.isEmpty());
    m_noEmployees->setVisible(employees.isEmpty());
    if (m_employees->rowCount() == employees.size()) {
        bool same = true;
        for (int row = 0; row < employees.size() && same; ++row) {
            auto* name = qobject_cast<QLabel*>(m_employees->cellWidget(row, 0));
            same = name && name->property("userId").toString() == employees[row].userId.value_or(QString());
        }
        if (same)
            return;
    }
    m_employees->setRowCount(0);
    m_employees->setRowCount(int(employees.size()));
    for (int row = 0; row < employees.size(); ++row) {
        const ProductionEmployeeDto& employee = employees[row];
        QLabel* name = plainLabel(employee.name.trimmed().isEmpty()
                                      ? m_services.tr.text(QStringLiteral("edit_production.unknown_employee"))
                                      : employee.name,
                                  m_employees);
        name->setProperty("userId", employee.userId.value_or(QString()));
        m_employees->setCellWidget(row, 0, name);
        auto* salary = new QLineEdit(
            employee.salary != 0.0 ? runAmountText(m_services.formats.currentConfig(), employee.salary) : QString(),
            m_employees);
        salary->setObjectName(QStringLiteral("productionSalary_%1").arg(row));
        salary->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*[.,]?\\d{0,2}$")), salary));
        selectWholeTextOnFocus(*salary);
        connect(salary, &QLineEdit::textEdited, this, [this, row](const QString& text) {
            m_bloc->add(edit_production_event::EmployeeSalaryChanged{row, typedAmount(text)});
        });
        m_employees->setCellWidget(row, 1, salary);
        QPushButton* remove = lineRemoveButton(
            m_services.tr.text(QStringLiteral("edit_production.remove")), *this,
            [this, row] { m_bloc->add(edit_production_event::EmployeeRemoved{row}); }, m_employees);
        remove->setObjectName(QStringLiteral("productionEmployeeRemove"));
        m_employees->setCellWidget(row, 2, remove);
    }
}

void EditProductionPage::renderLost(const EditProductionState& state, const EditProductionState& before,
                                    bool relaidOut) {
    const Tr& tr = m_services.tr;
    const ProductionUploadModel& run = state.productionUploadModel;
    m_lostBox->setVisible(run.invalid != 0);
    m_lostSearch->setEnabled(state.branch.has_value());
    if (run.invalid != before.productionUploadModel.invalid && m_invalid->text() != QString::number(run.invalid) &&
        !(m_invalid->text().isEmpty() && run.invalid == 0))
        m_invalid->setText(QString::number(run.invalid));
    const QList<ContentProductDtoList>& lost = run.lossContentProductDtoList;
    const NumFormatConfig format = m_services.formats.currentConfig();
    if (relaidOut || m_lostPrices.size() != lost.size()) {
        m_lostPrices.clear();
        m_lostChecks.clear();
        startRunRows(m_lost, m_lostCards, m_narrow, int(lost.size()));
        for (int row = 0; row < lost.size(); ++row) {
            QFrame* card = nullptr;
            QWidget* host = m_lost;
            if (m_narrow) {
                card = panelFrame(m_lostCards, QStringLiteral("productionLostCard_%1").arg(row));
                host = card;
            }
            QLineEdit* amount = amountBox(tr, format, QStringLiteral("productionLostAmount_%1").arg(row),
                                          lost[row].measurementName, host);
            amount->setText(runAmountText(format, lost[row].quantity));
            connect(amount, &QLineEdit::textChanged, this, [this, row](const QString& text) {
                m_bloc->add(edit_production_event::LostProductAmountChanged{row, typedAmount(text)});
                renderChecks();
            });
            QLabel* amountCheck = nullptr;
            QWidget* checkedAmount =
                emptyChecked(amount, tr, QStringLiteral("edit_production.enter_price"), &amountCheck, host);
            m_lostChecks.append({amount, amountCheck});
            m_shownAmounts.append(edit_production_event::LostProductAmountChanged{row, typedAmount(amount->text())});
            QLabel* price = plainLabel(QString(), host, QStringLiteral("productionLostPrice_%1").arg(row));
            QPushButton* remove = lineRemoveButton(
                tr.text(QStringLiteral("edit_production.remove")), *this,
                [this, row] { m_bloc->add(edit_production_event::ProductRemoved{row}); }, host);
            if (card) {
                auto* line = new QHBoxLayout(card);
                auto* column = new QVBoxLayout;
                QLabel* name =
                    plainLabel(tr.text(QStringLiteral("edit_production.lost_name")).arg(lost[row].productName), card);
                makeBold(*name);
                column->addWidget(name);
                column->addWidget(checkedAmount);
                column->addWidget(price);
                line->addLayout(column, 1);
                line->addWidget(remove, 0, Qt::AlignRight | Qt::AlignVCenter);
                m_lostCards->layout()->addWidget(card);
            } else {
                m_lost->setCellWidget(row, 0, plainLabel(lost[row].productName, m_lost));
                m_lost->setCellWidget(row, 1, checkedAmount);
                m_lost->setCellWidget(row, 2, price);
                m_lost->setCellWidget(row, 3, remove);
            }
            m_lostPrices.append(price);
        }
    }
    for (int row = 0; row < lost.size(); ++row) {
        const QString price = money(lost[row].totalPrice);
        m_lostPrices[row]->setText(m_narrow ? tr.text(QStringLiteral("edit_production.price_value")).arg(price)
                                            : price);
    }
}

void EditProductionPage::sendShownAmounts() {
    for (const EditProductionEvent& shown : std::exchange(m_shownAmounts, {}))
        m_bloc->add(shown);
}

}  // namespace kavsar::manufacturing
