#include "features/services/service_list_page.h"

#include "core/api_client/api_client.h"
#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/services/service_requests.h"
#include "kit/widgets/app_dialog.h"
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
#include <QVBoxLayout>

namespace kavsar::services {

namespace {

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
    m_cards =
        cardPage(tr, this, QStringLiteral("Xizmatlar ro'yxati"), QStringLiteral("serviceListLoading"),
                 QStringLiteral("serviceList"), QStringLiteral("serviceListAdd"), [this] { _showServiceForm(); },
                 [this] {
                     m_service.emplace(m_client);
                     _loadAllData();
                 });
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
    showCards(m_cards, m_loading, m_services, [this](const boost::json::object& service, QWidget* parent) {
        const QString id = rowText(service, "id");
        return rowCard(
                   m_tr, QStringLiteral("home_repair_service"), rowText(service, "name"), priceLine(service, m_tr),
                   [this, service] { _showServiceForm(service); }, [this, id] { _confirmDelete(id); }, parent)
            .card;
    });
}

AppDialog* ServiceListPage::_showServiceForm(std::optional<boost::json::object> item) {
    const bool editing = item.has_value();
    const boost::json::object service = item.value_or(boost::json::object());
    AppDialog* dialog = formDialog(m_tr, window(), editing, QStringLiteral("Xizmatni tahrirlash"),
                                   QStringLiteral("Yangi xizmat"), QStringLiteral("serviceForm"), 480);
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
    column->addWidget(descriptionEdit(rowText(service, "description"), QStringLiteral("serviceDescription"), dialog));
    QPushButton* saveButton = formButtons(m_tr, dialog, QStringLiteral("serviceCancel"), QStringLiteral("serviceSave"));
    std::optional<QString> id = editing ? std::optional(rowText(service, "id")) : std::nullopt;
    connect(saveButton, &QPushButton::clicked, this, [this, dialog, id] { save(QPointer<AppDialog>(dialog), id); });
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
    QCoro::Task<SentChange> saving =
        sentForBusiness(m_client, self, dialog,
                        {{"name", toolkit::json::toJsonString(name)},
                         {"buyPrice", *buyPrice},
                         {"salePrice", *salePrice},
                         {"description", toolkit::json::toJsonString(description)},
                         {"categoryId", chosenId(categoryId)},
                         {"measurementId", chosenId(unitId)}},
                        [this, id](boost::json::object body) { return m_service->saveService(std::move(body), id); });
    const SentChange sent = co_await saving;
    if (!closeSentForm(self, dialog, saveButton, m_tr, sent, QStringLiteral("Saqlashda xatolik"), kServiceNotice))
        co_return;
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
    QCoro::Task<SentChange> deleting = sentChange(m_service->deleteService(id));
    const SentChange sent = co_await deleting;
    if (!closeSentForm(self, dialog, yes, m_tr, sent, QStringLiteral("O'chirishda xatolik"), kServiceNotice))
        co_return;
    _loadAllData();
    _showSnack(m_tr.text(QStringLiteral("O'chirildi")), Notice::kDeletion, QStringLiteral("delete"));
}

void ServiceListPage::_showSnack(const QString& message, const QColor& colour, const QString& icon) {
    showNotice(this, message, colour, icon, kServiceNotice);
}

}  // namespace kavsar::services
