#include "features/online_market/categories/web_categories_page.h"

#include "core/api_client/newest_answer.h"
#include "core/translation/tr.h"
#include "features/online_market/categories/web_category_card.h"
#include "features/online_market/widgets/market_common.h"
#include "features/online_market/widgets/market_section.h"
#include "kit/images/pick_image.h"
#include "kit/style/app_style.h"
#include "kit/style/dialog_result.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::online_market {

namespace {

constexpr int kCardHeight = 400;
constexpr int kGap = 14;
constexpr int kSide = 16;

}  // namespace

WebCategoriesPage::WebCategoriesPage(ApiClient& client, const Tr& tr, QString businessId, CategoryFilePicker picker,
                                     QWidget* parent)
    : QWidget(parent),
      m_service(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_picker(picker ? std::move(picker) : CategoryFilePicker(pickImageFromGallery)) {
    setObjectName(QStringLiteral("webCategoriesPage"));
    auto* column = flushColumn(this, 0);
    const MarketTitleBar top =
        marketTitleBar(tr, QStringLiteral("Web kategoriyalar"), QStringLiteral("webCategories"), this);
    m_refresh = new QToolButton(top.bar);
    m_refresh->setObjectName(QStringLiteral("webCategoriesRefresh"));
    bindToolTip(*m_refresh, tr, QStringLiteral("Yangilash"));
    connect(m_refresh, &QToolButton::clicked, this, [this] { _refreshCategories(); });
    top.row->addWidget(m_refresh);
    column->addWidget(top.bar);
    m_spinner = progressRing(this, QStringLiteral("webCategoriesLoading"));
    column->addWidget(m_spinner, 1, Qt::AlignCenter);
    m_scroll = framelessScroll(this, QStringLiteral("webCategoriesScroll"));
    auto* canvas = new QWidget(m_scroll);
    auto* body = insetColumn(canvas, QMargins(kSide, 12, kSide, 96), kGap);
    auto* header = new QFrame(canvas);
    header->setObjectName(QStringLiteral("webCategoriesHeader"));
    header->setProperty("marketCard", true);
    auto* headerRow = insetRow(header, 16, 14);
    auto* icon = iconGlyph(header, QStringLiteral("category"), QColor(0x33, 0x7A, 0xFF), 30);
    headerRow->addWidget(icon);
    auto* headerTexts = new QVBoxLayout;
    auto* headerTitle = marketLabel(tr, QStringLiteral("Saytdagi kategoriya va subkategoriyalar"), header);
    headerTitle->setFont(top.title->font());
    headerTexts->addWidget(headerTitle);
    auto* headerLine = marketLabel(
        tr, QStringLiteral("Web sayt katalogini biznesingizga moslab boshqaring: nom, izoh, banner va kichik rasm."),
        header);
    headerLine->setProperty("muted", true);
    headerTexts->addWidget(headerLine);
    headerRow->addLayout(headerTexts, 1);
    body->addWidget(header);
    m_empty = new QWidget(canvas);
    m_empty->setObjectName(QStringLiteral("webCategoriesEmpty"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch();
    auto* emptyIcon = new QLabel(m_empty);
    emptyIcon->setAlignment(Qt::AlignCenter);
    AppStyle::setIcon(*emptyIcon, QStringLiteral("category"), QColor(0x90, 0xA4, 0xAE), 56);
    emptyColumn->addWidget(emptyIcon);
    auto* emptyTitle = marketLabel(tr, QStringLiteral("Hali web kategoriya yo‘q"), m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    emptyTitle->setFont(top.title->font());
    emptyColumn->addWidget(emptyTitle);
    auto* emptyLine = marketLabel(
        tr, QStringLiteral("Pastdagi “Kategoriya” tugmasi orqali birinchi kategoriyani qo‘shing."), m_empty);
    emptyLine->setAlignment(Qt::AlignCenter);
    emptyLine->setProperty("muted", true);
    emptyColumn->addWidget(emptyLine);
    emptyColumn->addStretch();
    body->addWidget(m_empty, 1);
    m_gridHost = new QWidget(canvas);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(kGap);
    body->addWidget(m_gridHost);
    body->addStretch();
    m_scroll->setWidget(canvas);
    column->addWidget(m_scroll, 1);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("webCategoriesAdd"));
    m_add->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*m_add, QStringLiteral("add"), Qt::white, 20);
    bindText(*m_add, tr, QStringLiteral("Kategoriya"));
    m_add->raise();
    connect(m_add, &QPushButton::clicked, this, [this] { _openCategoryDialog(); });
    followLanguage(*this, tr, [this] { redraw(); });
    _load();
}

int WebCategoriesPage::columnsFor(int gridWidth) {
    return gridWidth >= 1180 ? 3 : gridWidth >= 760 ? 2 : 1;
}

QCoro::Task<void> WebCategoriesPage::_load() {
    auto reading = read(true);
    co_await reading;
}

QCoro::Task<void> WebCategoriesPage::_refreshCategories() {
    auto reading = read(false);
    co_await reading;
}

QCoro::Task<void> WebCategoriesPage::read(bool first) {
    (first ? m_loading : m_refreshing) = true;
    redraw();
    auto fetching = newestAnswer(this, m_loads, m_service.getCategories(m_businessId));
    std::optional<LoadAnswer<QList<ManagedWebCategory>>> answer = co_await fetching;
    if (!answer)
        co_return;
    if (answer->failed())
        _show(m_tr.text(first ? QStringLiteral("Yuklashda xatolik: ") : QStringLiteral("Yangilashda xatolik: ")) +
                  failureText(answer->failure()),
              true);
    else
        m_categories = std::move(answer->value());
    m_loading = false;
    m_refreshing = false;
    redraw();
}

QCoro::Task<void> WebCategoriesPage::openDialog(WebCategoryEditDialog* dialog, QString added, QString updated,
                                                bool edit) {
    const QPointer<WebCategoriesPage> self(this);
    QCoro::Task<bool> opening = acceptedWhenClosed(dialog);
    const bool accepted = co_await opening;
    if (!self || !accepted)
        co_return;
    _show(m_tr.text(edit ? updated : added));
    _refreshCategories();
}

QCoro::Task<void> WebCategoriesPage::_openCategoryDialog(std::optional<ManagedWebCategory> category) {
    const bool edit = category.has_value();
    auto opening =
        openDialog(new _WebCategoryDialog(m_service, m_tr, m_businessId, std::move(category), m_picker, window()),
                   QStringLiteral("Kategoriya qo‘shildi"), QStringLiteral("Kategoriya yangilandi"), edit);
    co_await opening;
}

QCoro::Task<void> WebCategoriesPage::_openSubCategoryDialog(ManagedWebCategory category,
                                                            std::optional<ManagedWebSubCategory> subCategory) {
    const bool edit = subCategory.has_value();
    auto opening =
        openDialog(new _WebSubCategoryDialog(m_service, m_tr, m_businessId, category.id, category.name,
                                             std::move(subCategory), m_picker, window()),
                   QStringLiteral("Subkategoriya qo‘shildi"), QStringLiteral("Subkategoriya yangilandi"), edit);
    co_await opening;
}

QCoro::Task<void> WebCategoriesPage::_deleteCategory(ManagedWebCategory category) {
    return _removeAfterAsking(
        u'"' + category.name + u'"' +
            m_tr.text(QStringLiteral(" kategoriyasini o‘chirasizmi? Agar bu global kategoriya bo‘lsa "
                                     "backend ruxsat bermaydi.")),
        m_tr.text(QStringLiteral("Kategoriyani o‘chirish")), &WebCategoryService::deleteCategory, category.id,
        QStringLiteral("Kategoriya o‘chirildi"));
}

QCoro::Task<void> WebCategoriesPage::_deleteSubCategory(ManagedWebSubCategory subCategory) {
    return _removeAfterAsking(
        u'"' + subCategory.name + u'"' + m_tr.text(QStringLiteral(" subkategoriyasini o‘chirasizmi?")),
        m_tr.text(QStringLiteral("Subkategoriyani o‘chirish")), &WebCategoryService::deleteSubCategory, subCategory.id,
        QStringLiteral("Subkategoriya o‘chirildi"));
}

QCoro::Task<void> WebCategoriesPage::_removeAfterAsking(QString message, QString title, RemoveCall remove, QString id,
                                                        QString doneKey) {
    const QPointer<WebCategoriesPage> self(this);
    AppDialog* dialog = confirmDeletion(this, m_tr, title, message, {});
    DialogResult closed{dialog};
    const int answer = co_await closed;
    if (!self || answer != QDialog::Accepted)
        co_return;
    try {
        auto deleting = (m_service.*remove)(m_businessId, id);
        co_await deleting;
        if (!self)
            co_return;
        _show(m_tr.text(doneKey));
        _refreshCategories();
    } catch (const std::exception& error) {
        if (self)
            _show(m_tr.text(QStringLiteral("O‘chirishda xatolik: ")) + failureText(error), true);
    }
}

void WebCategoriesPage::_show(const QString& message, bool error) {
    NoticeBar::show(this, QString(), message, error ? NoticeBar::kRed : QColor(0x1F, 0x29, 0x37), NoticeBar::Edge::Top,
                    std::chrono::seconds(3), QStringLiteral("webCategoriesNotice"));
}

void WebCategoriesPage::redraw() {
    m_spinner->setVisible(m_loading);
    m_scroll->setVisible(!m_loading);
    m_refresh->setEnabled(!m_refreshing);
    AppStyle::setIcon(*m_refresh, m_refreshing ? QStringLiteral("hourglass_top") : QStringLiteral("refresh"),
                      QColor(0x1F, 0x29, 0x37), 22);
    m_empty->setVisible(m_categories.isEmpty());
    m_gridHost->setVisible(!m_categories.isEmpty());
    for (QWidget* card : std::as_const(m_cards))
        card->deleteLater();
    m_cards.clear();
    for (const ManagedWebCategory& category : std::as_const(m_categories)) {
        WebCategoryCardActions actions;
        actions.onEdit = [this, category] { _openCategoryDialog(category); };
        actions.onDelete = [this, category] { _deleteCategory(category); };
        actions.onAddSubCategory = [this, category] { _openSubCategoryDialog(category); };
        actions.onEditSubCategory = [this, category](const ManagedWebSubCategory& sub) {
            _openSubCategoryDialog(category, sub);
        };
        actions.onDeleteSubCategory = [this](const ManagedWebSubCategory& sub) { _deleteSubCategory(sub); };
        auto* card = new _WebCategoryCard(m_service, m_tr, category, std::move(actions), m_gridHost);
        card->setFixedHeight(kCardHeight);
        m_cards.append(card);
    }
    m_columns = 0;
    arrange();
}

void WebCategoriesPage::arrange() {
    const int columns = columnsFor(width() - 2 * kSide);
    if (columns != m_columns) {
        m_columns = columns;
        for (QWidget* card : std::as_const(m_cards))
            m_grid->removeWidget(card);
        for (qsizetype i = 0; i < m_cards.size(); ++i)
            m_grid->addWidget(m_cards[i], static_cast<int>(i / columns), static_cast<int>(i % columns));
        for (int column = 0; column < 3; ++column)
            m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
    const QSize hint = m_add->sizeHint().expandedTo(QSize(140, 44));
    m_add->setGeometry(width() - hint.width() - 24, height() - hint.height() - 24, hint.width(), hint.height());
    m_add->raise();
}

void WebCategoriesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

}  // namespace kavsar::online_market
