#include "features/counter/widgets/trade_table.h"

#include "features/counter/widgets/paged_results.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kavsar::counter {

namespace {

constexpr int kQuantityFieldWidth = 50;

// The width a line edit gives its text at its present size: inside its frame, the style
// sheet's padding and its text margins, less the two pixels it keeps on each side.
int textRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins()).width() - 4;
}

QToolButton* iconButton(const QString& name, const QString& icon, const QColor& color, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    AppStyle::setIcon(*button, icon, color, 16);
    button->setFixedSize(30, 30);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString plainQuantity(double value) {
    if (std::floor(value) == value)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', 15);
}

// The link dialog's list of products to choose from, following the controller's search.
class LinkDialog : public AppDialog {
public:
    LinkDialog(CounterContext& context, int index, const ProductTraderDto& line, QWidget* parent)
        : AppDialog(context.tr.text(QStringLiteral("Mahsulotni biriktirish")), parent),
          m_context(context),
          m_index(index) {
        setObjectName(QStringLiteral("linkDialog"));
        setAttribute(Qt::WA_DeleteOnClose);
        resize(800, 700);
        QVBoxLayout* column = content();
        auto* unlinked = plainLabel(m_context.tr.text(QStringLiteral("Tanlanmagan: ")) + line.name, this);
        unlinked->setObjectName(QStringLiteral("linkUnlinkedName"));
        column->addWidget(unlinked);
        column->addWidget(
            plainLabel(m_context.tr.text(QStringLiteral("Bazadan haqiqiy mahsulotni qidirib toping:")), this));
        m_search = lineField(this, QStringLiteral("linkSearchField"),
                             m_context.tr.text(QStringLiteral("Mahsulot nomi yoki shtrixkodini yozing...")));
        m_search->setClearButtonEnabled(true);
        column->addWidget(m_search);
        m_status = plainLabel(QString(), this);
        m_status->setObjectName(QStringLiteral("linkStatus"));
        column->addWidget(m_status);
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("linkResults"));
        m_products = new PagedResults(*m_list, [this](QListWidget& list, const ProductForTradeModel& product) {
            list.addItem(product.name + u'\n' + m_context.tr.text(QStringLiteral("Narxi: ")) +
                         formatCounterMoney(m_context.formats.formatter(), product.salePrice, false) + u' ' +
                         ShownUnits::som(m_context.tr) +
                         QStringLiteral(" | ") + m_context.tr.text(QStringLiteral("Mavjud: ")) +
                         plainQuantity(product.amount));
        });
        column->addWidget(m_list, 1);
        auto* cancel = new QPushButton(m_context.tr.text(QStringLiteral("Bekor qilish")), this);
        cancel->setObjectName(QStringLiteral("linkCancelButton"));
        column->addWidget(cancel);

        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(m_search, &QLineEdit::textChanged, this,
                [this](const QString& text) { m_context.bloc.add(SearchProduct{text}); });
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const ProductForTradeModel* product = m_products->at(m_list->row(item));
            if (!product)
                return;
            m_context.bloc.add(LinkUnknownProduct{m_index, *product});
            accept();
        });
        connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &LinkDialog::render);
        render();
        m_search->setFocus();
    }

private:
    void render() {
        const TradeWindowState& state = m_context.bloc.state();
        const bool loading = state.status == TradeStatus::searchLaoding;
        m_status->setVisible(loading || state.searchProducts.isEmpty());
        m_status->setText(loading ? QStringLiteral("…") : m_context.tr.text(QStringLiteral("Mahsulot topilmadi")));
        m_list->setVisible(!loading && !state.searchProducts.isEmpty());
        m_products->show(state.searchProducts);
    }

    CounterContext& m_context;
    const int m_index;
    QLineEdit* m_search;
    QLabel* m_status;
    QListWidget* m_list;
    PagedResults* m_products;
};

}  // namespace

TradeItemRow::TradeItemRow(CounterContext& context, int index, QWidget* parent)
    : QFrame(parent), m_context(context), m_index(index) {
    setObjectName(QStringLiteral("cartRow_%1").arg(index));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    m_number = plainLabel(QString(), this);
    m_number->setObjectName(QStringLiteral("lineNumber"));
    m_number->setFixedWidth(45);
    m_name = plainLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("lineName"));
    m_name->setMinimumWidth(80);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_name->installEventFilter(this);
    row->addWidget(m_number);
    row->addWidget(m_name, 1);

    auto* control = new QFrame(this);
    control->setObjectName(QStringLiteral("quantityControl"));
    auto* controlRow = new QHBoxLayout(control);
    controlRow->setContentsMargins(2, 2, 2, 2);
    m_minus = iconButton(QStringLiteral("minusButton"), QStringLiteral("remove"), AppColors::text, control);
    m_quantity = new QLineEdit(control);
    m_quantity->setObjectName(QStringLiteral("quantityField"));
    m_quantity->setFixedSize(kQuantityFieldWidth, 28);
    m_quantity->setAlignment(Qt::AlignCenter);
    QFont quantityFont = m_quantity->font();
    quantityFont.setPixelSize(13);
    m_quantity->setFont(quantityFont);
    m_quantity->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), m_quantity));
    m_quantity->installEventFilter(this);
    m_plus = iconButton(QStringLiteral("plusButton"), QStringLiteral("add"), AppColors::text, control);
    controlRow->addWidget(m_minus);
    controlRow->addWidget(m_quantity);
    controlRow->addWidget(m_plus);
    row->addWidget(control);

    auto* prices = new QWidget(this);
    prices->setFixedWidth(200);
    auto* priceColumn = flushColumn(prices);
    auto* priceRow = new QHBoxLayout;
    m_optTag = plainLabel(m_context.tr.text(QStringLiteral("OPT")), prices);
    m_optTag->setObjectName(QStringLiteral("lineWholesaleTag"));
    m_unitPrice = plainLabel(QString(), prices);
    m_unitPrice->setObjectName(QStringLiteral("unitPrice"));
    priceRow->addStretch();
    priceRow->addWidget(m_optTag);
    priceRow->addWidget(m_unitPrice);
    m_total = plainLabel(QString(), prices);
    m_total->setObjectName(QStringLiteral("lineTotal"));
    m_total->setAlignment(Qt::AlignRight);
    priceColumn->addLayout(priceRow);
    priceColumn->addWidget(m_total);
    row->addWidget(prices);

    m_edit = iconButton(QStringLiteral("editButton"), QStringLiteral("edit"), AppColors::blue, this);
    m_delete = iconButton(QStringLiteral("deleteButton"), QStringLiteral("delete"), AppColors::danger, this);
    row->addWidget(m_edit);
    row->addWidget(m_delete);

    connect(m_minus, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { step(+1); });
    connect(m_quantity, &QLineEdit::textChanged, this, &TradeItemRow::fitQuantityField);
    connect(m_quantity, &QLineEdit::textEdited, this, &TradeItemRow::onQuantityEdited);
    connect(m_quantity, &QLineEdit::returnPressed, this, &TradeItemRow::onQuantitySubmitted);
    connect(m_edit, &QToolButton::clicked, this,
            [this] { m_context.dialogs.showChangePriceDialog(window(), m_context.bloc, m_index); });
    connect(m_delete, &QToolButton::clicked, this, [this] { m_context.bloc.add(RemoveProduct{m_index}); });
    connect(&m_context.tr, &Tr::languageChanged, this, [this] { present(m_look); });
}

// A weight such as 0.250 or a large count does not fit 50 units: the field would scroll and
// show only the end of it ("..250"). It widens to its whole text and shows it from the start.
void TradeItemRow::fitQuantityField() {
    // One pixel more for the cursor.
    const int text = m_quantity->fontMetrics().horizontalAdvance(m_quantity->text()) + 1;
    m_quantity->setFixedWidth(std::max(kQuantityFieldWidth, m_quantity->width() - textRoom(*m_quantity) + text));
    if (!m_quantity->hasFocus())
        m_quantity->setCursorPosition(0);
}

QString TradeItemRow::qty(double value) const {
    return formatQuantity(m_context.formats.formatter(), value);
}

QString TradeItemRow::money(double value) const {
    return (m_look.dollarSale ? QStringLiteral("$") : QString()) +
           formatCounterMoney(m_context.formats.formatter(), value, m_look.dollarSale);
}

void TradeItemRow::present(const Look& look) {
    m_look = look;
    const ProductTraderDto& line = look.line;
    const bool unknown = isUnknown();
    const QString lineState = unknown ? QStringLiteral("unknown") : look.topRow ? QStringLiteral("top") : QString();
    if (property("lineState").toString() != lineState) {
        setProperty("lineState", lineState);
        repolish(*this);
    }
    m_number->setText(QString::number(m_index + 1) + u'.');
    m_name->setText(unknown ? line.name + QStringLiteral(" 🔍") : line.name);
    QFont nameFont = m_name->font();
    nameFont.setUnderline(unknown);
    nameFont.setPixelSize(18);
    m_name->setFont(nameFont);
    if (m_name->property("unknown") != unknown) {
        m_name->setProperty("unknown", unknown);
        repolish(*m_name);
    }

    m_minus->setEnabled(!look.backing && line.tradedQuantity > 0);
    if (!m_quantity->hasFocus() && m_quantity->text() != qty(line.tradedQuantity))
        m_quantity->setText(qty(line.tradedQuantity));
    m_optTag->setVisible(look.wholesale);
    m_unitPrice->setText(money(lineUnitPrice(line, look.dollarSale)));
    m_total->setText(m_context.tr.text(QStringLiteral("counter_line.total")) + money(lineTotal(line, look.dollarSale)));
    m_delete->setVisible(!look.backing);
}

bool TradeItemRow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_name) {
            if (isUnknown())
                showLinkDialog();
            else
                focusQuantity();
            return true;
        }
        if (watched == m_quantity) {
            focusQuantity();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TradeItemRow::mousePressEvent(QMouseEvent* event) {
    if (!isUnknown())
        focusQuantity();
    QFrame::mousePressEvent(event);
}

void TradeItemRow::focusQuantity() {
    m_quantity->setFocus(Qt::MouseFocusReason);
    m_quantity->selectAll();
}

// The line's `amount` is the stock left once its quantity is sold; the quantity may take
// the whole stock.
double TradeItemRow::stockOfLine() const {
    return m_look.line.amount + m_look.line.tradedQuantity;
}

void TradeItemRow::onQuantityEdited(const QString& text) {
    if (text.isEmpty() || text.endsWith(u'.') || text.endsWith(u','))
        return;
    const std::optional<double> quantity = readTypedNumber(m_context.formats.formatter().config(), text);
    if (!quantity)
        return;
    const double stock = stockOfLine();
    if (!m_look.saleMinus && *quantity > stock) {
        alert(m_context.tr.text(QStringLiteral("Mahsulot yetarli emas. Mavjud: ")) +
              ShownUnits::pieces(m_context.tr, qty(stock)));
        m_quantity->setText(qty(stock));
        m_context.bloc.add(UpdateCount{m_index, stock});
        return;
    }
    m_context.bloc.add(UpdateCount{m_index, *quantity});
}

void TradeItemRow::onQuantitySubmitted() {
    const double quantity = readTypedNumber(m_context.formats.formatter().config(), m_quantity->text()).value_or(1.0);
    m_quantity->setText(qty(quantity));
    m_quantity->clearFocus();
}

void TradeItemRow::step(double delta) {
    m_quantity->clearFocus();
    const ProductTraderDto& line = m_look.line;
    const double next = std::max(0.0, line.tradedQuantity + delta);
    if (delta > 0 && !m_look.saleMinus && next > stockOfLine()) {
        alert(m_context.tr.text(QStringLiteral("Maxsulot yetarli emas. Mavjud: ")) +
              ShownUnits::pieces(m_context.tr, qty(stockOfLine())));
        return;
    }
    m_quantity->setText(qty(next));
    m_context.bloc.add(UpdateCount{m_index, next});
}

void TradeItemRow::alert(const QString& text) {
    auto* box = new AppDialog(m_context.tr.text(QStringLiteral("Ogohlantirish!")), window());
    box->setObjectName(QStringLiteral("stockAlert"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTitleIcon(QStringLiteral("error"), AppColors::danger);
    QLabel* message = plainLabel(text, box, QStringLiteral("stockAlertText"), LabelWrap::Words);
    box->content()->addWidget(message);
    auto* ok = new QPushButton(m_context.tr.text(QStringLiteral("OK")), box);
    ok->setObjectName(QStringLiteral("stockAlertOk"));
    ok->setProperty("role", QStringLiteral("primary"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, box, &QDialog::accept);
    box->content()->addWidget(ok, 0, Qt::AlignRight);
    box->open();
}

void TradeItemRow::showLinkDialog() {
    auto* dialog = new LinkDialog(m_context, m_index, m_look.line, window());
    dialog->open();
}

TradeTable::TradeTable(CounterContext& context, QWidget* parent) : QWidget(parent), m_context(context) {
    setObjectName(QStringLiteral("tradeTable"));
    auto* column = flushColumn(this);
    m_scroll = framelessScroll(this);
    m_body = new QWidget;
    m_rowsLayout = flushColumn(m_body);
    m_rowsLayout->setSpacing(4);
    m_empty = plainLabel(QString(), m_body, QStringLiteral("emptyCartHint"), LabelWrap::Words);
    m_empty->setAlignment(Qt::AlignCenter);
    bindText(*m_empty, m_context.tr, QStringLiteral("counter.empty_cart"));
    m_rowsLayout->addWidget(m_empty, 1);
    m_rowsLayout->addStretch();
    m_scroll->setWidget(m_body);
    column->addWidget(m_scroll);
    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &TradeTable::render);
    connect(&m_context.formats, &NumberFormatStore::changed, this, &TradeTable::render);
    render();
}

TradeItemRow* TradeTable::rowOf(int index) const {
    return index >= 0 && index < m_rows.size() ? m_rows[index] : nullptr;
}

void TradeTable::render() {
    const TradeWindowState& state = m_context.bloc.state();
    const QList<ProductTraderDto>& lines = state.selectedProducts;
    const int count = static_cast<int>(lines.size());
    if (m_rows.size() != count) {
        for (TradeItemRow* row : m_rows) {
            row->hide();
            row->deleteLater();
        }
        m_rows.clear();
        for (int index = 0; index < count; ++index)
            m_rows.append(new TradeItemRow(m_context, index, m_body));
        // Newest first: the last line of the cart is the top row.
        for (int position = 0; position < count; ++position)
            m_rowsLayout->insertWidget(position, m_rows[count - 1 - position]);
    }
    m_empty->setVisible(count == 0);
    TradeItemRow::Look look;
    look.dollarSale = state.tradeUploadModel.dollarTrade;
    look.wholesale = state.priceType == PriceType::wholesale;
    look.backing = state.backing.value_or(false);
    look.saleMinus = state.businessModel.saleMinus;
    for (int index = 0; index < count; ++index) {
        look.line = lines[index];
        look.topRow = index == count - 1;
        m_rows[index]->present(look);
    }
}

}  // namespace kavsar::counter
