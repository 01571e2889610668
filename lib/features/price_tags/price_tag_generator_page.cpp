#include "features/price_tags/price_tag_generator_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/printer/printer_transport.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/labels/service/label_product_search.h"
#include "features/labels/widgets/branch_choice.h"
#include "features/labels/widgets/label_page_title.h"
#include "features/labels/widgets/show_snack_bar.h"
#include "features/labels/widgets/stock_search_bar.h"
#include "features/price_tags/price_tag_card.h"
#include "features/price_tags/price_tag_raster.h"
#include "features/price_tags/price_tag_settings_dialog.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::price_tags {

PrinterSettings priceTagTransportSettings(const PriceTagSettings& settings, double paperWidthMm) {
    PrinterSettings out;
    out.paperWidthMm = paperWidthMm;
    out.marginLeftMm = 0;
    out.marginRightMm = 0;
    out.marginTopMm = 0;
    out.marginBottomMm = 0;
    out.fontSizeProduct = 12;
    out.fontSizeMeta = 10;
    out.isProductBold = true;
    out.isMetaBold = false;
    out.printLogo = false;
    out.encoding = QStringLiteral("utf-8");
    out.showBranchName = false;
    out.currencySuffix = QString();
    out.formatWithDecimals = false;
    out.logoMaxWidthMm = 0;
    out.connectionType = ConnectionType::network;
    out.printerIp = settings.printerIp;
    out.printerPort = settings.printerPort;
    out.usbPrinterName.reset();
    return out;
}

QCoro::Task<void> printPriceTag(boost::json::object product, PriceTagSettings settings, AppNumberFormatter amounts) {
    const QImage bitmap = renderPriceTag(PriceTagContent::fromProduct(product), settings, amounts);
    const double paper = settings.widthMm == 0 ? 58 : settings.widthMm;
    QByteArray bytes = buildEscPosFromImage(bitmap, paper);
    QCoro::Task<void> sending = kavsar::printBytes(std::move(bytes), priceTagTransportSettings(settings, paper));
    co_await std::move(sending);
}

PriceTagGeneratorPage::PriceTagGeneratorPage(ApiClient& client, const PersistentStorage& storage, const Tr& tr,
                                             const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_client(client), m_storage(storage), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("PriceTagGeneratorPage"));
    fillBackground(*this, QColor(0xF5, 0xF5, 0xF5));

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    bar->addWidget(
        labels::labelPageTitle(tr, QStringLiteral("price_tags_page.title"), this, QStringLiteral("pageTitle")), 1);
    auto* settings = new QToolButton(this);
    settings->setObjectName(QStringLiteral("priceTagSettingsButton"));
    settings->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    bindToolTip(*settings, tr, QStringLiteral("price_tags_page.settings"));
    connect(settings, &QToolButton::clicked, this, [this] { openSettings(); });
    bar->addWidget(settings);
    layout->addLayout(bar);

    const labels::StockSearchBar searchBar = labels::addStockSearchBar(
        *layout, this, tr, {QStringLiteral("select_branch"), QStringLiteral("product_name_or_barcode")},
        [this](const QString& text) { searchProducts(text); }, [this] { dropResults(); });
    m_branchChoice = searchBar.branch;
    m_search = searchBar.field;
    m_progress = searchBar.busy;

    m_empty = plainLabel(QString(), this, QStringLiteral("emptyResults"));
    bindText(*m_empty, tr, QStringLiteral("price_tags_page.search_hint"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("tagList"));
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget(scroll);
    m_listColumn = new QVBoxLayout(holder);
    scroll->setWidget(holder);
    m_listArea = scroll;
    layout->addWidget(scroll, 1);

    followNumberFormat(*this, formats, [this] { render(); });
    initialLoad();
}

QCoro::Task<void> PriceTagGeneratorPage::initialLoad() {
    QPointer<PriceTagGeneratorPage> self(this);
    try {
        QCoro::Task<PriceTagSettings> reading = loadPriceTagSettings(m_storage);
        const PriceTagSettings settings = co_await std::move(reading);
        if (!self)
            co_return;
        QCoro::Task<QList<BranchModel>> branchesReading = m_client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await std::move(branchesReading);
        if (!self)
            co_return;
        m_settings = settings;
        m_branchChoice->showBranches(branches);
        render();
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("❌ Filiallarni o'qib bo'lmadi"), error);
    }
}

QCoro::Task<void> PriceTagGeneratorPage::searchProducts(QString text) {
    setLoading(true);
    auto searching = newestAnswer(
        this, m_searches, labels::searchLabelProducts(m_client, m_branchChoice->chosen().value_or(QString()), text));
    std::optional<LoadAnswer<std::optional<labels::LabelSearchAnswer>>> read = co_await searching;
    if (!read)
        co_return;
    setLoading(false);
    if (read->failed()) {
        logFailure(QStringLiteral("❌ Qidiruvda xatolik"), read->failure());
        co_return;
    }
    const std::optional<labels::LabelSearchAnswer>& answer = read->value();
    if (!answer || !answer->found)
        co_return;
    m_results = answer->products;
    render();
}

void PriceTagGeneratorPage::dropResults() {
    m_searches.supersede();
    setLoading(false);
    m_results.clear();
    render();
}

void PriceTagGeneratorPage::render() {
    m_empty->setVisible(m_results.isEmpty());
    m_listArea->setVisible(!m_results.isEmpty());
    if (m_list) {
        retireWidget(m_list);
    }
    m_list = new QWidget(m_listColumn->parentWidget());
    auto* column = new QVBoxLayout(m_list);
    for (const boost::json::object& product : m_results) {
        QPointer<PriceTagGeneratorPage> self(this);
        auto* card = new PriceTagCard(
            product, m_settings, m_formats.formatter(), m_tr,
            [self, product] {
                if (self)
                    self->handlePrint(product);
            },
            m_list);
        column->addWidget(card, 0, Qt::AlignHCenter);
    }
    column->addStretch();
    m_listColumn->addWidget(m_list);
}

QCoro::Task<void> PriceTagGeneratorPage::openSettings() {
    QPointer<PriceTagGeneratorPage> self(this);
    QPointer<PriceTagSettingsDialog> dialog = new PriceTagSettingsDialog(m_settings, {}, m_tr, this);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    DialogResult closed{dialog.data()};
    const int result = co_await closed;
    if (!dialog || !self)
        co_return;
    const PriceTagSettings edited = dialog->editedSettings();
    dialog->deleteLater();
    if (result != QDialog::Accepted)
        co_return;
    try {
        QCoro::Task<void> saving = savePriceTagSettings(m_storage, edited);
        co_await std::move(saving);
    } catch (const std::exception&) {
        if (self)
            labels::showSnackBar(this, QStringLiteral("❌ ") + m_tr.text(QStringLiteral("price_tags_page.failed")) +
                                           u' ' + shownReason(std::current_exception(), m_tr));
        co_return;
    }
    if (!self)
        co_return;
    m_settings = edited;
    render();
    labels::showSnackBar(this, QStringLiteral("✅ ") + m_tr.text(QStringLiteral("price_tags_page.settings_saved")));
}

QCoro::Task<void> PriceTagGeneratorPage::handlePrint(boost::json::object product) {
    QPointer<PriceTagGeneratorPage> self(this);
    setLoading(true);
    QString notice = QStringLiteral("✅ ") + m_tr.text(QStringLiteral("price_tags_page.printed"));
    try {
        QCoro::Task<void> printing = printPriceTag(std::move(product), m_settings, m_formats.formatter());
        co_await std::move(printing);
    } catch (const std::exception&) {
        notice = QStringLiteral("❌ ") + m_tr.text(QStringLiteral("price_tags_page.failed")) + u' ' +
                 shownPrinterReason(std::current_exception(), m_tr);
    }
    if (!self)
        co_return;
    setLoading(false);
    labels::showSnackBar(this, notice);
}

void PriceTagGeneratorPage::setLoading(bool loading) {
    m_progress->setVisible(loading);
}

}  // namespace kavsar::price_tags
