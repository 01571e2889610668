#include "features/services/service_category_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/services/service_requests.h"
#include "features/services/services_widgets.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavsar::services {

namespace {

enum CategoryBody { categoryLoading, categoryList };

const QString kCategoryNotice = QStringLiteral("serviceCategoryNotice");

}  // namespace

ServiceCategoryPage::ServiceCategoryPage(ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_client(client), m_tr(tr) {
    setObjectName(QStringLiteral("serviceCategoryPage"));
    auto* column = flushColumn(this, 0);
    column->addWidget(titleBar(tr, QStringLiteral("Xizmat kategoriyalari"), this));
    const CardList cards =
        cardList(this, QStringLiteral("serviceCategoryLoading"), QStringLiteral("serviceCategoryList"));
    m_body = cards.body;
    m_list = cards.list;
    column->addWidget(m_body, 1);
    m_add = floatingAddButton(tr, this, QStringLiteral("serviceCategoryAdd"));
    connect(m_add, &QPushButton::clicked, this, [this] { _showForm(); });
    // The cards' "no description" line is the page's own text.
    followLanguage(*this, tr, [this] { redraw(); });
}

ServiceCategoryPage::~ServiceCategoryPage() = default;

void ServiceCategoryPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeFloatingButton(*m_add);
    if (m_service)
        return;
    m_service.emplace(m_client);
    _loadData();
}

void ServiceCategoryPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFloatingButton(*m_add);
}

QCoro::Task<void> ServiceCategoryPage::_loadData() {
    const QPointer<ServiceCategoryPage> self(this);
    // Only the newest read is shown: a reload after a save overtakes an older one still out.
    const int generation = ++m_generation;
    m_loading = true;
    redraw();
    try {
        QCoro::Task<boost::json::array> reading = m_service->fetchCategories();
        boost::json::array categories = co_await reading;
        if (!self || generation != m_generation)
            co_return;
        m_categories = std::move(categories);
    } catch (const std::exception&) {
        if (!self || generation != m_generation)
            co_return;
        _showNotification(m_tr.text(QStringLiteral("Xatolik yuz berdi")), Notice::kError, QStringLiteral("error"));
    }
    m_loading = false;
    redraw();
}

void ServiceCategoryPage::redraw() {
    m_body->setCurrentIndex(m_loading ? categoryLoading : categoryList);
    clearLayout(m_list);
    for (const boost::json::value& entry : m_categories) {
        if (!entry.is_object())
            continue;
        const boost::json::object& category = entry.get_object();
        const boost::json::value* description = category.if_contains("description");
        const bool noDescription = !description || description->is_null();
        const QString id = rowText(category, "id");
        RowCard card = rowCard(
            m_tr, QStringLiteral("category"), rowText(category, "name"),
            noDescription ? m_tr.text(QStringLiteral("Izoh yo'q")) : rowText(category, "description"),
            [this, category] { _showForm(category); }, [this, id] { _confirmDelete(id); }, m_list->parentWidget());
        m_list->addWidget(card.card);
    }
}

AppDialog* ServiceCategoryPage::_showForm(std::optional<boost::json::object> category) {
    const bool editing = category.has_value();
    auto* dialog = new AppDialog(QString(), window());
    followLanguage(*dialog, m_tr, [this, dialog, editing] {
        dialog->setTitle(m_tr.text(editing ? QStringLiteral("Kategoriyani tahrirlash") : QStringLiteral("Yangi kategoriya")));
    });
    dialog->setObjectName(QStringLiteral("serviceCategoryForm"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumWidth(420);
    QVBoxLayout* column = dialog->content();
    column->addWidget(translatedLabel(m_tr, QStringLiteral("Kategoriya nomi"), dialog));
    auto* name = new QLineEdit(editing ? rowText(*category, "name") : QString(), dialog);
    name->setObjectName(QStringLiteral("serviceCategoryName"));
    column->addWidget(name);
    column->addWidget(translatedLabel(m_tr, QStringLiteral("Tavsif"), dialog));
    auto* description = new QPlainTextEdit(editing ? rowText(*category, "description") : QString(), dialog);
    description->setObjectName(QStringLiteral("serviceCategoryDescription"));
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 2 + 18);
    column->addWidget(description);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("serviceCategoryCancel"));
    bindText(*cancel, m_tr, QStringLiteral("Bekor qilish"));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* saveButton = new QPushButton(dialog);
    saveButton->setObjectName(QStringLiteral("serviceCategorySave"));
    saveButton->setProperty("role", QStringLiteral("primary"));
    // The form's own default button, so that the first button of the dialog (cancel, say) is
    // not the one drawn as the main action; Enter saves, as in the other forms.
    saveButton->setDefault(true);
    bindText(*saveButton, m_tr, QStringLiteral("Saqlash"));
    std::optional<QString> id = editing ? std::optional(rowText(*category, "id")) : std::nullopt;
    connect(saveButton, &QPushButton::clicked, this, [this, dialog, id] { save(QPointer<AppDialog>(dialog), id); });
    buttons->addWidget(saveButton);
    column->addLayout(buttons);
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
    bool saved = false;
    std::exception_ptr failure;
    try {
        const QString businessId = co_await m_client.userStorage().fetchBusinessID();
        if (!self || !dialog)
            co_return;
        boost::json::object body{{"name", toolkit::json::toJsonString(name->text())},
                                 {"description", toolkit::json::toJsonString(description->toPlainText())},
                                 {"businessId", toolkit::json::toJsonString(businessId)},
                                 {"branchIdList", boost::json::array()}};
        QCoro::Task<bool> saving = m_service->saveCategory(std::move(body), id);
        saved = co_await saving;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self || !dialog)
        co_return;
    saveButton->setEnabled(true);
    if (!saved) {
        // The form stays open with what was typed; the user is told it was not stored.
        _showNotification(failureText(m_tr.text(QStringLiteral("Saqlashda xatolik")), failure), Notice::kError,
                          QStringLiteral("error"));
        co_return;
    }
    dialog->accept();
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
    bool deleted = false;
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> deleting = m_service->deleteCategory(id);
        deleted = co_await deleting;
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (!deleted) {
        _showNotification(failureText(m_tr.text(QStringLiteral("O'chirishda xatolik")), failure), Notice::kError,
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
