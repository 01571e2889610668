#include "features/settings/receipt/view/chek_sozlash_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/server_request.h"
#include "core/printer/printer_settings.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/repository_support.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/settings/receipt/receipt_logo.h"
#include "features/settings/receipt/view/printer_settings_dialog.h"
#include "features/settings/scales/scale_connection_service.h"
#include "features/settings/scales/widgets/notice_bar.h"
#include "kit/images/pick_image.h"
#include "kit/style/dialog_result.h"
#include "kit/style/wrapped_text.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_text.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QCoroTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::settings {

namespace {

using namespace std::chrono_literals;

const QString kBluetoothChannel = QStringLiteral("mornet.bluetooth/print");

// A label of the page's own, in the interface language.
QLabel* chekLabel(const Tr& tr, const QString& key, QWidget* parent, const QString& style = {}) {
    QLabel* label = wrappedText(QString(), parent, style);
    bindText(*label, tr, key);
    return label;
}

QPushButton* chekButton(const Tr& tr, const QString& name, const QString& key, QWidget* parent) {
    auto* button = translatedButton(tr, key, parent, name);
    return button;
}

// A refused answer as the user reads it: the server's message, else its status; the body
// itself (an HTML page, a trace) is for the log.
// An answer that came with a status it is no success for: that status (a refusal's, a
// fault's); none for what is no answer at all (a proxy's page sent with 200, a lost connection).
std::optional<int> answeredStatus(const std::exception& error) {
    const auto* answered = dynamic_cast<const NetworkExceptions*>(&error);
    return answered && (dynamic_cast<const ServerRefusal*>(&error) || dynamic_cast<const ServerFault*>(&error))
               ? answered->statusCode()
               : std::nullopt;
}

// A refusal or a fault by the server's message, else its status.
QString refusalText(const Tr& tr, const std::exception& error) {
    return tr.text(QStringLiteral("receipt_settings.failed")).arg(shownReason(error));
}

// The installed printers (a printer without a name by its address); none on any error.
QStringList installedReceiptPrinters() {
    QStringList names;
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        names << (printer.printerName().isEmpty() ? printer.description() : printer.printerName());
    return names;
}

// The Bluetooth printing channel: on a platform without its handler every call fails,
// which the caller reports as the Part's failure value.
QCoro::Task<QVariant> callBluetooth(toolkit::channels::ChannelRegistry& channels, QString method,
                                    QVariant arguments = {}) {
    try {
        auto calling = channels.invokeMethod(kBluetoothChannel, method, arguments);
        const QVariant answer = co_await std::move(calling);
        co_return answer;
    } catch (const std::exception&) {
        co_return QVariant();
    }
}

QString headerText(const boost::json::object& header, const char* key) {
    const boost::json::value* value = header.if_contains(key);
    return value && value->is_string() ? toolkit::json::toQString(value->get_string()) : QString();
}

// Only a 200 is an answer; any other status is refused, told by the server's words or its status.
ServerRequest invoiceRequest(QByteArray method, const QString& branchId, HttpBody body, Accepts accepts) {
    ServerRequest request = ServerRequest::of(std::move(method), QStringLiteral("invoice/") + pathSegment(branchId), {},
                                              std::move(body), std::move(accepts));
    request.accepts.otherAnswersRefuse = true;
    request.needsToken = true;
    return request;
}

}  // namespace

ChekSozlashPage::ChekSozlashPage(ChekServices services, QString branchId, QList<BranchModel> branches, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_branchId(std::move(branchId)),
      m_branches(std::move(branches)),
      m_header(std::make_unique<std::optional<boost::json::object>>()),
      m_body(new QStackedWidget(this)),
      m_branch(new QComboBox(this)),
      m_name(lineField(this, QStringLiteral("receiptNameField"), QString())),
      m_description(lineField(this, QStringLiteral("receiptHeaderField"), QString())),
      m_footer(lineField(this, QStringLiteral("receiptFooterField"), QString())),
      m_link(lineField(this, QStringLiteral("receiptLinkField"), QStringLiteral("https://instagram.com/"))),
      m_logo(new QLabel(this)),
      m_notice(new NoticeBar(this)) {
    setObjectName(QStringLiteral("ChekSozlashPage"));
    auto* progress = new QProgressBar(m_body);
    progress->setRange(0, 0);
    m_body->addWidget(progress);

    auto* scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setMaximumWidth(920);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(chekLabel(m_services.tr, QStringLiteral("receipt_settings.heading"), content,
                                QStringLiteral("font-size:18px;font-weight:bold;")));
    layout->addWidget(chekLabel(m_services.tr, QStringLiteral("receipt_settings.subheading"), content,
                                QStringLiteral("color:grey;")));
    auto* card = new QFrame(content);
    card->setFrameShape(QFrame::StyledPanel);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->addWidget(
        chekLabel(m_services.tr, QStringLiteral("receipt_settings.card"), card, QStringLiteral("font-weight:bold;")));
    cardLayout->addWidget(chekLabel(m_services.tr, QStringLiteral("receipt_settings.branch"), card));
    m_branch->setObjectName(QStringLiteral("receiptBranchField"));
    for (const BranchModel& branch : m_branches)
        m_branch->addItem(branch.name, branch.id);
    m_branch->setCurrentIndex(m_branch->findData(m_branchId));
    connect(m_branch, &QComboBox::activated, this,
            [this](int index) { chooseBranch(m_branch->itemData(index).toString()); });
    cardLayout->addWidget(m_branch);
    const auto labelled = [this, cardLayout, card](const QString& key, QWidget* field) {
        cardLayout->addWidget(chekLabel(m_services.tr, key, card));
        cardLayout->addWidget(field);
    };
    labelled(QStringLiteral("receipt_settings.name"), m_name);
    labelled(QStringLiteral("receipt_settings.header"), m_description);
    labelled(QStringLiteral("receipt_settings.footer"), m_footer);
    labelled(QStringLiteral("receipt_settings.link"), m_link);
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString& text) { keep("name", text); });
    connect(m_description, &QLineEdit::textEdited, this, [this](const QString& text) { keep("description", text); });
    connect(m_footer, &QLineEdit::textEdited, this, [this](const QString& text) { keep("footer", text); });
    connect(m_link, &QLineEdit::textEdited, this, [this](const QString& text) { keep("instagramUrl", text); });
    cardLayout->addWidget(
        chekLabel(m_services.tr, QStringLiteral("receipt_settings.logo"), card, QStringLiteral("font-weight:bold;")));
    m_logo->setObjectName(QStringLiteral("receiptLogo"));
    m_logo->setFixedHeight(170);
    m_logo->setAlignment(Qt::AlignCenter);
    cardLayout->addWidget(m_logo);
    QPushButton* upload =
        chekButton(m_services.tr, QStringLiteral("receiptUploadLogo"), QStringLiteral("receipt_settings.upload"), card);
    connect(upload, &QPushButton::clicked, this, [this] { pickImage(); });
    cardLayout->addWidget(upload);
    cardLayout->addWidget(chekLabel(m_services.tr, QStringLiteral("receipt_settings.printer"), card,
                                    QStringLiteral("font-weight:bold;")));
    QPushButton* printer = chekButton(m_services.tr, QStringLiteral("receiptPrinterSettings"),
                                      QStringLiteral("receipt_settings.printer_settings"), card);
    connect(printer, &QPushButton::clicked, this, [this] { openPrinterSettings(); });
    QPushButton* saved = chekButton(m_services.tr, QStringLiteral("receiptSavedPrinter"),
                                    QStringLiteral("receipt_settings.saved_printer"), card);
    connect(saved, &QPushButton::clicked, this, [this] { connectSavedPrinter(); });
    QPushButton* nearby = chekButton(m_services.tr, QStringLiteral("receiptNearbyPrinters"),
                                     QStringLiteral("receipt_settings.nearby"), card);
    connect(nearby, &QPushButton::clicked, this, [this] { showNearbyPrinters(); });
    QPushButton* test =
        chekButton(m_services.tr, QStringLiteral("receiptTestPrint"), QStringLiteral("receipt_settings.test"), card);
    connect(test, &QPushButton::clicked, this, [this] {
        [](toolkit::channels::ChannelRegistry& channels) -> QCoro::Task<void> {
            QVariantMap text{{QStringLiteral("encoding"), QStringLiteral("utf-8")}};
            auto printing = callBluetooth(channels, QStringLiteral("printText"), text);
            co_await std::move(printing);
        }(m_services.channels);
    });
    QPushButton* save =
        chekButton(m_services.tr, QStringLiteral("receiptSave"), QStringLiteral("receipt_settings.save"), card);
    connect(save, &QPushButton::clicked, this, [this] { saveInvoiceData(); });
    for (QPushButton* button : {printer, saved, nearby, test, save})
        cardLayout->addWidget(button);
    layout->addWidget(card);
    layout->addStretch();
    scroll->setWidget(content);
    m_body->addWidget(scroll);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(chekLabel(m_services.tr, QStringLiteral("receipt_settings.title"), this,
                               QStringLiteral("font-size:16px;font-weight:bold;")));
    outer->addWidget(m_notice);
    outer->addWidget(m_body, 1);
    m_body->setCurrentIndex(1);
    showLogo();
    loadInvoiceData();
}

ChekSozlashPage::~ChekSozlashPage() = default;

const std::optional<boost::json::object>& ChekSozlashPage::header() const {
    return *m_header;
}

void ChekSozlashPage::showError(const QString& text) {
    m_notice->showError(text, 3s);
}

void ChekSozlashPage::showSuccess(const QString& text) {
    m_notice->showSuccess(text, 3s);
}

void ChekSozlashPage::showFailure(const QString& key, const std::exception& error) {
    showError(m_services.tr.text(key).arg(scaleErrorText(m_services.tr, error)));
}

void ChekSozlashPage::showNoToken() {
    showError(m_services.tr.text(QStringLiteral("receipt_settings.no_token")));
}

void ChekSozlashPage::showHeaderFailure(const std::exception& error) {
    if (dynamic_cast<const NoStoredToken*>(&error)) {
        showNoToken();
        return;
    }
    if (answeredStatus(error))
        showError(refusalText(m_services.tr, error));
    else
        showFailure(QStringLiteral("receipt_settings.failure"), error);
}

void ChekSozlashPage::keep(const char* key, const QString& text) {
    // Without a header typed text is kept nowhere.
    if (!*m_header)
        return;
    boost::json::object& header = **m_header;
    if (std::string_view(key) == "instagramUrl") {
        const QString link = text.trimmed();
        header["instagramUrl"] =
            link.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toolkit::json::toJsonString(link));
        return;
    }
    header[key] = toolkit::json::toJsonString(text);
}

void ChekSozlashPage::fillFields() {
    const boost::json::object empty;
    const boost::json::object& header = *m_header ? **m_header : empty;
    m_name->setText(headerText(header, "name"));
    m_description->setText(headerText(header, "description"));
    m_footer->setText(headerText(header, "footer"));
    m_link->setText(headerText(header, "instagramUrl"));
    m_branch->setCurrentIndex(m_branch->findData(m_branchId));
}

QCoro::Task<void> ChekSozlashPage::showLogo() {
    QPointer<ChekSozlashPage> self(this);
    std::optional<QString> photoId;
    if (*m_header) {
        const QString id = headerText(**m_header, "photoId");
        if (!id.isEmpty())
            photoId = id;
    }
    QPixmap picture(QStringLiteral(":/images/no_logo.png"));
    if (photoId) {
        auto fetching = fetchImageBytes(m_services.client.http().baseUrl(), photoId);
        const std::optional<QByteArray> bytes = co_await std::move(fetching);
        if (!self)
            co_return;
        QPixmap downloaded;
        if (bytes && downloaded.loadFromData(*bytes))
            picture = downloaded;
    }
    m_logo->setPixmap(picture.scaled(QSize(320, 170), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QCoro::Task<void> ChekSozlashPage::loadInvoiceData() {
    QPointer<ChekSozlashPage> self(this);
    const LatestLoad::Ticket generation = m_loads.start();
    const QString branchId = m_branchId;
    m_loading = true;
    m_body->setCurrentIndex(0);
    try {
        // A proxy's page or an "object" that is no header fails.
        auto sending = sendRequest(m_services.client, invoiceRequest("GET", branchId, {}, Accepts::envelope()));
        const ServerAnswer answer = co_await std::move(sending);
        if (!self)
            co_return;
        // An answer for a branch no longer shown changes nothing.
        if (m_loads.isNewest(generation)) {
            *m_header = answer.hasObject() ? std::optional(answer.record<AnswerObject>().value) : std::nullopt;
            m_headerRead = true;
        }
    } catch (const NoStoredToken&) {
        if (self)
            showNoToken();
    } catch (const std::exception& error) {
        if (self && m_loads.isNewest(generation))
            showHeaderFailure(error);
    }
    if (!self || !m_loads.isNewest(generation))
        co_return;
    m_loading = false;
    m_body->setCurrentIndex(1);
    fillFields();
    showLogo();
}

QCoro::Task<void> ChekSozlashPage::chooseBranch(QString branchId) {
    // The previous branch's header is dropped first, so it can never be saved for this one.
    m_branchId = branchId;
    m_header->reset();
    m_headerRead = false;
    fillFields();
    auto loading = loadInvoiceData();
    co_await std::move(loading);
}

QCoro::Task<void> ChekSozlashPage::saveInvoiceData() {
    QPointer<ChekSozlashPage> self(this);
    try {
        // A header that could not be read is not saved: defaults would overwrite the stored one.
        if (!m_headerRead) {
            showError(m_services.tr.text(QStringLiteral("receipt_settings.no_id")));
            co_return;
        }
        boost::json::object body = *m_header ? **m_header : boost::json::object();
        body.erase("branchId");
        toolkit::json::put(body, "branchId", m_branchId);
        auto sending = sendRequest(m_services.client,
                                   invoiceRequest("PUT", m_branchId, boost::json::value(body), Accepts::statusOnly()));
        co_await std::move(sending);
        if (!self)
            co_return;
        showSuccess(m_services.tr.text(QStringLiteral("receipt_settings.saved")));
        auto pause = QCoro::sleepFor(1s);
        co_await std::move(pause);
        if (self)
            Q_EMIT closeRequested();
    } catch (const std::exception& error) {
        if (self)
            showHeaderFailure(error);
    }
}

QCoro::Task<void> ChekSozlashPage::pickImage() {
    QPointer<ChekSozlashPage> self(this);
    auto picking = pickImageFromGallery(this);
    const std::optional<QFileInfo> file = co_await std::move(picking);
    if (!self)
        co_return;
    if (!file) {
        showError(m_services.tr.text(QStringLiteral("receipt_settings.no_picture")));
        co_return;
    }
    m_pickedLogo = *file;
    auto uploading = uploadImage(*file);
    co_await std::move(uploading);
}

QCoro::Task<void> ChekSozlashPage::uploadImage(QFileInfo file) {
    QPointer<ChekSozlashPage> self(this);
    try {
        QFile source(file.absoluteFilePath());
        if (!source.open(QIODevice::ReadOnly))
            throw std::runtime_error(source.errorString().toStdString());
        MultipartForm form{MultipartField{"file", file.fileName(), "application/octet-stream", source.readAll()}};
        Accepts accepts = Accepts::envelope();
        accepts.otherAnswersRefuse = true;
        ServerRequest request = ServerRequest::post(QStringLiteral("attachment/upload"), std::move(form), accepts);
        request.needsToken = true;
        auto sending = sendRequest(m_services.client, std::move(request));
        const ServerAnswer answer = co_await std::move(sending);
        if (!self)
            co_return;
        const QString photoId =
            answer.read([&answer] { return toolkit::json::Reader(answer.requiredObject(), "object").anyAsText("id"); });
        if (*m_header)
            (**m_header)["photoId"] = toolkit::json::toJsonString(photoId);
        showLogo();
        showSuccess(m_services.tr.text(QStringLiteral("receipt_settings.uploaded")));
    } catch (const NoStoredToken&) {
        if (self)
            showNoToken();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        if (const std::optional<int> status = answeredStatus(error))
            showError(m_services.tr.text(QStringLiteral("receipt_settings.upload_failed")).arg(*status));
        else
            showFailure(QStringLiteral("receipt_settings.upload_failed"), error);
    }
}

QCoro::Task<void> ChekSozlashPage::openPrinterSettings() {
    QPointer<ChekSozlashPage> self(this);
    auto loading = kavsar::loadPrinterSettings(m_services.storage);
    const PrinterSettings stored = co_await std::move(loading);
    if (!self)
        co_return;
    auto* dialog = new PrinterSettingsDialog(stored, m_logoWidth, &installedReceiptPrinters, m_services.tr, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    const QPointer<PrinterSettingsDialog> alive(dialog);
    DialogResult closed{dialog};
    dialog->show();
    const int answered = co_await closed;
    if (!self || !alive || answered != QDialog::Accepted)
        co_return;
    auto saving = kavsar::savePrinterSettings(m_services.storage, alive->record());
    co_await std::move(saving);
    if (self)
        showSuccess(m_services.tr.text(QStringLiteral("receipt_settings.printer_saved")));
}

QCoro::Task<void> ChekSozlashPage::connectSavedPrinter() {
    QPointer<ChekSozlashPage> self(this);
    auto connecting = callPrinterChannel(QStringLiteral("connectToSavedPrinter"));
    const QVariant answer = co_await std::move(connecting);
    if (!self)
        co_return;
    showConnection(answer.toBool(), QStringLiteral("receipt_settings.saved_printer_connected"),
                   QStringLiteral("receipt_settings.saved_printer_failed"));
}

QCoro::Task<QVariant> ChekSozlashPage::callPrinterChannel(QString method) {
    m_body->setCurrentIndex(0);
    auto calling = callBluetooth(m_services.channels, method);
    const QVariant answer = co_await std::move(calling);
    co_return answer;
}

void ChekSozlashPage::showConnection(bool connected, const QString& connectedKey, const QString& failedKey) {
    m_body->setCurrentIndex(1);
    if (connected)
        showSuccess(m_services.tr.text(connectedKey));
    else
        showError(m_services.tr.text(failedKey));
}

QCoro::Task<void> ChekSozlashPage::showNearbyPrinters() {
    QPointer<ChekSozlashPage> self(this);
    auto scanning = callPrinterChannel(QStringLiteral("scanPrinters"));
    const QVariant answer = co_await std::move(scanning);
    if (!self)
        co_return;
    m_body->setCurrentIndex(1);
    const QVariantList devices = answer.toList();
    if (devices.isEmpty()) {
        showError(m_services.tr.text(QStringLiteral("receipt_settings.no_printers")));
        co_return;
    }
    auto* choice = new AppDialog(m_services.tr.text(QStringLiteral("receipt_settings.choose_printer")), this);
    choice->setObjectName(QStringLiteral("receiptPrinterChoice"));
    choice->setAttribute(Qt::WA_DeleteOnClose);
    QVBoxLayout* list = choice->content();
    auto chosen = std::make_shared<QString>();
    for (const QVariant& device : devices) {
        const QVariantMap entry = device.toMap();
        const QString name = entry.value(QStringLiteral("name")).toString();
        auto* button = new QPushButton(
            name.isEmpty() ? m_services.tr.text(QStringLiteral("receipt_settings.no_name")) : name, choice);
        const QString id = entry.value(QStringLiteral("id")).toString();
        connect(button, &QPushButton::clicked, choice, [choice, chosen, id] {
            *chosen = id;
            choice->accept();
        });
        list->addWidget(button);
    }
    DialogResult closed{choice};
    choice->show();
    const int answered = co_await closed;
    if (!self || answered != QDialog::Accepted)
        co_return;
    m_body->setCurrentIndex(0);
    auto disconnecting = callBluetooth(m_services.channels, QStringLiteral("disconnectPrinter"));
    co_await std::move(disconnecting);
    if (!self)
        co_return;
    auto connecting = callBluetooth(m_services.channels, QStringLiteral("connectToPrinterById"), *chosen);
    const QVariant connected = co_await std::move(connecting);
    if (!self)
        co_return;
    showConnection(connected.toBool(), QStringLiteral("receipt_settings.new_printer"),
                   QStringLiteral("receipt_settings.printer_failed"));
}

ChekSozlamalariButton::ChekSozlamalariButton(QList<BranchModel> branches, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_branches(std::move(branches)) {
    setObjectName(QStringLiteral("chekSozlamalariButton"));
    auto* layout = new QVBoxLayout(this);
    QLabel* title = wrappedText(QString(), this, QStringLiteral("font-weight:bold;"));
    title->setObjectName(QStringLiteral("chekSozlamalariTitle"));
    bindText(*title, tr, QStringLiteral("check_settings"));
    layout->addWidget(title);
    QLabel* line = wrappedText(QString(), this, QStringLiteral("color:grey;"));
    bindText(*line, tr,
             m_branches.isEmpty() ? QStringLiteral("Avval filial qo‘shish talab qilinadi")
                                  : QStringLiteral("edit_check_printer_settings"));
    line->setObjectName(QStringLiteral("chekSozlamalariSubtitle"));
    line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2 + 4);
    layout->addWidget(line);
    setCursor(m_branches.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void ChekSozlamalariButton::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!m_branches.isEmpty() && rect().contains(event->position().toPoint()))
        Q_EMIT openRequested(m_branches.first().id);
}

}  // namespace kavsar::settings
