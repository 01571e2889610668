#include "features/labels/view/label_pages.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/repository_failures.h"
#include "core/translation/tr.h"
#include "features/labels/barcode_utils.h"
#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/designer/screens/home_screen.h"
#include "features/labels/service/label_product_search.h"
#include "features/labels/view/barcode_settings_dialog.h"
#include "features/labels/widgets/branch_choice.h"
#include "features/labels/widgets/label_page_title.h"
#include "features/labels/widgets/show_snack_bar.h"
#include "features/labels/widgets/stock_search_bar.h"
#include "features/labels/widgets/typed_numbers.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcLabelPages, "kavsar.products.labelpages")

namespace kavsar::labels {

namespace {

QToolButton* labelTitleButton(const QString& objectName, QStyle::StandardPixmap icon, const Tr& tr,
                              const QString& tipKey, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(parent->style()->standardIcon(icon));
    bindToolTip(*button, tr, tipKey);
    button->setIconSize(QSize(24, 24));
    return button;
}

void logLabelPages(const QString& line) {
    qCInfo(lcLabelPages).noquote() << line;
}

void warnLabelPages(const QString& line) {
    qCWarning(lcLabelPages).noquote() << line;
}

QString recordsText(const QList<LabelRecord>& records) {
    boost::json::array list;
    for (const LabelRecord& record : records)
        list.push_back(*record);
    return QString::fromUtf8(toolkit::json::toBytes(list));
}

}  // namespace

// --- cards -----------------------------------------------------------------------------

LabelCardList::LabelCardList(const PersistentStorage& storage, const Tr& tr, const NumberFormatStore& formats,
                             ButtonFactory button, QuantityHandler quantity, QWidget* parent)
    : QWidget(parent),
      m_storage(storage),
      m_tr(tr),
      m_formats(formats),
      m_button(std::move(button)),
      m_quantity(std::move(quantity)) {
    m_column = flushColumn(this);
    m_spinner = busyBar(this, QStringLiteral("cardsSpinner"));
    m_spinner->setMaximumWidth(120);
    m_column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_column->addStretch();
    // The cards' price lines and quantity captions are drawn again in the language chosen.
    connect(&tr, &Tr::languageChanged, this, &LabelCardList::draw);
    connect(&formats, &NumberFormatStore::changed, this, &LabelCardList::draw);
    readSettingsAndDraw();
}

void LabelCardList::setRecords(QList<LabelRecord> records) {
    m_records = std::move(records);
    draw();
    readSettingsAndDraw();
}

QCoro::Task<void> LabelCardList::readSettingsAndDraw() {
    auto reading = newestAnswer(this, m_draws, loadBarcodeSettings(m_storage));
    std::optional<LoadAnswer<BarcodeSettings>> answer = co_await reading;
    if (!answer)
        co_return;
    BarcodeSettings settings;
    if (answer->failed())
        qCWarning(lcLabelPages).noquote() << QStringLiteral("❌ Etiketka sozlamalarini o'qib bo'lmadi: ") +
                                                 QString::fromStdString(technicalText(answer->failure()));
    else
        settings = answer->value();
    if (m_settings == settings)
        co_return;
    m_settings = settings;
    draw();
}

void LabelCardList::draw() {
    if (!m_settings)
        return;
    m_spinner->hide();
    if (m_cards) {
        // The cards may be redrawn from a click on one of their buttons.
        retireWidget(m_cards);
    }
    m_cards = new QWidget(this);
    m_cards->setObjectName(QStringLiteral("labelCards"));
    auto* cards = flushColumn(m_cards);
    for (qsizetype i = 0; i < m_records.size(); ++i) {
        auto* card =
            new LabelPreviewCard(*m_records[i], *m_settings, m_tr, m_formats.formatter(), m_button(i), m_cards);
        QLineEdit* field = card->quantityField();
        connect(card, &LabelPreviewCard::quantityEdited, this,
                [this, i, field](const QString& text) { m_quantity(i, text, field); });
        cards->addWidget(card);
    }
    m_column->insertWidget(1, m_cards);
}

// --- selected products -------------------------------------------------------------------

SelectedProductsPage::SelectedProductsPage(LabelPageServices services, QList<LabelRecord> selection,
                                           std::function<void()> onPrinted, QWidget* parent)
    : QWidget(parent), m_services(services), m_records(std::move(selection)), m_onPrinted(std::move(onPrinted)) {
    setObjectName(QStringLiteral("SelectedProductsPage"));
    // The label job takes at most 100 labels of a product from here (the search page takes
    // any number as typed).
    for (const LabelRecord& record : m_records)
        (*record)["printQuantity"] = std::clamp<qint64>(labelRecordQuantity(*record), 1, 100);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        labelPageTitle(m_services.tr, QStringLiteral("print.selected_products"), this, QStringLiteral("pageTitle")));

    m_templateChoice = new QComboBox(this);
    m_templateChoice->setObjectName(QStringLiteral("templateChoice"));
    bindToolTip(*m_templateChoice, m_services.tr, QStringLiteral("print.label_template"));
    followLanguage(*m_templateChoice, m_services.tr, [this] {
        m_templateChoice->setPlaceholderText(m_services.tr.text(QStringLiteral("print.label_template")));
    });
    connect(m_templateChoice, &QComboBox::activated, this,
            [this](int index) { m_chosenTemplateId = m_templateChoice->itemData(index).toString(); });
    layout->addWidget(m_templateChoice);

    m_noTemplates = plainLabel(QString(), this, QStringLiteral("noTemplatesWarning"), LabelWrap::Words);
    bindText(*m_noTemplates, m_services.tr, QStringLiteral("print.no_templates"));
    m_noTemplates->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_noTemplates);

    m_empty = plainLabel(QString(), this, QStringLiteral("emptySelection"));
    bindText(*m_empty, m_services.tr, QStringLiteral("print.no_products_selected"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);

    m_cards = new LabelCardList(
        m_services.storage, m_services.tr, m_services.formats,
        [this](qsizetype index) {
            auto* remove = new QPushButton(QStringLiteral("✕"));
            remove->setObjectName(QStringLiteral("removeButton"));
            remove->setToolTip(m_services.tr.text(QStringLiteral("print.remove")));
            connect(remove, &QPushButton::clicked, this, [this, index] { removeProduct(index); });
            return remove;
        },
        [this](qsizetype index, const QString& text, QLineEdit* field) { updateQuantity(index, text, field); }, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_cards);
    scroll->setObjectName(QStringLiteral("selectedCards"));
    m_cardsArea = scroll;
    layout->addWidget(scroll, 1);

    m_printButton = new QToolButton(this);
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_printButton->setText(QStringLiteral("🖨"));
    bindToolTip(*m_printButton, m_services.tr, QStringLiteral("print.print_labels"));
    m_printButton->setFixedSize(56, 56);
    connect(m_printButton, &QToolButton::clicked, this, &SelectedProductsPage::print);
    layout->addWidget(m_printButton, 0, Qt::AlignRight);

    render();
    loadTemplates();
}

QCoro::Task<void> SelectedProductsPage::loadTemplates() {
    QPointer<SelectedProductsPage> self(this);
    LabelTemplateManager manager(m_services.storage);
    QList<LabelTemplate> templates;
    try {
        QCoro::Task<QList<LabelTemplate>> reading = manager.getTemplates();
        templates = co_await std::move(reading);
    } catch (const std::exception& error) {
        qCWarning(lcLabelPages).noquote()
            << QStringLiteral("❌ Shablonlarni o'qib bo'lmadi: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_templates = std::move(templates);
    if (!m_templates.isEmpty())
        m_chosenTemplateId = m_templates.first().id;
    m_templateChoice->clear();
    for (const LabelTemplate& entry : m_templates)
        m_templateChoice->addItem(entry.name, entry.id);
    makeBold(*m_templateChoice);
    if (!m_templates.isEmpty())
        m_templateChoice->setCurrentIndex(0);
    render();
}

void SelectedProductsPage::render() {
    const bool empty = m_records.isEmpty();
    m_empty->setVisible(empty);
    m_printButton->setVisible(!empty);
    m_templateChoice->setVisible(!empty && !m_templates.isEmpty());
    m_noTemplates->setVisible(!empty && m_templates.isEmpty());
    m_cardsArea->setVisible(!empty);
    m_cards->setRecords(m_records);
}

void SelectedProductsPage::removeProduct(qsizetype index) {
    if (index < 0 || index >= m_records.size())
        return;
    m_records.removeAt(index);
    render();
}

void SelectedProductsPage::updateQuantity(qsizetype index, const QString& text, QLineEdit* field) {
    if (index < 0 || index >= m_records.size())
        return;
    const qint64 quantity = std::clamp<qint64>(readTypedInteger(text).value_or(1), 1, 100);
    (*m_records[index])["printQuantity"] = quantity;
    if (field->text() != QString::number(quantity))
        field->setText(QString::number(quantity));
}

void SelectedProductsPage::print() {
    std::optional<boost::json::value> design;
    if (m_chosenTemplateId) {
        for (const LabelTemplate& entry : m_templates) {
            if (entry.id == *m_chosenTemplateId) {
                design = boost::json::value(entry.templateJson);
                break;
            }
        }
    }
    boost::json::array products;
    for (const LabelRecord& record : m_records)
        products.push_back(*record);
    auto job = [](QPointer<QWidget> page, const PersistentStorage& storage, const Tr& tr, LabelPriceLines lines,
                  boost::json::array products, std::optional<boost::json::value> design) -> QCoro::Task<void> {
        QCoro::Task<QString> printing =
            printBarcodes(storage, tr, std::move(lines), std::move(products), std::move(design));
        const QString notice = co_await std::move(printing);
        if (page)
            showSnackBar(page, notice);
    };
    job(QPointer<QWidget>(window()), m_services.storage, m_services.tr,
        LabelPriceLines::fromTranslations(m_services.tr), std::move(products), std::move(design));
    if (m_onPrinted)
        m_onPrinted();
    m_records.clear();
    render();
    showSnackBar(this, m_services.tr.text(QStringLiteral("print.list_cleared")));
}

// --- search ------------------------------------------------------------------------------

SearchProductsBarcodePage::SearchProductsBarcodePage(LabelPageServices services, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("SearchProductsBarcodePage"));
    auto* outer = flushColumn(this);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    auto* search = new QWidget(m_stack);
    auto* layout = new QVBoxLayout(search);
    auto* bar = new QHBoxLayout();
    QLabel* title = labelPageTitle(m_services.tr, QStringLiteral("print.product_search_title"), search,
                                   QStringLiteral("pageTitle"));
    bar->addWidget(title, 1);
    QToolButton* designer = labelTitleButton(QStringLiteral("designerButton"), QStyle::SP_FileDialogDetailedView,
                                             m_services.tr, QStringLiteral("print.label_design"), search);
    QToolButton* settings = labelTitleButton(QStringLiteral("printerSettingsButton"), QStyle::SP_ComputerIcon,
                                             m_services.tr, QStringLiteral("print.printer_connection"), search);
    QToolButton* selection = labelTitleButton(QStringLiteral("selectionButton"), QStyle::SP_FileDialogListView,
                                              m_services.tr, QStringLiteral("print.selected_products"), search);
    m_badge = new QLabel(selection);
    m_badge->setObjectName(QStringLiteral("selectionBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFixedSize(18, 18);
    m_badge->move(selection->sizeHint().width() - 14, 0);
    bar->addWidget(designer);
    bar->addWidget(settings);
    bar->addWidget(selection);
    layout->addLayout(bar);
    connect(designer, &QToolButton::clicked, this, &SearchProductsBarcodePage::openDesigner);
    connect(settings, &QToolButton::clicked, this,
            [this] { showBarcodeSettingsDialog(this, m_services.storage, m_services.tr, {}); });
    connect(selection, &QToolButton::clicked, this, &SearchProductsBarcodePage::openSelection);

    const StockSearchBar searchBar = addStockSearchBar(
        *layout, search, m_services.tr,
        {QStringLiteral("print.select_branch"), QStringLiteral("print.product_name_or_barcode")},
        [this](const QString& text) { searchProducts(text); }, [this] { dropResults(); });
    m_branchChoice = searchBar.branch;
    m_search = searchBar.field;
    m_progress = searchBar.busy;

    m_hint = plainLabel(QString(), search, QStringLiteral("labelSearchHint"), LabelWrap::Words);
    m_hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_hint);
    followLanguage(*m_hint, m_services.tr, [this] { renderHint(); });

    m_cards = new LabelCardList(
        m_services.storage, m_services.tr, m_services.formats,
        [this](qsizetype index) {
            auto* add = new QPushButton(m_services.tr.text(QStringLiteral("print.add")));
            add->setObjectName(QStringLiteral("addButton"));
            connect(add, &QPushButton::clicked, this, [this, index] {
                if (index < m_results.size())
                    addProductToSelection(m_results[index], labelRecordQuantity(*m_results[index]));
            });
            return add;
        },
        [this](qsizetype index, const QString& text, QLineEdit*) {
            if (index < m_results.size())
                (*m_results[index])["printQuantity"] = readTypedInteger(text).value_or(1);
        },
        search);
    auto* scroll = new QScrollArea(search);
    scroll->setObjectName(QStringLiteral("resultCards"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_cards);
    layout->addWidget(scroll, 1);
    m_stack->addWidget(search);

    updateBadge();
    loadUserBranches();
}

QCoro::Task<void> SearchProductsBarcodePage::loadUserBranches() {
    QPointer<SearchProductsBarcodePage> self(this);
    try {
        QCoro::Task<QList<BranchModel>> reading = m_services.client.userStorage().fetchBranches();
        const QList<BranchModel> branches = co_await std::move(reading);
        if (!self)
            co_return;
        m_branchChoice->showBranches(branches);
    } catch (const std::exception& error) {
        qCWarning(lcLabelPages).noquote()
            << QStringLiteral("🔴 Branchlarni olishda xatolik: ") + QString::fromUtf8(error.what());
        if (self)
            showSnackBar(this, m_services.tr.text(QStringLiteral("print.branches_failed")));
    }
}

QCoro::Task<void> SearchProductsBarcodePage::searchProducts(QString text) {
    setLoading(true);
    const QString branchId = m_branchChoice->chosen().value_or(QString());
    auto searching = newestAnswer(this, m_searches, searchLabelProducts(m_services.client, branchId, text));
    std::optional<LoadAnswer<std::optional<LabelSearchAnswer>>> read = co_await searching;
    if (!read)
        co_return;
    setLoading(false);
    m_searchFailed = read->failed();
    const std::optional<LabelSearchAnswer> answer = m_searchFailed ? std::nullopt : read->value();
    if (m_searchFailed) {
        warnLabelPages(QStringLiteral("❌ Qidirishda xatolik: ") + shownReason(read->failure()));
        showSnackBar(this, m_services.tr.text(QStringLiteral("print.search_failed")));
        m_results.clear();
    } else if (!answer) {
        showSnackBar(this, m_services.tr.text(QStringLiteral("print.no_token_or_branch")));
        co_return;
    } else {
        m_results.clear();
        if (answer->found) {
            for (boost::json::object product : answer->products) {
                product["printQuantity"] = 1;
                m_results.append(std::make_shared<boost::json::object>(std::move(product)));
            }
            logLabelPages(QStringLiteral("🔍 Topilgan mahsulotlar: ") + recordsText(m_results));
        }
    }
    m_cards->setRecords(m_results);
    renderHint();
}

std::optional<QString> SearchProductsBarcodePage::chosenBranchId() const {
    return m_branchChoice->chosen();
}

void SearchProductsBarcodePage::dropResults() {
    m_searches.supersede();
    setLoading(false);
    m_results.clear();
    m_cards->setRecords(m_results);
    renderHint();
}

void SearchProductsBarcodePage::addProductToSelection(const LabelRecord& product, qint64 quantity) {
    const boost::json::value* barcode = product->if_contains("barcode");
    auto same = std::find_if(m_selection.begin(), m_selection.end(), [barcode](const LabelRecord& selected) {
        const boost::json::value* other = selected->if_contains("barcode");
        if (!barcode || !other)
            return !barcode && !other;
        return *barcode == *other;
    });
    if (same == m_selection.end()) {
        auto copy = std::make_shared<boost::json::object>(*product);
        (*copy)["printQuantity"] = quantity;
        m_selection.append(std::move(copy));
    } else {
        (**same)["printQuantity"] = quantity;
    }
    updateBadge();
    showSnackBar(this, m_services.tr.text(QStringLiteral("print.product_added_to_print")));
}

void SearchProductsBarcodePage::setLoading(bool loading) {
    m_progress->setVisible(loading);
    renderHint();
}

void SearchProductsBarcodePage::renderHint() {
    const bool searched = m_search->text().trimmed().size() >= 2 && m_branchChoice->chosen();
    if (!searched)
        m_searchFailed = false;
    m_hint->setText(
        m_services.tr.text(searched ? QStringLiteral("print.nothing_found") : QStringLiteral("print.search_hint")));
    // A failed search has said so in its notice.
    m_hint->setVisible(m_results.isEmpty() && m_progress->isHidden() && !m_searchFailed);
}

void SearchProductsBarcodePage::updateBadge() {
    m_badge->setText(QString::number(m_selection.size()));
    m_badge->setVisible(!m_selection.isEmpty());
}

void SearchProductsBarcodePage::pushPage(QWidget* page) {
    auto* holder = new QWidget(m_stack);
    auto* layout = flushColumn(holder);
    auto* back = translatedButton(m_services.tr, QStringLiteral("print.back"), holder, QStringLiteral("backButton"));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, &SearchProductsBarcodePage::popPage);
    layout->addWidget(back, 0, Qt::AlignLeft);
    page->setParent(holder);
    layout->addWidget(page, 1);
    m_stack->addWidget(holder);
    m_stack->setCurrentWidget(holder);
}

void SearchProductsBarcodePage::popPage() {
    if (m_stack->count() <= 1)
        return;
    QWidget* top = m_stack->widget(m_stack->count() - 1);
    m_stack->removeWidget(top);
    top->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
    updateBadge();
}

void SearchProductsBarcodePage::openDesigner() {
    auto* provider = new DesignProvider();
    auto* screen = new HomeScreen(*provider, m_services.storage, m_services.tr);
    provider->setParent(screen);
    provider->loadDesignFromPrefs(m_services.storage);
    pushPage(screen);
}

void SearchProductsBarcodePage::openSelection() {
    QPointer<SearchProductsBarcodePage> self(this);
    pushPage(new SelectedProductsPage(m_services, m_selection, [self] {
        if (!self)
            return;
        self->m_selection.clear();
        self->updateBadge();
    }));
}

}  // namespace kavsar::labels
