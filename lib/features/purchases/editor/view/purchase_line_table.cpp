#include "features/purchases/editor/view/purchase_line_table.h"
#include "kit/widgets/repolish.h"

#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/labels/barcode_utils.h"
#include "features/labels/designer/label_template_manager.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_form_controls.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/number_reader.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/input_filters.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/role_button.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace kavsar::purchases {

namespace {

constexpr int kLineTableFields = 4;

// The info pills of a card side by side, fewer to a row when the card is narrow.
class LineTablePillRow : public QWidget {
public:
    LineTablePillRow(QList<QWidget*> pills, QWidget* parent) : QWidget(parent), m_pills(std::move(pills)) {
        setObjectName(QStringLiteral("purchaseLinePills"));
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(0, 0, 0, 0);
        m_grid->setSpacing(8);
        for (QWidget* pill : m_pills)
            pill->setParent(this);
        arrange(static_cast<int>(m_pills.size()));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int fit = std::max(1, (width() + m_grid->spacing()) / (140 + m_grid->spacing()));
        arrange(std::min(fit, static_cast<int>(m_pills.size())));
    }

private:
    void arrange(int columns) {
        if (columns == m_columns || columns < 1)
            return;
        m_columns = columns;
        for (QWidget* pill : m_pills)
            m_grid->removeWidget(pill);
        for (int i = 0; i < m_pills.size(); ++i)
            m_grid->addWidget(m_pills[i], i / columns, i % columns);
    }

    QList<QWidget*> m_pills;
    QGridLayout* m_grid;
    int m_columns = 0;
};

// "Print sozlamalari": it goes away when another window of the program is clicked.
class LineTableLabelDialog : public AppDialog {
public:
    using AppDialog::AppDialog;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowDeactivate) {
            QTimer::singleShot(0, this, [this] {
                QWidget* active = QApplication::activeWindow();
                if (isVisible() && active && active != this && !isAncestorOf(active))
                    reject();
            });
        }
        return AppDialog::event(event);
    }
};

QString lineTableFieldName(int field) {
    static const char* const names[] = {"lineQuantity", "lineBuyPrice", "lineSalePrice", "lineExtraCost"};
    return QString::fromLatin1(names[field]);
}

QString lineTableKey(const QString& lineId, int field) {
    return lineId + u':' + QString::number(field);
}

QLabel* lineTableCaption(const QString& text, QWidget* parent) {
    return plainLabel(text, parent, QStringLiteral("lineFieldCaption"));
}

// Runs the label job of one line; its notice is the outcome the user sees.
QCoro::Task<void> runLineLabelJob(QPointer<QWidget> context, const PersistentStorage& storage, const Tr& tr,
                                  labels::LabelPriceLines lines, boost::json::array products,
                                  std::optional<boost::json::value> design) {
    QCoro::Task<QString> printing =
        labels::printBarcodes(storage, tr, std::move(lines), std::move(products), std::move(design));
    const QString notice = co_await std::move(printing);
    if (!context)
        co_return;
    if (notice.startsWith(QStringLiteral("✅")))
        AppToast::successToast(context, notice);
    else
        AppToast::errorToast(context, notice);
}

// Sets the states the sheet draws `widget` by, and draws it again when one changed.
void restyle(QWidget& widget, std::initializer_list<std::pair<const char*, bool>> states) {
    bool changed = false;
    for (const auto& [state, on] : states) {
        const QVariant was = widget.property(state);
        if (was.isValid() && was.toBool() == on)
            continue;
        widget.setProperty(state, on);
        changed = true;
    }
    if (!changed)
        return;
    repolish(widget);
}

}  // namespace

PurchaseLineTable::PurchaseLineTable(EditPurchaseBloc& bloc, PurchaseServices services, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_services(services) {
    setObjectName(QStringLiteral("purchaseLineTable"));
    const Tr& tr = m_services.tr;
    auto* layout = flushColumn(this);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("purchaseNoLines"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch();
    auto* emptyIcon = new QLabel(m_empty);
    AppStyle::setIcon(*emptyIcon, QStringLiteral("inventory_box"), AppColors::mutedText, 48);
    emptyColumn->addWidget(emptyIcon, 0, Qt::AlignHCenter);
    QLabel* emptyText =
        plainLabel(tr.text(QStringLiteral("Mahsulotlar qo'shilmagan")), m_empty, QStringLiteral("purchaseNoLinesText"));
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    layout->addWidget(m_empty);

    m_table = new QTableWidget(0, 8, this);
    m_table->setObjectName(QStringLiteral("purchaseLines"));
    m_table->setHorizontalHeaderLabels({tr.text(QStringLiteral("Mahsulot")), tr.text(QStringLiteral("Miqdori")),
                                        tr.text(QStringLiteral("Olish narxi")), tr.text(QStringLiteral("Marja %")),
                                        tr.text(QStringLiteral("Sotish narxi")), tr.text(QStringLiteral("Xarajat")),
                                        tr.text(QStringLiteral("Jami")), QString()});
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int widths[] = {0, 110, 200, 100, 200, 110, 120, 130};
    for (int column = 1; column < 8; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->verticalHeader()->hide();
    m_table->setMinimumWidth(1150);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_table);

    m_cards = framelessScroll(this, QStringLiteral("purchaseLineCards"));
    auto* cardsContent = new QWidget(m_cards);
    m_cardColumn = flushColumn(cardsContent);
    m_cards->setWidget(cardsContent);
    layout->addWidget(m_cards);

    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &PurchaseLineTable::onState);
    // The sums and the fields the form wrote follow a new number format; what was typed stays.
    connect(&m_services.formats, &NumberFormatStore::changed, this, [this] {
        if (m_drawn)
            refresh(*m_drawn, nullptr);
    });
    onState();
}

int PurchaseLineTable::rowHeightFor(const QString& productName) {
    const int lines = std::clamp(static_cast<int>((productName.size() + 29) / 30), 1, 8);
    return 15 * lines + 49;
}

QString PurchaseLineTable::marginText(double buySom, double saleSom) {
    if (!(buySom > 0.0))
        return QStringLiteral("0");
    return QString::number((saleSom - buySom) / buySom * 100.0, 'f', 1);
}

qint64 PurchaseLineTable::labelCopies(const QString& text) {
    bool read = false;
    const qint64 copies = text.trimmed().toLongLong(&read);
    return std::clamp<qint64>(read ? copies : 1, 1, 5000);
}

void PurchaseLineTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchWindow();
    if (m_drawn) {
        const EditPurchaseState state = *m_drawn;
        draw(state, false);
    }
}

void PurchaseLineTable::watchWindow() {
    QWidget* current = window();
    if (current == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = current;
    m_window->installEventFilter(this);
}

bool PurchaseLineTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize && m_drawn &&
        (m_window->width() > kNarrowUpTo) != m_wide) {
        const EditPurchaseState state = *m_drawn;
        draw(state, true);
    }
    return QWidget::eventFilter(watched, event);
}

void PurchaseLineTable::onState() {
    const EditPurchaseState& state = m_bloc.state();
    if (m_drawn) {
        const PurchaseUploadModel& before = m_drawn->purchaseUploadModel;
        const PurchaseUploadModel& now = state.purchaseUploadModel;
        // Payments, the supplier and the totals do not change the lines.
        if (before.purchaseProductsDto == now.purchaseProductsDto && m_drawn->lineIds == state.lineIds &&
            before.purchaseOutlayDtoList == now.purchaseOutlayDtoList && m_drawn->priceMode == state.priceMode &&
            m_drawn->status == state.status && m_drawn->currency == state.currency)
            return;
        // Another price mode starts every price field again from its line.
        if (m_drawn->priceMode != state.priceMode) {
            for (const QString& id : state.lineIds) {
                resetPriceText(id, Field::buyPrice);
                resetPriceText(id, Field::salePrice);
            }
        }
    }
    const EditPurchaseState copy = state;
    draw(copy, false);
}

bool PurchaseLineTable::looksTheSame(const EditPurchaseState& before, const EditPurchaseState& now) const {
    if (before.lineIds != now.lineIds)
        return false;
    if (!m_wide && before.purchaseUploadModel.purchaseOutlayDtoList.isEmpty() !=
                       now.purchaseUploadModel.purchaseOutlayDtoList.isEmpty())
        return false;
    const QList<PurchaseProductsDto>& was = before.purchaseUploadModel.purchaseProductsDto;
    const QList<PurchaseProductsDto>& is = now.purchaseUploadModel.purchaseProductsDto;
    for (qsizetype i = 0; i < is.size(); ++i) {
        const PurchaseProductsDto& a = was[i];
        const PurchaseProductsDto& b = is[i];
        // A switch changes what a price field means and how it is drawn.
        if (a.isBuyPriceDollar != b.isBuyPriceDollar || a.isSalePriceDollar != b.isSalePriceDollar ||
            a.productName != b.productName || a.barcode != b.barcode)
            return false;
        if (!m_wide &&
            (a.amount != b.amount || a.measurementName != b.measurementName || a.expirationDate != b.expirationDate))
            return false;
    }
    return true;
}

void PurchaseLineTable::draw(const EditPurchaseState& state, bool rebuild) {
    const std::optional<EditPurchaseState> before = std::move(m_drawn);
    m_drawn = state;
    const QWidget* top = window();
    const bool wide = top && top->width() > kNarrowUpTo;
    rebuild = rebuild || !before || wide != m_wide || !m_built;
    m_wide = wide;
    const bool empty = state.purchaseUploadModel.purchaseProductsDto.isEmpty();
    m_empty->setVisible(empty);
    m_table->setVisible(!empty && m_wide);
    m_cards->setVisible(!empty && !m_wide);
    if (rebuild || !looksTheSame(*before, state)) {
        m_built = true;
        // Texts, marks and open cards of lines that are gone go with them.
        const QSet<QString> alive(state.lineIds.begin(), state.lineIds.end());
        for (auto it = m_texts.begin(); it != m_texts.end();)
            it = alive.contains(it.key()) ? std::next(it) : m_texts.erase(it);
        const qsizetype marks = m_unreadable.size();
        m_unreadable.removeIf([&alive](const QString& key) { return !alive.contains(key.section(u':', 0, 0)); });
        m_openCards.removeIf([&alive](const QString& id) { return !alive.contains(id); });
        if (marks != m_unreadable.size())
            Q_EMIT unreadableChanged();
        m_lines.clear();
        m_table->setRowCount(0);
        // A card may be redrawn from a click of its own buttons: it leaves the list at once
        // and is deleted once that click is over.
        retireLayoutItems(*m_cardColumn);
        if (!empty) {
            if (m_wide)
                drawWide(state);
            else
                drawNarrow(state);
        }
        refresh(state, nullptr);
        return;
    }
    // Only the lines that changed are brought up to date: one typed digit in a long
    // purchase touches one line.
    const bool comparable = before && before->currency == state.currency && before->priceMode == state.priceMode &&
                            before->lineIds == state.lineIds;
    refresh(state, comparable ? &*before : nullptr);
}

QString PurchaseLineTable::programText(const PurchaseProductsDto& line, Field field) const {
    const AppNumberFormatter& format = m_services.formats.formatter();
    switch (field) {
    case Field::quantity:
        return format.format(line.purchasedQuantity, 3);
    case Field::buyPrice:
        return line.isBuyPriceDollar ? format.format(line.buyPriceDollar, 3) : format.format(line.buyPrice, 0);
    case Field::salePrice:
        return line.isSalePriceDollar ? format.format(line.salePriceDollar, 3) : format.format(line.salePrice, 0);
    case Field::extraCost:
        return line.outlayAmount > 0.0 ? format.format(line.outlayAmount, 0) : QString();
    }
    return QString();
}

PurchaseLineTable::FieldText& PurchaseLineTable::textOf(const QString& lineId, Field field) {
    return m_texts[lineId].fields[static_cast<int>(field)];
}

PurchaseLineTable::PriceCheck PurchaseLineTable::priceCheck(const QString& lineId,
                                                            const PurchaseProductsDto& line) const {
    const LineTexts texts = m_texts.value(lineId);
    const double rate = displayRate(m_drawn ? m_drawn->currency : 0.0);
    PriceCheck check;
    check.buy = readPurchaseNumber(m_services.formats, texts.fields[static_cast<int>(Field::buyPrice)].text)
                    .value_or(line.isBuyPriceDollar ? line.buyPriceDollar : line.buyPrice);
    check.sale = readPurchaseNumber(m_services.formats, texts.fields[static_cast<int>(Field::salePrice)].text)
                     .value_or(line.isSalePriceDollar ? line.salePriceDollar : line.salePrice);
    check.buySom = line.isBuyPriceDollar ? check.buy * rate : check.buy;
    check.saleSom = line.isSalePriceDollar ? check.sale * rate : check.sale;
    check.belowCost = check.saleSom > 0.0 && check.buySom > check.saleSom;
    return check;
}

void PurchaseLineTable::refresh(const EditPurchaseState& state, const EditPurchaseState* unchangedFrom) {
    const QList<PurchaseProductsDto>& lines = state.purchaseUploadModel.purchaseProductsDto;
    const AppNumberFormatter& format = m_services.formats.formatter();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PurchaseProductsDto& line = lines[i];
        if (unchangedFrom && unchangedFrom->purchaseUploadModel.purchaseProductsDto.at(i) == line)
            continue;
        const QString id = state.lineIds.value(i);
        DrawnLine& drawn = m_lines[id];
        for (int f = 0; f < kLineTableFields; ++f) {
            const Field field = static_cast<Field>(f);
            FieldText& text = textOf(id, field);
            // A price is written once and then left as shown (an extra cost spread over the
            // buy price does not rewrite it); the quantity and the extra cost follow their
            // line until typed, so a quantity set right after the line was added shows.
            const bool follows = field == Field::quantity || field == Field::extraCost || text.text.isEmpty() ||
                                 text.text == QStringLiteral("0");
            if (!text.typed && follows)
                text.text = programText(line, field);
            QLineEdit* edit = drawn.fields[f];
            if (!edit || edit->text() == text.text)
                continue;
            // Number fields of the cards filter what is typed, not what the form writes.
            if (auto* filters = qobject_cast<InputFilterValidator*>(const_cast<QValidator*>(edit->validator())))
                filters->setProgramText(text.text);
            else
                edit->setText(text.text);
        }
        const PriceCheck check = priceCheck(id, line);
        for (int f = 0; f < kLineTableFields; ++f) {
            if (QLineEdit* edit = drawn.fields[f])
                styleField(id, static_cast<Field>(f), edit, check.belowCost);
        }
        if (drawn.margin && !drawn.margin->hasFocus())
            drawn.margin->setText(marginText(check.buySom, check.saleSom));
        if (drawn.total)
            drawn.total->setText(format.format(line.totalSum, 0));
        if (drawn.sum) {
            const double unit = line.isBuyPriceDollar ? line.buyPriceDollar : line.buyPrice;
            drawn.sum->setValue(format.format(line.purchasedQuantity * unit, line.isBuyPriceDollar ? 3 : 0) +
                                (line.isBuyPriceDollar ? QStringLiteral(" $") : QStringLiteral(" So'm")));
        }
        for (QLabel* caption : {drawn.buyCaption.data(), drawn.saleCaption.data()}) {
            if (caption)
                restyle(*caption, {{"belowCost", check.belowCost}});
        }
    }
}

void PurchaseLineTable::styleField(const QString& lineId, Field field, QLineEdit* edit, bool belowCost) const {
    const bool unreadable = m_unreadable.contains(lineTableKey(lineId, static_cast<int>(field)));
    const bool price = field == Field::buyPrice || field == Field::salePrice;
    const bool marked = price && belowCost;
    // A narrow line's card outlines a sale below its cost; the wide table only colours the text.
    restyle(*edit, {{"narrowLine", !m_wide}, {"unreadable", unreadable}, {"belowCost", marked}});
}

int PurchaseLineTable::indexOf(const QString& lineId) const {
    return static_cast<int>(m_bloc.state().lineIds.indexOf(lineId));
}

QLineEdit* PurchaseLineTable::lineField(const QString& lineId, Field field, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(lineTableFieldName(static_cast<int>(field)));
    m_lines[lineId].fields[static_cast<int>(field)] = edit;
    connect(edit, &QLineEdit::textEdited, this, [this, lineId, field, edit] { onLineEdited(lineId, field, edit); });
    return edit;
}

void PurchaseLineTable::setUnreadable(const QString& key, bool unreadable) {
    const bool changed = unreadable ? !m_unreadable.contains(key) : m_unreadable.contains(key);
    if (!changed)
        return;
    if (unreadable)
        m_unreadable.insert(key);
    else
        m_unreadable.remove(key);
    Q_EMIT unreadableChanged();
}

void PurchaseLineTable::onLineEdited(const QString& lineId, Field field, QLineEdit* edit) {
    const int index = indexOf(lineId);
    if (index < 0)
        return;
    const QString text = edit->text();
    FieldText& kept = textOf(lineId, field);
    kept.text = text;
    kept.typed = true;
    // An emptied extra cost means none; every other field needs a number.
    const std::optional<double> value = field == Field::extraCost && text.trimmed().isEmpty()
                                            ? std::optional<double>(0.0)
                                            : readPurchaseNumber(m_services.formats, text);
    setUnreadable(lineTableKey(lineId, static_cast<int>(field)), !value.has_value());
    const PurchaseProductsDto line = m_bloc.state().purchaseUploadModel.purchaseProductsDto.at(index);
    styleField(lineId, field, edit, priceCheck(lineId, line).belowCost);
    if (!value)
        return;
    switch (field) {
    case Field::quantity:
        m_bloc.add(edit_purchase_event::ProductAmountChanged{index, *value});
        break;
    case Field::buyPrice:
        m_bloc.add(edit_purchase_event::ProductBuyPriceChanged{index, *value});
        break;
    case Field::salePrice:
        m_bloc.add(edit_purchase_event::ProductSalePriceChanged{index, *value});
        break;
    case Field::extraCost:
        m_bloc.add(edit_purchase_event::UpdateProductPrice{index, *value});
        break;
    }
}

void PurchaseLineTable::resetPriceText(const QString& lineId, Field field) {
    if (m_texts.contains(lineId))
        textOf(lineId, field) = FieldText{};
    setUnreadable(lineTableKey(lineId, static_cast<int>(field)), false);
}

void PurchaseLineTable::switchCurrency(const QString& lineId, Field field, bool toDollar) {
    const int index = indexOf(lineId);
    if (index < 0)
        return;
    // The price is shown again in its new currency.
    resetPriceText(lineId, field);
    if (field == Field::buyPrice)
        m_bloc.add(edit_purchase_event::ProductBuyDollarChanged{index, toDollar});
    else
        m_bloc.add(edit_purchase_event::ProductSaleDollarChanged{index, toDollar});
}

void PurchaseLineTable::applyMargin(const QString& lineId, QLineEdit* margin) {
    const int index = indexOf(lineId);
    if (index < 0)
        return;
    const PurchaseProductsDto line = m_bloc.state().purchaseUploadModel.purchaseProductsDto.at(index);
    const PriceCheck check = priceCheck(lineId, line);
    QString text = margin->text();
    text.replace(u',', u'.');
    const std::optional<double> percent = parseNumber(text, u'.', u' ');
    if (!percent || !(check.buySom > 0.0))
        return;
    double sale = check.buySom + check.buySom * *percent / 100.0;
    if (line.isSalePriceDollar)
        sale /= displayRate(m_bloc.state().currency);
    FieldText& kept = textOf(lineId, Field::salePrice);
    kept = FieldText{m_services.formats.formatter().format(sale, line.isSalePriceDollar ? 3 : 0), false};
    setUnreadable(lineTableKey(lineId, static_cast<int>(Field::salePrice)), false);
    if (QLineEdit* edit = m_lines.value(lineId).fields[static_cast<int>(Field::salePrice)]) {
        edit->setText(kept.text);
        edit->deselect();
    }
    m_bloc.add(edit_purchase_event::ProductSalePriceChanged{index, sale});
}

void PurchaseLineTable::remove(const QString& lineId) {
    const int index = indexOf(lineId);
    if (index >= 0)
        m_bloc.add(edit_purchase_event::RemoveProduct{index});
}

void PurchaseLineTable::drawWide(const EditPurchaseState& state) {
    const QList<PurchaseProductsDto>& lines = state.purchaseUploadModel.purchaseProductsDto;
    m_table->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const PurchaseProductsDto& line = lines[row];
        const QString id = state.lineIds.value(row);
        DrawnLine& drawn = m_lines[id];

        auto* product = new QWidget;
        auto* productRow = insetRow(product, {4, 2, 4, 2});
        QLabel* number = plainLabel(QString::number(row + 1), product, QStringLiteral("lineNumber"));
        number->setAlignment(Qt::AlignCenter);
        number->setMinimumWidth(28);
        productRow->addWidget(number, 0, Qt::AlignTop);
        auto* names = new QVBoxLayout;
        names->setSpacing(2);
        QLabel* name = plainLabel(
            line.productName.isEmpty() ? m_services.tr.text(QStringLiteral("Nomsiz mahsulot")) : line.productName,
            product, QStringLiteral("lineName"), LabelWrap::Words);
        names->addWidget(name);
        QLabel* barcode = plainLabel(line.barcode.isEmpty() ? QStringLiteral("-") : line.barcode, product,
                                     QStringLiteral("lineBarcode"));
        names->addWidget(barcode);
        names->addStretch();
        productRow->addLayout(names, 1);
        m_table->setCellWidget(row, 0, product);

        auto fieldCell = [this, &id](Field field) {
            auto* cell = new QWidget;
            auto* cellRow = insetRow(cell, {2, 0, 2, 0});
            cellRow->addWidget(lineField(id, field, cell));
            return cell;
        };
        QWidget* quantity = fieldCell(Field::quantity);
        quantity->findChild<QLineEdit*>()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        m_table->setCellWidget(row, 1, quantity);

        auto priceCell = [this, &id](Field field, bool dollar) {
            auto* cell = new QWidget;
            auto* cellRow = insetRow(cell, {2, 0, 2, 0});
            if (dollar)
                cellRow->addWidget(plainLabel(QStringLiteral("$ "), cell, QStringLiteral("linePricePrefix")));
            cellRow->addWidget(lineField(id, field, cell), 1);
            const bool buy = field == Field::buyPrice;
            auto* currency = new QPushButton(cell);
            currency->setObjectName(buy ? QStringLiteral("lineBuyCurrency") : QStringLiteral("lineSaleCurrency"));
            currency->setToolTip(m_services.tr.text(buy ? QStringLiteral("Harid narxi dollordami?")
                                                        : QStringLiteral("Sotish narxi dollordami?")));
            DollarToggleRow::markPill(*currency, dollar);
            AppStyle::setIcon(*currency, dollar ? QStringLiteral("attach_money") : QStringLiteral("payments"),
                              dollar ? AppColors::white : AppColors::text, 18);
            connect(currency, &QPushButton::clicked, this,
                    [this, id, field, dollar] { switchCurrency(id, field, !dollar); });
            cellRow->addWidget(currency);
            return cell;
        };
        m_table->setCellWidget(row, 2, priceCell(Field::buyPrice, line.isBuyPriceDollar));

        auto* marginCell = new QWidget;
        auto* marginRow = insetRow(marginCell, {2, 0, 2, 0});
        auto* margin = new QLineEdit(marginCell);
        margin->setObjectName(QStringLiteral("lineMargin"));
        margin->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        connect(margin, &QLineEdit::returnPressed, this, [this, id, margin] { applyMargin(id, margin); });
        drawn.margin = margin;
        marginRow->addWidget(margin, 1);
        marginRow->addWidget(plainLabel(QStringLiteral("%"), marginCell));
        m_table->setCellWidget(row, 3, marginCell);

        m_table->setCellWidget(row, 4, priceCell(Field::salePrice, line.isSalePriceDollar));
        m_table->setCellWidget(row, 5, fieldCell(Field::extraCost));

        QLabel* total = plainLabel(QString(), nullptr, QStringLiteral("lineTotal"));
        drawn.total = total;
        m_table->setCellWidget(row, 6, total);

        auto* actions = new QWidget;
        auto* buttons = insetRow(actions, {2, 0, 2, 0});
        auto* print = iconButton(actions, QStringLiteral("linePrintLabels"),
                                 m_services.tr.text(QStringLiteral("Etiketka chiqarish")), QStringLiteral("print"),
                                 AppColors::primary, 18);
        connect(print, &QPushButton::clicked, this, [this, id] { printLabels(id); });
        buttons->addWidget(print);
        auto* removeButton =
            iconButton(actions, QStringLiteral("lineRemove"), m_services.tr.text(QStringLiteral("delete")),
                       QStringLiteral("delete"), AppColors::danger, 18);
        connect(removeButton, &QPushButton::clicked, this, [this, id] { remove(id); });
        buttons->addWidget(removeButton);
        if (m_services.editProduct) {
            auto* editProduct = iconButton(actions, QStringLiteral("lineEditProduct"),
                                           m_services.tr.text(QStringLiteral("product_edit")), QStringLiteral("edit"),
                                           AppColors::orange, 18);
            connect(editProduct, &QPushButton::clicked, this, [this, id] { editLineProduct(id); });
            buttons->addWidget(editProduct);
        }
        m_table->setCellWidget(row, 7, actions);
        m_table->setRowHeight(row, rowHeightFor(line.productName));
    }
}

void PurchaseLineTable::drawNarrow(const EditPurchaseState& state) {
    const QList<PurchaseProductsDto>& lines = state.purchaseUploadModel.purchaseProductsDto;
    const bool withCosts = !state.purchaseUploadModel.purchaseOutlayDtoList.isEmpty();
    const QList<InputFilter> numberOnly{AllowFilter{QRegularExpression(QStringLiteral("[0-9.,]"))}};
    for (int position = 0; position < lines.size(); ++position) {
        const PurchaseProductsDto& line = lines[position];
        const QString id = state.lineIds.value(position);
        DrawnLine& drawn = m_lines[id];
        const bool open = m_openCards.contains(id);

        auto* card = new QFrame;
        card->setObjectName(QStringLiteral("purchaseLineCard"));
        auto* column = new QVBoxLayout(card);
        auto* heading = new QHBoxLayout;
        QLabel* name = plainLabel(line.productName, card, QStringLiteral("lineName"), LabelWrap::Words);
        heading->addWidget(name, 1);
        auto* info = new QToolButton(card);
        info->setObjectName(QStringLiteral("lineCardInfo"));
        info->setToolTip(m_services.tr.text(QStringLiteral("Qo‘shimcha ma’lumot")));
        info->setProperty("open", open);
        AppStyle::setIcon(*info, QStringLiteral("info"), open ? AppColors::primary : AppColors::mutedText, 20);
        connect(info, &QToolButton::clicked, this, [this, id] {
            if (!m_openCards.remove(id))
                m_openCards.insert(id);
            if (m_drawn) {
                const EditPurchaseState shown = *m_drawn;
                draw(shown, true);
            }
        });
        heading->addWidget(info);
        auto* removeButton = new QToolButton(card);
        removeButton->setObjectName(QStringLiteral("lineRemove"));
        removeButton->setToolTip(m_services.tr.text(QStringLiteral("delete")));
        AppStyle::setIcon(*removeButton, QStringLiteral("delete"), AppColors::danger, 20);
        connect(removeButton, &QToolButton::clicked, this, [this, id] { remove(id); });
        heading->addWidget(removeButton);
        column->addLayout(heading);

        auto* fields = new QGridLayout;
        fields->addWidget(lineTableCaption(QStringLiteral("Miqdori:"), card), 0, 0);
        drawn.buyCaption = lineTableCaption(QStringLiteral("Olish narxi (") +
                                                (line.isBuyPriceDollar ? QStringLiteral("$") : QStringLiteral("S")) +
                                                QStringLiteral("):"),
                                            card);
        fields->addWidget(drawn.buyCaption, 0, 1);
        drawn.saleCaption = lineTableCaption(
            QStringLiteral("Sotish narxi (") + (line.isSalePriceDollar ? QStringLiteral("$") : QStringLiteral("So'm")) +
                QStringLiteral("):"),
            card);
        fields->addWidget(drawn.saleCaption, 0, 2);
        const Field row[] = {Field::quantity, Field::buyPrice, Field::salePrice};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* edit = lineField(id, row[i], card);
            edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            installInputFilters(edit, numberOnly);
            if (row[i] == Field::quantity)
                edit->setPlaceholderText(QStringLiteral("1.0"));
            fields->addWidget(edit, 1, i);
        }
        column->addLayout(fields);

        if (open) {
            column->addWidget(new DollarToggleRow(
                line.isBuyPriceDollar, line.isSalePriceDollar,
                [this, id](bool dollar) { switchCurrency(id, Field::buyPrice, dollar); },
                [this, id](bool dollar) { switchCurrency(id, Field::salePrice, dollar); }, card));
            column->addWidget(new ProductExpirationPill(m_bloc, id, line.expirationDate, {}, card));
            const bool whole = line.amount == std::floor(line.amount);
            const QString stock =
                QString::number(line.amount, 'f', whole ? 0 : 2) + QLatin1Char(' ') + line.measurementName;
            auto* sum = new InfoPill(QStringLiteral("attach_money"), QStringLiteral("Jami summa"), QString());
            drawn.sum = sum;
            column->addWidget(new LineTablePillRow(
                {new InfoPill(QStringLiteral("inventory_box"), QStringLiteral("Hozir mavjud"), stock),
                 new InfoPill(QStringLiteral("qr_code_scanner"), QStringLiteral("Shtrix"),
                              line.barcode.isEmpty() ? QStringLiteral("-") : line.barcode),
                 sum},
                card));
        }
        m_cardColumn->addWidget(card);

        if (withCosts) {
            auto* costCard = new QFrame;
            costCard->setObjectName(QStringLiteral("purchaseLineCostCard"));
            auto* costColumn = new QVBoxLayout(costCard);
            QLabel* caption = plainLabel(m_services.tr.text(QStringLiteral("Qo'shimcha xarajat : ")) + line.productName,
                                         costCard, QStringLiteral("lineCostCaption"), LabelWrap::Words);
            costColumn->addWidget(caption);
            costColumn->addWidget(lineTableCaption(QStringLiteral("Xarajat summasi"), costCard));
            QLineEdit* cost = lineField(id, Field::extraCost, costCard);
            cost->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
            installInputFilters(cost, numberOnly);
            costColumn->addWidget(cost);
            m_cardColumn->addWidget(costCard);
        }
    }
    m_cardColumn->addStretch();
}

QCoro::Task<void> PurchaseLineTable::editLineProduct(QString lineId) {
    const int index = indexOf(lineId);
    if (index < 0 || !m_services.editProduct)
        co_return;
    const QString productId = m_bloc.state().purchaseUploadModel.purchaseProductsDto.at(index).productId;
    const QPointer<PurchaseLineTable> self(this);
    QCoro::Task<bool> editing = m_services.editProduct(this, productId);
    const bool saved = co_await editing;
    if (!self || !saved)
        co_return;
    // Lines may have come and gone while the dialog was open: the line is found again.
    const int now = indexOf(lineId);
    if (now >= 0)
        m_bloc.add(edit_purchase_event::RefreshProductInList{now, productId});
}

QCoro::Task<void> PurchaseLineTable::printLabels(QString lineId) {
    const QPointer<PurchaseLineTable> self(this);
    const labels::LabelTemplateManager manager(m_services.preferences);
    QList<labels::LabelTemplate> templates;
    try {
        QCoro::Task<QList<labels::LabelTemplate>> reading = manager.getTemplates();
        templates = co_await std::move(reading);
    } catch (const std::exception&) {
        if (self)
            AppToast::errorToast(this, shownReason(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    if (templates.isEmpty()) {
        AppToast::errorToast(this, m_services.tr.text(QStringLiteral("Avval dizayn shabloni yarating!")));
        co_return;
    }
    const int index = indexOf(lineId);
    if (index < 0)
        co_return;
    const PurchaseProductsDto line = m_bloc.state().purchaseUploadModel.purchaseProductsDto.at(index);
    // The sale price as the row shows it, in the row's currency.
    const double salePrice = priceCheck(lineId, line).sale;

    auto* dialog = new LineTableLabelDialog(QStringLiteral("Print sozlamalari"), window());
    dialog->setObjectName(QStringLiteral("purchaseLabelPrintDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* content = dialog->content();
    QLabel* name = plainLabel(line.productName, dialog, QStringLiteral("purchaseLabelProduct"), LabelWrap::Words);
    content->addWidget(name);
    content->addWidget(lineTableCaption(QStringLiteral("Dizaynni tanlang"), dialog));
    auto* design = new QComboBox(dialog);
    design->setObjectName(QStringLiteral("purchaseLabelTemplate"));
    for (const labels::LabelTemplate& entry : templates)
        design->addItem(entry.name, entry.id);
    design->setCurrentIndex(0);
    content->addWidget(design);
    content->addWidget(lineTableCaption(QStringLiteral("Chop etish miqdori"), dialog));
    auto* copies = new QLineEdit(QString::number(static_cast<qint64>(std::trunc(line.purchasedQuantity))), dialog);
    copies->setObjectName(QStringLiteral("purchaseLabelCopies"));
    installInputFilters(copies, {AllowFilter{QRegularExpression(QStringLiteral("[0-9]"))}});
    content->addWidget(copies);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(m_services.tr.text(QStringLiteral("Bekor qilish")), dialog);
    cancel->setObjectName(QStringLiteral("purchaseLabelCancel"));
    auto* print = roleButton(m_services.tr.text(QStringLiteral("Chop etish")), dialog,
                             QStringLiteral("purchaseLabelPrint"), ButtonRole::primary);
    buttons->addWidget(cancel);
    buttons->addWidget(print);
    content->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    const PersistentStorage& storage = m_services.preferences;
    const Tr& tr = m_services.tr;
    connect(print, &QPushButton::clicked, dialog, [dialog, design, copies, templates, line, salePrice, &storage, &tr] {
        std::optional<boost::json::value> chosen;
        const QString id = design->currentData().toString();
        for (const labels::LabelTemplate& entry : templates) {
            if (entry.id == id) {
                chosen = boost::json::value(entry.templateJson);
                break;
            }
        }
        boost::json::object item;
        item["name"] = line.productName.toStdString();
        item["barcode"] = line.barcode.toStdString();
        item["salePrice"] = salePrice;
        item["grossPrice"] = 0.0;
        item["printQuantity"] = labelCopies(copies->text());
        boost::json::array products;
        products.push_back(std::move(item));
        // The job reports its own outcome; the dialog does not wait for the printer.
        runLineLabelJob(QPointer<QWidget>(dialog->parentWidget()), storage, tr,
                        labels::LabelPriceLines::fromTranslations(tr), std::move(products), std::move(chosen));
        dialog->accept();
    });
    dialog->show();
}

}  // namespace kavsar::purchases
