#include "features/purchases/list/view/purchase_expenses_page.h"

#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_submit.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/role_button.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <stdexcept>

namespace kavsar::purchases {

namespace {

// What became of one of the page's requests: the answer when it came with 200, otherwise the
// text to show (the operation's refusal text with the status, or "Xatolik: " and the failure);
// none at all when no token is stored (the page said so).
struct ExpenseAnswer {
    std::optional<ServerAnswer> answer;
    QString failure;
};

QCoro::Task<ExpenseAnswer> sendExpenseRequest(ApiClient& client, const Tr& tr, QWidget* context, ServerRequest request,
                                              QString refusal) {
    const QPointer<QWidget> page(context);
    request.needsToken = true;
    // A proxy's page sent with 200 stored nothing and lists nothing; another status than 200
    // is the operation's refusal.
    request.accepts = Accepts::statusOnly();
    request.accepts.otherAnswersRefuse = true;
    try {
        QCoro::Task<ServerAnswer> sent = sendRequest(client, std::move(request));
        ServerAnswer answer = co_await sent;
        co_return ExpenseAnswer{std::move(answer), QString()};
    } catch (const NoStoredToken&) {
        if (page)
            AppToast::errorToast(page, tr.text(QStringLiteral("Token mavjud emas!")));
        co_return ExpenseAnswer{};
    } catch (const ServerRefusal& refused) {
        co_return ExpenseAnswer{std::nullopt, refusal + QString::number(refused.status())};
    } catch (const std::exception&) {
        co_return ExpenseAnswer{std::nullopt,
                                tr.text(QStringLiteral("Xatolik: ")) + shownReason(std::current_exception())};
    }
}

boost::json::value expenseBody(const QString& name, const QString& businessId) {
    return boost::json::object{{"name", name.toStdString()}, {"businessId", businessId.toStdString()}};
}

QString expenseText(const boost::json::object& record, const char* key) {
    const boost::json::value* value = record.if_contains(key);
    if (!value)
        return QString();
    if (value->is_string())
        return QString::fromUtf8(value->get_string().data(), qsizetype(value->get_string().size()));
    if (value->is_int64())
        return QString::number(value->get_int64());
    return QString();
}

}  // namespace

HaridXarajatlari::HaridXarajatlari(QString businessId, ApiClient& client, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_businessId(std::move(businessId)), m_client(client), m_tr(tr) {
    setObjectName(QStringLiteral("purchaseExpensesPage"));
    auto* layout = paddedColumn(this, 16);
    auto* add = roleButton(m_tr.text(QStringLiteral("purchase_expenses.add")), this,
                           QStringLiteral("purchaseExpensesAdd"), ButtonRole::primary);
    add->setMinimumHeight(50);
    add->setIcon(AppStyle::icon(QStringLiteral("add"), Qt::white, 20));
    connect(add, &QPushButton::clicked, this, &HaridXarajatlari::showAddDialog);
    layout->addWidget(add);

    m_spinner = progressRing(this, QStringLiteral("purchaseExpensesLoading"));
    layout->addWidget(m_spinner);
    m_empty =
        plainLabel(m_tr.text(QStringLiteral("purchase_expenses.empty")), this, QStringLiteral("purchaseExpensesEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty, 1);
    auto* scroll = framelessScroll(this);
    m_listHolder = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listHolder);
    m_list->addStretch();
    scroll->setWidget(m_listHolder);
    layout->addWidget(scroll, 1);
    render();
    fetchOutlayCategories();
}

void HaridXarajatlari::render() {
    m_spinner->setVisible(isLoading());
    m_empty->setVisible(!isLoading() && m_categories.isEmpty());
    deleteLayoutItems(*m_list, 1);
    if (isLoading())
        return;
    for (const Category& category : m_categories) {
        auto* card = panelFrame(m_listHolder, QStringLiteral("purchaseExpenseCard"));
        auto* row = insetRow(card, {16, 10, 16, 10});
        auto* name = plainLabel(category.name, card, QStringLiteral("purchaseExpenseName"));
        row->addWidget(name, 1);
        auto* edit =
            iconButton(card, QStringLiteral("purchaseExpenseEdit"), m_tr.text(QStringLiteral("purchase_expenses.edit")),
                       QStringLiteral("edit"), QColor(0xef, 0x6c, 0x00), 20);
        connect(edit, &QPushButton::clicked, this, [this, category] { startEditing(category.id, category.name); });
        row->addWidget(edit);
        auto* remove = iconButton(card, QStringLiteral("purchaseExpenseDelete"),
                                  m_tr.text(QStringLiteral("purchase_expenses.delete")), QStringLiteral("delete"),
                                  QColor(0xc6, 0x28, 0x28), 20);
        connect(remove, &QPushButton::clicked, this, [this, id = category.id] { deleteCategory(id); });
        row->addWidget(remove);
        m_list->insertWidget(m_list->count() - 1, card);
    }
}

QCoro::Task<void> HaridXarajatlari::fetchOutlayCategories() {
    const QPointer<HaridXarajatlari> self(this);
    const quint64 generation = ++m_generation;
    ++m_loading;
    render();
    ServerRequest request = ServerRequest::get(QStringLiteral("purchase-outlay-category/get-all-by-business-id/") +
                                               pathSegment(m_businessId));
    QCoro::Task<ExpenseAnswer> sent = sendExpenseRequest(m_client, m_tr, this, std::move(request),
                                                         m_tr.text(QStringLiteral("Xarajatlarni olishda xatolik: ")));
    const ExpenseAnswer result = co_await sent;
    if (!self)
        co_return;
    --m_loading;
    // An older list never replaces the answer of a newer load.
    if (generation == m_generation && result.answer) {
        const boost::json::value& list = result.answer->object();
        if (list.is_array()) {
            QList<Category> categories;
            for (const boost::json::value& entry : list.get_array()) {
                if (entry.is_object())
                    categories.append({expenseText(entry.get_object(), "id"), expenseText(entry.get_object(), "name")});
            }
            m_categories = categories;
        }
    }
    if (!result.failure.isEmpty())
        AppToast::errorToast(this, result.failure);
    render();
}

QCoro::Task<std::optional<QString>> HaridXarajatlari::addCategory(QString name) {
    if (name.isEmpty())
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> saving = saveCategory(
        ServerRequest::post(QStringLiteral("purchase-outlay-category/create"), expenseBody(name, m_businessId)),
        m_tr.text(QStringLiteral("Xarajatni qo'shishda xatolik: ")),
        m_tr.text(QStringLiteral("Xarajat muvaffaqiyatli qo'shildi")), {});
    const std::optional<QString> failure = co_await saving;
    co_return failure;
}

QCoro::Task<std::optional<QString>> HaridXarajatlari::editCategory(QString id, QString name) {
    if (id.isEmpty() || name.isEmpty())
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> saving =
        saveCategory(ServerRequest::put(QStringLiteral("purchase-outlay-category/edit/") + pathSegment(id),
                                        expenseBody(name, m_businessId)),
                     m_tr.text(QStringLiteral("Xarajatni tahrirlashda xatolik: ")),
                     m_tr.text(QStringLiteral("Xarajat muvaffaqiyatli tahrirlandi")), [this] { m_editingId.reset(); });
    const std::optional<QString> failure = co_await saving;
    co_return failure;
}

QCoro::Task<std::optional<QString>> HaridXarajatlari::saveCategory(ServerRequest request, QString refusal,
                                                                   QString doneText, std::function<void()> saved) {
    const QPointer<HaridXarajatlari> self(this);
    QCoro::Task<ExpenseAnswer> sent = sendExpenseRequest(m_client, m_tr, this, std::move(request), std::move(refusal));
    const ExpenseAnswer result = co_await sent;
    if (!self)
        co_return std::nullopt;
    // The dialog keeps the typed name and says why.
    if (!result.answer)
        co_return QString(result.failure);
    if (saved)
        saved();
    fetchOutlayCategories();
    AppToast::successToast(this, doneText);
    co_return std::nullopt;
}

QCoro::Task<void> HaridXarajatlari::deleteCategory(QString id) {
    const QPointer<HaridXarajatlari> self(this);
    ServerRequest request = ServerRequest::remove(QStringLiteral("purchase-outlay-category/delete/") + pathSegment(id));
    QCoro::Task<ExpenseAnswer> sent = sendExpenseRequest(m_client, m_tr, this, std::move(request),
                                                         m_tr.text(QStringLiteral("Xarajatni o'chirishda xatolik: ")));
    const ExpenseAnswer result = co_await sent;
    if (!self)
        co_return;
    if (!result.answer) {
        if (!result.failure.isEmpty())
            AppToast::errorToast(this, result.failure);
        co_return;
    }
    m_categories.removeIf([&id](const Category& category) { return category.id == id; });
    render();
    AppToast::successToast(this, m_tr.text(QStringLiteral("Xarajat muvaffaqiyatli o'chirildi")));
}

void HaridXarajatlari::showAddDialog() {
    showNameDialog(m_tr.text(QStringLiteral("purchase_expenses.new_title")),
                   m_tr.text(QStringLiteral("purchase_expenses.add_action")),
                   [this](QString name) { return addCategory(std::move(name)); });
}

void HaridXarajatlari::startEditing(const QString& id, const QString& name) {
    m_editingId = id;
    m_nameText = name;
    showNameDialog(m_tr.text(QStringLiteral("purchase_expenses.edit_title")),
                   m_tr.text(QStringLiteral("purchase_expenses.edit")),
                   [this](QString text) { return editCategory(m_editingId.value_or(QString()), std::move(text)); });
}

void HaridXarajatlari::showNameDialog(const QString& title, const QString& action, SendName onAction) {
    auto* dialog = new AppDialog(title, window());
    dialog->setObjectName(QStringLiteral("purchaseExpenseDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* label = plainLabel(m_tr.text(QStringLiteral("purchase_expenses.name")), dialog);
    dialog->content()->addWidget(label);
    auto* field = new QLineEdit(m_nameText, dialog);
    field->setObjectName(QStringLiteral("purchaseExpenseName"));
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_nameText = text; });
    dialog->content()->addWidget(field);
    auto* button = roleButton(action, dialog, QStringLiteral("purchaseExpenseDialogAction"), ButtonRole::primary);
    const QPointer<HaridXarajatlari> self(this);
    connect(button, &QPushButton::clicked, dialog, [self, dialog, field, button, onAction = std::move(onAction)] {
        // The dialog sits on the window and may outlive the page.
        if (!self)
            return;
        const QString name = field->text().trimmed();
        submitForm(*dialog, *button, [onAction, name] { return onAction(name); });
    });
    dialog->content()->addWidget(button, 0, Qt::AlignRight);
    dialog->open();
}

}  // namespace kavsar::purchases
