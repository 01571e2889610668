#include "features/counter/widgets/select_product.h"

#include "core/translation/tr.h"
#include "features/counter/widgets/all_products_widget.h"
#include "features/counter/widgets/paged_results.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/repolish.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>


Q_LOGGING_CATEGORY(lcSelectProduct, "kavsar.trade.select_product")

namespace kavsar::counter {

namespace {

constexpr int kTypingPauseMs = 200;
constexpr int kPanelMaxHeight = 308;

QString digitsOf(const QString& text) {
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    return QString(text).remove(notDigit).trimmed();
}

bool carriesCode(const ProductForTradeModel& product, const QString& code) {
    const QStringList barcodes = product.barcode.split(u',');
    for (const QString& barcode : barcodes) {
        if (barcode.trimmed() == code)
            return true;
    }
    return false;
}

}  // namespace

SelectProduct::SelectProduct(CounterContext& context, bool backing, QWidget* parent)
    : QWidget(parent), m_context(context), m_backing(backing) {
    setObjectName(QStringLiteral("selectProduct"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* row = new QHBoxLayout;
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("productSearchField"));
    m_field->setFixedHeight(40);
    m_field->setClearButtonEnabled(false);
    m_field->addAction(AppStyle::icon(QStringLiteral("search"), AppColors::mutedText, 20), QLineEdit::LeadingPosition);
    m_field->installEventFilter(this);
    m_scanButton = new QToolButton(this);
    m_scanButton->setObjectName(QStringLiteral("cameraScanButton"));
    AppStyle::setIcon(*m_scanButton, QStringLiteral("qr_code_scanner"), AppColors::blue, 22);
    m_scanButton->setAutoRaise(true);
    m_scanButton->setFocusPolicy(Qt::NoFocus);
    m_catalogueButton = new QToolButton(this);
    m_catalogueButton->setObjectName(QStringLiteral("catalogueButton"));
    AppStyle::setIcon(*m_catalogueButton, QStringLiteral("grid_view"), AppColors::blue, 22);
    m_catalogueButton->setAutoRaise(true);
    m_catalogueButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_field, 1);
    row->addWidget(m_scanButton);
    row->addWidget(m_catalogueButton);
    column->addLayout(row);

    m_panel = sheetDrawnWidget(this, QStringLiteral("searchResultPanel"));
    m_panel->setMaximumHeight(kPanelMaxHeight);
    auto* panelColumn = new QVBoxLayout(m_panel);
    panelColumn->setContentsMargins(4, 4, 4, 4);
    m_panelStatus = plainLabel(QString(), m_panel);
    m_panelStatus->setObjectName(QStringLiteral("searchResultStatus"));
    m_panelStatus->setAlignment(Qt::AlignCenter);
    m_panelStatus->setMinimumHeight(60);
    m_results = new QListWidget(m_panel);
    m_results->setObjectName(QStringLiteral("searchResults"));
    // A click leaves the focus in the box; the keyboard reaches the list through Down.
    m_results->setFocusPolicy(Qt::NoFocus);
    m_results->installEventFilter(this);
    m_shownResults = new PagedResults(*m_results, [this](QListWidget& list, const ProductForTradeModel& product) {
        const auto [dollarSale, wholesale] = m_shownFor;
        QString title = product.name;
        if (!product.barcode.isEmpty())
            title += QStringLiteral(" [") + product.barcode + u']';
        const AppNumberFormatter& formatter = m_context.formats.formatter();
        QString subtitle = m_context.tr.text(QStringLiteral("remaining_amount")) + QStringLiteral(": ") +
                           formatQuantity(formatter, product.amount) + QStringLiteral("  ") +
                           m_context.tr.text(QStringLiteral("price")) + QStringLiteral(": ") +
                           (dollarSale ? QStringLiteral("$") : QString()) +
                           formatCounterMoney(formatter, productPrice(product, wholesale, dollarSale), dollarSale);
        if (wholesale)
            subtitle += QStringLiteral(" (Optom)");
        auto* item = new QListWidgetItem(title + u'\n' + subtitle, &list);
        item->setForeground(wholesale ? QColor(0xFF7000) : QColor(0x1B5E20));
    });
    panelColumn->addWidget(m_panelStatus);
    panelColumn->addWidget(m_results);
    m_panel->hide();
    column->addWidget(m_panel);

    m_typingTimer = new QTimer(this);
    m_typingTimer->setSingleShot(true);
    m_typingTimer->setInterval(kTypingPauseMs);

    connect(m_field, &QLineEdit::textEdited, this, &SelectProduct::onTextEdited);
    connect(m_field, &QLineEdit::returnPressed, this, &SelectProduct::onSubmit);
    connect(m_typingTimer, &QTimer::timeout, this, &SelectProduct::onTypingPaused);
    connect(m_scanButton, &QToolButton::clicked, this, &SelectProduct::openScanner);
    connect(m_catalogueButton, &QToolButton::clicked, this, &SelectProduct::openCatalogue);
    connect(m_results, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (const ProductForTradeModel* product = m_shownResults->at(m_results->row(item)))
            addProduct(*product, 1.0, true);
    });
    connect(&m_context.bloc, &toolkit::bloc::BlocBase::stateChanged, this, &SelectProduct::onStateChanged);
    connect(&m_context.formats, &NumberFormatStore::changed, this, [this] {
        m_shownResults->reset();
        renderPanel();
    });

    const TradeWindowState& state = m_context.bloc.state();
    m_lastScanSerial = state.scanSerial;
    m_previousStatus = state.status;
    m_previousSearch = state.searchProducts;
    m_previousCartEmpty = state.selectedProducts.isEmpty();
    m_field->setPlaceholderText(m_context.tr.text(state.isOffline ? QStringLiteral("Offline qidiruv...")
                                                                  : QStringLiteral("product_name_or_barcode")));
    QTimer::singleShot(0, this, &SelectProduct::forceClearAndRefocus);
}

SelectProduct::~SelectProduct() = default;

bool SelectProduct::eventFilter(QObject* watched, QEvent* event) {
    // A cashier's hands stay on the keyboard: Down goes from the box into the list found, the
    // arrows move in it, Enter adds the product there and Up past the first row, or Escape,
    // goes back to the box. A scanner sends no arrows, so its codes are not touched.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_field && key == Qt::Key_Down && m_panel->isVisible() && m_results->count() > 0) {
            m_results->setFocus(Qt::TabFocusReason);
            m_results->setCurrentRow(0);
            return true;
        }
        if (watched == m_results) {
            const bool backToBox = key == Qt::Key_Escape || (key == Qt::Key_Up && m_results->currentRow() <= 0);
            if (backToBox) {
                refocus();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (const ProductForTradeModel* product = m_shownResults->at(m_results->currentRow()))
                    addProduct(*product, 1.0, true);
                return true;
            }
        }
    }
    if (watched == m_field && event->type() == QEvent::MouseButtonPress && !m_backing && !m_field->text().isEmpty()) {
        if (m_context.bloc.state().isOffline)
            m_context.bloc.add(SearchLocalProduct{QString()});
        setPanelOpen(true);
    }
    return QWidget::eventFilter(watched, event);
}

void SelectProduct::onTextEdited(const QString& text) {
    if (m_backing)
        return;
    if (text.isEmpty()) {
        m_typingTimer->stop();
        setPanelOpen(false);
        return;
    }
    m_typingTimer->start();
}

void SelectProduct::onTypingPaused() {
    const QString text = m_field->text();
    if (text.isEmpty())
        return;
    if (m_context.bloc.state().isOffline)
        m_context.bloc.add(SearchLocalProduct{text});
    else
        m_context.bloc.add(SearchProduct{text});
    setPanelOpen(true);
}

void SelectProduct::onSubmit() {
    m_typingTimer->stop();
    const QString raw = m_field->text().trimmed();
    const QString digits = digitsOf(raw);
    if (digits.isEmpty())
        return;
    // The code is taken now: whatever arrives from here on is the next code. Emptied without
    // an undo step, or a day of sales would pile up in the field's history.
    m_field->setText(QString());
    setPanelOpen(false);
    // Only a label printed as digits alone is a weight label: "29-00123-01500-7" stays the
    // ordinary code it was typed as, or its digits would sell 1.5 kg of product 00123.
    QString code = digits;
    ScaleBarcodeParseResult parsed = m_context.bloc.parseScaleBarcode(code);
    if (parsed.isScale && digits.size() != raw.size()) {
        code = raw;
        parsed = m_context.bloc.parseScaleBarcode(code);
    }
    qCDebug(lcSelectProduct) << "submitted" << raw << "code" << parsed.code << "quantity" << parsed.quantity;
    const TradeWindowState& state = m_context.bloc.state();
    if (!state.isOffline) {
        m_context.bloc.add(SearchClear{});
        m_context.bloc.add(SearchProductByBarcode{code});
        return;
    }
    if (const auto product = offlineProductWithCode(parsed.code)) {
        addProduct(*product, parsed.quantity, false);
        return;
    }
    m_pendingQuantity = parsed.quantity;
    m_context.bloc.add(SearchLocalProduct{parsed.code});
}

std::optional<ProductForTradeModel> SelectProduct::offlineProductWithCode(const QString& code) const {
    for (const ProductForTradeModel& product : m_context.bloc.state().offlineProducts) {
        if (carriesCode(product, code))
            return product;
    }
    return std::nullopt;
}

void SelectProduct::onStateChanged() {
    const TradeWindowState& state = m_context.bloc.state();
    const bool singleResult = state.status == TradeStatus::searchSuccess && state.searchProducts.size() == 1;
    if (state.scanSerial != m_lastScanSerial) {
        // A scan answered: its one product goes into the cart with the scan's own weight;
        // several products are listed for the seller to pick.
        m_lastScanSerial = state.scanSerial;
        if (singleResult)
            addProduct(state.searchProducts.first(), state.scanQuantity, false);
        else if (!state.searchProducts.isEmpty())
            setPanelOpen(true);
    } else if (singleResult &&
               !(m_previousStatus == TradeStatus::searchSuccess && m_previousSearch == state.searchProducts)) {
        const double quantity = m_pendingQuantity.value_or(1.0);
        m_pendingQuantity.reset();
        addProduct(state.searchProducts.first(), quantity, true);
    }

    const TradeWindowState& now = m_context.bloc.state();
    // A scanned code has left the box already, so the panel cannot show why it found nothing.
    if (now.status == TradeStatus::searchFailure && m_previousStatus != TradeStatus::searchFailure &&
        m_field->text().isEmpty() && !now.errorText.isEmpty())
        AppToast::errorToast(this, shownCounterFailure(m_context.tr, now.errorText));
    const bool cartEmpty = now.selectedProducts.isEmpty();
    if (!m_previousCartEmpty && cartEmpty) {
        const QString textThen = m_field->text();
        QTimer::singleShot(80, this, [this, textThen] {
            // A code typed meanwhile is the next sale's first product: keep it.
            if (m_field->text() == textThen)
                forceClearAndRefocus();
            else
                refocus();
            refocusAfter(180);
        });
    }
    m_previousCartEmpty = cartEmpty;
    m_previousStatus = now.status;
    m_previousSearch = now.searchProducts;
    m_field->setPlaceholderText(m_context.tr.text(now.isOffline ? QStringLiteral("Offline qidiruv...")
                                                                : QStringLiteral("product_name_or_barcode")));
    renderPanel();
}

void SelectProduct::addProduct(const ProductForTradeModel& product, double quantity, bool clearText) {
    m_context.bloc.add(AddProduct{product, quantity});
    if (clearText) {
        forceClearAndRefocus();
    } else {
        setPanelOpen(false);
        refocus();
    }
    refocusAfter(250);
}

void SelectProduct::forceClearAndRefocus() {
    setPanelOpen(false);
    m_field->setText(QString());
    refocus();
}

void SelectProduct::refocus() {
    m_field->setFocus(Qt::OtherFocusReason);
    for (const int delay : {50, 150, 300})
        refocusAfter(delay);
}

void SelectProduct::refocusAfter(int milliseconds) {
    QTimer::singleShot(milliseconds, this, [this] {
        if (!m_field->hasFocus() && isVisible())
            m_field->setFocus(Qt::OtherFocusReason);
    });
}

void SelectProduct::setPanelOpen(bool open) {
    m_panelOpen = open;
    renderPanel();
}

void SelectProduct::renderPanel() {
    const TradeWindowState& state = m_context.bloc.state();
    const bool loading = state.status == TradeStatus::searchLaoding;
    const bool visible = m_panelOpen && !m_field->text().isEmpty() && (!state.searchProducts.isEmpty() || loading);
    if (!visible) {
        m_panel->hide();
        return;
    }
    if (loading) {
        m_panelStatus->setText(QStringLiteral("…"));
        m_panelStatus->show();
        m_results->hide();
    } else if (state.status == TradeStatus::searchFailure) {
        m_panelStatus->setText(shownCounterFailure(m_context.tr, state.errorText));
        m_panelStatus->show();
        m_results->hide();
    } else {
        m_panelStatus->hide();
        m_results->show();
    }
    const std::pair<bool, bool> shownFor{state.tradeUploadModel.dollarTrade, state.priceType == PriceType::wholesale};
    if (shownFor != m_shownFor) {
        m_shownFor = shownFor;
        m_shownResults->reset();
    }
    m_shownResults->show(state.searchProducts);
    m_panel->show();
}

void SelectProduct::openScanner() {
    if (m_scanner) {
        m_scanner->raise();
        return;
    }
    auto camera = m_context.cameraScanners ? m_context.cameraScanners() : makeDefaultCameraScanner();
    m_scanner = new ScannerDialog(*this, std::move(camera), window());
    m_scanner->show();
}

void SelectProduct::openCatalogue() {
    const Tr& tr = m_context.tr;
    auto* dialog = new AppDialog(tr.text(QStringLiteral("Products")), window());
    dialog->setObjectName(QStringLiteral("catalogueDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    followLanguage(*dialog, tr, [dialog, &tr] { dialog->setTitle(tr.text(QStringLiteral("Products"))); });
    dialog->setFixedWidth(400);
    dialog->setMaximumHeight(500);
    dialog->resize(400, 500);
    QVBoxLayout* column = dialog->content();
    auto* catalogue = new AllProductsWidget(m_context, m_backing, dialog);
    column->addWidget(catalogue, 1);
    auto* close = translatedButton(tr, QStringLiteral("Close"), dialog, QStringLiteral("catalogueCloseButton"));
    connect(close, &QPushButton::clicked, dialog, &AppDialog::accept);
    connect(dialog, &QDialog::finished, this, [this] { refocus(); });
    column->addWidget(close);
    dialog->open();
}

ScannerDialog::ScannerDialog(SelectProduct& box, std::unique_ptr<CameraScanner> camera, QWidget* parent)
    : AppDialog(QString(), parent),
      m_box(box),
      m_camera(std::move(camera)),
      m_offline(box.m_context.bloc.state().isOffline) {
    setObjectName(QStringLiteral("scannerDialog"));
    followLanguage(*this, box.m_context.tr,
                   [this] { setTitle(m_box.m_context.tr.text(QStringLiteral("Skanerlash"))); });
    setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* column = content();

    column->addWidget(cameraScanView(*m_camera, QStringLiteral("scanLine"), m_line, this));
    setLineColor(false);

    m_notice = plainLabel(QString(), this);
    m_notice->setObjectName(QStringLiteral("scannerNotice"));
    m_notice->setWordWrap(true);
    m_notice->hide();
    column->addWidget(m_notice);

    auto* close =
        translatedButton(box.m_context.tr, QStringLiteral("Yopish"), this, QStringLiteral("scannerCloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    column->addWidget(close);

    connect(m_camera.get(), &CameraScanner::detected, this, &ScannerDialog::handleDetection);
    connect(m_camera.get(), &CameraScanner::failed, this, [this](const QString& reason) {
        m_notice->setText(reason);
        setNoticeTone(QStringLiteral("bad"));
        m_notice->show();
    });
    m_camera->start();
}

ScannerDialog::~ScannerDialog() {
    m_camera->stop();
}

void ScannerDialog::handleDetection(const QStringList& rawValues) {
    if (m_noticeShown)
        return;
    QString raw;
    for (const QString& value : rawValues) {
        if (!value.trimmed().isEmpty()) {
            raw = value.trimmed();
            break;
        }
    }
    if (raw.isEmpty())
        return;
    if (m_scannedCodes.contains(raw)) {
        showNotice(m_box.m_context.tr.text(QStringLiteral("Allaqachon skanerlangan!")), QStringLiteral("warning"), 2000,
                   true);
        return;
    }
    TradeWindowBloc& bloc = m_box.m_context.bloc;
    const ScaleBarcodeParseResult parsed = bloc.parseScaleBarcode(raw);
    if (!m_offline) {
        m_scannedCodes.insert(raw);
        bloc.add(SearchProductByBarcode{raw});
        return;
    }
    const auto product = m_box.offlineProductWithCode(parsed.code);
    if (!product) {
        showNotice(m_box.m_context.tr.text(QStringLiteral("Offline bazada topilmadi: ")) + parsed.code,
                   QStringLiteral("bad"), 2000, false);
        return;
    }
    m_scannedCodes.insert(raw);
    m_box.addProduct(*product, parsed.quantity, false);
    showNotice(m_box.m_context.tr.text(QStringLiteral("Topildi: ")) + product->name, QStringLiteral("good"), 1000,
               false);
    setLineColor(true);
    const quint64 generation = ++m_lineGeneration;
    QTimer::singleShot(1000, this, [this, generation] {
        if (generation == m_lineGeneration)
            setLineColor(false);
    });
}

void ScannerDialog::showNotice(const QString& text, const QString& tone, int milliseconds, bool pause) {
    m_noticeShown = pause;
    m_notice->setText(text);
    setNoticeTone(tone);
    m_notice->show();
    const QString shown = text;
    QTimer::singleShot(milliseconds, this, [this, shown] {
        if (m_notice->text() != shown)
            return;
        m_notice->hide();
        m_noticeShown = false;
    });
}

void ScannerDialog::setNoticeTone(const QString& tone) {
    m_notice->setProperty("tone", tone);
    repolish(*m_notice);
}

void ScannerDialog::setLineColor(bool green) {
    m_line->setProperty("found", green);
    repolish(*m_line);
}

}  // namespace kavsar::counter
