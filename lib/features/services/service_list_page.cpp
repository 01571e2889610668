#include "features/services/service_list_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/services/service_requests.h"
#include "features/services/services_widgets.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"
#include "shell/cash_desk/service/typed_amount.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::services {

namespace {

enum ServiceBody { serviceLoading, serviceList };

const QString kServiceNotice = QStringLiteral("serviceListNotice");

QString nestedId(const boost::json::object& row, std::string_view key) {
    const boost::json::value* nested = row.if_contains(key);
    return nested && nested->is_object() ? rowText(nested->get_object(), "id") : QString();
}

QString numberText(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    return value && !value->is_null() ? toolkit::json::anyAsText(*value) : QString();
}

// A choice list over `entries` (their "name" shown, their "id" chosen), showing `chosen`.
QComboBox* choiceList(const boost::json::array& entries, const QString& chosen, const QString& objectName,
                      QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setMinimumHeight(36);
    for (const boost::json::value& entry : entries) {
        if (!entry.is_object())
            continue;
        list->addItem(rowText(entry.get_object(), "name"), rowText(entry.get_object(), "id"));
    }
    list->setCurrentIndex(chosen.isEmpty() ? -1 : list->findData(chosen));
    return list;
}

boost::json::value chosenId(const QString& id) {
    return id.isEmpty() ? boost::json::value(nullptr) : boost::json::value(toolkit::json::toJsonString(id));
}

}  // namespace

ServiceListPage::ServiceListPage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("serviceListPage"));
    auto* column = flushColumn(this, 0);
    column->addWidget(titleBar(tr, QStringLiteral("Xizmatlar ro'yxati"), this));
    const CardList cards = cardList(this, QStringLiteral("serviceListLoading"), QStringLiteral("serviceList"));
    m_body = cards.body;
    m_list = cards.list;
    column->addWidget(m_body, 1);
    m_add = floatingAddButton(tr, this, QStringLiteral("serviceListAdd"));
    connect(m_add, &QPushButton::clicked, this, [this] { _showServiceForm(); });
    connect(&tr, &Tr::languageChanged, this, &ServiceListPage::redraw);
    redraw();
}

ServiceListPage::~ServiceListPage() = default;

std::optional<double> ServiceListPage::typedPrice(const NumFormatConfig& format, const QString& text) {
    if (text.trimmed().isEmpty())
        return 0.0;
    const TypedAmount amount = readTypedAmount(format, text);
    if (!amount.value || *amount.value < 0)
        return std::nullopt;
    return *amount.value;
}

QString ServiceListPage::priceLine(const boost::json::object& service, const Tr& tr) {
    const boost::json::value* unit = service.if_contains("measurement");
    const QString unitName = unit && unit->is_object() ? rowText(unit->get_object(), "name") : QString();
    // The price as the server sent it, ungrouped; the som is named in the interface language.
    return numberText(service, "salePrice") + u' ' + tr.text(QStringLiteral("service_list.price_unit")) +
           QStringLiteral(" / ") + unitName;
}

void ServiceListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeFloatingButton(*m_add);
    if (m_service)
        return;
    m_service.emplace(m_client);
    _loadAllData();
}

void ServiceListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton(*m_add);
}

QCoro::Task<void> ServiceListPage::_loadAllData() {
    const QPointer<ServiceListPage> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    redraw();
    const QString businessId = co_await m_client.userStorage().fetchBusinessID();
    if (!self)
        co_return;
    // The three requests go out together; each is awaited on its own, so none is left running
    // unawaited when another fails.
    QCoro::Task<boost::json::array> servicesTask = m_service->fetchServices();
    QCoro::Task<boost::json::array> categoriesTask = m_service->fetchCategoryChoices(businessId);
    QCoro::Task<boost::json::array> unitsTask = m_service->fetchUnitChoices(businessId);
    boost::json::array services;
    boost::json::array categories;
    boost::json::array units;
    bool failed = false;
    try {
        services = co_await servicesTask;
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Xatolik"), error);
        failed = true;
    }
    try {
        categories = co_await categoriesTask;
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Xatolik"), error);
        failed = true;
    }
    try {
        units = co_await unitsTask;
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("Xatolik"), error);
        failed = true;
    }
    if (!self || generation != m_generation)
        co_return;
    if (!failed) {
        m_services = std::move(services);
        m_categories = std::move(categories);
        m_units = std::move(units);
    } else {
        _showSnack(m_tr.text(QStringLiteral("Ma'lumot yuklashda xatolik")), Notice::kError, QStringLiteral("error"));
    }
    m_loading = false;
    redraw();
}

void ServiceListPage::redraw() {
    m_body->setCurrentIndex(m_loading ? serviceLoading : serviceList);
    clearLayout(m_list);
    for (const boost::json::value& entry : m_services) {
        if (!entry.is_object())
            continue;
        const boost::json::object& service = entry.get_object();
        const QString id = rowText(service, "id");
        RowCard card = rowCard(
            m_tr, QStringLiteral("home_repair_service"), rowText(service, "name"), priceLine(service, m_tr),
            [this, service] { _showServiceForm(service); }, [this, id] { _confirmDelete(id); }, m_list->parentWidget());
        m_list->addWidget(card.card);
    }
}

AppDialog* ServiceListPage::_showServiceForm(std::optional<boost::json::object> item) {
    const bool editing = item.has_value();
    const boost::json::object service = item.value_or(boost::json::object());
    auto* dialog = new AppDialog(QString(), window());
    followLanguage(*dialog, m_tr, [this, dialog, editing] {
        dialog->setTitle(m_tr.text(editing ? QStringLiteral("Xizmatni tahrirlash") : QStringLiteral("Yangi xizmat")));
    });
    dialog->setObjectName(QStringLiteral("serviceForm"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(480);
    QVBoxLayout* column = dialog->content();
    const auto field = [&](const QString& label, const QString& text, const QString& objectName, QBoxLayout* into) {
        auto* box = new QVBoxLayout;
        box->addWidget(translatedLabel(m_tr, label, dialog));
        auto* edit = new QLineEdit(text, dialog);
        edit->setObjectName(objectName);
        box->addWidget(edit);
        into->addLayout(box, 1);
        return edit;
    };
    field(QStringLiteral("Xizmat nomi"), rowText(service, "name"), QStringLiteral("serviceName"), column);
    auto* prices = new QHBoxLayout;
    QLineEdit* buy =
        field(QStringLiteral("Tan narxi"), numberText(service, "buyPrice"), QStringLiteral("serviceBuyPrice"), prices);
    QLineEdit* sale = field(QStringLiteral("Sotish narxi"), numberText(service, "salePrice"),
                            QStringLiteral("serviceSalePrice"), prices);
    buy->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    sale->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addLayout(prices);
    column->addWidget(translatedLabel(m_tr, QStringLiteral("Kategoriya"), dialog));
    QComboBox* category =
        choiceList(m_categories, nestedId(service, "category"), QStringLiteral("serviceCategory"), dialog);
    // The chosen ids live in the lists' properties until the form closes; a stored id the
    // loaded lists lack stays chosen, so an edit never drops it unasked.
    category->setProperty("chosenId", nestedId(service, "category"));
    connect(category, &QComboBox::activated, category,
            [category](int index) { category->setProperty("chosenId", category->itemData(index)); });
    column->addWidget(category);
    column->addWidget(translatedLabel(m_tr, QStringLiteral("O'lchov birligi"), dialog));
    QComboBox* unit = choiceList(m_units, nestedId(service, "measurement"), QStringLiteral("serviceUnit"), dialog);
    unit->setProperty("chosenId", nestedId(service, "measurement"));
    connect(unit, &QComboBox::activated, unit,
            [unit](int index) { unit->setProperty("chosenId", unit->itemData(index)); });
    column->addWidget(unit);
    column->addWidget(translatedLabel(m_tr, QStringLiteral("Tavsif"), dialog));
    auto* description = new QPlainTextEdit(rowText(service, "description"), dialog);
    description->setObjectName(QStringLiteral("serviceDescription"));
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 2 + 18);
    column->addWidget(description);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("serviceCancel"));
    bindText(*cancel, m_tr, QStringLiteral("Bekor qilish"));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* saveButton = new QPushButton(dialog);
    saveButton->setObjectName(QStringLiteral("serviceSave"));
    saveButton->setProperty("role", QStringLiteral("primary"));
    // The form's own default button, so that the first button of the dialog (cancel, say) is
    // not the one drawn as the main action; Enter saves, as in the other forms.
    saveButton->setDefault(true);
    bindText(*saveButton, m_tr, QStringLiteral("Saqlash"));
    std::optional<QString> id = editing ? std::optional(rowText(service, "id")) : std::nullopt;
    connect(saveButton, &QPushButton::clicked, this, [this, dialog, id] { save(QPointer<AppDialog>(dialog), id); });
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
    dialog->open();
    return dialog;
}

QCoro::Task<void> ServiceListPage::save(QPointer<AppDialog> dialog, std::optional<QString> id) {
    const QPointer<ServiceListPage> self(this);
    const auto text = [&dialog](const char* name) {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    };
    const NumFormatConfig format = m_formats.currentConfig();
    const std::optional<double> buyPrice = typedPrice(format, text("serviceBuyPrice"));
    const std::optional<double> salePrice = typedPrice(format, text("serviceSalePrice"));
    // A price that is no amount would go out as 0 and sell the service for nothing.
    if (!buyPrice || !salePrice) {
        _showSnack(m_tr.text(QStringLiteral("Narx noto'g'ri kiritilgan")), Notice::kError, QStringLiteral("error"));
        co_return;
    }
    auto* saveButton = dialog->findChild<QPushButton*>(QStringLiteral("serviceSave"));
    saveButton->setEnabled(false);
    const QString name = text("serviceName");
    const QString description = dialog->findChild<QPlainTextEdit*>(QStringLiteral("serviceDescription"))->toPlainText();
    const QString categoryId =
        dialog->findChild<QComboBox*>(QStringLiteral("serviceCategory"))->property("chosenId").toString();
    const QString unitId =
        dialog->findChild<QComboBox*>(QStringLiteral("serviceUnit"))->property("chosenId").toString();
    bool saved = false;
    std::exception_ptr failure;
    try {
        const QString businessId = co_await m_client.userStorage().fetchBusinessID();
        if (!self || !dialog)
            co_return;
        boost::json::object body{{"name", toolkit::json::toJsonString(name)},
                                 {"buyPrice", *buyPrice},
                                 {"salePrice", *salePrice},
                                 {"description", toolkit::json::toJsonString(description)},
                                 {"categoryId", chosenId(categoryId)},
                                 {"measurementId", chosenId(unitId)},
                                 {"businessId", toolkit::json::toJsonString(businessId)},
                                 {"branchIdList", boost::json::array()}};
        QCoro::Task<bool> saving = m_service->saveService(std::move(body), id);
        saved = co_await saving;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self || !dialog)
        co_return;
    saveButton->setEnabled(true);
    if (!saved) {
        _showSnack(failureText(m_tr.text(QStringLiteral("Saqlashda xatolik")), failure), Notice::kError,
                   QStringLiteral("error"));
        co_return;
    }
    dialog->accept();
    _loadAllData();
    _showSnack(m_tr.text(QStringLiteral("Saqlandi!")), Notice::kSuccess, QStringLiteral("check_circle"));
}

AppDialog* ServiceListPage::_confirmDelete(QString id) {
    auto* dialog = new AppDialog(QString(), window());
    followLanguage(*dialog, m_tr, [this, dialog] { dialog->setTitle(m_tr.text(QStringLiteral("O'chirish"))); });
    dialog->setObjectName(QStringLiteral("serviceDeleteDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(translatedLabel(m_tr, QStringLiteral("Ushbu xizmatni o'chirmoqchimisiz?"), dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* no = new QPushButton(dialog);
    no->setObjectName(QStringLiteral("serviceDeleteNo"));
    bindText(*no, m_tr, QStringLiteral("Yo'q"));
    connect(no, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(no);
    auto* yes = new QPushButton(dialog);
    yes->setObjectName(QStringLiteral("serviceDeleteYes"));
    yes->setProperty("role", QStringLiteral("danger"));
    bindText(*yes, m_tr, QStringLiteral("Ha"));
    connect(yes, &QPushButton::clicked, this, [this, dialog, id] { remove(QPointer<AppDialog>(dialog), id); });
    buttons->addWidget(yes);
    dialog->content()->addLayout(buttons);
    dialog->open();
    return dialog;
}

QCoro::Task<void> ServiceListPage::remove(QPointer<AppDialog> dialog, QString id) {
    const QPointer<ServiceListPage> self(this);
    auto* yes = dialog->findChild<QPushButton*>(QStringLiteral("serviceDeleteYes"));
    yes->setEnabled(false);
    bool deleted = false;
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> deleting = m_service->deleteService(id);
        deleted = co_await deleting;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self || !dialog)
        co_return;
    yes->setEnabled(true);
    if (!deleted) {
        _showSnack(failureText(m_tr.text(QStringLiteral("O'chirishda xatolik")), failure), Notice::kError,
                   QStringLiteral("error"));
        co_return;
    }
    dialog->accept();
    _loadAllData();
    _showSnack(m_tr.text(QStringLiteral("O'chirildi")), Notice::kDeletion, QStringLiteral("delete"));
}

void ServiceListPage::_showSnack(const QString& message, const QColor& colour, const QString& icon) {
    showNotice(this, message, colour, icon, kServiceNotice);
}

}  // namespace kavsar::services
