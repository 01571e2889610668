#include "features/manufacturing/edit_content/edit_content_page_new.h"

#include "core/repositories/manufacture_repository.h"
#include "core/translation/tr.h"
#include "features/manufacturing/common/typed_amount.h"
#include "features/manufacturing/edit_content/edit_content_bloc.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/numbers/money.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::manufacturing {

namespace {

constexpr int kFiguresNarrowWidth = 600;

double figuresMoney(double value) {
    return toolkit::numbers::roundMoney(value);
}

QString figuresWholeSum(const Tr& tr, double value) {
    return QString::number(qint64(std::round(value))) + u' ' + ShownUnits::som(tr, ShownUnits::Spelling::Turned);
}

QLabel* figuresLabel(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    return label;
}

QLineEdit* figuresField(QVBoxLayout* layout, QWidget* parent, const Tr& tr, const QString& labelKey, double value,
                        const QString& name) {
    QLabel* label = figuresLabel(QString(), parent);
    bindText(*label, tr, labelKey);
    layout->addWidget(label);
    auto* field = new QLineEdit(decimalText(value), parent);
    field->setObjectName(name);
    layout->addWidget(field);
    return field;
}

// A money field: blank counts as 0; text that is no number stops the save.
std::optional<double> figuresMoneyOf(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0.0;
    const std::optional<double> value = typedNumber(text);
    return value ? std::optional(figuresMoney(*value)) : std::nullopt;
}

QString figuresNotANumber(const Tr& tr, const QString& label) {
    return tr.text(QStringLiteral("edit_content.not_a_number")).arg(label);
}

}  // namespace

EditContentPageNew::EditContentPageNew(SingleContentModelNew model, QString contentId,
                                       ManufactureRepository& repository, const Tr& tr, std::function<void(bool)> close,
                                       QWidget* parent)
    : QWidget(parent),
      m_model(std::move(model)),
      m_contentId(std::move(contentId)),
      m_repository(repository),
      m_tr(tr),
      m_close(std::move(close)) {
    setObjectName(QStringLiteral("editContentPageNew"));
    const ContentModelNew& recipe = m_model.content;
    auto* layout = flushColumn(this);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("editContentNewBar"));
    fillBackground(*bar, AppColors::primary);
    setTextColour(*bar, Qt::white);
    auto* barLayout = new QHBoxLayout(bar);
    auto* back = iconButton(bar, QStringLiteral("editContentNewBack"), tr, QStringLiteral("edit_content.back"),
                            QStringLiteral("arrow_back"), Qt::white, 22);
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] {
        if (m_close)
            m_close(false);
    });
    barLayout->addWidget(back);
    QLabel* title = figuresLabel(QString(), bar);
    followLanguage(*title, tr, [title, &tr, name = recipe.product.name] {
        title->setText(tr.text(QStringLiteral("edit_content.product")).arg(name));
    });
    title->setObjectName(QStringLiteral("editContentNewTitle"));
    barLayout->addWidget(title, 1);
    layout->addWidget(bar);

    QScrollArea* scroll = framelessScroll(this);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);

    auto* lines = new QGroupBox(body);
    followLanguage(*lines, tr,
                   [lines, &tr] { lines->setTitle(tr.text(QStringLiteral("edit_content.inner_products"))); });
    auto* linesLayout = new QVBoxLayout(lines);
    m_table = linesTable(lines);
    m_cards = linesCards(lines);
    linesLayout->addWidget(m_table);
    linesLayout->addWidget(m_cards);
    m_cards->hide();
    column->addWidget(lines);

    auto* figures = new QWidget(body);
    figures->setFixedWidth(400);
    auto* figuresLayout = flushColumn(figures);
    m_quantity = figuresField(figuresLayout, figures, tr, QStringLiteral("edit_content.quantity"), recipe.quantity,
                              QStringLiteral("editContentNewQuantity"));
    m_contentPrice = figuresField(figuresLayout, figures, tr, QStringLiteral("edit_content.material_price"),
                                  recipe.contentPrice, QStringLiteral("editContentNewPrice"));
    m_cost = figuresField(figuresLayout, figures, tr, QStringLiteral("edit_content.extra_cost"), recipe.cost,
                          QStringLiteral("editContentNewCost"));
    // The recipe as read carries no salary sum.
    m_salaryCost = figuresField(figuresLayout, figures, tr, QStringLiteral("edit_content.salary"), 0.0,
                                QStringLiteral("editContentNewSalary"));
    QLabel* salaryNote = figuresLabel(QString(), figures);
    bindText(*salaryNote, tr, QStringLiteral("edit_content.salary_note"));
    figuresLayout->addWidget(salaryNote);
    column->addWidget(figures);

    column->addWidget(costLines(body));

    m_save = roleButton(QString(), body, QStringLiteral("editContentNewSave"), ButtonRole::primary);
    // The icon first: setting it clears the button's text.
    AppStyle::setIcon(*m_save, QStringLiteral("save"), Qt::white, 18);
    bindText(*m_save, tr, QStringLiteral("edit_content.save_figures"));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    column->addWidget(m_save, 0, Qt::AlignLeft);
    column->addStretch(1);

    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
}

EditContentPageNew::~EditContentPageNew() = default;

QWidget* EditContentPageNew::linesTable(QWidget* parent) {
    const QList<ContentProductModelNew>& lines = m_model.content.contentProducts;
    auto* table = new QTableWidget(int(lines.size()), 5, parent);
    table->setObjectName(QStringLiteral("editContentNewLines"));
    followLanguage(*table, m_tr, [table, &tr = m_tr] {
        table->setHorizontalHeaderLabels(
            {tr.text(QStringLiteral("edit_content.column_name")), tr.text(QStringLiteral("edit_content.quantity")),
             tr.text(QStringLiteral("edit_content.column_unit")), tr.text(QStringLiteral("edit_content.column_price")),
             tr.text(QStringLiteral("edit_content.column_total"))});
    });
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int row = 0; row < lines.size(); ++row) {
        const ContentProductModelNew& line = lines[row];
        const QString measurement = line.measurementName.value_or(QString());
        const QStringList cells{line.product.name, decimalText(line.quantity),
                                measurement.isEmpty() ? QStringLiteral("-") : measurement,
                                figuresWholeSum(m_tr, line.product.salePrice), figuresWholeSum(m_tr, line.totalPrice)};
        for (int column = 0; column < cells.size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    table->setMinimumHeight(qMin(60 + 32 * int(lines.size()), 320));
    return table;
}

QWidget* EditContentPageNew::linesCards(QWidget* parent) {
    auto* cards = new QWidget(parent);
    cards->setObjectName(QStringLiteral("editContentNewCards"));
    auto* layout = flushColumn(cards);
    int index = 0;
    for (const ContentProductModelNew& line : m_model.content.contentProducts) {
        auto* card = new QGroupBox(cards);
        card->setObjectName(QStringLiteral("editContentNewCard_%1").arg(index++));
        auto* cardLayout = new QVBoxLayout(card);
        QLabel* name = figuresLabel(line.product.name, card);
        makeBold(*name);
        cardLayout->addWidget(name);
        const QString measurement = line.measurementName.value_or(QString());
        const QString quantity = measurement.isEmpty() ? decimalText(line.quantity)
                                                       : decimalText(line.quantity) + QLatin1Char(' ') + measurement;
        QLabel* figures = figuresLabel(QString(), card);
        followLanguage(
            *figures, m_tr, [figures, &tr = m_tr, quantity, price = line.product.salePrice, total = line.totalPrice] {
                figures->setText(tr.text(QStringLiteral("edit_content.card_quantity")).arg(quantity) + u'\n' +
                                 tr.text(QStringLiteral("edit_content.card_price")).arg(figuresWholeSum(tr, price)) +
                                 u'\n' +
                                 tr.text(QStringLiteral("edit_content.card_total")).arg(figuresWholeSum(tr, total)));
            });
        figures->setObjectName(QStringLiteral("editContentNewCardText"));
        cardLayout->addWidget(figures);
        layout->addWidget(card);
    }
    return cards;
}

QWidget* EditContentPageNew::costLines(QWidget* parent) {
    auto* costs = new QGroupBox(parent);
    followLanguage(*costs, m_tr,
                   [costs, &tr = m_tr] { costs->setTitle(tr.text(QStringLiteral("edit_content.extra_costs"))); });
    costs->setObjectName(QStringLiteral("editContentNewCosts"));
    auto* layout = new QVBoxLayout(costs);
    int index = 0;
    for (const CostGetDto& line : m_model.content.costGetDtoList) {
        auto* row = new QHBoxLayout;
        row->addWidget(figuresLabel(line.costTypeName, costs), 1);
        auto* sum = new QLineEdit(decimalText(line.sum), costs);
        sum->setObjectName(QStringLiteral("editContentNewCostSum_%1").arg(index++));
        bindPlaceholder(*sum, m_tr, QStringLiteral("edit_content.sum"));
        sum->setMaximumWidth(240);
        row->addWidget(sum);
        layout->addLayout(row);
        m_costSums.append(sum);
    }
    return costs;
}

void EditContentPageNew::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = event->size().width() < kFiguresNarrowWidth;
    m_table->setVisible(!narrow);
    m_cards->setVisible(narrow);
}

std::optional<ContentUploadModel> EditContentPageNew::record(QString* problem) const {
    const auto refuse = [problem](const QString& why) -> std::optional<ContentUploadModel> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    // A recipe that yields nothing could never be costed per unit.
    const std::optional<double> quantity = typedNumber(m_quantity->text().trimmed());
    if (!quantity)
        return refuse(figuresNotANumber(m_tr, m_tr.text(QStringLiteral("edit_content.quantity"))));
    if (*quantity <= 0.0)
        return refuse(m_tr.text(QStringLiteral("edit_content.quantity_positive")));
    const std::optional<double> contentPrice = figuresMoneyOf(m_contentPrice);
    if (!contentPrice)
        return refuse(figuresNotANumber(m_tr, m_tr.text(QStringLiteral("edit_content.material_price"))));
    const std::optional<double> cost = figuresMoneyOf(m_cost);
    if (!cost)
        return refuse(figuresNotANumber(m_tr, m_tr.text(QStringLiteral("edit_content.extra_cost"))));
    const std::optional<double> salaryCost = figuresMoneyOf(m_salaryCost);
    if (!salaryCost)
        return refuse(figuresNotANumber(m_tr, m_tr.text(QStringLiteral("edit_content.salary"))));

    const ContentModelNew& recipe = m_model.content;
    ContentUploadModel body;
    body.branchId = recipe.branch.id;
    body.contentPrice = *contentPrice;
    // Each line keeps the total it was stored with: later runs are costed from it.
    for (const ContentProductModelNew& line : recipe.contentProducts) {
        ContentProductDtoList sent;
        sent.byProduct = line.byProduct;
        sent.productId = line.product.id;
        sent.quantity = line.quantity;
        sent.totalPrice = line.totalPrice;
        body.contentProductDtoList.append(sent);
    }
    body.cost = *cost;
    body.salaryCost = *salaryCost;
    for (qsizetype i = 0; i < recipe.costGetDtoList.size(); ++i) {
        const std::optional<double> sum = figuresMoneyOf(m_costSums[i]);
        if (!sum)
            return refuse(figuresNotANumber(m_tr, recipe.costGetDtoList[i].costTypeName));
        body.costDtoList.append(CostDtoList{recipe.costGetDtoList[i].costTypeId, *sum, std::nullopt});
    }
    body.costEachOne = recipe.costEachOne;
    body.productId = recipe.product.id;
    body.quantity = *quantity;
    body.totalPrice = recipeTotal(body.contentPrice, body.cost + body.salaryCost, body.quantity, body.costEachOne);
    return body;
}

QCoro::Task<void> EditContentPageNew::save() {
    QString problem;
    const std::optional<ContentUploadModel> body = record(&problem);
    if (!body) {
        AppToast::errorToast(this, problem);
        co_return;
    }
    // One save at a time: a second press would send the same recipe again.
    m_save->setEnabled(false);
    const QPointer<EditContentPageNew> self(this);
    bool saved = false;
    try {
        QCoro::Task<bool> sending = m_repository.editContent(m_contentId, *body);
        saved = co_await sending;
    } catch (...) {
    }
    if (!self)
        co_return;
    m_save->setEnabled(true);
    if (!saved) {
        AppToast::errorToast(this, m_tr.text(QStringLiteral("edit_content.save_failed")));
        co_return;
    }
    AppToast::successToast(this, m_tr.text(QStringLiteral("edit_content.edited")));
    if (m_close)
        m_close(true);
}

}  // namespace kavsar::manufacturing
