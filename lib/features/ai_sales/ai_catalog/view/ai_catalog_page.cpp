#include "features/ai_sales/ai_catalog/view/ai_catalog_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_form_dialog.h"
#include "features/ai_sales/ai_catalog/widgets/ai_catalog_card.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "features/ai_sales/common/picture_loader.h"
#include "kit/style/app_colors.h"
#include "kit/style/open_until_accepted.h"
#include "kit/widgets/deletion_question.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/page_title.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kavsar::ai_sales {

namespace {

QWidget* catalogMessageView(QWidget* parent, const QString& objectName) {
    auto* view = new QWidget(parent);
    view->setObjectName(objectName);
    auto* column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(10);
    return view;
}

}  // namespace

AiCatalogPage::AiCatalogPage(ApiClient& client, const Tr& tr, QString businessId, NumFormatConfig format,
                             PickPictures pickPictures, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_format(std::move(format)),
      m_pickPictures(std::move(pickPictures)),
      m_service(client),
      m_pictures(new PictureLoader(client, this)) {
    setObjectName(QStringLiteral("aiCatalogPage"));

    auto* outer = paddedColumn(this, 18, 14);

    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("aiCatalogHeader"));
    auto* headerRow = insetRow(header, 16, 14);
    auto* texts = new QVBoxLayout;
    auto* title = textLabel(QString(), header, true, 5);
    bindText(*title, tr, QStringLiteral("AI katalog"));
    markPageTitle(*title, AppColors::text);
    auto* subtitle = textLabel(QString(), header, false, 0, true);
    bindText(*subtitle, tr,
             QStringLiteral("AI mijozga javob berayotganda tavsiya qilishi mumkin bo‘lgan mahsulot yoki xizmatlarni "
                            "shu yerda saqlang."));
    texts->addWidget(title);
    texts->addWidget(subtitle);
    headerRow->addLayout(texts, 1);
    m_add = textButton(tr, QStringLiteral("Qo‘shish"), QStringLiteral("add"), QStringLiteral("aiCatalogAdd"), header,
                       QStringLiteral("primary"));
    connect(m_add, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    headerRow->addWidget(m_add, 0, Qt::AlignVCenter);
    outer->addWidget(header);

    auto* bodyHost = new QWidget(this);
    m_body = new QStackedLayout(bodyHost);
    m_progress = progressRing(bodyHost, QStringLiteral("aiCatalogLoading"));

    m_errorView = catalogMessageView(bodyHost, QStringLiteral("aiCatalogError"));
    m_errorLabel = textLabel(QString(), m_errorView, false, 0, true);
    m_errorLabel->setObjectName(QStringLiteral("aiCatalogErrorText"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    auto* retry = textButton(tr, QStringLiteral("Qayta urinish"), QStringLiteral("refresh"),
                             QStringLiteral("aiCatalogRetry"), m_errorView);
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    m_errorView->layout()->addWidget(m_errorLabel);
    m_errorView->layout()->addWidget(retry);
    m_errorView->layout()->setAlignment(retry, Qt::AlignHCenter);

    m_empty = catalogMessageView(bodyHost, QStringLiteral("aiCatalogEmpty"));
    auto* emptyIcon = iconGlyph(m_empty, QStringLiteral("menu_book"), QColor::fromRgba(0xFFA5B4FC), 64);
    auto* emptyTitle = textLabel(QString(), m_empty, true, 2);
    bindText(*emptyTitle, tr, QStringLiteral("AI katalog hali bo‘sh"));
    auto* emptyText = textLabel(QString(), m_empty);
    bindText(*emptyText, tr, QStringLiteral("Birinchi mahsulot yoki xizmatni qo‘shing."));
    auto* emptyAdd = textButton(tr, QStringLiteral("Qo‘shish"), QStringLiteral("add"),
                                QStringLiteral("aiCatalogEmptyAdd"), m_empty, QStringLiteral("primary"));
    connect(emptyAdd, &QPushButton::clicked, this, [this] { openForm(std::nullopt); });
    for (QWidget* part : std::initializer_list<QWidget*>{emptyIcon, emptyTitle, emptyText, emptyAdd}) {
        m_empty->layout()->addWidget(part);
        m_empty->layout()->setAlignment(part, Qt::AlignHCenter);
    }

    QScrollArea* scroll = framelessScroll(bodyHost, QStringLiteral("aiCatalogScroll"));
    m_gridHost = new QWidget(scroll);
    m_gridHost->setObjectName(QStringLiteral("aiCatalogGrid"));
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(12);
    scroll->setWidget(m_gridHost);
    m_body->addWidget(m_progress);
    m_body->addWidget(m_errorView);
    m_body->addWidget(m_empty);
    m_body->addWidget(scroll);
    outer->addWidget(bodyHost, 1);

    connect(&tr, &Tr::languageChanged, this, [this] { renderGrid(); });
    render();
    load();
}

AiCatalogPage::~AiCatalogPage() = default;

int AiCatalogPage::columnsFor(int width) {
    if (width > 1100)
        return 3;
    return width > 720 ? 2 : 1;
}

void AiCatalogPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_loading && !m_error && columnsFor(width()) != m_columns)
        renderGrid();
}

void AiCatalogPage::notify(const QString& text, bool error) {
    showNotice(this, text, error, false, std::chrono::seconds(3));
}

void AiCatalogPage::render() {
    m_add->setEnabled(!m_busy);
    if (m_error)
        m_errorLabel->setText(*m_error);
    if (showReadPage(*m_body, {.busy = m_progress, .failure = m_errorView, .empty = m_empty},
                     {.loading = m_loading, .failed = m_error.has_value(), .empty = m_items.isEmpty()}))
        return;
    renderGrid();
    m_body->setCurrentIndex(3);
}

void AiCatalogPage::renderGrid() {
    retireLayoutItems(*m_grid);
    m_columns = columnsFor(width());
    for (int column = 0; column < 3; ++column)
        m_grid->setColumnStretch(column, column < m_columns ? 1 : 0);
    const auto mediaUrl = [service = m_service](const QString& reference) { return service.mediaUrl(reference); };
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        auto* card = new AiCatalogCard(m_tr, *m_pictures, mediaUrl, m_items[index], m_gridHost);
        card->setEnabled(!m_busy);
        connect(card, &AiCatalogCard::editRequested, this, [this](const AiCatalogItem& item) { openForm(item); });
        connect(card, &AiCatalogCard::deleteRequested, this,
                [this](const AiCatalogItem& item) { confirmDelete(item); });
        m_grid->addWidget(card, int(index / m_columns), int(index % m_columns));
    }
    m_grid->setRowStretch(int((m_items.size() + m_columns - 1) / m_columns), 1);
}

QCoro::Task<void> AiCatalogPage::load() {
    m_loading = true;
    m_error.reset();
    render();
    AiCatalogService service = m_service;
    auto fetching = newestAnswer(this, m_loads, service.fetchByBusiness(m_businessId));
    std::optional<LoadAnswer<QList<AiCatalogItem>>> answer = co_await fetching;
    if (!answer)
        co_return;
    if (answer->failed())
        m_error = shownReason(answer->failure());
    else
        m_items = std::move(answer->value());
    m_loading = false;
    render();
}

QCoro::Task<void> AiCatalogPage::openForm(std::optional<AiCatalogItem> item) {
    if (m_busy)
        co_return;
    const auto mediaUrl = [service = m_service](const QString& reference) { return service.mediaUrl(reference); };
    auto* form =
        new AiCatalogFormDialog(m_tr, *m_pictures, mediaUrl, m_pickPictures, m_format, m_businessId, item, window());
    QCoro::Task<bool> opening = acceptedWhileAlive(form, this);
    const bool accepted = co_await opening;
    if (!accepted || !form->formResult() || m_busy)
        co_return;
    QCoro::Task<void> saving = saveForm(*form->formResult());
    co_await saving;
}

QCoro::Task<void> AiCatalogPage::saveForm(AiCatalogFormResult result) {
    QPointer<AiCatalogPage> self(this);
    AiCatalogService service = m_service;
    auto writing = write([self, service, result]() mutable -> QCoro::Task<void> {
        AiCatalogItem latest;
        if (result.item.id.isEmpty()) {
            QCoro::Task<AiCatalogItem> creating = service.create(result.item);
            latest = co_await creating;
            if (self)
                self->notify(self->m_tr.text(QStringLiteral("AI katalogga qo‘shildi")));
        } else {
            QCoro::Task<AiCatalogItem> editing = service.edit(result.item.id, result.item);
            latest = co_await editing;
            if (latest.id.isEmpty())
                latest.id = result.item.id;
            for (const QString& removed : result.removedIds) {
                QCoro::Task<AiCatalogItem> removing = service.removeImage(latest.id, removed);
                const AiCatalogItem after = co_await removing;
                latest = after.id.isEmpty() ? latest : after;
            }
            if (self)
                self->notify(self->m_tr.text(QStringLiteral("AI katalog yangilandi")));
        }
        if (!result.newFiles.isEmpty()) {
            // Pictures go to the stored item: without its id there is nothing to attach them to.
            if (latest.id.isEmpty())
                throw PlainException(QStringLiteral("Katalog elementi topilmadi"));
            QCoro::Task<AiCatalogItem> uploading = service.uploadImages(latest.id, result.newFiles);
            co_await uploading;
            if (self)
                self->notify(self->m_tr.text(QStringLiteral("Rasmlar yuklandi")));
        }
    });
    co_await writing;
}

void AiCatalogPage::confirmDelete(const AiCatalogItem& item) {
    if (m_busy)
        return;
    const QString message = QStringLiteral("\"") + item.name + QStringLiteral("\"") +
                            m_tr.text(QStringLiteral(" katalogdan o‘chirilsinmi?"));
    QPointer<AiCatalogPage> self(this);
    const QString id = item.id;
    confirmDeletion(this, m_tr, m_tr.text(QStringLiteral("O‘chirish")), message, [self, id] {
        if (self)
            self->deleteItem(id);
    });
}

QCoro::Task<void> AiCatalogPage::deleteItem(QString id) {
    if (m_busy)
        co_return;
    QPointer<AiCatalogPage> self(this);
    AiCatalogService service = m_service;
    auto writing = write([self, service, id]() mutable -> QCoro::Task<void> {
        QCoro::Task<void> deleting = service.deleteItem(id);
        co_await deleting;
        if (self)
            self->notify(self->m_tr.text(QStringLiteral("Katalogdan o‘chirildi")));
    });
    co_await writing;
}

QCoro::Task<void> AiCatalogPage::write(std::function<QCoro::Task<void>()> action) {
    m_busy = true;
    render();
    QPointer<AiCatalogPage> self(this);
    bool done = false;
    try {
        QCoro::Task<void> running = action();
        co_await running;
        done = true;
    } catch (const std::exception& error) {
        if (self)
            notify(failureText(error), true);
    }
    if (!self)
        co_return;
    QCoro::Task<void> settling = settle(done);
    co_await settling;
}

QCoro::Task<void> AiCatalogPage::settle(bool done) {
    m_busy = false;
    render();
    if (done) {
        QCoro::Task<void> reloading = load();
        co_await reloading;
    }
}

}  // namespace kavsar::ai_sales
