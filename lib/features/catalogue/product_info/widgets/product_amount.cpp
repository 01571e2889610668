#include "features/catalogue/product_info/widgets/product_amount.h"

#include "core/repositories/failure_text.h"
#include "core/repositories/product_repository.h"
#include "core/translation/tr.h"
#include "features/catalogue/reference/catalogue_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/date_extensions.h"
#include "kit/style/error_and_retry.h"
#include "kit/style/number_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::catalogue {

namespace {

Q_LOGGING_CATEGORY(lcProductAmount, "kavsar.products.amount")

enum HistoryPage { HistoryLoading = 0, HistoryShown = 1, HistoryFailed = 2 };

QString wholePart(double value) {
    return std::isfinite(value) ? CalculatePrecentX::toDoubleToInt(value) : QStringLiteral("0");
}

QWidget* amountBusy(QWidget* parent, const QString& name) {
    QProgressBar* ring = busyBar(parent, name);
    return ring;
}

}  // namespace

ProductAmountDataSource::ProductAmountDataSource(ProductRepository& products, QString productId)
    : m_products(products), m_productId(std::move(productId)) {}

QCoro::Task<ProductAmountRows> ProductAmountDataSource::getRows(int startIndex, int count) {
    const int size = count > 0 ? count : 10;
    try {
        QCoro::Task<ProductAmountModel> loading = m_products.getProductAmount(startIndex / size, m_productId, size);
        const ProductAmountModel page = co_await loading;
        for (const ProductAmountList& movement : page.aboutDtoList) {
            qCDebug(lcProductAmount).noquote()
                << "movement" << movement.name << movement.description << movement.amount << movement.measurement;
        }
        ProductAmountRows rows;
        rows.total = page.totalItem;
        rows.rows = page.aboutDtoList;
        co_return rows;
    } catch (const NetworkExceptions&) {
        throw PlainException(failureText(QStringLiteral("Xatolik yuz berdi"), std::current_exception()));
    } catch (const NoInternetConnection&) {
        throw PlainException(failureText(QStringLiteral("Malumot mavjud emas"), std::current_exception()));
    }
}

QString movementText(const ProductAmountList& movement, const Tr& tr) {
    const QString word = movement.description.toUpper();
    QString text = movement.description;
    if (word == u"XOMASHYO")
        text = tr.text(QStringLiteral("productAmount.raw_material"));
    else if (word == u"SOTILDI")
        text = tr.text(QStringLiteral("productAmount.sold"));
    else if (word == u"XARID QILINDI")
        text = tr.text(QStringLiteral("productAmount.purchased"));
    return movement.revision ? tr.text(QStringLiteral("Reviziya: ")) + text : text;
}

ProductAmountWidget::ProductAmountWidget(ProductRepository& products, QString productId, Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_source(products, std::move(productId)),
      m_tr(tr),
      m_stack(new QStackedWidget(this)),
      m_rowsHolder(nullptr),
      m_steps(makePageSteps(this)) {
    setObjectName(QStringLiteral("ProductAmountWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = plainLabel(tr.text(QStringLiteral("productStar.stock_date")), this, QStringLiteral("historyTitle"));

    layout->addWidget(title);
    layout->addWidget(m_stack, 1);
    m_stack->addWidget(amountBusy(m_stack, QStringLiteral("historyLoading")));
    auto* scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    m_rowsHolder = new QVBoxLayout(holder);
    scroll->setWidget(holder);
    m_stack->addWidget(scroll);
    auto* errorPage = new QWidget(m_stack);
    new QVBoxLayout(errorPage);
    m_stack->addWidget(errorPage);

    placePageSteps(m_steps, *layout, m_tr,
                   {QStringLiteral("historyRowsPerPage"), QStringLiteral("historyPrevious"),
                    QStringLiteral("historyNext"), QStringLiteral("historyPageLabel")});
    connect(m_steps.perPage, &QComboBox::activated, this,
            [this] { setRowsPerPage(m_steps.perPage->currentData().toInt()); });
    connect(m_steps.previous, &QPushButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_steps.next, &QPushButton::clicked, this, [this] { setPage(m_page + 1); });
    load();
}

void ProductAmountWidget::setPage(int page) {
    if (page < 0 || (page > m_page && qint64(page) * m_rowsPerPage >= m_total))
        return;
    m_page = page;
    load();
}

void ProductAmountWidget::setRowsPerPage(int rows) {
    m_rowsPerPage = rows;
    m_page = 0;
    load();
}

QCoro::Task<void> ProductAmountWidget::load() {
    const QPointer<ProductAmountWidget> self(this);
    const quint64 generation = ++m_generation;
    m_stack->setCurrentIndex(HistoryLoading);
    std::optional<ProductAmountRows> page;
    QString failure;
    try {
        QCoro::Task<ProductAmountRows> loading = m_source.getRows(m_page * m_rowsPerPage, m_rowsPerPage);
        page = co_await loading;
    } catch (const PlainException& error) {
        failure = error.message();
    } catch (const std::exception&) {
        failure = failureText(QStringLiteral("Xatolik yuz berdi"), std::current_exception());
    }
    if (!self || generation != m_generation)
        co_return;
    if (!page) {
        retireWidget(m_error);
        QWidget* errorPage = m_stack->widget(HistoryFailed);
        m_error = new ErrorAndRetry(
            failure, [this] { load(); }, errorPage);
        m_error->setObjectName(QStringLiteral("historyError"));
        errorPage->layout()->addWidget(m_error);
        m_stack->setCurrentIndex(HistoryFailed);
        co_return;
    }
    m_total = page->total;
    retireWidget(m_rows);
    m_rows = new QWidget(this);
    m_rows->setObjectName(QStringLiteral("historyRows"));
    auto* layout = new QVBoxLayout(m_rows);
    for (const ProductAmountList& movement : page->rows)
        layout->addWidget(row(movement, m_rows));
    layout->addStretch();
    m_rowsHolder->insertWidget(0, m_rows);
    m_stack->setCurrentIndex(HistoryShown);
    m_steps.label->setText(QStringLiteral("%1 / %2")
                               .arg(m_page + 1)
                               .arg(std::max<qint64>(1, (m_total + m_rowsPerPage - 1) / m_rowsPerPage)));
    enablePageSteps(m_steps, m_page, m_rowsPerPage, m_total);
}

QWidget* ProductAmountWidget::row(const ProductAmountList& movement, QWidget* parent) const {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("movementRow"));
    line->setMinimumHeight(110);
    auto* layout = new QHBoxLayout(line);
    layout->addWidget(
        plainLabel(TimestampToFormattedDate::toFormattedDate(movement.date), line, QStringLiteral("movementDate")), 0,
        Qt::AlignTop);
    auto* mark = new QFrame(line);
    mark->setFixedWidth(3);
    mark->setObjectName(QStringLiteral("movementMark"));
    layout->addWidget(mark);
    auto* column = new QVBoxLayout;
    column->addWidget(plainLabel(movement.name, line, QStringLiteral("movementName")));
    const QString whole = wholePart(movement.amount);
    auto* badge = plainLabel(movementText(movement, m_tr), line, QStringLiteral("movementBadge"));
    const bool out = whole.startsWith(u'-');
    badge->setProperty("outgoing", out);

    column->addWidget(badge, 0, Qt::AlignLeft);
    column->addWidget(plainLabel(whole + u' ' + movement.measurement, line, QStringLiteral("movementAmount")));
    if (movement.revision) {
        const QString unit =
            movement.measurement.isEmpty() ? m_tr.text(QStringLiteral("birlik")) : movement.measurement;
        column->addWidget(plainLabel(
            m_tr.text(QStringLiteral("Reviziya miqdori: ")) + decimalText(movement.revisionAmount) + u' ' + unit, line,
            QStringLiteral("movementRevision")));
    }
    layout->addLayout(column, 1);
    return line;
}

ProductAmountDialog::ProductAmountDialog(QString productId, ProductRepository& products, Tr& tr, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("Filiallardagi qoldiq")), parent),
      m_products(products),
      m_tr(tr),
      m_body(nullptr),
      m_content(nullptr) {
    setObjectName(QStringLiteral("ProductAmountDialog"));
    setTitleIcon(QStringLiteral("store"), AppColors::primary);
    setMaximumSize(500, 600);
    resize(460, 480);
    QVBoxLayout* layout = content();
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    QPushButton* cancel = translatedButton(tr, QStringLiteral("cancel"), this, QStringLiteral("amountDialogCancel"));
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &AppDialog::reject);
    m_content = amountBusy(this, QStringLiteral("amountLoading"));
    m_body->addWidget(m_content);
    load(std::move(productId));
}

QCoro::Task<void> ProductAmountDialog::load(QString productId) {
    const QPointer<ProductAmountDialog> self(this);
    std::optional<QList<boost::json::object>> branches;
    QString failure;
    try {
        QCoro::Task<QList<boost::json::object>> loading = m_products.getProductAmountByBranches(productId);
        branches = co_await loading;
    } catch (const PlainException& error) {
        failure = error.message();
    } catch (const std::exception&) {
        failure = failureText(QStringLiteral("Xatolik yuz berdi"), std::current_exception());
    }
    if (!self)
        co_return;
    if (!branches) {
        showError(failure);
        co_return;
    }
    try {
        showBranches(*branches);
    } catch (const std::exception&) {
        // An entry of another shape than a branch's stock.
        showError(failureText(QStringLiteral("Server bilan aloqa yo‘q"), std::current_exception()));
    }
}

void ProductAmountDialog::showError(const QString& text) {
    retireWidget(m_content);
    m_content = new QWidget(this);
    auto* layout = new QVBoxLayout(m_content);
    auto* icon = new QLabel(m_content);
    icon->setPixmap(QIcon(catalogue::catalogue_icons::error).pixmap(48, 48));
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    auto* message = plainLabel(text.isEmpty() ? m_tr.text(QStringLiteral("Xatolik yuz berdi")) : text, m_content,
                               QStringLiteral("amountError"), LabelWrap::Words);

    layout->addWidget(message);
    m_body->addWidget(m_content);
}

void ProductAmountDialog::showBranches(const QList<boost::json::object>& branches) {
    struct BranchStock {
        double amount;
        QString name;
        QString unit;
    };
    // Read whole before anything is shown: an entry of another shape fails the lot.
    QList<BranchStock> stock;
    for (const boost::json::object& entry : branches) {
        const toolkit::json::Reader reader(entry);
        stock.append({reader.decimal("amount"), reader.text("branchName", QStringLiteral("Noma'lum")),
                      reader.text("measurement")});
    }
    retireWidget(m_content);
    if (stock.isEmpty()) {
        m_content = new QWidget(this);
        auto* layout = new QVBoxLayout(m_content);
        auto* icon = new QLabel(m_content);
        icon->setPixmap(QIcon(catalogue::catalogue_icons::box).pixmap(48, 48));
        layout->addWidget(icon, 0, Qt::AlignHCenter);
        layout->addWidget(plainLabel(m_tr.text(QStringLiteral("Hech qaysi filialda qoldiq yo'q")), m_content,
                                     QStringLiteral("amountEmpty")),
                          0, Qt::AlignHCenter);
        m_body->addWidget(m_content);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* layout = new QVBoxLayout(list);
    for (const auto& [amount, name, unit] : stock) {
        auto* line = new QWidget(list);
        line->setObjectName(QStringLiteral("branchAmountRow"));
        auto* row = new QHBoxLayout(line);
        QLabel* letter = plainLabel(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper(), line,
                                    QStringLiteral("branchLetter"));
        letter->setAlignment(Qt::AlignCenter);
        letter->setFixedSize(32, 32);
        line->setProperty("inStock", amount > 0);
        row->addWidget(letter);
        row->addWidget(plainLabel(name, line, QStringLiteral("branchName"), LabelWrap::Words), 1);
        auto* chip = plainLabel(QString::number(amount, 'f', 2) + u' ' + unit, line, QStringLiteral("branchAmount"));

        row->addWidget(chip);
        layout->addWidget(line);
    }
    layout->addStretch();
    scroll->setWidget(list);
    m_content = scroll;
    m_body->addWidget(m_content);
}

}  // namespace kavsar::catalogue
