#include "features/stock_pages/low_stock/low_stock_widgets.h"

#include "core/translation/tr.h"
#include "features/stock_pages/low_stock/low_stock_items.h"
#include "features/stock_pages/models/stock_values.h"
#include "features/stock_pages/widgets/icon_choice_box.h"
#include "features/stock_pages/widgets/report_page_parts.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavsar::stock_pages {

namespace {

// The box of a purchase quantity: any text may be typed (the shopping list checks it), with
// the unit after it.
QLineEdit* quantityEdit(QWidget* parent, const QString& text, const QString& unit, const QString& name) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QLabel* suffix = plainLabel(unit, box, QStringLiteral("lowStockQuantityUnit"));
    auto* row = insetRow(box, {0, 0, 8, 0});
    row->addStretch(1);
    row->addWidget(suffix);
    box->setTextMargins(0, 0, suffix->sizeHint().width() + 8, 0);
    return box;
}

struct CardBox {
    QString icon;
    QColor tint;
    QString captionKey;
    QString value;
};

QWidget* cardBox(QWidget* parent, const Tr& tr, const CardBox& box, QWidget* valueWidget) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("lowStockCardBox"));
    frame->setProperty("tint", tintKey(box.tint));
    auto* row = insetRow(frame, {10, 8, 10, 8});
    auto* icon = new QLabel(frame);
    AppStyle::setIcon(*icon, box.icon, box.tint, 22);
    row->addWidget(icon);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* caption = reportLabel(frame, QStringLiteral("lowStockCardCaption"), {}, 12, false, AppColors::mutedText);
    bindText(*caption, tr, box.captionKey);
    caption->setWordWrap(true);
    column->addWidget(caption);
    if (valueWidget)
        column->addWidget(valueWidget);
    else
        column->addWidget(reportLabel(frame, QStringLiteral("lowStockCardValue"), box.value, 14, true));
    row->addLayout(column, 1);
    return frame;
}

// The unit after the item's quantities: its own, else pieces in the interface language.
QString shownUnit(const Tr& tr, const boost::json::object& item) {
    return textAt(item, "measurementName", tr.text(QStringLiteral("units.piece")));
}

}  // namespace

DurationSelector::DurationSelector(const Tr& tr, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("durationSelector"));
    auto* layout = flushColumn(this, 6);
    auto* label = reportLabel(this, QStringLiteral("durationSelectorLabel"), {}, 13, false);
    bindText(*label, tr, QStringLiteral("purchase_recomended.select_duration_label"));
    layout->addWidget(label);
    m_combo = iconChoiceBox(this, QStringLiteral("schedule"), QStringLiteral("durationSelectorCombo"));
    for (const LowStockPeriod& period : lowStockPeriods())
        m_combo->addItem(QString(), period.days);
    layout->addWidget(m_combo->parentWidget());
    followLanguage(*this, tr, [this] {
        for (int i = 0; i < lowStockPeriods().size(); ++i)
            m_combo->setItemText(i, m_tr.text(QString::fromLatin1(lowStockPeriods()[i].key)));
    });
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (m_onChanged && index >= 0)
            m_onChanged(m_combo->itemData(index).toInt());
    });
}

void DurationSelector::setDays(int days) {
    const QSignalBlocker quiet(m_combo);
    m_combo->setCurrentIndex(m_combo->findData(days));
}

LowStockProductCard::LowStockProductCard(const Tr& tr, const boost::json::object& item, const QString& quantity,
                                         QuantityEdited edited, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("lowStockProductCard"));
    const QString unit = shownUnit(tr, item);
    const QString klass = textAt(item, "abcXyzClass", QStringLiteral("-"));
    auto* layout = insetColumn(this, {14, 12, 14, 12}, 10);
    auto* heading = reportLabel(this, QStringLiteral("lowStockCardHeading"),
                                textAt(item, "name") + QStringLiteral(" (") + textAt(item, "barcode") + u')', 16, true);
    heading->setWordWrap(true);
    layout->addWidget(heading);

    m_quantity = quantityEdit(this, quantity, unit, QStringLiteral("lowStockCardQuantity"));
    m_quantity->setFrame(false);
    if (edited)
        connect(m_quantity, &QLineEdit::textEdited, this, [edited](const QString& text) { edited(text); });
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    const QList<CardBox> boxes{
        {QStringLiteral("inventory_2"), AppColors::blue, QStringLiteral("purchase_recomended.remaining_quantity"),
         asReceived(item, "amount") + u' ' + unit},
        {QStringLiteral("warning"), kTintOrange, QStringLiteral("purchase_recomended.min_quantity_warning"),
         asReceived(item, "minQuantity") + u' ' + unit},
        {QStringLiteral("store"), kTintGreen, QStringLiteral("purchase_recomended.branch"), textAt(item, "branchName")},
        {QStringLiteral("bar_chart"), kTintPurple, QStringLiteral("ABC / XYZ tahlil"), klass},
        {QStringLiteral("shopping_cart"), kTintRed, QStringLiteral("purchase_recomended.recommended_to_purchase"), {}},
    };
    for (int i = 0; i < boxes.size(); ++i)
        grid->addWidget(cardBox(this, tr, boxes[i], i == 4 ? m_quantity : nullptr), i / 2, i % 2);
    layout->addLayout(grid);

    auto* reasons = new QFrame(this);
    reasons->setObjectName(QStringLiteral("lowStockReasons"));
    auto* lines = insetColumn(reasons, {12, 10, 12, 10}, 4);
    auto* title = reportLabel(reasons, QStringLiteral("lowStockReasonsTitle"), {}, 14, true);
    bindText(*title, tr, QStringLiteral("Xarid tavsiyasi sababi"));
    lines->addWidget(title);
    const auto figure = [&item](std::string_view key) { return fixedHalfAway(numberAt(item, key), 2); };
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Tasnif: "), klass + QStringLiteral(" — ") + textAt(item, "classificationReason")},
        {QStringLiteral("Oxirgi 365 kunlik sotuv: "), figure("annualSalesQuantity") + u' ' + unit},
        {QStringLiteral("Kunlik o‘rtacha ehtiyoj: "), figure("averageDailyUsage") + u' ' + unit},
        {QStringLiteral("Minimal qoldiq: "), asReceived(item, "minQuantity") + u' ' + unit},
        {QStringLiteral("Xavfsizlik zaxirasi: "), figure("safetyStock") + u' ' + unit},
        {QStringLiteral("Yetkazib berish muddati: kiritilmagan"), {}},
    };
    for (const auto& [key, value] : rows) {
        auto* line = reportLabel(reasons, QStringLiteral("lowStockReasonLine"), {}, 13, false);
        line->setWordWrap(true);
        followLanguage(*line, tr, [line, &tr, key, value] { line->setText(tr.text(key) + value); });
        lines->addWidget(line);
    }
    layout->addWidget(reasons);
}

LowStockTable::LowStockTable(const Tr& tr, QWidget* parent) : QTableWidget(0, 7, parent), m_tr(tr) {
    setObjectName(QStringLiteral("lowStockTable"));
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setObjectName(QStringLiteral("lowStockTableHeader"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(true);
    followLanguage(*this, tr, [this] { setTitles(); });
}

void LowStockTable::setTitles() {
    const QStringList keys{QStringLiteral("stock_pages.product"),
                           QStringLiteral("stock_pages.branch"),
                           QStringLiteral("stock_pages.stock"),
                           QStringLiteral("stock_pages.min_stock"),
                           QStringLiteral("stock_pages.abc_xyz"),
                           QStringLiteral("stock_pages.annual_sales"),
                           QStringLiteral("stock_pages.purchase_suggestion")};
    QStringList titles;
    for (const QString& key : keys)
        titles << m_tr.text(key);
    setHorizontalHeaderLabels(titles);
}

void LowStockTable::setItemCount(int count) {
    clearContents();
    setRowCount(count);
}

void LowStockTable::showItem(int row, const boost::json::object& item, const QString& quantity, QuantityEdited edited) {
    const QString unit = shownUnit(m_tr, item);
    auto* product = new QTableWidgetItem(textAt(item, "name") + u'\n' + textAt(item, "barcode"));
    setItem(row, 0, product);
    setItem(row, 1, new QTableWidgetItem(textAt(item, "branchName")));
    setItem(row, 2, new QTableWidgetItem(asReceived(item, "amount") + u' ' + unit));
    setItem(row, 3, new QTableWidgetItem(asReceived(item, "minQuantity") + u' ' + unit));
    auto* chip = reportLabel(this, QStringLiteral("lowStockClassChip"),
                             textAt(item, "abcXyzClass", QStringLiteral("-")), 13, true, QColor(0x7B, 0x1F, 0xA2));
    chip->setAlignment(Qt::AlignCenter);
    chip->setToolTip(textAt(item, "classificationReason"));
    auto* chipCell = new QWidget(this);
    auto* chipRow = insetRow(chipCell, {6, 4, 6, 4});
    chipRow->addWidget(chip);
    chipRow->addStretch(1);
    setCellWidget(row, 4, chipCell);
    setItem(row, 5, new QTableWidgetItem(asReceived(item, "annualSalesQuantity", QStringLiteral("0")) + u' ' + unit));
    auto* box = quantityEdit(this, quantity, unit, QStringLiteral("lowStockTableQuantity"));
    connect(box, &QLineEdit::textEdited, this, [edited = std::move(edited)](const QString& text) { edited(text); });
    auto* boxCell = new QWidget(this);
    auto* boxRow = insetRow(boxCell, {6, 4, 6, 4});
    boxRow->addWidget(box);
    setCellWidget(row, 6, boxCell);
    setRowHeight(row, 52);
}

void LowStockTable::fitColumns() {
    setColumnWidth(0, 220);
    for (int column = 1; column < 6; ++column)
        resizeColumnToContents(column);
}

QLineEdit* LowStockTable::quantityBox(int row) const {
    QWidget* cell = cellWidget(row, 6);
    return cell ? cell->findChild<QLineEdit*>(QStringLiteral("lowStockTableQuantity")) : nullptr;
}

}  // namespace kavsar::stock_pages
