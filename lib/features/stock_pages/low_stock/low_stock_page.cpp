#include "features/stock_pages/low_stock/low_stock_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "features/stock_pages/low_stock/low_stock_widgets.h"
#include "features/stock_pages/widgets/report_page_parts.h"
#include "features/stock_pages/widgets/sliced_rows.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/object_lists.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar::stock_pages {

namespace {

enum LowStockArea { kLowStockBusy, kLowStockFailed, kLowStockCards, kLowStockTable };

const QColor kLowStockInfo = QColor::fromRgba(0xFF283593);
const QColor kLowStockError = QColor::fromRgba(0xFFB71C1C);
constexpr std::chrono::milliseconds kLowStockNoticeTime{4000};

// The entries of the server's low-stock answer; an answer without its list is a failure.
QCoro::Task<QList<boost::json::object>> lowStockItems(ApiClient& client, std::optional<QString> branchId) {
    QCoro::Task<boost::json::object> loading = getLowStockProducts(client, std::move(branchId));
    const boost::json::object answer = co_await loading;
    const boost::json::value* list = answer.if_contains("items");
    if (!list || !list->is_array())
        throw PlainException(QStringLiteral("Failed to load low stock products"));
    co_return toolkit::json::objectsIn(list);
}

}  // namespace

LowStockPage::LowStockPage(ApiClient& client, const Tr& tr, SaveBytes save, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_save(std::move(save)), m_rows(new SlicedRows(this)) {
    setObjectName(QStringLiteral("lowStockPage"));
    auto* layout = insetColumn(this, {16, 12, 16, 12}, 12);
    auto* title = reportTitle(this, tr, QStringLiteral("lowStockTitle"), QStringLiteral("Oz qolgan mahsulotlar"));
    markPageTitle(*title, AppColors::text);
    layout->addWidget(title);

    m_branchFilter = new BranchFilter(
        *layout, tr, QStringLiteral("lowStockBranchesProgress"),
        [this](const std::optional<QString>& id) { chooseBranch(id); }, this);
    m_print = roleButton(QString(), this, QStringLiteral("lowStockPrint"), ButtonRole::primary);
    m_print->setMinimumHeight(44);
    m_print->setIcon(AppStyle::icon(QStringLiteral("picture_as_pdf"), AppColors::white, 20));
    bindText(*m_print, tr, QStringLiteral("Bozorlik ro‘yxatini PDF yuklab olish"));
    m_print->hide();
    connect(m_print, &QPushButton::clicked, this, &LowStockPage::printShoppingList);
    layout->addWidget(m_print);
    m_duration = new DurationSelector(
        tr, [this](int days) { chooseDays(days); }, this);
    m_duration->setDays(m_days);
    layout->addWidget(m_duration);

    m_list = new QStackedWidget(this);
    m_list->setObjectName(QStringLiteral("lowStockList"));
    m_list->installEventFilter(this);
    m_errorLabel = addBusyAndFailure(*m_list, tr, QStringLiteral("lowStockBusy"), QStringLiteral("lowStockError"));
    m_cards = addScrolledColumn(*m_list, QStringLiteral("lowStockCards"));
    m_cards->addStretch(1);
    m_table = new LowStockTable(tr, m_list);
    m_list->addWidget(m_table);
    layout->addWidget(m_list, 1);

    // Without the branches the thin bar stays, and neither the filter nor the button shows.
    m_branchFilter->read(m_client.userStorage(), [this] { m_print->show(); });
    load();
}

bool LowStockPage::wideLayout() const {
    return m_list->width() >= kWideFrom;
}

bool LowStockPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::Resize)
        showListArea();
    return QWidget::eventFilter(watched, event);
}

bool LowStockPage::makingRows() const {
    return m_rows->making();
}

bool LowStockPage::branchesRead() const {
    return m_branchFilter->branches().has_value();
}

std::optional<QString> LowStockPage::selectedBranchId() const {
    return m_branchFilter->branchId();
}

void LowStockPage::chooseBranch(const std::optional<QString>& branchId) {
    m_branchFilter->choose(branchId);
    load();
}

void LowStockPage::chooseDays(int days) {
    m_days = days;
    m_duration->setDays(days);
    load();
}

QCoro::Task<void> LowStockPage::load() {
    m_loading = true;
    m_error.reset();
    showListArea();
    QCoro::Task<std::optional<LoadAnswer<QList<boost::json::object>>>> loading =
        newestAnswer(this, m_loads, lowStockItems(m_client, m_branchFilter->branchId()));
    std::optional<LoadAnswer<QList<boost::json::object>>> read = co_await loading;
    // Only the load started last is shown: an older answer changes nothing.
    if (!read)
        co_return;
    if (read->failed())
        finishLoad(std::nullopt, shownReason(read->failure()));
    else
        finishLoad(std::move(read->value()), std::nullopt);
}

void LowStockPage::finishLoad(std::optional<QList<boost::json::object>> items, std::optional<QString> failure) {
    m_loading = false;
    if (failure || !items) {
        // The quantities typed so far stay in the map; only the list area says what failed.
        m_error = failure.value_or(QString());
        m_errorLabel->setReason(*m_error);
        showListArea();
        return;
    }
    m_items = std::move(*items);
    for (const boost::json::object& item : m_items)
        m_quantities.insert(lowStockKey(item), startingQuantity(item, m_days));
    showItems();
    showListArea();
}

void LowStockPage::showItems() {
    m_boxes.clear();
    retireLayoutItems(*m_cards);
    m_cards->addStretch(1);
    m_table->setItemCount(int(m_items.size()));
    m_rows->start(
        m_items.size(), [this](qsizetype index) { showItem(int(index)); }, [this] { m_table->fitColumns(); });
}

void LowStockPage::showItem(int row) {
    const boost::json::object& item = m_items.at(row);
    const LowStockKey key = lowStockKey(item);
    auto* card = new LowStockProductCard(m_tr, item, m_quantities.value(key), {}, m_cards->parentWidget());
    QLineEdit* box = card->quantityBox();
    connect(box, &QLineEdit::textEdited, this, [this, key, box](const QString& text) { edit(key, text, box); });
    m_boxes[key].append(box);
    m_cards->insertWidget(m_cards->count() - 1, card);
    // Shown, and so styled, in this turn's share of time, not in one after it.
    card->show();
    m_table->showItem(row, item, m_quantities.value(key),
                      [this, key, row](const QString& text) { edit(key, text, m_table->quantityBox(row)); });
    m_boxes[key].append(m_table->quantityBox(row));
}

void LowStockPage::edit(const LowStockKey& key, const QString& text, const QLineEdit* from) {
    m_quantities.insert(key, text);
    // Every box of the item shows the same text: the card's and the row's, and those of
    // another item with the same key.
    for (const QPointer<QLineEdit>& box : m_boxes.value(key)) {
        if (box && box != from) {
            const QSignalBlocker quiet(box.data());
            box->setText(text);
        }
    }
}

void LowStockPage::showListArea() {
    if (m_loading)
        m_list->setCurrentIndex(kLowStockBusy);
    else if (m_error)
        m_list->setCurrentIndex(kLowStockFailed);
    else
        m_list->setCurrentIndex(wideLayout() ? kLowStockTable : kLowStockCards);
}

QString LowStockPage::branchNameToSend() const {
    const std::optional<QString>& branchId = m_branchFilter->branchId();
    const std::optional<QList<BranchModel>>& branches = m_branchFilter->branches();
    if (branchId && branches) {
        for (const BranchModel& branch : *branches) {
            if (branch.id == *branchId)
                return branch.name;
        }
    }
    return kAllBranchesName;
}

void LowStockPage::notice(const QString& text, bool failure) {
    m_notice = text;
    NoticeBar::show(this, {}, text, failure ? kLowStockError : kLowStockInfo, NoticeBar::Edge::Top, kLowStockNoticeTime,
                    QStringLiteral("lowStockNotice"));
}

void LowStockPage::printShoppingList() {
    if (m_items.isEmpty()) {
        notice(m_tr.text(QStringLiteral("Yuklab olish uchun mahsulot yo‘q")), false);
        return;
    }
    notice(m_tr.text(QStringLiteral("PDF tayyorlanmoqda...")), false);
    const QString failed = m_tr.text(QStringLiteral("PDF yuklab bo‘lmadi: "));
    boost::json::array lines;
    try {
        lines = shoppingListLines(m_items, m_quantities);
    } catch (const UnreadableQuantity& error) {
        notice(failed + m_tr.text(QStringLiteral("Miqdor son emas: ")) + u'"' + error.text + u'"', true);
        return;
    }
    // Each press runs its own action to the end; the button stays usable meanwhile.
    [](QPointer<LowStockPage> self, ApiClient& client, const Tr& tr, SaveBytes save, QString branchName,
       boost::json::array lines, QString failed) -> QCoro::Task<void> {
        std::optional<QString> failure;
        try {
            auto fetching = fetchShoppingList(client, tr, branchName, std::move(lines));
            const ShoppingListDocument document = co_await std::move(fetching);
            if (!self)
                co_return;
            auto saving =
                save(self, tr.text(QStringLiteral("Bozorlik PDF faylini saqlash")), document.fileName, document.bytes);
            const std::optional<QString> saved = co_await std::move(saving);
            if (!saved || !self)
                co_return;
            self->notice(tr.text(QStringLiteral("PDF muvaffaqiyatli saqlandi")), false);
            co_return;
        } catch (...) {
            failure = shownReason(std::current_exception());
        }
        if (self)
            self->notice(failed + *failure, true);
    }(QPointer(this), m_client, m_tr, m_save, branchNameToSend(), std::move(lines), failed);
}

}  // namespace kavsar::stock_pages
