#pragma once

// What one open manager of a reference list holds while its dialog is shown: the working list,
// the business it belongs to and how to read it again. Each action sends its request and then
// reads the list again; a refusal is told in red and leaves the list as it was.

#include "core/api_client/api_client.h"
#include "features/leads/edits/lid_saving_dialog.h"
#include "features/leads/managers/lid_manager_dialog.h"
#include "features/leads/page/lids_page_state.h"
#include "features/leads/service/lid_service.h"
#include "kit/widgets/translated_text.h"

#include <QCoroTask>
#include <QPointer>
#include <QPushButton>

#include <qcorosignal.h>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar::leads {

template <typename T>
struct LidManagerSession {
    QPointer<LidManagerDialog> dialog;
    ApiClient* client = nullptr;
    QString businessId;
    QList<T> items;
    // True once a list read after an action has come back.
    bool changed = false;
    std::function<QCoro::Task<QList<T>>(LidService, QString)> fetch;
    // Hands a list read again to whoever shows it besides the dialog (the page).
    std::function<void(const QList<T>&)> fetched;
    std::function<void(const QString&, bool)> message;
    std::function<void()> redraw;
};

template <typename T>
QCoro::Task<void> reloadManagedList(std::shared_ptr<LidManagerSession<T>> session) {
    if (session->dialog)
        session->dialog->setLoading(true);
    try {
        QCoro::Task<QList<T>> reading = session->fetch(LidService(*session->client), session->businessId);
        QList<T> list = co_await reading;
        session->items = list;
        session->changed = true;
        if (session->fetched)
            session->fetched(list);
    } catch (const std::exception& error) {
        if (session->message)
            session->message(LidsPageState::failureText(error), true);
    }
    if (session->dialog) {
        session->dialog->setLoading(false);
        if (session->redraw)
            session->redraw();
    }
}

// Sends `request`, then reads the list again; a failed request is told and reads nothing.
template <typename T>
QCoro::Task<void> runManagedAction(std::shared_ptr<LidManagerSession<T>> session,
                                   std::function<QCoro::Task<void>(LidService)> request) {
    try {
        QCoro::Task<void> sending = request(LidService(*session->client));
        co_await sending;
    } catch (const std::exception& error) {
        if (session->message)
            session->message(LidsPageState::failureText(error), true);
        co_return;
    }
    QCoro::Task<void> reloading = reloadManagedList(session);
    co_await reloading;
}

// The same for a form that sends its own request: a refusal is raised to the form (which keeps
// what was typed and says why) and told in red; an accepted one reads the list again.
template <typename T>
QCoro::Task<void> saveManagedForm(std::shared_ptr<LidManagerSession<T>> session,
                                  std::function<QCoro::Task<void>(LidService)> request) {
    QCoro::Task<void> sending = request(LidService(*session->client));
    co_await sending;
    QCoro::Task<void> reloading = reloadManagedList(session);
    co_await reloading;
}

// The session of a manager opened from the page over one of its lists: a list read again
// becomes the page's while the page is shown, and messages go to the page's snack bar.
template <typename T>
std::shared_ptr<LidManagerSession<T>> pageManagerSession(QPointer<LidsPageState> page, QString businessId,
                                                         std::function<QList<T>&(LidsPageState&)> pageList,
                                                         std::function<QCoro::Task<QList<T>>(LidService, QString)> fetch) {
    auto session = std::make_shared<LidManagerSession<T>>();
    session->client = &page->client();
    session->businessId = std::move(businessId);
    session->items = pageList(*page);
    session->fetch = std::move(fetch);
    session->fetched = [page, pageList](const QList<T>& list) {
        if (page && page->isShown()) {
            pageList(*page) = list;
            page->notifyChanged();
        }
    };
    session->message = [page](const QString& text, bool isError) {
        if (page)
            page->showSnack(text, isError);
    };
    return session;
}

// Asks before a delete, then sends `removing` and reads the list again; nothing is sent when
// the answer is no, nobody can ask, or the manager closed while the question was open.
template <typename T>
QCoro::Task<void> confirmManagedDelete(std::weak_ptr<LidManagerSession<T>> weakSession,
                                       std::function<QCoro::Task<bool>(QString, QString)> ask, QString message,
                                       QString title, std::function<QCoro::Task<void>(LidService)> removing) {
    if (!ask)
        co_return;
    QCoro::Task<bool> asking = ask(message, title);
    const bool yes = co_await asking;
    auto locked = weakSession.lock();
    if (!yes || !locked)
        co_return;
    QCoro::Task<void> running = runManagedAction<T>(locked, std::move(removing));
    co_await running;
}

// Shows a manager until it closes, then deletes it: its add button opens the empty form, and
// its rows, drawn from data already read, are drawn anew in a new interface language.
template <typename T, typename OpenForm>
QCoro::Task<void> showManagerDialog(std::weak_ptr<LidManagerSession<T>> weak, QPointer<LidManagerDialog> dialog,
                                    OpenForm openForm, const Tr& tr) {
    QObject::connect(dialog->addButton(), &QPushButton::clicked, dialog, [openForm] { openForm(std::nullopt); });
    followLanguage(*dialog, tr, [weak] {
        if (auto held = weak.lock(); held && held->redraw)
            held->redraw();
    });
    dialog->show();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog)
        dialog->deleteLater();
}

// The business the managers work for: the page's, else the signed-in session's. Empty when
// there is none, which the page is told in red, or when the page went away meanwhile.
QCoro::Task<QString> managerBusinessId(LidsPageState& state);

// Shows a manager's form until it closes, then deletes it; a refusal of its save is also told
// through `message`.
QCoro::Task<void> runManagerForm(LidSavingDialog* form, std::function<void(const QString&, bool)> message);

// What a form of a manager saves: `request` is sent for the manager's business and the list is
// read again; a manager closed meanwhile sends nothing.
template <typename T>
QCoro::Task<void> saveForManager(std::weak_ptr<LidManagerSession<T>> weak,
                                 std::function<QCoro::Task<void>(LidService, QString businessId)> request) {
    auto locked = weak.lock();
    if (!locked)
        co_return;
    const QString businessId = locked->businessId;
    QCoro::Task<void> saving = saveManagedForm<T>(
        locked, [request, businessId](LidService service) { return request(service, businessId); });
    co_await saving;
}

// Builds the form of a manager for a new item or for the edited one, its save set.
template <typename T>
using ManagerForm =
    std::function<LidSavingDialog*(std::weak_ptr<LidManagerSession<T>>, const LidManagerSession<T>&, std::optional<T>)>;

// Opens the form `form` builds while the manager is open, over the manager's dialog.
template <typename T>
std::function<void(std::optional<T>)> managerFormOpener(std::weak_ptr<LidManagerSession<T>> weak, ManagerForm<T> form) {
    return [weak, form](std::optional<T> edited) {
        auto held = weak.lock();
        if (!held || !held->dialog)
            return;
        runManagerForm(form(weak, *held, std::move(edited)), held->message);
    };
}

// Draws the manager's rows from its items while its dialog is open, one row each.
template <typename T>
std::function<void()> managerRows(std::weak_ptr<LidManagerSession<T>> weak,
                                  std::function<LidManagerDialog::Row(const T&)> rowOf) {
    return [weak, rowOf] {
        auto held = weak.lock();
        if (!held || !held->dialog)
            return;
        QList<LidManagerDialog::Row> rows;
        for (const T& item : held->items)
            rows << rowOf(item);
        held->dialog->setRows(rows);
    };
}

// The texts and looks of a manager over one of the page's lists whose rows are a name, one line
// under it, and the edit and delete buttons.
struct PageManagerTexts {
    const char* objectName;
    const char* title;
    const char* subtitle;
    const char* empty;
    const char* add;
    const char* deleteTitle;
    const char* deleteMessage;
    const char* icon;
    QRgb colour;
};

// Opens such a manager for the page's business over `pageList`; `form` builds the form for a new
// item or an edited one, its save set. Once the manager closes the page is read again.
template <typename T>
QCoro::Task<void> showPageManager(
    LidsPageState& state, PageManagerTexts texts, std::function<QList<T>&(LidsPageState&)> pageList,
    std::function<QString(const Tr&, const T&)> subline,
    std::function<QCoro::Task<QList<T>>(LidService, QString)> fetch, ManagerForm<T> form,
    std::function<QCoro::Task<void>(LidService, QString id)> remove) {
    QPointer<LidsPageState> page(&state);
    QCoro::Task<QString> reading = managerBusinessId(state);
    const QString businessId = co_await reading;
    if (!page || businessId.isEmpty())
        co_return;
    const Tr& tr = page->tr();
    auto session = pageManagerSession<T>(page, businessId, pageList, fetch);
    auto* dialog = new LidManagerDialog(texts.title, texts.subtitle, texts.empty, texts.add, tr, page->host());
    dialog->setObjectName(QLatin1String(texts.objectName));
    session->dialog = dialog;
    std::weak_ptr<LidManagerSession<T>> weak = session;
    const auto openForm = managerFormOpener<T>(weak, form);
    session->redraw = managerRows<T>(weak, [weak, texts, subline, openForm, remove, page, &tr](const T& item) {
        LidManagerDialog::Row row;
        row.name = item.name;
        row.subline = subline(tr, item);
        row.icon = QLatin1String(texts.icon);
        row.colour = QColor::fromRgba(texts.colour);
        row.edit = [openForm, item] { openForm(item); };
        row.remove = [weak, item, remove, page, texts, &tr] {
            const QString id = item.id;
            confirmManagedDelete<T>(weak, page ? page->asks().confirm : nullptr,
                                    QChar('"') + item.name + QChar('"') + leadText(tr, texts.deleteMessage),
                                    leadText(tr, texts.deleteTitle),
                                    [id, remove](LidService service) { return remove(service, id); });
        };
        return row;
    });
    QCoro::Task<void> running = showManagerDialog<T>(weak, dialog, openForm, tr);
    co_await running;
    if (!page)
        co_return;
    QCoro::Task<void> loading = page->load();
    co_await loading;
}


}  // namespace kavsar::leads
