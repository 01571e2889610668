#include "features/services/service_category_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/newest_answer.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/services/service_requests.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::services {

namespace {

const QString kCategoryNotice = QStringLiteral("serviceCategoryNotice");

}  // namespace

ServiceCategoryPage::ServiceCategoryPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr) {
    setObjectName(QStringLiteral("serviceCategoryPage"));
    m_cards = cardPage(
        tr, this, QStringLiteral("Xizmat kategoriyalari"), QStringLiteral("serviceCategoryLoading"),
        QStringLiteral("serviceCategoryList"), QStringLiteral("serviceCategoryAdd"), [this] { _showForm(); },
        [this] {
            m_service.emplace(m_client);
            _loadData();
        });
    // The cards' "no description" line is the page's own text.
    followLanguage(*this, tr, [this] { redraw(); });
}

ServiceCategoryPage::~ServiceCategoryPage() = default;

QCoro::Task<void> ServiceCategoryPage::_loadData() {
    m_loading = true;
    redraw();
    // Only the newest read is shown: a reload after a save overtakes an older one still out.
    auto reading = newestAnswer(this, m_loads, m_service->fetchCategories());
    std::optional<LoadAnswer<boost::json::array>> answer = co_await reading;
    if (!answer)
        co_return;
    if (answer->failed())
        _showNotification(m_tr.text(QStringLiteral("Xatolik yuz berdi")), Notice::kError, QStringLiteral("error"));
    else
        m_categories = std::move(answer->value());
    m_loading = false;
    redraw();
}

void ServiceCategoryPage::redraw() {
    showCards(m_cards, m_loading, m_categories, [this](const boost::json::object& category, QWidget* parent) {
        const boost::json::value* description = category.if_contains("description");
        const bool noDescription = !description || description->is_null();
        const QString id = rowText(category, "id");
        return rowCard(
                   m_tr, QStringLiteral("category"), rowText(category, "name"),
                   noDescription ? m_tr.text(QStringLiteral("Izoh yo'q")) : rowText(category, "description"),
                   [this, category] { _showForm(category); }, [this, id] { _confirmDelete(id); }, parent)
            .card;
    });
}

AppDialog* ServiceCategoryPage::_showForm(std::optional<boost::json::object> category) {
    const bool editing = category.has_value();
    AppDialog* dialog =
        formDialog(m_tr, window(), editing, QStringLiteral("Kategoriyani tahrirlash"), QStringLiteral("Yangi kategoriya"),
                   QStringLiteral("serviceCategoryForm"), 420);
    QVBoxLayout* column = dialog->content();
    column->addWidget(translatedLabel(m_tr, QStringLiteral("Kategoriya nomi"), dialog));
    auto* name = new QLineEdit(editing ? rowText(*category, "name") : QString(), dialog);
    name->setObjectName(QStringLiteral("serviceCategoryName"));
    column->addWidget(name);
    column->addWidget(translatedLabel(m_tr, QStringLiteral("Tavsif"), dialog));
    column->addWidget(descriptionEdit(editing ? rowText(*category, "description") : QString(),
                                      QStringLiteral("serviceCategoryDescription"), dialog));
    QPushButton* saveButton =
        formButtons(m_tr, dialog, QStringLiteral("serviceCategoryCancel"), QStringLiteral("serviceCategorySave"));
    std::optional<QString> id = editing ? std::optional(rowText(*category, "id")) : std::nullopt;
    connect(saveButton, &QPushButton::clicked, this, [this, dialog, id] { save(QPointer<AppDialog>(dialog), id); });
    dialog->open();
    return dialog;
}

QCoro::Task<void> ServiceCategoryPage::save(QPointer<AppDialog> dialog, std::optional<QString> id) {
    const QPointer<ServiceCategoryPage> self(this);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("serviceCategoryName"));
    auto* description = dialog->findChild<QPlainTextEdit*>(QStringLiteral("serviceCategoryDescription"));
    auto* saveButton = dialog->findChild<QPushButton*>(QStringLiteral("serviceCategorySave"));
    // Blanks count as a name, as the server takes them.
    if (name->text().isEmpty())
        co_return;
    // One save at a time: a second press would store the category twice.
    saveButton->setEnabled(false);
    QCoro::Task<SentChange> saving = sentForBusiness(
        m_client, self, dialog,
        {{"name", toolkit::json::toJsonString(name->text())},
         {"description", toolkit::json::toJsonString(description->toPlainText())}},
        [this, id](boost::json::object body) { return m_service->saveCategory(std::move(body), id); });
    const SentChange sent = co_await saving;
    if (!closeSentForm(self, dialog, saveButton, m_tr, sent, QStringLiteral("Saqlashda xatolik"), kCategoryNotice))
        co_return;
    _loadData();
    _showNotification(m_tr.text(id ? QStringLiteral("Muvaffaqiyatli tahrirlandi") : QStringLiteral("Muvaffaqiyatli qo'shildi")),
                      Notice::kSuccess, QStringLiteral("check_circle"));
}

AppDialog* ServiceCategoryPage::_confirmDelete(QString id) {
    AppDialog* dialog =
        AppDialog::confirm(this,
                           {m_tr.text(QStringLiteral("O'chirishni tasdiqlang")),
                            m_tr.text(QStringLiteral("Haqiqatdan ham ushbu kategoriyani o'chirib tashlamoqchimisiz?")),
                            m_tr.text(QStringLiteral("Ha, o'chirilsin")), m_tr.text(QStringLiteral("Yo'q")), true},
                           [this, id] { remove(id); });
    return dialog;
}

QCoro::Task<void> ServiceCategoryPage::remove(QString id) {
    const QPointer<ServiceCategoryPage> self(this);
    QCoro::Task<SentChange> deleting = sentChange(m_service->deleteCategory(id));
    const SentChange sent = co_await deleting;
    if (!self)
        co_return;
    if (!sent.taken) {
        _showNotification(failureText(m_tr.text(QStringLiteral("O'chirishda xatolik")), sent.failure), Notice::kError,
                          QStringLiteral("error"));
        co_return;
    }
    _loadData();
    _showNotification(m_tr.text(QStringLiteral("Kategoriya o'chirildi")), Notice::kDeletion,
                      QStringLiteral("delete_sweep"));
}

void ServiceCategoryPage::_showNotification(const QString& message, const QColor& colour, const QString& icon) {
    showNotice(this, message, colour, icon, kCategoryNotice);
}

}  // namespace kavsar::services
