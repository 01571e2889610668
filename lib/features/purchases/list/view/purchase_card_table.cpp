#include "features/purchases/list/view/purchase_card_table.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/date_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::purchases {

namespace {

QPushButton* purchaseCardAction(QWidget* parent, const QString& name, const QString& icon, const QString& tip) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setFixedSize(36, 36);
    AppStyle::setIcon(*button, icon, AppColors::white, 18);
    return button;
}

QLabel* purchaseCardLine(QWidget* parent, const QString& name, const QString& text) {
    return plainLabel(text, parent, name, LabelWrap::Words);
}

}  // namespace

PurchaseCardTable::PurchaseCardTable(std::unique_ptr<FetchPurchaseDataSource> source, const Tr& tr,
                                     const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("purchaseCardTable"));
    auto* layout = flushColumn(this);
    auto* heading = new QLabel(tr.text(QStringLiteral("purchase_list")), this);
    heading->setObjectName(QStringLiteral("purchaseCardHeading"));
    heading->setFixedHeight(kHeadingHeight);
    layout->addWidget(heading);

    m_views = new QStackedWidget(this);
    m_busy = progressRing(m_views, QStringLiteral("purchaseCardsLoading"));
    m_views->addWidget(m_busy);
    auto* scroll = framelessScroll(m_views, QStringLiteral("purchaseCardRows"));
    auto* host = new QWidget(scroll);
    m_cards = new QVBoxLayout(host);
    m_cards->setSpacing(8);
    scroll->setWidget(host);
    m_views->addWidget(scroll);
    m_empty = new QLabel(tr.text(QStringLiteral("purchases.empty")), m_views);
    m_empty->setObjectName(QStringLiteral("purchaseCardsEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_views->addWidget(m_empty);
    auto* failureView = new QWidget(m_views);
    auto* failureColumn = new QVBoxLayout(failureView);
    failureColumn->addStretch(1);
    m_failure = plainLabel(QString(), failureView, QStringLiteral("purchaseCardsFailure"), LabelWrap::Words);
    m_failure->setAlignment(Qt::AlignCenter);
    failureColumn->addWidget(m_failure);
    auto* retry = new QPushButton(tr.text(QStringLiteral("Qayta urinish")), failureView);
    retry->setObjectName(QStringLiteral("purchaseCardsRetry"));
    connect(retry, &QPushButton::clicked, this, [this] { reload(); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    m_views->addWidget(failureView);
    layout->addWidget(m_views, 1);

    auto* pager = new QHBoxLayout;
    pager->addStretch(1);
    m_perPage = new QComboBox(this);
    m_perPage->setObjectName(QStringLiteral("purchaseCardsPerPage"));
    for (const int rows : {15, 30, 60})
        m_perPage->addItem(QString::number(rows), rows);
    connect(m_perPage, &QComboBox::activated, this, [this](int index) {
        m_rowsPerPage = m_perPage->itemData(index).toInt();
        m_page = 0;
        reload();
    });
    m_previous = new QPushButton(this);
    m_previous->setObjectName(QStringLiteral("purchaseCardsPrevious"));
    AppStyle::setIcon(*m_previous, QStringLiteral("chevron_left"), AppColors::mutedText, 20);
    connect(m_previous, &QPushButton::clicked, this, [this] {
        --m_page;
        reload();
    });
    m_pageLabel = plainLabel(QString(), this, QStringLiteral("purchaseCardsPage"));
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("purchaseCardsNext"));
    AppStyle::setIcon(*m_next, QStringLiteral("chevron_right"), AppColors::mutedText, 20);
    connect(m_next, &QPushButton::clicked, this, [this] {
        ++m_page;
        reload();
    });
    pager->addWidget(m_perPage);
    pager->addWidget(m_previous);
    pager->addWidget(m_pageLabel);
    pager->addWidget(m_next);
    layout->addLayout(pager);
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    connect(&m_formats, &NumberFormatStore::changed, this, [this] {
        if (m_views->currentIndex() == 1)
            showRows();
    });
}

PurchaseCardTable::~PurchaseCardTable() = default;

void PurchaseCardTable::setFilters(const FetchPurchaseDataSource::Filters& filters) {
    if (filters == m_source->filters())
        return;
    m_source->setFilters(filters);
    m_page = 0;
    reload();
}

void PurchaseCardTable::reload() {
    // Pages read while out of sight would only be thrown away; the table reads once shown.
    m_stale = true;
    if (isVisible())
        load();
}

void PurchaseCardTable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale)
        load();
}

QCoro::Task<void> PurchaseCardTable::load() {
    QPointer<PurchaseCardTable> self(this);
    m_stale = false;
    const quint64 generation = ++m_generation;
    m_views->setCurrentWidget(m_busy);
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    QString failure;
    PurchaseCardRows answer;
    try {
        QCoro::Task<PurchaseCardRows> read = m_source->getRows(m_page * m_rowsPerPage, m_rowsPerPage);
        answer = co_await read;
    } catch (const PlainException& e) {
        failure = e.message();
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception());
    } catch (...) {
        failure = QStringLiteral("Noma’lum xatolik");
    }
    // Only the newest read is shown.
    if (!self || generation != m_generation)
        co_return;
    if (!failure.isNull()) {
        showFailure(failure.isEmpty() ? QStringLiteral("Noma’lum xatolik") : failure);
        co_return;
    }
    m_rows = answer.rows;
    m_total = answer.total;
    showRows();
}

void PurchaseCardTable::showFailure(const QString& message) {
    m_failure->setText(message);
    m_views->setCurrentIndex(3);
    m_pageLabel->clear();
}

void PurchaseCardTable::showRows() {
    retireLayoutItems(*m_cards);
    const qint64 pages = m_total > 0 ? (m_total + m_rowsPerPage - 1) / m_rowsPerPage : 0;
    m_pageLabel->setText(pages > 0 ? QStringLiteral("%1 / %2").arg(m_page + 1).arg(pages) : QString());
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pages);
    if (m_rows.isEmpty()) {
        m_views->setCurrentWidget(m_empty);
        return;
    }
    int number = 1;
    for (const PurchaseModel& purchase : m_rows)
        m_cards->addWidget(buildCard(purchase, number++));
    m_cards->addStretch(1);
    m_views->setCurrentIndex(1);
}

QWidget* PurchaseCardTable::buildCard(const PurchaseModel& purchase, int number) {
    const Tr& tr = m_tr;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("purchaseCard"));
    card->setProperty("purchaseId", purchase.id);
    card->setFixedHeight(kRowHeight);
    auto* column = new QVBoxLayout(card);
    const auto labelled = [&tr](const char* key, const QString& value) {
        return tr.text(QString::fromLatin1(key)) + QStringLiteral(": ") + value;
    };
    auto* top = new QHBoxLayout;
    QLabel* index = purchaseCardLine(
        card, QStringLiteral("purchaseCardIndex"),
        tr.text(QStringLiteral("purchaseCard.index")) + QStringLiteral("  #") + QString::number(number));
    top->addWidget(index, 1);
    top->addWidget(purchaseCardLine(card, QStringLiteral("purchaseCardDate"),
                                    TimestampToFormattedDate::toFormattedDate(purchase.date)));
    column->addLayout(top);
    auto* invoiceRow = new QHBoxLayout;
    invoiceRow->addWidget(purchaseCardLine(card, QStringLiteral("purchaseCardInvoice"),
                                           labelled("purchaseCard.invoice", purchase.invoice)),
                          1);
    invoiceRow->addWidget(purchaseCardLine(card, QStringLiteral("purchaseCardBranch"),
                                           labelled("purchaseCard.branch", purchase.branch.name)),
                          1);
    column->addLayout(invoiceRow);
    QString buyer = purchase.seller.username.trimmed().isEmpty() ? purchase.seller.id : purchase.seller.username;
    if (buyer.isEmpty())
        buyer = QStringLiteral("—");
    column->addWidget(
        purchaseCardLine(card, QStringLiteral("purchaseCardBuyer"), labelled("purchaseCard.purchased_by", buyer)));
    column->addWidget(purchaseCardLine(card, QStringLiteral("purchaseCardSupplier"),
                                       labelled("purchaseCard.supplier", purchase.supplier.name)));
    auto* sums = new QHBoxLayout;
    QLabel* total =
        purchaseCardLine(card, QStringLiteral("purchaseCardTotal"),
                         labelled("purchaseCard.total_amount", m_formats.formatter().format(purchase.totalSum)));
    QLabel* debt =
        purchaseCardLine(card, QStringLiteral("purchaseCardDebt"),
                         labelled("purchaseCard.debt_amount", m_formats.formatter().format(purchase.debtSum)));
    sums->addWidget(total, 1);
    sums->addWidget(debt, 1);
    column->addLayout(sums);
    column->addWidget(
        purchaseCardLine(card, QStringLiteral("purchaseCardDescription"),
                         labelled("purchaseCard.description",
                                  purchase.description.isEmpty() ? QStringLiteral("—") : purchase.description)));
    column->addStretch(1);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    const QString id = purchase.id;
    if (m_source->hasPermission(QStringLiteral("EDIT_PURCHASE"))) {
        QPushButton* edit = purchaseCardAction(card, QStringLiteral("purchaseCardEdit"), QStringLiteral("edit"),
                                               m_tr.text(QStringLiteral("edit")));
        connect(edit, &QPushButton::clicked, this, [this, id] { Q_EMIT editRequested(id); });
        actions->addWidget(edit);
    }
    QPushButton* view = purchaseCardAction(card, QStringLiteral("purchaseCardView"), QStringLiteral("visibility"),
                                           m_tr.text(QStringLiteral("view")));
    connect(view, &QPushButton::clicked, this, [this, id] { Q_EMIT viewRequested(id); });
    actions->addWidget(view);
    if (m_source->hasPermission(QStringLiteral("DELETE_PURCHASE"))) {
        QPushButton* remove = purchaseCardAction(card, QStringLiteral("purchaseCardDelete"), QStringLiteral("delete"),
                                                 m_tr.text(QStringLiteral("delete")));
        connect(remove, &QPushButton::clicked, this, [this, id] { confirmDelete(id); });
        actions->addWidget(remove);
    }
    column->addLayout(actions);
    return card;
}

void PurchaseCardTable::confirmDelete(const QString& purchaseId) {
    QPointer<PurchaseCardTable> self(this);
    const AppDialog::Confirmation question{m_tr.text(QStringLiteral("delete")),
                                           m_tr.text(QStringLiteral("confirm_delete")), m_tr.text(QStringLiteral("ok")),
                                           m_tr.text(QStringLiteral("cancel")), true};
    AppDialog::confirm(this, question, [self, purchaseId] {
        if (self)
            Q_EMIT self->deleteRequested(purchaseId);
    });
}

}  // namespace kavsar::purchases
