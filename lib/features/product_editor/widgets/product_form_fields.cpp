#include "features/product_editor/widgets/product_form_fields.h"

#include "core/api_client/api_client.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "features/product_editor/widgets/barcode_scan.h"
#include "features/product_editor/widgets/smart_price_field.h"
#include "features/product_editor/widgets/text_scan_dialog.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/select_on_focus.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/number_reader.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::product_editor {

namespace {

QLabel* formCaption(const Tr& tr, const QString& key, QWidget* parent) {
    auto* label = plainLabel(QString(), parent);
    label->setProperty("editorText", QStringLiteral("strong"));
    bindText(*label, tr, key);
    return label;
}

QVBoxLayout* formColumn(QWidget* owner) {
    auto* column = flushColumn(owner, 4);
    return column;
}

// A branch's name on one line, cut with an ellipsis where it does not fit; the whole name in
// its tooltip.
class BranchNameLabel : public QLabel {
public:
    BranchNameLabel(QString name, QWidget* parent) : QLabel(parent), m_name(std::move(name)) {
        setTextFormat(Qt::PlainText);
        setToolTip(m_name);
        setMinimumWidth(40);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setText(m_name);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_name, Qt::ElideRight, width()));
    }

private:
    QString m_name;
};

// A stored product's branches are matched to the user's by id: the product's copy of a branch
// may differ in details (a changed name, fields the product's answer leaves out), and matched
// by every field such a branch would show as not chosen and drop out at the next change.
bool chosenBranch(const EditProductState& state, const BranchModel& branch) {
    return std::any_of(state.selectedBranches.begin(), state.selectedBranches.end(),
                       [&branch](const BranchModel& chosen) { return chosen.id == branch.id; });
}

std::optional<double> typedDecimal(const QString& text) {
    return toolkit::numbers::read(text, {.decimalSeparator = u'.', .groupSeparator = {}, .exponent = false});
}

// The change `Changed` of the entry at `index` of `entries`, where the list still has one.
template <typename Changed, typename Entry>
void addChosen(EditProductBloc& bloc, const QList<Entry>& entries, int index) {
    if (index < entries.size())
        bloc.add(Changed{entries[index]});
}

}  // namespace

ProductFormControl::ProductFormControl(ProductFormContext context, QWidget* parent)
    : QWidget(parent), m_context(context) {}

void ProductFormControl::follow() {
    m_previous = bloc().state();
    render(m_previous, m_previous);
    connect(&bloc(), &toolkit::bloc::BlocBase::stateChanged, this, [this] {
        const EditProductState current = bloc().state();
        render(current, m_previous);
        m_previous = current;
    });
}

ProductNameTextField::ProductNameTextField(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_edit(new QLineEdit(this)) {
    auto* column = formColumn(this);
    column->addWidget(formCaption(context.tr, QStringLiteral("product.name"), this));
    m_edit->setObjectName(QStringLiteral("productNameField"));
    bindPlaceholder(*m_edit, context.tr, QStringLiteral("product_editor.name_hint"));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumHeight(60);
    m_edit->setText(bloc().state().uploadProductModel.name);
    auto* row = new QHBoxLayout;
    auto* scan = new QToolButton(this);
    scan->setObjectName(QStringLiteral("productNameScan"));
    bindToolTip(*scan, context.tr, QStringLiteral("Suratdan matn o‘qish"));
    AppStyle::setIcon(*scan, QStringLiteral("photo_camera"), AppColors::blue, 20);
    row->addWidget(scan);
    row->addWidget(m_edit, 1);
    column->addLayout(row);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_typed = true;
        bloc().add(ProductNameChanged{text});
    });
    connect(scan, &QToolButton::clicked, this,
            [this] { showTextScanDialog(this, m_edit, bloc(), this->context().tr, desktopTextScanSources()); });
    follow();
}

void ProductNameTextField::render(const EditProductState& state, const EditProductState&) {
    if (m_typed || state.uploadProductModel.name == m_edit->text())
        return;
    m_edit->setText(state.uploadProductModel.name);
    m_edit->setCursorPosition(int(m_edit->text().size()));
}

BarcodeTextField::BarcodeTextField(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_edit(new QLineEdit(this)) {
    auto* row = flushRow(this);
    m_edit->setObjectName(QStringLiteral("productBarcodeField"));
    bindPlaceholder(*m_edit, context.tr, QStringLiteral("barcode"));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumHeight(60);
    m_edit->setText(bloc().state().uploadProductModel.barcode);
    auto* scan = new QToolButton(this);
    scan->setObjectName(QStringLiteral("productBarcodeScan"));
    bindToolTip(*scan, context.tr, QStringLiteral("Skanerlash"));
    AppStyle::setIcon(*scan, QStringLiteral("photo_camera"), AppColors::blue, 20);
    row->addWidget(scan);
    row->addWidget(m_edit, 1);
    auto* generate = new QPushButton(QIcon(catalogue::catalogue_icons::refresh), QString(), this);
    generate->setObjectName(QStringLiteral("productBarcodeGenerate"));
    bindToolTip(*generate, context.tr, QStringLiteral("Avto-generatsiya"));
    row->addWidget(generate);
    // A keyboard-wedge scanner types into the box like a person; the button reads a picture.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { bloc().add(ProductBarcodeChanged{text}); });
    connect(scan, &QToolButton::clicked, this, [this] {
        scanBarcodeInto(this, desktopBarcodeScanner(), [this](const QString& code) {
            m_edit->setText(code);
            bloc().add(ProductBarcodeChanged{code});
        });
    });
    connect(generate, &QPushButton::clicked, this, [this] { bloc().add(GenerateBarcodeRequested{}); });
    follow();
}

void BarcodeTextField::render(const EditProductState& state, const EditProductState& previous) {
    const QString& barcode = state.uploadProductModel.barcode;
    if (barcode != previous.uploadProductModel.barcode && barcode != m_edit->text())
        m_edit->setText(barcode);
}

QString NumberTextField::seedText(double value, bool digitsOnly) {
    if (digitsOnly && std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return catalogue::decimalText(value);
}

NumberTextField::NumberTextField(const Tr& tr, const QString& labelKey, const QString& placeholderKey,
                                 const QString& objectName, double seed, bool digitsOnly,
                                 std::function<void(double)> changed, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)) {
    auto* column = formColumn(this);
    column->addWidget(formCaption(tr, labelKey, this));
    m_edit->setObjectName(objectName);
    bindPlaceholder(*m_edit, tr, placeholderKey);
    m_edit->setClearButtonEnabled(true);
    m_edit->setText(seedText(seed, digitsOnly));
    selectWholeTextOnFocus(*m_edit);
    column->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [this, digitsOnly, changed](const QString& typed) {
        QString text = typed;
        if (digitsOnly) {
            text.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
            if (text != typed)
                m_edit->setText(text);
        }
        if (const std::optional<double> value = typedDecimal(text))
            changed(*value);
    });
}

PlainTextField::PlainTextField(const Tr& tr, const QString& labelKey, const QString& objectName, const QString& seed,
                               std::function<void(QString)> changed, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)) {
    auto* column = formColumn(this);
    column->addWidget(formCaption(tr, labelKey, this));
    m_edit->setObjectName(objectName);
    bindPlaceholder(*m_edit, tr, labelKey);
    m_edit->setText(seed);
    column->addWidget(m_edit);
    connect(m_edit, &QLineEdit::textEdited, this, [changed](const QString& text) { changed(text); });
}

ReferencePicker::ReferencePicker(Kind kind, ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_kind(kind), m_box(new QComboBox(this)) {
    static const char* const labels[] = {"measurement_unit", "company", "category_label", "subcategory_title"};
    static const char* const names[] = {"productMeasurement", "productBrand", "productCategory",
                                        "productChildCategory"};
    static const char* const hints[] = {"select_measurement", "select", "select_hint", "select_hint"};
    auto* column = formColumn(this);
    column->addWidget(formCaption(context.tr, QString::fromLatin1(labels[int(kind)]), this));
    m_box->setObjectName(QString::fromLatin1(names[int(kind)]));
    m_box->setMinimumHeight(50);
    followLanguage(*m_box, context.tr, [this, hint = QString::fromLatin1(hints[int(kind)])] {
        m_box->setPlaceholderText(this->context().tr.text(hint));
    });
    column->addWidget(m_box);
    connect(m_box, &QComboBox::activated, this, &ReferencePicker::chosen);
    follow();
}

void ReferencePicker::render(const EditProductState& state, const EditProductState&) {
    QStringList names;
    QStringList ids;
    QString chosenId;
    const auto collect = [&](const auto& list) {
        for (const auto& record : list) {
            names << record.name;
            ids << record.id;
        }
    };
    switch (m_kind) {
    case Kind::measurement:
        collect(state.measurements);
        chosenId = state.measurement ? state.measurement->id : QString();
        break;
    case Kind::brand:
        collect(state.brands);
        // With none chosen the first brand shows; nothing is sent for it.
        chosenId = state.brand ? state.brand->id : ids.value(0);
        break;
    case Kind::category:
        collect(state.categories);
        chosenId = state.category ? state.category->id : ids.value(0);
        break;
    case Kind::childCategory:
        collect(state.childCategories);
        chosenId = state.childCategory ? state.childCategory->id : QString();
        break;
    }
    const QSignalBlocker quiet(m_box);
    QStringList shown;
    for (int i = 0; i < m_box->count(); ++i)
        shown << m_box->itemData(i).toString();
    if (shown != ids) {
        m_box->clear();
        for (int i = 0; i < ids.size(); ++i)
            m_box->addItem(names[i], ids[i]);
    }
    m_box->setCurrentIndex(int(ids.indexOf(chosenId)));
    if (m_kind == Kind::measurement && !m_unitResent && state.measurement) {
        m_unitResent = true;
        const MeasurementModel unit = *state.measurement;
        QTimer::singleShot(0, this, [this, unit] { bloc().add(MeasurementChanged{unit}); });
    }
}

void ReferencePicker::chosen(int index) {
    const EditProductState& state = bloc().state();
    if (index < 0)
        return;
    switch (m_kind) {
    case Kind::measurement:
        addChosen<MeasurementChanged>(bloc(), state.measurements, index);
        break;
    case Kind::brand:
        addChosen<BrandChanged>(bloc(), state.brands, index);
        break;
    case Kind::category:
        addChosen<CategoryChanged>(bloc(), state.categories, index);
        break;
    case Kind::childCategory:
        addChosen<ChildCategoryChanged>(bloc(), state.childCategories, index);
        break;
    }
}

SelectCustomerBranch::SelectCustomerBranch(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent),
      m_field(new QFrame(this)),
      m_chips(new QHBoxLayout),
      m_hint(new QLabel(m_field)) {
    auto* column = formColumn(this);
    column->addWidget(formCaption(context.tr, QStringLiteral("branches"), this));
    bindText(*m_hint, context.tr, QStringLiteral("branches"));

    m_field->setObjectName(QStringLiteral("productBranchesField"));
    m_field->setCursor(Qt::PointingHandCursor);
    // One line of chips, with room for the sideways scroll bar when they do not fit.
    m_field->setFixedHeight(48);
    m_field->installEventFilter(this);
    auto* fieldRow = new QHBoxLayout(m_field);
    fieldRow->setContentsMargins(6, 4, 4, 4);
    // Chosen branches that do not fit scroll sideways.
    auto* strip = framelessScroll(m_field, QStringLiteral("productBranchChips"));
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip->setObjectName(QStringLiteral("productBranchesStrip"));
    auto* chips = new QWidget(strip);
    chips->installEventFilter(this);
    chips->setLayout(m_chips);
    m_chips->setContentsMargins(0, 0, 0, 0);
    m_chips->setSpacing(6);
    m_hint->setObjectName(QStringLiteral("productBranchesHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->installEventFilter(this);
    m_chips->addWidget(m_hint);
    m_chips->addStretch();
    strip->setWidget(chips);
    fieldRow->addWidget(strip, 1);
    auto* arrow = new QToolButton(m_field);
    arrow->setObjectName(QStringLiteral("productBranchesOpen"));
    bindToolTip(*arrow, context.tr, QStringLiteral("branches"));
    arrow->setAutoRaise(true);
    AppStyle::setIcon(*arrow, QStringLiteral("expand_more"), AppColors::blue, 20);
    fieldRow->addWidget(arrow);
    column->addWidget(m_field);
    connect(arrow, &QToolButton::clicked, this, &SelectCustomerBranch::open);
    follow();
}

// The list is made when it is first opened: most forms are saved without it, and a form is
// built anew after every load.
void SelectCustomerBranch::buildPopup() {
    // Only the rounded card is drawn: without a frame and the system's rectangular shadow, the
    // corners outside it stay see-through instead of black.
    m_popup = new QFrame(this, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_popup->setObjectName(QStringLiteral("productBranchesPopup"));
    m_popup->setAttribute(Qt::WA_TranslucentBackground);
    auto* popupFrame = flushColumn(m_popup);
    auto* card = new QFrame(m_popup);
    card->setObjectName(QStringLiteral("productBranchesCard"));
    popupFrame->addWidget(card);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(12, 10, 12, 10);
    auto* heading = plainLabel(QString(), card);
    bindText(*heading, context().tr, QStringLiteral("Filiallarni tanlang"));
    heading->setProperty("editorText", QStringLiteral("bold"));
    cardColumn->addWidget(heading);
    m_list = new QListWidget(card);
    m_list->setObjectName(QStringLiteral("productBranches"));
    m_list->setFrameShape(QFrame::NoFrame);
    cardColumn->addWidget(m_list);
    m_popup->setMaximumHeight(400);
    connect(m_list, &QListWidget::itemChanged, this, &SelectCustomerBranch::sendTicked);
    showTicks(bloc().state());
}

bool SelectCustomerBranch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        open();
        return true;
    }
    return ProductFormControl::eventFilter(watched, event);
}

void SelectCustomerBranch::open() {
    if (!m_popup)
        buildPopup();
    const int rows = std::max(1, m_list->count());
    const int listHeight = std::min(rows * (m_list->sizeHintForRow(0) > 0 ? m_list->sizeHintForRow(0) : 28) + 8, 330);
    m_list->setFixedHeight(listHeight);
    m_popup->setFixedWidth(std::max(m_field->width(), 220));
    m_popup->adjustSize();
    m_popup->move(m_field->mapToGlobal(QPoint(0, m_field->height() + 2)));
    m_popup->show();
}

void SelectCustomerBranch::sendTicked() {
    QList<BranchModel> chosen;
    const QList<BranchModel>& branches = bloc().state().branches;
    for (int i = 0; i < m_list->count() && i < branches.size(); ++i) {
        if (m_list->item(i)->checkState() == Qt::Checked)
            chosen << branches[i];
    }
    bloc().add(BranchesChanged{chosen});
}

void SelectCustomerBranch::render(const EditProductState& state, const EditProductState&) {
    if (m_list)
        showTicks(state);
    showChips(state);
}

void SelectCustomerBranch::showTicks(const EditProductState& state) {
    const QSignalBlocker quiet(m_list);
    if (m_list->count() != state.branches.size()) {
        m_list->clear();
        for (const BranchModel& branch : state.branches) {
            auto* item = new QListWidgetItem(branch.name, m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        }
    }
    for (int i = 0; i < state.branches.size(); ++i)
        m_list->item(i)->setCheckState(chosenBranch(state, state.branches[i]) ? Qt::Checked : Qt::Unchecked);
}

// One chip per chosen branch that is offered, in the order of the offered ones; its clear
// button sends the choice without it.
void SelectCustomerBranch::showChips(const EditProductState& state) {
    QList<BranchModel> shown;
    QStringList key;
    for (const BranchModel& branch : state.branches) {
        if (chosenBranch(state, branch)) {
            shown << branch;
            key << branch.id + u'|' + branch.name;
        }
    }
    if (key == m_shownChips)
        return;
    m_shownChips = key;
    while (m_chips->count() > 2) {
        QLayoutItem* item = m_chips->takeAt(1);
        if (QWidget* chip = item->widget()) {
            chip->hide();
            chip->deleteLater();
        }
        delete item;
    }
    m_hint->setVisible(shown.isEmpty());
    for (int i = 0; i < shown.size(); ++i) {
        const BranchModel branch = shown[i];
        auto* chip = new QToolButton(m_chips->parentWidget());
        chip->setObjectName(QStringLiteral("productBranchChip_") + branch.id);
        chip->setText(branch.name);
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        chip->setLayoutDirection(Qt::RightToLeft);
        chip->setIcon(AppStyle::icon(QStringLiteral("close"), AppColors::blue, 14));
        chip->setToolTip(branch.name);
        chip->setProperty("branchChip", true);
        connect(chip, &QToolButton::clicked, this, [this, branch] {
            const EditProductState& state = bloc().state();
            QList<BranchModel> rest;
            for (const BranchModel& offered : state.branches) {
                if (offered.id != branch.id && chosenBranch(state, offered))
                    rest << offered;
            }
            bloc().add(BranchesChanged{rest});
        });
        m_chips->insertWidget(1 + i, chip);
    }
}

ExpireDatePicker::ExpireDatePicker(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent),
      m_day(new QComboBox(this)),
      m_month(new QComboBox(this)),
      m_year(new QComboBox(this)) {
    auto* column = formColumn(this);
    column->addWidget(formCaption(context.tr, QStringLiteral("product_expiry_header"), this));
    auto* parts = new QHBoxLayout;
    parts->setSpacing(8);
    m_day->setObjectName(QStringLiteral("productExpiryDay"));
    m_month->setObjectName(QStringLiteral("productExpiryMonth"));
    m_year->setObjectName(QStringLiteral("productExpiryYear"));
    for (int month = 1; month <= 12; ++month)
        m_month->addItem(QString(), month);
    followLanguage(*m_month, context.tr, [this] {
        const QString language = this->context().tr.language();
        const QLocale locale(language == u"uz" ? QStringLiteral("uz_Latn_UZ") : language);
        for (int month = 1; month <= 12; ++month)
            m_month->setItemText(month - 1, locale.standaloneMonthName(month, QLocale::LongFormat));
    });
    parts->addWidget(m_day, 1);
    parts->addWidget(m_month, 2);
    parts->addWidget(m_year, 1);
    column->addLayout(parts);
    if (bloc().state().uploadProductModel.expireDate.isEmpty()) {
        const QString fallback = QDateTime::currentDateTime().addSecs(63072000).toString(Qt::ISODateWithMs);
        QTimer::singleShot(0, this, [this, fallback] { bloc().add(ExpireDateChanged{fallback}); });
    }
    for (QComboBox* part : {m_day, m_month, m_year})
        connect(part, &QComboBox::activated, this, &ExpireDatePicker::picked);
    follow();
}

void ExpireDatePicker::render(const EditProductState& state, const EditProductState&) {
    const QDateTime stored = QDateTime::fromString(state.uploadProductModel.expireDate, Qt::ISODateWithMs);
    showDate(stored.isValid() ? stored.date() : QDateTime::currentDateTime().addSecs(63072000).date());
}

// The years offered run from this year (or an earlier stored one) twenty years on; the days
// are those of the month shown.
void ExpireDatePicker::showDate(QDate date) {
    const QSignalBlocker quietDay(m_day);
    const QSignalBlocker quietMonth(m_month);
    const QSignalBlocker quietYear(m_year);
    const int first = std::min(QDate::currentDate().year(), date.year());
    const int last = std::max(QDate::currentDate().year() + 20, date.year());
    if (m_year->count() != last - first + 1 || m_year->itemData(0).toInt() != first) {
        m_year->clear();
        for (int year = first; year <= last; ++year)
            m_year->addItem(QString::number(year), year);
    }
    m_year->setCurrentIndex(m_year->findData(date.year()));
    m_month->setCurrentIndex(date.month() - 1);
    if (m_day->count() != date.daysInMonth()) {
        m_day->clear();
        for (int day = 1; day <= date.daysInMonth(); ++day)
            m_day->addItem(QString::number(day), day);
    }
    m_day->setCurrentIndex(date.day() - 1);
}

// A day the chosen month lacks (31 in April) becomes the month's last.
void ExpireDatePicker::picked() {
    const int year = m_year->currentData().toInt();
    const int month = m_month->currentData().toInt();
    const int day = std::min(m_day->currentData().toInt(), QDate(year, month, 1).daysInMonth());
    const QTime time = QDateTime::fromString(bloc().state().uploadProductModel.expireDate, Qt::ISODateWithMs).time();
    const QDateTime chosen(QDate(year, month, day), time.isValid() ? time : QTime(0, 0));
    bloc().add(ExpireDateChanged{chosen.toString(Qt::ISODateWithMs)});
}

KpiTextfield::KpiTextfield(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_percent(new ToggleSwitch(this)), m_unit(new QLabel(this)) {
    auto* row = flushRow(this);
    auto* share = new NumberTextField(
        context.tr, QStringLiteral("employee_share_label"), QStringLiteral("kpi_placeholder"),
        QStringLiteral("productKpi"), bloc().state().uploadProductModel.kpi, true,
        [this](double value) { bloc().add(EmployeeShareChanged{value}); }, this);
    share->edit()->setClearButtonEnabled(false);
    row->addWidget(share, 1);
    m_unit->setObjectName(QStringLiteral("productKpiUnit"));
    m_unit->setTextFormat(Qt::PlainText);
    row->addWidget(m_unit);
    m_percent->setObjectName(QStringLiteral("productKpiPercent"));
    row->addWidget(m_percent);
    connect(m_percent, &ToggleSwitch::clicked, this, [this](bool on) { bloc().add(EmployeeSharePrecentChanged{on}); });
    follow();
    followLanguage(*m_unit, context.tr, [this] { render(bloc().state(), bloc().state()); });
}

void KpiTextfield::render(const EditProductState& state, const EditProductState&) {
    const bool percent = state.uploadProductModel.kpiPercent;
    m_percent->setChecked(percent);
    m_unit->setText(context().tr.text(percent ? QStringLiteral("percent_label") : QStringLiteral("currency_label")));
}

CashbackRow::CashbackRow(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_type(new QComboBox(this)) {
    auto* row = flushRow(this);
    auto* left = new QWidget(this);
    auto* leftColumn = formColumn(left);
    leftColumn->addWidget(formCaption(context.tr, QStringLiteral("cashback_type_label"), left));
    m_type->setObjectName(QStringLiteral("productCashbackType"));
    m_type->addItem(QString(), QStringLiteral("PERCENT"));
    m_type->addItem(QString(), QStringLiteral("AMOUNT"));
    followLanguage(*m_type, context.tr, [this] {
        m_type->setItemText(0, this->context().tr.text(QStringLiteral("cashback_percent_option")));
        m_type->setItemText(1, this->context().tr.text(QStringLiteral("cashback_amount_option")));
    });
    leftColumn->addWidget(m_type);
    row->addWidget(left, 1);
    auto* value = new QWidget(this);
    auto* valueColumn = formColumn(value);
    valueColumn->addWidget(formCaption(context.tr, QStringLiteral("cashback_value_label"), value));
    auto* edit = new QLineEdit(catalogue::decimalText(bloc().state().uploadProductModel.cashbackValue), value);
    edit->setObjectName(QStringLiteral("productCashbackValue"));
    selectWholeTextOnFocus(*edit);
    valueColumn->addWidget(edit);
    row->addWidget(value, 1);
    connect(m_type, &QComboBox::activated, this,
            [this](int index) { bloc().add(CashbackTypeChanged{m_type->itemData(index).toString()}); });
    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { bloc().add(CashbackValueChanged{typedDecimal(text).value_or(0.0)}); });
    follow();
}

void CashbackRow::render(const EditProductState& state, const EditProductState&) {
    const QString type = state.uploadProductModel.cashbackType.isEmpty() ? QStringLiteral("PERCENT")
                                                                         : state.uploadProductModel.cashbackType;
    const QSignalBlocker quiet(m_type);
    m_type->setCurrentIndex(m_type->findData(type));
}

SingleTypeProductFields::SingleTypeProductFields(ProductFormContext context, QWidget* parent, bool compact)
    : ProductFormControl(context, parent) {
    QBoxLayout* line = compact ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : formColumn(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(compact ? 8 : 20);
    const auto make = [&](const char* label, const char* compactLabel, const char* placeholder, const char* name,
                          bool cost, std::function<void(std::optional<double>)> changed,
                          std::function<void(bool)> toggled) {
        const QString title = QString::fromLatin1(compact ? compactLabel : label);
        const QString hint = compact ? QStringLiteral("0") : QString::fromLatin1(placeholder);
        auto* field = new SmartPriceField(title, hint, cost, context.numberFormat, context.tr, std::move(changed),
                                          std::move(toggled), this);
        field->setObjectName(QString::fromLatin1(name));
        if (compact)
            field->setFixedWidth(190);
        line->addWidget(field);
        return field;
    };
    m_buy = make(
        "purchase_price_label", "productForm.compact_cost", "purchase_price_placeholder", "buyPriceField", true,
        [this](std::optional<double> v) { bloc().add(BuyPriceChanged{v}); },
        [this](bool on) { bloc().add(BuyPriceToggleChanged{on}); });
    m_sale = make(
        "sale_price_label", "productForm.compact_sale", "sale_price_placeholder", "salePriceField", false,
        [this](std::optional<double> v) { bloc().add(SalePriceChanged{v}); },
        [this](bool on) { bloc().add(SalePriceToggleChanged{on}); });
    m_gross = make(
        "wholesale_price_label", "productForm.compact_wholesale", "wholesale_price_placeholder", "wholesalePriceField",
        false, [this](std::optional<double> v) { bloc().add(WholeSalePriceChanged{v}); },
        [this](bool on) { bloc().add(WholeSalePriceToggleChanged{on}); });
    follow();
}

void SingleTypeProductFields::render(const EditProductState& state, const EditProductState&) {
    const ProductUploadModel& r = state.uploadProductModel;
    const double rate = state.displayRate();
    const auto shown = [rate](double som, bool dollar) { return dollar ? som / rate : som; };
    m_buy->setValue(shown(r.buyPrice, r.buyDollar), r.buyDollar, 0);
    m_sale->setValue(shown(r.salePrice, r.saleDollar), r.saleDollar, shown(r.buyPrice, r.saleDollar));
    m_gross->setValue(shown(r.grossPrice, r.grossDollar), r.grossDollar, shown(r.buyPrice, r.grossDollar));
}

BranchStockFields::BranchStockFields(ProductFormContext context, QWidget* parent)
    : ProductFormControl(context, parent), m_rows(formColumn(this)) {
    follow();
}

void BranchStockFields::render(const EditProductState& state, const EditProductState&) {
    QStringList branches;
    for (const BranchModel& branch : state.selectedBranches)
        branches << branch.id;
    const auto amountText = [](double amount) {
        return amount == std::floor(amount) ? QString::number(qint64(amount)) : QString::number(amount, 'g', 15);
    };
    // A refused amount shows as typed, also in a row built anew: the save is held back for it.
    const auto refusedText = [&state](const QString& branchId) -> std::optional<QString> {
        for (const RefusedStock& stock : state.refusedStocks) {
            if (stock.branchId == branchId)
                return stock.text;
        }
        return std::nullopt;
    };
    if (branches == m_shownBranches) {
        for (QLineEdit* edit : findChildren<QLineEdit*>()) {
            const QString branchId = edit->property("branchId").toString();
            const double amount = state.uploadProductModel.branchStockAmounts.value(branchId);
            const std::optional<double> typed = typedDecimal(QString(edit->text()).replace(u',', u'.'));
            if (!edit->hasFocus() && !refusedText(branchId) && typed.value_or(0.0) != amount)
                edit->setText(amountText(amount));
        }
        return;
    }
    m_shownBranches = branches;
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    if (branches.isEmpty())
        return;
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("branchStockBox"));
    auto* column = formColumn(box);
    column->setContentsMargins(12, 10, 12, 12);
    column->addWidget(formCaption(context().tr, QStringLiteral("Filiallar bo‘yicha boshlang‘ich qoldiq"), box));
    auto* note = plainLabel(QString(), box);
    bindText(*note, context().tr, QStringLiteral("Har bir tanlangan filial omboridagi miqdorni kiriting."));
    column->addWidget(note);
    for (const BranchModel& branch : state.selectedBranches) {
        auto* row = new QHBoxLayout;
        auto* name = new BranchNameLabel(branch.name, box);
        name->setObjectName(QStringLiteral("branchStock_") + branch.id + QStringLiteral("_name"));
        row->addWidget(name, 1);
        auto* edit = new QLineEdit(
            refusedText(branch.id).value_or(amountText(state.uploadProductModel.branchStockAmounts.value(branch.id))),
            box);
        edit->setObjectName(QStringLiteral("branchStock_") + branch.id);
        edit->setProperty("branchId", branch.id);
        edit->setPlaceholderText(QStringLiteral("0"));
        edit->setFixedWidth(132);
        selectWholeTextOnFocus(*edit);
        auto* amount = new QVBoxLayout;
        amount->setSpacing(2);
        auto* caption = translatedLabel(context().tr, QStringLiteral("productForm.amount"), box,
                                        edit->objectName() + QStringLiteral("_label"));
        caption->setProperty("editorText", QStringLiteral("slateSmall"));
        amount->addWidget(caption);
        amount->addWidget(edit);
        row->addLayout(amount);
        auto* unit = new QLabel(box);
        bindText(*unit, context().tr, QStringLiteral("productForm.pieces"));
        row->addWidget(unit);
        column->addLayout(row);
        const QString id = branch.id;
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
            // An emptied box is no stock; text that holds no number is sent as none, never as 0.
            const QString normal = text.trimmed().replace(u',', u'.');
            bloc().add(
                BranchStockAmountChanged{id, normal.isEmpty() ? std::optional(0.0) : typedDecimal(normal), text});
        });
    }
    m_rows->addWidget(box);
}

QWidget* pickerWithAdd(ReferencePicker::Kind kind, const ProductFormContext& context,
                       const std::function<QCoro::Task<bool>(int)>& editReference, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = flushRow(holder);
    row->addWidget(new ReferencePicker(kind, context, holder), 1);
    auto* add = new QPushButton(QIcon(catalogue::catalogue_icons::add), QString(), holder);
    bindToolTip(*add, context.tr, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("addReference_%1").arg(int(kind)));
    row->addWidget(add, 0, Qt::AlignBottom);
    EditProductBloc* bloc = &context.bloc;
    QObject::connect(add, &QPushButton::clicked, holder, [holder, bloc, kind, editReference]() -> QCoro::Task<void> {
        if (!editReference)
            co_return;
        const QPointer<QWidget> alive(holder);
        const int which = kind == ReferencePicker::Kind::brand ? 0 : kind == ReferencePicker::Kind::category ? 1 : 2;
        QCoro::Task<bool> editing = editReference(which);
        const bool saved = co_await editing;
        if (!alive || !saved)
            co_return;
        if (which == 0)
            bloc->add(BrandsLaoded{});
        else if (which == 1)
            bloc->add(CategoriesLaoded{});
        else
            bloc->add(ChildCategoriesLaoded{});
    });
    return holder;
}

MoreInfoSection::MoreInfoSection(ProductFormContext context, std::function<QCoro::Task<bool>(int)> editReference,
                                 QWidget* parent)
    : QWidget(parent), m_context(context), m_editReference(std::move(editReference)), m_toggle(new QPushButton(this)) {
    auto* column = formColumn(this);
    m_toggle->setObjectName(QStringLiteral("moreInfoToggle"));
    column->addWidget(m_toggle);
    connect(m_toggle, &QPushButton::clicked, this, &MoreInfoSection::toggle);
    followLanguage(*m_toggle, context.tr, [this] {
        m_toggle->setText(
            m_context.tr.text(m_body ? QStringLiteral("product.show_less") : QStringLiteral("product.show_more")));
    });
}

void MoreInfoSection::toggle() {
    if (m_body) {
        m_body->deleteLater();
        m_body = nullptr;
        m_toggle->setText(m_context.tr.text(QStringLiteral("product.show_more")));
        return;
    }
    m_body = new QWidget(this);
    m_toggle->setText(m_context.tr.text(QStringLiteral("product.show_less")));
    m_body->setObjectName(QStringLiteral("moreInfoBody"));
    auto* column = formColumn(m_body);
    column->setSpacing(10);
    EditProductBloc* bloc = &m_context.bloc;
    column->addWidget(pickerWithAdd(ReferencePicker::Kind::brand, m_context, m_editReference, m_body));
    column->addWidget(pickerWithAdd(ReferencePicker::Kind::category, m_context, m_editReference, m_body));
    column->addWidget(pickerWithAdd(ReferencePicker::Kind::childCategory, m_context, m_editReference, m_body));
    column->addWidget(wholesaleQuantityField(m_context, m_body));
    column->addWidget(new CashbackRow(m_context, m_body));
    // A warning quantity of 0 becomes 10 as soon as the box exists.
    column->addLayout(
        staffShareAndWarningRow(m_context, m_body, [bloc](const EditProductEvent& seeded) { bloc->add(seeded); }));
    column->addWidget(new ExpireDatePicker(m_context, m_body));
    static_cast<QVBoxLayout*>(layout())->addWidget(m_body);
}

NumberTextField* wholesaleQuantityField(const ProductFormContext& form, QWidget* parent) {
    EditProductBloc* bloc = &form.bloc;
    const double gross = bloc->state().uploadProductModel.grossPriceControl;
    auto* wholesale = new NumberTextField(
        form.tr, QStringLiteral("wholesale_quantity"), QStringLiteral("quantity"),
        QStringLiteral("productWholesaleQuantity"), gross, true,
        [bloc](double v) { bloc->add(WholeSaleQuantityChanged{v}); }, parent);
    if (gross == 0)
        wholesale->edit()->clear();
    return wholesale;
}

QHBoxLayout* staffShareAndWarningRow(const ProductFormContext& form, QWidget* parent,
                                     const std::function<void(const EditProductEvent&)>& seed) {
    EditProductBloc* bloc = &form.bloc;
    auto* pair = new QHBoxLayout;
    pair->addWidget(new KpiTextfield(form, parent), 1);
    double minimum = bloc->state().uploadProductModel.minQuantity;
    if (minimum == 0) {
        minimum = 10;
        seed(MinQuantityChanged{minimum});
    }
    pair->addWidget(new NumberTextField(
                        form.tr, QStringLiteral("warning_quantity_label"), QStringLiteral("quantity_placeholder"),
                        QStringLiteral("productMinQuantity"), minimum, true,
                        [bloc](double v) { bloc->add(MinQuantityChanged{v}); }, parent),
                    1);
    return pair;
}

ProductSizeFields::ProductSizeFields(ProductFormContext context, bool responsive, QWidget* parent)
    : ProductFormControl(context, parent), m_responsive(responsive), m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(10);
    const ProductUploadModel& record = bloc().state().uploadProductModel;
    Tr& tr = context.tr;
    EditProductBloc* target = &bloc();
    const auto number = [&](const char* key, const char* name, double seed, auto event) {
        const QString label = QString::fromLatin1(key);
        m_fields << new NumberTextField(
            tr, label, label, QString::fromLatin1(name), seed, false,
            [target, event](double value) { target->add(decltype(event){value}); }, this);
    };
    number("productForm.length", "productLength", record.length, LengthChanged{});
    number("productForm.width", "productWidth", record.width, WidthChanged{});
    number("productForm.height", "productHeight", record.height, HeightChanged{});
    number("productForm.weight", "productWeight", record.weight, WeightChanged{});
    m_fields << new PlainTextField(
        tr, QStringLiteral("productForm.arrival_day"), QStringLiteral("productHsCode12"), record.hsCode12,
        [target](const QString& text) { target->add(HsCode12Changed{text}); }, this);
    m_fields << new PlainTextField(
        tr, QStringLiteral("productForm.minimum_quantity"), QStringLiteral("productHsCode22"), record.hsCode22,
        [target](const QString& text) { target->add(HsCode22Changed{text}); }, this);
    auto* keyWord = new PlainTextField(
        tr, QStringLiteral("productForm.keyword"), QStringLiteral("productKeyWord"), record.keyWord,
        [target](const QString& text) { target->add(KeyWordChanged{text}); }, this);
    m_keyWord = keyWord->edit();
    m_fields << keyWord;
    arrange(false);
    follow();
}

void ProductSizeFields::arrange(bool twoColumns) {
    if (m_twoColumns == twoColumns)
        return;
    m_twoColumns = twoColumns;
    for (QWidget* field : m_fields)
        m_grid->removeWidget(field);
    for (int i = 0; i < m_fields.size(); ++i) {
        if (twoColumns)
            m_grid->addWidget(m_fields.at(i), i / 2, i % 2);
        else
            m_grid->addWidget(m_fields.at(i), i, 0);
    }
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnStretch(1, twoColumns ? 1 : 0);
}

void ProductSizeFields::resizeEvent(QResizeEvent* event) {
    ProductFormControl::resizeEvent(event);
    if (m_responsive)
        arrange(event->size().width() >= 560);
}

void ProductSizeFields::render(const EditProductState& state, const EditProductState&) {
    // The keywords follow the product (an AI description fills them) but never while typed in.
    const QString& keyWord = state.uploadProductModel.keyWord;
    if (m_keyWord->hasFocus() || m_keyWord->text() == keyWord)
        return;
    m_keyWord->setText(keyWord);
    m_keyWord->setCursorPosition(int(m_keyWord->text().size()));
}

namespace {

constexpr qint64 minutesPerDay = 1440;
constexpr qint64 longestDeliveryMinutes = 525600;

}  // namespace

std::pair<qint64, bool> OnlineDeliveryTimeField::seedOf(qint64 minutes) {
    if (minutes < 1)
        minutes = minutesPerDay;
    const bool days = minutes % minutesPerDay == 0;
    return {days ? minutes / minutesPerDay : minutes, days};
}

std::optional<qint64> OnlineDeliveryTimeField::minutesOf(const QString& text, bool days) {
    bool read = false;
    const qint64 number = text.trimmed().toLongLong(&read);
    if (!read || number <= 0)
        return std::nullopt;
    // Beyond a year either way; the clamp below holds it.
    if (number > longestDeliveryMinutes)
        return longestDeliveryMinutes;
    return std::clamp(number * (days ? minutesPerDay : 1), qint64(1), longestDeliveryMinutes);
}

OnlineDeliveryTimeField::OnlineDeliveryTimeField(ProductFormContext context, ApiClient& client, UserRepository& users,
                                                 QWidget* parent)
    : ProductFormControl(context, parent),
      m_client(client),
      m_users(users),
      m_number(new QLineEdit(this)),
      m_unit(new QComboBox(this)),
      m_suffix(new QLabel(this)) {
    setObjectName(QStringLiteral("onlineDeliveryTime"));
    auto* outer = formColumn(this);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("deliveryTimeCard"));
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    auto* header = new QHBoxLayout;
    auto* tile = new QLabel(card);
    tile->setPixmap(QIcon(catalogue::catalogue_icons::box).pixmap(20, 20));
    tile->setObjectName(QStringLiteral("deliveryTimeIcon"));
    header->addWidget(tile);
    auto* title = formCaption(context.tr, QStringLiteral("Individual yetkazish muddati"), card);
    title->setProperty("editorText", QStringLiteral("bold"));
    header->addWidget(title, 1);
    column->addLayout(header);
    auto* row = new QHBoxLayout;
    auto* numberColumn = new QVBoxLayout;
    numberColumn->addWidget(formCaption(context.tr, QStringLiteral("Mahsulot muddati"), card));
    auto* numberRow = new QHBoxLayout;
    m_number->setParent(card);
    m_number->setObjectName(QStringLiteral("deliveryTimeNumber"));
    m_number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_number));
    selectWholeTextOnFocus(*m_number);
    numberRow->addWidget(m_number, 1);
    m_suffix->setParent(card);
    m_suffix->setTextFormat(Qt::PlainText);
    numberRow->addWidget(m_suffix);
    numberColumn->addLayout(numberRow);
    row->addLayout(numberColumn, 1);
    auto* unitColumn = new QVBoxLayout;
    unitColumn->addWidget(formCaption(context.tr, QStringLiteral("productForm.delivery_unit"), card));
    m_unit->setParent(card);
    m_unit->setObjectName(QStringLiteral("deliveryTimeUnit"));
    m_unit->addItem(QString(), QStringLiteral("MINUTES"));
    m_unit->addItem(QString(), QStringLiteral("DAYS"));
    unitColumn->addWidget(m_unit);
    row->addLayout(unitColumn, 1);
    column->addLayout(row);
    auto* note =
        formCaption(context.tr, QStringLiteral("Buyurtmada shu mahsulotlar ichidagi eng uzoq muddat olinadi."), card);
    note->setProperty("editorText", QStringLiteral("muted"));
    note->setWordWrap(true);
    column->addWidget(note);

    const auto [shown, days] = seedOf(bloc().state().uploadProductModel.onlineDeliveryTimeMinutes);
    m_days = days;
    m_number->setText(QString::number(shown));
    m_unit->setCurrentIndex(days ? 1 : 0);
    const auto showUnits = [this] {
        const Tr& tr = this->context().tr;
        m_unit->setItemText(0, tr.text(QStringLiteral("productForm.minutes")));
        m_unit->setItemText(1, tr.text(QStringLiteral("productForm.days")));
        m_suffix->setText(
            tr.text(m_days ? QStringLiteral("productForm.days_short") : QStringLiteral("productForm.minutes_short")));
    };
    followLanguage(*m_unit, context.tr, showUnits);
    connect(m_number, &QLineEdit::textEdited, this, &OnlineDeliveryTimeField::store);
    connect(m_unit, &QComboBox::activated, this, [this, showUnits](int index) {
        m_days = index == 1;
        showUnits();
        store();
    });
    setVisible(false);
    follow();
}

void OnlineDeliveryTimeField::store() {
    if (const std::optional<qint64> minutes = minutesOf(m_number->text(), m_days))
        bloc().add(OnlineDeliveryTimeChanged{*minutes});
}

void OnlineDeliveryTimeField::render(const EditProductState& state, const EditProductState&) {
    const bool online = state.uploadProductModel.global;
    if (online && !m_settingsAsked) {
        m_settingsAsked = true;
        readSettings(state.uploadProductModel.businessId.trimmed());
    }
    setVisible(online && m_perProduct);
}

QCoro::Task<void> OnlineDeliveryTimeField::readSettings(QString businessId) {
    const QPointer<OnlineDeliveryTimeField> self(this);
    bool perProduct = false;
    try {
        if (businessId.isEmpty()) {
            QCoro::Task<QString> reading = m_users.getUserBusinessId();
            const QString stored = co_await reading;
            if (!self)
                co_return;
            businessId = stored.trimmed();
        }
        if (!businessId.isEmpty()) {
            const QString path = QStringLiteral("web-settings/") + pathSegment(businessId);
            const HttpResponse response = co_await m_client.http().get(path);
            if (const boost::json::object* settings = response.data.if_object()) {
                const boost::json::value* type = settings->if_contains("deliveryTimeType");
                perProduct = type && type->is_string() &&
                             QString::fromUtf8(type->get_string().c_str()).toUpper() == u"PRODUCT_BASED";
            }
        }
    } catch (const std::exception&) {
        // A failed read hides the field, as settings without a per-product time do.
        perProduct = false;
    }
    if (!self)
        co_return;
    m_perProduct = perProduct;
    setVisible(bloc().state().uploadProductModel.global && m_perProduct);
}

}  // namespace kavsar::product_editor
