#include "features/settings/scales/view/scale_products_page.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/settings/scales/scale_session_manager.h"
#include "features/settings/scales/scale_support.h"
#include "features/settings/scales/view/scale_dialogs.h"
#include "features/settings/scales/widgets/notice_bar.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/wrapped_text.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/repolish.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::settings {

namespace {

using namespace std::chrono_literals;

// A chip of the scale's summary, in the tone the sheet draws it with: its ink on a light ground of the same.
QLabel* summaryChip(const QString& text, const char* tone, QWidget* parent) {
    QLabel* chip = wrappedText(text, parent);
    chip->setProperty("scaleSummaryChip", QString::fromLatin1(tone));
    chip->setWordWrap(false);
    return chip;
}

// Whole units toward zero, as the cards show prices.
QString wholeUnits(double value) {
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

}  // namespace

// --- the add-product dialog ---------------------------------------------------------------

AddScaleProductDialog::AddScaleProductDialog(ApiClient& client, const Tr& tr, QString branchId, QWidget* parent)
    : AppDialog(QString(), parent),
      m_client(client),
      m_tr(tr),
      m_branchId(std::move(branchId)),
      m_search(new QLineEdit(this)),
      m_searching(new QProgressBar(this)),
      m_resultsBox(new QStackedWidget(this)),
      m_list(new QListWidget(this)),
      m_plu(new QLineEdit(this)),
      m_send(new QPushButton(style()->standardIcon(QStyle::SP_ArrowForward),
                             tr.text(QStringLiteral("scale.products.send")), this)),
      m_debounce(new QTimer(this)) {
    setObjectName(QStringLiteral("addScaleProductDialog"));
    setTitle(tr.text(QStringLiteral("scale.products.add_title")));
    m_search->setObjectName(QStringLiteral("scaleProductSearch"));
    m_search->setPlaceholderText(tr.text(QStringLiteral("scale.products.search_hint")));
    m_searching->setRange(0, 0);
    m_searching->setMaximumHeight(3);
    m_searching->setTextVisible(false);
    m_searching->hide();
    m_resultsBox->addWidget(wrappedText(tr.text(QStringLiteral("scale.products.search_note")), this));
    m_list->setObjectName(QStringLiteral("scaleProductResults"));
    m_resultsBox->addWidget(m_list);
    m_plu->setObjectName(QStringLiteral("scalePluField"));
    m_plu->setPlaceholderText(QStringLiteral("1–65535"));
    m_plu->setInputMethodHints(Qt::ImhDigitsOnly);
    m_send->setObjectName(QStringLiteral("scaleSendButton"));
    auto* cancel = new QPushButton(tr.text(QStringLiteral("scale.cancel")), this);
    cancel->setObjectName(QStringLiteral("scaleProductCancelButton"));

    m_debounce->setSingleShot(true);
    m_debounce->setInterval(350ms);
    connect(m_debounce, &QTimer::timeout, this, [this] { search(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_debounce->start(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { selectRow(row); });
    connect(m_plu, &QLineEdit::textChanged, this, &AddScaleProductDialog::updateSend);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_send, &QPushButton::clicked, this, [this] {
        bool read = false;
        const int plu = m_plu->text().trimmed().toInt(&read);
        if (!m_selected || !read || plu < 1 || plu > 65535)
            return;
        m_answer = ScaleProductSelection{*m_selected, plu};
        accept();
    });

    QVBoxLayout* layout = content();
    layout->addWidget(wrappedText(tr.text(QStringLiteral("scale.products.search")), this));
    layout->addWidget(m_search);
    layout->addWidget(m_searching);
    layout->addWidget(m_resultsBox, 1);
    layout->addWidget(wrappedText(tr.text(QStringLiteral("scale.products.plu")), this));
    layout->addWidget(m_plu);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_send);
    layout->addLayout(buttons);
    resize(520, 480);
    updateSend();
    m_search->setFocus();
}

void AddScaleProductDialog::selectRow(int row) {
    if (row < 0 || row >= m_results.size())
        return;
    m_selected = m_results.at(row);
    renderResults();
    updateSend();
}

void AddScaleProductDialog::updateSend() {
    bool read = false;
    const int plu = m_plu->text().trimmed().toInt(&read);
    m_send->setEnabled(m_selected.has_value() && read && plu >= 1 && plu <= 65535);
}

void AddScaleProductDialog::renderResults() {
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const ProductForTradeModel& product : m_results) {
        const bool chosen = m_selected && *m_selected == product;
        auto* item =
            new QListWidgetItem(style()->standardIcon(chosen ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon),
                                m_tr.text(QStringLiteral("scale.products.result"))
                                    .arg(product.name, product.barcode, wholeUnits(product.salePrice)),
                                m_list);
        if (chosen)
            item->setBackground(QColor(0x33, 0x7A, 0xFF, 40));
    }
    m_resultsBox->setCurrentIndex(m_results.isEmpty() ? 0 : 1);
}

QCoro::Task<void> AddScaleProductDialog::search() {
    QPointer<AddScaleProductDialog> self(this);
    const QString text = m_search->text().trimmed();
    const LatestLoad::Ticket generation = m_searches.start();
    if (text.size() < 2) {
        m_results.clear();
        renderResults();
        co_return;
    }
    m_searching->show();
    try {
        auto searching = searchBranchProducts(m_client, m_branchId, text);
        const QList<ProductForTradeModel> found = co_await std::move(searching);
        // Only the newest search fills the list.
        if (self && m_searches.isNewest(generation)) {
            m_results = found;
            renderResults();
        }
    } catch (const std::exception& error) {
        if (self)
            AppNotice::show(
                this, m_tr.text(QStringLiteral("scale.products.search_failed")).arg(scaleErrorText(m_tr, error)), 3s);
    }
    if (self && m_searches.isNewest(generation))
        m_searching->hide();
}

// --- the page -------------------------------------------------------------------------------

ScaleProductsPage::ScaleProductsPage(ScaleProductsServices services, ScaleModel scale, QString businessId,
                                     QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_scale(std::move(scale)),
      m_businessId(std::move(businessId)),
      m_repository(services.client),
      m_refresh(new QToolButton(this)),
      m_connect(new QPushButton(this)),
      m_add(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogNewFolder),
                            services.tr.text(QStringLiteral("scale.products.add")), this)),
      m_summary(new QWidget(this)),
      m_progress(new QProgressBar(this)),
      m_cards(nullptr),
      m_notice(new NoticeBar(this)) {
    setObjectName(QStringLiteral("ScaleProductsPage"));
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("scaleProductsBack"));
    back->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    back->setToolTip(m_services.tr.text(QStringLiteral("scale.products.back")));
    connect(back, &QToolButton::clicked, this, &ScaleProductsPage::closeRequested);
    m_refresh->setObjectName(QStringLiteral("scaleProductsRefresh"));
    m_refresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    m_refresh->setToolTip(m_services.tr.text(QStringLiteral("scale.products.refresh")));
    connect(m_refresh, &QToolButton::clicked, this, [this] { loadProducts(); });
    m_connect->setObjectName(QStringLiteral("scaleConnectButton"));
    connect(m_connect, &QPushButton::clicked, this, [this] { connectScale(true); });
    m_add->setObjectName(QStringLiteral("scaleAddProductButton"));
    connect(m_add, &QPushButton::clicked, this, [this] { addProduct(); });
    m_progress->setRange(0, 0);

    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(wrappedText(m_scale.name, this, QStringLiteral("font-size:18px;font-weight:bold;")), 1);
    bar->addWidget(m_refresh);
    bar->addWidget(m_connect);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    m_cards = new QVBoxLayout(content);
    scroll->setWidget(content);
    new QHBoxLayout(m_summary);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_notice);
    layout->addWidget(m_summary);
    layout->addWidget(m_progress);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_add);
    // The chips, the cards and the connection button are drawn anew in the language chosen.
    connect(&services.tr, &Tr::languageChanged, this, [this] {
        m_add->setText(m_services.tr.text(QStringLiteral("scale.products.add")));
        render();
    });
    render();
    loadProducts();
    // The silent first check sets the connection button and shows no notice.
    QPointer<ScaleProductsPage> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->connectScale(false);
        },
        Qt::QueuedConnection);
}

ScaleProductsPage::~ScaleProductsPage() = default;

void ScaleProductsPage::render() {
    m_refresh->setEnabled(!m_loading);
    m_connect->setEnabled(!m_connecting);
    if (m_connecting) {
        m_connect->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        m_connect->setText(m_services.tr.text(QStringLiteral("scale.products.checking")));
    } else if (m_connected) {
        m_connect->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        m_connect->setText(m_services.tr.text(QStringLiteral("scale.products.connected")));
    } else {
        m_connect->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
        m_connect->setText(m_services.tr.text(QStringLiteral("scale.products.reconnect")));
    }
    if (const bool connected = m_connected && !m_connecting; m_connect->property("connected").toBool() != connected) {
        m_connect->setProperty("connected", connected);
        repolish(*m_connect);
    }
    m_add->setEnabled(m_connected);

    QLayout* chips = m_summary->layout();
    deleteLayoutItems(*chips);
    const char* const grey = "grey";
    chips->addWidget(
        summaryChip(m_scale.ipAddress + QLatin1Char(':') + QString::number(m_scale.port), grey, m_summary));
    chips->addWidget(
        summaryChip(m_services.tr.text(QStringLiteral("scale.prefix")).arg(m_scale.prefix), grey, m_summary));
    QLabel* stored =
        summaryChip(m_services.tr.text(QStringLiteral("scale.products.stored")).arg(m_records.size()), grey, m_summary);
    stored->setObjectName(QStringLiteral("scaleStoredCount"));
    chips->addWidget(stored);
    const auto changed = std::count_if(m_records.begin(), m_records.end(),
                                       [](const ScaleProductRecord& record) { return record.priceChanged; });
    if (changed > 0)
        chips->addWidget(summaryChip(m_services.tr.text(QStringLiteral("scale.products.to_update")).arg(changed),
                                     "orange", m_summary));
    if (m_connected && m_deviceName)
        chips->addWidget(summaryChip(*m_deviceName, "green", m_summary));

    m_progress->setVisible(m_loading);
    deleteLayoutItems(*m_cards);
    QWidget* parent = m_cards->parentWidget();
    if (m_loading) {
        m_cards->addStretch();
        return;
    }
    if (m_records.isEmpty()) {
        auto* empty = new QWidget(parent);
        empty->setObjectName(QStringLiteral("scaleProductsEmpty"));
        auto* emptyLayout = new QVBoxLayout(empty);
        emptyLayout->addWidget(wrappedText(m_services.tr.text(QStringLiteral("scale.products.empty")), empty,
                                           QStringLiteral("font-weight:bold;")));
        emptyLayout->addWidget(wrappedText(m_services.tr.text(QStringLiteral("scale.products.empty_line")), empty,
                                           QStringLiteral("color:grey;")));
        m_cards->addWidget(empty);
    }
    for (const ScaleProductRecord& record : m_records)
        m_cards->addWidget(buildProductCard(record));
    m_cards->addStretch();
}

QWidget* ScaleProductsPage::buildProductCard(const ScaleProductRecord& record) {
    auto* card = new QFrame(m_cards->parentWidget());
    card->setObjectName(QStringLiteral("scaleProductCard_") + record.id);
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(card);
    auto* mark = new QLabel(card);
    mark->setPixmap(
        style()
            ->standardIcon(record.priceChanged ? QStyle::SP_MessageBoxWarning : QStyle::SP_DialogApplyButton)
            .pixmap(24, 24));
    layout->addWidget(mark);
    auto* info = new QVBoxLayout;
    info->addWidget(wrappedText(record.productName, card, QStringLiteral("font-weight:bold;")));
    info->addWidget(wrappedText(m_services.tr.text(QStringLiteral("scale.products.codes"))
                                    .arg(record.barcode, QString::number(record.plu), QString::number(record.itemCode)),
                                card, QStringLiteral("color:grey;")));
    QLabel* prices = wrappedText(m_services.tr.text(QStringLiteral("scale.products.prices"))
                                     .arg(wholeUnits(record.sentPrice), wholeUnits(record.currentPrice)),
                                 card);
    prices->setObjectName(QStringLiteral("scaleProductPrices"));
    info->addWidget(prices);
    layout->addLayout(info, 1);
    QAbstractButton* action = nullptr;
    if (record.priceChanged) {
        action = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload),
                                 m_services.tr.text(QStringLiteral("scale.products.update")), card);
    } else {
        auto* resend = new QToolButton(card);
        resend->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
        resend->setToolTip(m_services.tr.text(QStringLiteral("scale.products.resend")));
        action = resend;
    }
    action->setObjectName(QStringLiteral("scaleProductUpdate"));
    action->setEnabled(m_connected);
    connect(action, &QAbstractButton::clicked, this, [this, record] { updateProduct(record); });
    layout->addWidget(action);
    return card;
}

QCoro::Task<void> ScaleProductsPage::loadProducts() {
    QPointer<ScaleProductsPage> self(this);
    m_loading = true;
    render();
    try {
        auto reading = m_repository.getProducts(m_businessId, m_scale.id.value_or(QString()));
        const QList<ScaleProductRecord> records = co_await std::move(reading);
        if (self)
            m_records = records;
    } catch (const std::exception& error) {
        if (self)
            m_notice->showError(m_services.tr.text(QStringLiteral("scale.products.load_failed"))
                                    .arg(scaleErrorText(m_services.tr, error)),
                                4s);
    }
    if (!self)
        co_return;
    m_loading = false;
    render();
}

QCoro::Task<void> ScaleProductsPage::connectScale(bool showMessage) {
    QPointer<ScaleProductsPage> self(this);
    m_connecting = true;
    render();
    auto connecting = m_services.sessions.connectScale(m_scale);
    const ScaleConnectionResult result = co_await std::move(connecting);
    if (!self)
        co_return;
    m_connecting = false;
    m_connected = result.success;
    m_deviceName = result.success ? result.deviceName : std::nullopt;
    render();
    if (!showMessage)
        co_return;
    if (result.success)
        m_notice->showSuccess(m_services.tr.text(QStringLiteral("scale.products.connected_to"))
                                  .arg(result.deviceName.value_or(m_scale.name),
                                       m_scale.ipAddress + QLatin1Char(':') + QString::number(m_scale.port)),
                              4s);
    else
        m_notice->showError(scaleResultText(m_services.tr, result), 4s);
}

QCoro::Task<void> ScaleProductsPage::addProduct() {
    if (!m_connected) {
        m_notice->showError(m_services.tr.text(QStringLiteral("scale.products.connect_first")), 4s);
        co_return;
    }
    QPointer<ScaleProductsPage> self(this);
    auto* dialog = new AddScaleProductDialog(m_services.client, m_services.tr, m_scale.branchId, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    DialogResult closed{dialog};
    dialog->show();
    const int answered = co_await closed;
    if (!self || answered != QDialog::Accepted || !dialog->selection())
        co_return;
    const ScaleProductSelection chosen = *dialog->selection();
    auto writing = writeAndSave(std::nullopt, chosen.plu, chosen.product);
    co_await std::move(writing);
}

QCoro::Task<void> ScaleProductsPage::updateProduct(ScaleProductRecord record) {
    if (!m_connected) {
        m_notice->showError(m_services.tr.text(QStringLiteral("scale.products.connect_first")), 4s);
        co_return;
    }
    QPointer<ScaleProductsPage> self(this);
    auto finding = findProduct(record);
    const ProductForTradeModel product = co_await std::move(finding);
    if (!self)
        co_return;
    auto writing = writeAndSave(record.id, record.plu, product, record.itemCode);
    co_await std::move(writing);
}

QCoro::Task<ProductForTradeModel> ScaleProductsPage::findProduct(ScaleProductRecord record) {
    try {
        auto searching = searchBranchProducts(m_services.client, m_scale.branchId, record.barcode);
        const QList<ProductForTradeModel> found = co_await std::move(searching);
        for (const ProductForTradeModel& product : found) {
            if (product.productId != record.productId)
                continue;
            if (record.productTypePriceId && product.productTypePriceId != *record.productTypePriceId)
                continue;
            co_return product;
        }
        // Another product's hit is never written into this record's slot.
    } catch (const std::exception&) {
        // The record's own data is written.
    }
    ProductForTradeModel own;
    own.productId = record.productId;
    own.productTypePriceId = record.productTypePriceId.value_or(QString());
    own.name = record.productName;
    own.barcode = record.barcode;
    own.salePrice = record.currentPrice;
    co_return own;
}

QCoro::Task<void> ScaleProductsPage::writeAndSave(std::optional<QString> recordId, int plu,
                                                  ProductForTradeModel product, std::optional<int> itemCode) {
    QPointer<ScaleProductsPage> self(this);
    const std::optional<int> code = itemCode ? itemCode : scaleItemCodeFromBarcode(product.barcode, m_scale.prefix);
    if (!code) {
        m_notice->showError(m_services.tr.text(QStringLiteral("scale.products.bad_code")).arg(m_scale.prefix), 4s);
        co_return;
    }
    if (!recordId) {
        std::optional<ScaleProductInfo> occupant;
        QString refusal;
        try {
            auto reading = m_connection.readProduct(m_scale.ipAddress, plu, m_scale.port);
            occupant = co_await std::move(reading);
        } catch (const ScaleProtocolException& error) {
            // 11 and 140: the slot is free.
            if (error.code() != 11 && error.code() != 140)
                refusal = scaleErrorText(m_services.tr, error);
        } catch (const std::exception& error) {
            refusal = m_services.tr.text(QStringLiteral("scale.products.plu_failed"))
                          .arg(scaleErrorText(m_services.tr, error));
        }
        if (!self)
            co_return;
        if (!refusal.isEmpty()) {
            m_notice->showError(refusal, 4s);
            co_return;
        }
        if (occupant) {
            auto* question = new ScaleQuestionDialog(
                m_services.tr.text(QStringLiteral("scale.products.plu_taken")),
                m_services.tr.text(QStringLiteral("scale.products.plu_taken_question"))
                    .arg(QString::number(plu),
                         occupant->name.isEmpty() ? m_services.tr.text(QStringLiteral("scale.products.unnamed"))
                                                  : occupant->name,
                         QString::number(occupant->itemCode)),
                m_services.tr.text(QStringLiteral("scale.products.replace")),
                m_services.tr.text(QStringLiteral("scale.cancel")), false, this);
            QCoro::Task<bool> asking = askScaleQuestion(question);
            const bool confirmed = co_await asking;
            if (!self || !confirmed)
                co_return;
        }
    }
    try {
        auto writing = m_connection.writeProduct(m_scale.ipAddress, *code, product.name, plu, m_scale.port,
                                                 scalePriceOf(product.salePrice));
        co_await std::move(writing);
        if (!self)
            co_return;
        ScaleProductSave save{
            m_businessId,
            *code,
            recordId,
            plu,
            product.productId,
            product.salePrice,
            product.productTypePriceId.isEmpty() ? std::nullopt : std::optional<QString>(product.productTypePriceId),
            m_scale.id.value_or(QString())};
        auto saving = m_repository.saveProduct(std::move(save));
        co_await std::move(saving);
        if (!self)
            co_return;
        auto loading = loadProducts();
        co_await std::move(loading);
        if (!self)
            co_return;
        m_notice->showSuccess((recordId ? m_services.tr.text(QStringLiteral("scale.products.updated"))
                                        : m_services.tr.text(QStringLiteral("scale.products.added")))
                                  .arg(product.name),
                              4s);
    } catch (const std::exception& error) {
        if (self)
            m_notice->showError(m_services.tr.text(QStringLiteral("scale.products.write_failed"))
                                    .arg(scaleErrorText(m_services.tr, error)),
                                4s);
    }
}

}  // namespace kavsar::settings
