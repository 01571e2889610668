#include "features/reports/deleted_items/deleted_products_report_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/reports/models/report_values.h"
#include "features/reports/service/report_requests.h"
#include "features/reports/widgets/report_widgets.h"
#include "kit/style/app_colors.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <boost/json.hpp>

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace kavsar::reports {

namespace {

constexpr int kDeletedPageSize = 10;
// How close to the end of the list a scroll asks for the next page.
constexpr int kDeletedNearEnd = 100;

// A value as the server wrote it: text as it is, a number in its plain form; `fallback` when
// it is missing or null.
QString deletedPlain(const boost::json::object& entry, const char* key, const QString& fallback) {
    const boost::json::value* value = entry.if_contains(key);
    if (!value || value->is_null())
        return fallback;
    return plainJsonText(*value);
}

}  // namespace

DeletedItemTexts deletedItemTexts(const boost::json::object& entry, const Tr& tr) {
    const QString colon = QStringLiteral(": ");
    const QString som = u' ' + ShownUnits::som(tr);
    DeletedItemTexts texts;
    texts.name = deletedPlain(entry, "productName", tr.text(QStringLiteral("deleted_items.unnamed")));
    const std::optional<QDateTime> when = logDateTime(entry.if_contains("deletedAt"));
    texts.date =
        when ? when->toString(QStringLiteral("dd.MM.yyyy HH:mm")) : tr.text(QStringLiteral("deleted_items.no_date"));
    texts.barcode =
        tr.text(QStringLiteral("deleted_items.barcode")) + colon + deletedPlain(entry, "barcode", QStringLiteral("-"));
    texts.quantity = tr.text(QStringLiteral("deleted_items.quantity")) + colon +
                     deletedPlain(entry, "quantity", QStringLiteral("0")) + u' ' +
                     tr.text(QStringLiteral("deleted_items.pieces"));
    texts.price = tr.text(QStringLiteral("deleted_items.price")) + colon +
                  deletedPlain(entry, "price", QStringLiteral("0")) + som;
    texts.total = tr.text(QStringLiteral("deleted_items.total")) + colon +
                  deletedPlain(entry, "totalSum", QStringLiteral("0")) + som;
    texts.deletedBy = tr.text(QStringLiteral("deleted_items.deleted_by")) + colon +
                      deletedPlain(entry, "userFirstName", QString()) + u' ' +
                      deletedPlain(entry, "userLastName", QString());
    return texts;
}

struct DeletedProductsReportScreen::Entries {
    QList<boost::json::object> rows;
};

DeletedProductsReportScreen::DeletedProductsReportScreen(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_entries(std::make_unique<Entries>()) {
    setObjectName(QStringLiteral("DeletedProductsReportScreen"));
    QVBoxLayout* layout =
        reportPageColumn(*this, m_tr, QStringLiteral("deletedReportTitle"), QStringLiteral("O'chirilgan Mahsulotlar"));

    auto* branchBar = new QHBoxLayout;
    branchBar->setContentsMargins(16, 0, 16, 8);
    QLabel* store = iconGlyph(this, QStringLiteral("store"), AppColors::primary, 22);
    branchBar->addWidget(store);
    m_branchBox = new QComboBox(this);
    m_branchBox->setObjectName(QStringLiteral("deletedBranchFilter"));
    QFont bold = m_branchBox->font();
    bold.setBold(true);
    m_branchBox->addItem(QString(), QString());
    m_branchBox->setItemData(0, bold, Qt::FontRole);
    followLanguage(*m_branchBox, m_tr,
                   [this] { m_branchBox->setItemText(0, m_tr.text(QStringLiteral("deleted_items.all_branches"))); });
    branchBar->addWidget(m_branchBox, 1);
    layout->addLayout(branchBar);

    m_list = framelessScroll(this, QStringLiteral("deletedList"));
    auto* cards = new QWidget(m_list);
    m_cards = insetColumn(cards, QMargins(16, 4, 16, 16), 10);
    m_progress = progressRing(cards, QStringLiteral("deletedListProgress"));
    m_cards->addWidget(m_progress);
    m_cards->addStretch(1);
    m_list->setWidget(cards);
    layout->addWidget(m_list, 1);
    m_empty = reportLabel(this, QStringLiteral("deletedEmpty"), 15, false, AppColors::mutedText);
    bindText(*m_empty, m_tr, QStringLiteral("O'chirilgan mahsulotlar mavjud emas."));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);

    connect(m_branchBox, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branchBox->itemData(index).toString()); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) { onScrolled(value); });
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { onScrolled(m_list->verticalScrollBar()->value()); });
    updateTail();
    loadBranches();
    fetchDeletedProducts();
}

DeletedProductsReportScreen::~DeletedProductsReportScreen() = default;

qsizetype DeletedProductsReportScreen::entryCount() const {
    return m_entries->rows.size();
}

QCoro::Task<void> DeletedProductsReportScreen::loadBranches() {
    QPointer<DeletedProductsReportScreen> self(this);
    QList<BranchModel> branches;
    try {
        QCoro::Task<QList<BranchModel>> reading = m_client.userStorage().fetchBranches();
        branches = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(reportsLog()).noquote() << "branches:" << error.what();
    }
    if (!self)
        co_return;
    for (const BranchModel& branch : branches)
        m_branchBox->addItem(branch.name, branch.id);
}

void DeletedProductsReportScreen::chooseBranch(const QString& branchId) {
    m_chosenBranch = branchId;
    showBranchChoice(*m_branchBox, branchId);
    fetchDeletedProducts(true);
}

void DeletedProductsReportScreen::loadMore() {
    if (!m_loading && !m_endReached)
        fetchDeletedProducts();
}

void DeletedProductsReportScreen::onScrolled(int position) {
    const QScrollBar* bar = m_list->verticalScrollBar();
    if (position >= bar->maximum() - kDeletedNearEnd)
        loadMore();
}

QCoro::Task<void> DeletedProductsReportScreen::fetchDeletedProducts(bool refresh) {
    // A refresh (a new branch) does not wait for a page still out: that page belongs to the
    // earlier choice and is dropped when it arrives.
    if (m_loading && !refresh)
        co_return;
    QPointer<DeletedProductsReportScreen> self(this);
    m_loading = true;
    if (refresh) {
        m_page = 0;
        m_entries->rows.clear();
        m_endReached = false;
        for (int i = m_cards->count() - 1; i >= 0; --i) {
            QWidget* card = m_cards->itemAt(i)->widget();
            if (card && card != m_progress) {
                m_cards->removeWidget(card);
                card->deleteLater();
            }
        }
    }
    updateTail();
    QueryItems query{{QStringLiteral("page"), QString::number(m_page)},
                     {QStringLiteral("size"), QString::number(kDeletedPageSize)}};
    if (!m_chosenBranch.isEmpty())
        query.append({QStringLiteral("branchId"), m_chosenBranch});
    // Only "success": true carries a page; a refusal is told like any failure.
    ServerRequest request =
        ServerRequest::get(QStringLiteral("trade-logs/deleted-products"), std::move(query), Accepts::successTrue());
    auto sending = newestAnswer(this, m_loads, sendRequest(m_client, std::move(request)));
    std::optional<LoadAnswer<ServerAnswer>> answer = co_await sending;
    if (!answer)
        co_return;
    m_loading = false;
    if (answer->failed()) {
        NoticeBar::show(
            this, QString(),
            failureText(m_tr.text(QStringLiteral("Ma'lumotni yuklashda xatolik yuz berdi")), answer->failure(), m_tr),
            NoticeBar::kRed, NoticeBar::Edge::Top, std::chrono::seconds(3));
        updateTail();
        co_return;
    }
    const boost::json::object* body = answer->value().body().if_object();
    const qsizetype from = m_entries->rows.size();
    m_entries->rows.append(objectRows(body->if_contains("data")));
    ++m_page;
    const boost::json::value* pages = body->if_contains("totalPages");
    const qint64 totalPages = pages && pages->is_number() ? qint64(finiteNumber(pages)) : 1;
    m_endReached = m_page >= totalPages;
    appendCards(from);
    updateTail();
    // A page that does not fill the view leaves nothing to scroll: ask for the next at once.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->onScrolled(self->m_list->verticalScrollBar()->value());
    });
}

void DeletedProductsReportScreen::appendCards(qsizetype from) {
    QWidget* host = m_cards->parentWidget();
    const int tail = m_cards->indexOf(m_progress);
    for (qsizetype i = from; i < m_entries->rows.size(); ++i) {
        const DeletedItemTexts texts = deletedItemTexts(m_entries->rows[i], m_tr);
        auto* card = new RoundedPanel(AppColors::white, host);
        card->setObjectName(QStringLiteral("deletedCard"));
        auto* column = insetColumn(card, 12, 10);
        auto* head = new QHBoxLayout;
        QLabel* name = reportLabel(card, QStringLiteral("deletedName"), 15, true);
        name->setText(texts.name);
        head->addWidget(name, 1);
        QLabel* date = reportLabel(card, QStringLiteral("deletedDate"), 11, false, AppColors::mutedText);
        date->setText(texts.date);
        head->addWidget(date);
        column->addLayout(head);
        QFrame* divider = horizontalRule(card);
        divider->setFrameShadow(QFrame::Plain);
        column->addWidget(divider);
        const auto pair = [card, column](const QString& left, const QString& leftName, const QString& right,
                                         const QString& rightName, const QColor& rightInk) {
            auto* line = new QHBoxLayout;
            QLabel* first = reportLabel(card, leftName, 13, false);
            first->setText(left);
            line->addWidget(first, 1);
            QLabel* second = reportLabel(card, rightName, 13, true, rightInk);
            second->setText(right);
            line->addWidget(second);
            column->addLayout(line);
        };
        pair(texts.barcode, QStringLiteral("deletedBarcode"), texts.quantity, QStringLiteral("deletedQuantity"),
             AppColors::text);
        pair(texts.price, QStringLiteral("deletedPrice"), texts.total, QStringLiteral("deletedTotal"),
             QColor(0xD3, 0x2F, 0x2F));
        auto* patch = new RoundedPanel(QColor(0xE3, 0xF2, 0xFD), card, 6);
        auto* patchLayout = insetRow(patch, 8, 4);
        QLabel* who = reportLabel(patch, QStringLiteral("deletedBy"), 11, false, QColor(0x0D, 0x47, 0xA1));
        who->setText(texts.deletedBy);
        patchLayout->addWidget(who);
        column->addWidget(patch);
        m_cards->insertWidget(tail + int(i - from), card);
    }
}

void DeletedProductsReportScreen::updateTail() {
    const bool any = !m_entries->rows.isEmpty();
    m_list->setVisible(any || m_loading);
    m_empty->setVisible(!any && !m_loading);
    m_progress->setVisible(!m_endReached);
}

}  // namespace kavsar::reports
