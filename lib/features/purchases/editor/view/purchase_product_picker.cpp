#include "features/purchases/editor/view/purchase_product_picker.h"
#include "core/records/chosen_id.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/repolish.h"

#include "core/translation/tr.h"
#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/counter/widgets/camera_scanner.h"
#include "features/purchases/editor/bloc/edit_purchase_bloc.h"
#include "features/purchases/editor/view/purchase_list_recognition.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroTimer>

namespace kavsar::purchases {

namespace {

const QColor kPickerFocusBlue = AppColors::primary;
const QColor kPickerIdleOrange = AppColors::orange;
const QColor kPickerIdleGreen = QColor(0x2e, 0x7d, 0x32);

// What a result row shows after the name: its stock and code; an amount always shows a decimal.
QString purchaseResultRowDetail(const ProductForTradeModel& p, const Tr& tr) {
    return QStringLiteral(" (") + QString::number(p.amount, 'f', 1) + QLatin1Char(' ') + p.measurementName +
           QStringLiteral(" [") + tr.text(QStringLiteral("purchase_picker.code")) + QStringLiteral(": ") + p.barcode +
           QStringLiteral("])");
}

// A row drawn by its own widget keeps its whole text (for the keyboard and the tests) but the
// view paints only its background and selection under the widget: the style sheet's item
// colour would otherwise show the text a second time.
class WidgetRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (!view || !view->indexWidget(index)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        row.text.clear();
        row.features &= ~QStyleOptionViewItem::HasDisplay;
        view->style()->drawControl(QStyle::CE_ItemViewItem, &row, painter, view);
    }
};

}  // namespace

SelectProduct::SelectProduct(const PurchaseServices& services, EditPurchaseBloc& bloc, QWidget* parent)
    : QWidget(parent), m_services(services), m_bloc(bloc) {
    setObjectName(QStringLiteral("purchaseProductPicker"));
    const Tr& tr = m_services.tr;
    auto* column = flushColumn(this, 0);

    auto* recognition = new PurchaseListRecognition(
        m_services.client, m_services.tr, [this] { return chosenId(m_bloc.state().branch); },
        [this](const ProductForTradeModel& product, double quantity) {
            // The new line is put at the top.
            m_bloc.add(edit_purchase_event::AddProduct{product});
            m_bloc.add(edit_purchase_event::ProductAmountChanged{0, quantity});
        },
        m_services.productCreation ? PurchaseListRecognition::CreateProduct([this](QString rawName) {
            return createRecognisedProduct(std::move(rawName));
        })
                                   : PurchaseListRecognition::CreateProduct(),
        this);
    bindText(*recognition, tr, QStringLiteral("purchase_editor.from_picture_list"));
    column->addWidget(recognition, 0, Qt::AlignLeft);
    column->addSpacing(8);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    m_search = lineField(this, QStringLiteral("purchaseProductSearch"), tr, QStringLiteral("product_name_or_barcode"));
    QFont font = m_search->font();
    // 15 pixels, a little above the form's other fields; 15 points stood far out of the form.
    font.setPixelSize(15);
    m_search->setFont(font);
    m_searchIcon = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
    m_search->installEventFilter(this);
    connect(m_search, &QLineEdit::textEdited, this, &SelectProduct::onSearchEdited);
    searchRow->addWidget(m_search, 1);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setObjectName(QStringLiteral("purchaseProductSearchDivider"));
    searchRow->addWidget(divider);
    m_scan = new QToolButton(this);
    m_scan->setObjectName(QStringLiteral("purchaseProductScan"));
    bindToolTip(*m_scan, m_services.tr, QStringLiteral("Skanerlash"));
    connect(m_scan, &QToolButton::clicked, this, &SelectProduct::openScanner);
    searchRow->addWidget(m_scan);
    if (m_services.productCreation) {
        m_addProduct = new QToolButton(this);
        m_addProduct->setObjectName(QStringLiteral("purchaseNewProduct"));
        bindToolTip(*m_addProduct, m_services.tr, QStringLiteral("purchase_editor.new_product"));
        connect(m_addProduct, &QToolButton::clicked, this, &SelectProduct::openProductDialog);
        searchRow->addWidget(m_addProduct);
    }
    searchRow->addSpacing(8);
    column->addLayout(searchRow);
    paintFocus(false);

    m_results = new QListWidget(this);
    m_results->setObjectName(QStringLiteral("purchaseProductResults"));
    m_results->setMaximumHeight(200);
    m_results->setItemDelegate(new WidgetRowDelegate(m_results));
    m_results->hide();
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = m_results->row(item);
        const QList<ProductForTradeModel>& products = m_bloc.state().products;
        if (row < 0 || row >= products.size())
            return;
        m_bloc.add(edit_purchase_event::AddProduct{products[row]});
        m_search->clear();
        hideSuggestions();
    });
    column->addWidget(m_results);

    m_missing = new QWidget(this);
    m_missing->setObjectName(QStringLiteral("purchaseMissingProduct"));
    auto* missingColumn = insetColumn(m_missing, {0, 8, 0, 0}, 8);
    auto* noticeBox = new QFrame(m_missing);
    noticeBox->setObjectName(QStringLiteral("purchaseMissingBox"));
    auto* noticeRow = new QHBoxLayout(noticeBox);
    auto* info = new QLabel(noticeBox);
    AppStyle::setIcon(*info, QStringLiteral("info"), AppColors::orange, 22);
    noticeRow->addWidget(info, 0, Qt::AlignTop);
    QLabel* notice = translatedLabel(tr, QStringLiteral("purchase_picker.missing_notice"), noticeBox,
                                     QStringLiteral("purchaseMissingNotice"));
    notice->setWordWrap(true);
    noticeRow->addWidget(notice, 1);
    missingColumn->addWidget(noticeBox);
    m_missing->hide();
    column->addWidget(m_missing);
}

SelectProduct::~SelectProduct() {
    // The camera goes with its dialog before the container it reports to.
    delete m_scanner;
}

bool SelectProduct::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_search && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        paintFocus(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void SelectProduct::paintFocus(bool focused) {
    // The colours are the application style sheet's (by this property): a sheet of the
    // field's own would be parsed and the field polished afresh at every focus change.
    m_search->setProperty("focused", focused);
    repolish(*m_search);
    m_searchIcon->setIcon(AppStyle::icon(QStringLiteral("search"), focused ? kPickerFocusBlue : kPickerIdleOrange, 20));
    AppStyle::setIcon(*m_scan, QStringLiteral("qr_code_scanner"), focused ? kPickerFocusBlue : kPickerIdleOrange, 20);
    if (m_addProduct)
        AppStyle::setIcon(*m_addProduct, QStringLiteral("add"), focused ? kPickerFocusBlue : kPickerIdleGreen, 20);
}

void SelectProduct::render(const EditPurchaseState& state) {
    m_search->setEnabled(state.branch.has_value());
    m_scan->setEnabled(state.branch.has_value());
    renderResults(state);
}

void SelectProduct::onSearchEdited(const QString& text) {
    if (text.isEmpty()) {
        hideSuggestions();
        return;
    }
    m_panel = true;
    m_results->show();
    // A code typed by a hand scanner that matches a product of the current result is added at once.
    const QList<ProductForTradeModel> current = m_bloc.state().products;
    m_bloc.add(edit_purchase_event::ProductSearched{text});
    for (const ProductForTradeModel& product : current) {
        if (!product.barcode.isEmpty() && product.barcode.compare(text, Qt::CaseInsensitive) == 0) {
            m_bloc.add(edit_purchase_event::AddProduct{product});
            m_search->clear();
            hideSuggestions();
            return;
        }
    }
}

void SelectProduct::hideSuggestions() {
    m_panel = false;
    m_results->hide();
    m_missing->hide();
    if (m_inlineCreation) {
        m_inlineCreation->hide();
        m_inlineCreation->deleteLater();
        m_inlineCreation = nullptr;
    }
}

void SelectProduct::showMissingProduct(const QString& text) {
    m_results->hide();
    m_missing->show();
    if (m_inlineCreation) {
        m_inlineCreation->setInitialName(text);
        return;
    }
    const QPointer<SelectProduct> self(this);
    m_inlineCreation = new assistant::InlineProductCreation(
        *m_services.productCreation, text,
        // The text the form was last shown for, not the name typed into it.
        [self] {
            if (self && self->m_inlineCreation)
                self->attachCreatedProduct(self->m_inlineCreation->initialName());
        },
        [self] {
            if (self)
                self->hideSuggestions();
        },
        m_missing);
    m_missing->layout()->addWidget(m_inlineCreation);
}

QCoro::Task<void> SelectProduct::attachCreatedProduct(QString text) {
    const QPointer<SelectProduct> self(this);
    text = text.trimmed();
    if (text.isEmpty())
        co_return;
    m_bloc.add(edit_purchase_event::ProductSearched{text});
    const QString wanted = text.toLower();
    for (int check = 0; check < 12; ++check) {
        QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(350));
        co_await pause;
        if (!self)
            co_return;
        const QList<ProductForTradeModel> products = m_bloc.state().products;
        for (const ProductForTradeModel& product : products) {
            const QString name = product.name.trimmed().toLower();
            if (name == wanted || name.contains(wanted) || wanted.contains(name)) {
                m_bloc.add(edit_purchase_event::AddProduct{product});
                m_search->clear();
                hideSuggestions();
                AppToast::successToast(this, m_services.tr.text(QStringLiteral("purchase_picker.created_added")));
                co_return;
            }
        }
    }
}

QCoro::Task<void> SelectProduct::createRecognisedProduct(QString rawName) {
    const QPointer<SelectProduct> self(this);
    QCoro::Task<bool> opened = assistant::AddProductDialog::show(this, *m_services.productCreation, rawName);
    const bool created = co_await opened;
    if (!self || !created)
        co_return;
    m_search->setText(rawName);
    m_search->setCursorPosition(int(rawName.size()));
    m_panel = true;
    m_results->show();
    m_bloc.add(edit_purchase_event::ProductSearched{rawName});
}

QCoro::Task<void> SelectProduct::openProductDialog() {
    // What is made here does not become a line by itself.
    QCoro::Task<bool> opened = assistant::AddProductDialog::show(this, *m_services.productCreation, QString());
    co_await opened;
}

void SelectProduct::renderResults(const EditPurchaseState& state) {
    m_results->clear();
    const QString text = m_search->text().trimmed();
    if (state.status == EditPurchaseStatus::searchFailure && text.isEmpty()) {
        m_results->addItem(state.errorText.isEmpty() ? QStringLiteral("Error") : state.errorText);
        return;
    }
    // With creation offered, a search that found nothing or failed shows the creation form;
    // a search on its way leaves what is shown.
    if (m_services.productCreation && state.status != EditPurchaseStatus::searchLoading) {
        const bool missing =
            !text.isEmpty() && (state.status == EditPurchaseStatus::searchFailure || state.products.isEmpty());
        if (missing && m_panel) {
            showMissingProduct(text);
            return;
        }
        m_missing->hide();
        m_results->setVisible(m_panel);
    }
    if (state.products.isEmpty()) {
        if (!text.isEmpty())
            m_results->addItem(m_services.tr.text(QStringLiteral("purchase_picker.nothing_found")));
        return;
    }
    for (const ProductForTradeModel& p : state.products) {
        // The item keeps the whole text; the row drawn over it shows the details in blue.
        const QString detail = purchaseResultRowDetail(p, m_services.tr);
        auto* item = new QListWidgetItem(p.name + detail, m_results);
        auto* row = new QWidget;
        row->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* parts = insetRow(row, {4, 0, 4, 0}, 0);
        parts->addWidget(plainLabel(p.name, row));
        QLabel* details = plainLabel(detail, row, QStringLiteral("purchaseProductResultDetail"));
        parts->addWidget(details);
        parts->addStretch();
        m_results->setItemWidget(item, row);
    }
}

void SelectProduct::openScanner() {
    if (m_scanner) {
        m_scanner->raise();
        return;
    }
    std::unique_ptr<counter::CameraScanner> camera =
        m_services.cameraScanners ? m_services.cameraScanners() : counter::makeDefaultCameraScanner();
    m_scanner = new PurchaseScannerDialog(*this, std::move(camera), window());
    m_scanner->open();
}

PurchaseScannerDialog::PurchaseScannerDialog(SelectProduct& picker, std::unique_ptr<counter::CameraScanner> camera,
                                             QWidget* parent)
    : AppDialog(QString(), parent), m_picker(picker), m_camera(std::move(camera)) {
    setObjectName(QStringLiteral("purchaseScannerDialog"));
    followLanguage(*this, picker.m_services.tr,
                   [this] { setTitle(m_picker.m_services.tr.text(QStringLiteral("Skanerlash"))); });
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    QVBoxLayout* column = content();
    column->addWidget(counter::cameraScanView(*m_camera, QStringLiteral("purchaseScanLine"), m_line, this));
    setLineColor(false);
    m_notice = plainLabel(QString(), this);
    m_notice->setObjectName(QStringLiteral("purchaseScannerNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    column->addWidget(m_notice);
    QPushButton* close = translatedButton(picker.m_services.tr, QStringLiteral("purchase_picker.close_scanner"), this,
                                          QStringLiteral("purchaseScannerClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close);
    connect(m_camera.get(), &counter::CameraScanner::detected, this, &PurchaseScannerDialog::handleDetection);
    connect(m_camera.get(), &counter::CameraScanner::failed, this,
            [this](const QString& reason) { showNotice(reason, "error", 4000); });
    m_camera->start();
}

PurchaseScannerDialog::~PurchaseScannerDialog() {
    m_camera->stop();
}

QString PurchaseScannerDialog::notice() const {
    return m_notice->isVisible() ? m_notice->text() : QString();
}

void PurchaseScannerDialog::handleDetection(const QStringList& rawValues) {
    if (m_handling || rawValues.isEmpty())
        return;
    handleCode(rawValues.first());
}

QCoro::Task<void> PurchaseScannerDialog::handleCode(QString code) {
    const QPointer<PurchaseScannerDialog> self(this);
    m_handling = true;
    if (code.isEmpty() || m_scannedCodes.contains(code)) {
        showNotice(m_picker.m_services.tr.text(QStringLiteral("purchase_picker.already_scanned")), "warning", 1000);
        QCoro::Task<> shown = QCoro::sleepFor(std::chrono::milliseconds(1000));
        co_await shown;
        if (self)
            m_handling = false;
        co_return;
    }
    EditPurchaseBloc& bloc = m_picker.m_bloc;
    bloc.add(edit_purchase_event::ProductSearched{code});
    QCoro::Task<> searching = QCoro::sleepFor(std::chrono::milliseconds(500));
    co_await searching;
    if (!self)
        co_return;
    std::optional<ProductForTradeModel> found;
    for (const ProductForTradeModel& product : bloc.state().products) {
        if (product.barcode == code) {
            found = product;
            break;
        }
    }
    if (!found) {
        // Not remembered, so the same code can be scanned again.
        showNotice(m_picker.m_services.tr.text(QStringLiteral("purchase_picker.scan_not_found")) + code, "error", 2000);
    } else {
        bloc.add(edit_purchase_event::AddProduct{*found});
        showNotice(m_picker.m_services.tr.text(QStringLiteral("purchase_picker.scan_added")) + code, "success", 1000);
        m_scannedCodes.insert(code);
        // The system's own sound confirms the scan, as elsewhere in the application.
        QApplication::beep();
        setLineColor(true);
        const quint64 generation = ++m_lineGeneration;
        QTimer::singleShot(1000, this, [this, generation] {
            if (generation == m_lineGeneration)
                setLineColor(false);
        });
    }
    m_handling = false;
}

void PurchaseScannerDialog::showNotice(const QString& text, const char* tone, int milliseconds) {
    m_notice->setText(text);
    m_notice->setProperty("tone", QString::fromLatin1(tone));
    repolish(*m_notice);
    m_notice->show();
    const quint64 generation = ++m_noticeGeneration;
    QTimer::singleShot(milliseconds, this, [this, generation] {
        if (generation == m_noticeGeneration)
            m_notice->hide();
    });
}

void PurchaseScannerDialog::setLineColor(bool green) {
    m_lineGreen = green;
    m_line->setProperty("found", green);
    repolish(*m_line);
}

}  // namespace kavsar::purchases
