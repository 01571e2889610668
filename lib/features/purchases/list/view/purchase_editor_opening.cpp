#include "features/purchases/list/view/purchase_editor_opening.h"

#include "core/translation/tr.h"
#include "features/purchases/workspace/warehouse_workspace.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <coroutine>

namespace kavsar::purchases {

namespace {

// Resumes once `widget` is gone, at the next turn of the event loop rather than inside its
// destructor. Keep it a named local: GCC 12 destroys a temporary awaiter twice.
struct EditorFrameClosed {
    QPointer<QWidget> widget;

    bool await_ready() const noexcept { return widget.isNull(); }
    void await_suspend(std::coroutine_handle<> handle) {
        QObject::connect(widget, &QObject::destroyed,
                         [handle] { QTimer::singleShot(0, [handle] { handle.resume(); }); });
    }
    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<bool> openPurchaseEditor(const PurchaseEditorPlaces& places, QWidget* opener, bool inWorkspace,
                                     std::optional<QString> purchaseId) {
    if (!inWorkspace) {
        QCoro::Task<bool> pushed = places.pushRoute(std::move(purchaseId));
        const bool saved = co_await pushed;
        co_return saved;
    }
    if (!purchaseId && RoravuzuDashboardScreen::openTabHook) {
        auto makeEditor = places.makeEditor;
        RoravuzuDashboardScreen::openTabHook(places.tr.text(QStringLiteral("purchases.add")), [makeEditor] {
            return makeEditor(std::nullopt, [](bool) {
                if (RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook)
                    RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook();
            });
        });
        co_return false;
    }
    auto saved = std::make_shared<bool>(false);
    auto frame = std::make_shared<QPointer<QWidget>>();
    std::unique_ptr<QWidget> editor = places.makeEditor(std::move(purchaseId), [saved, frame](bool result) {
        *saved = result;
        if (*frame)
            (*frame)->close();
    });
    *frame = places.showFramed(opener, std::move(editor), places.tr.text(QStringLiteral("purchase.title")));
    EditorFrameClosed closed{*frame};
    co_await closed;
    co_return std::move(*saved);
}

}  // namespace kavsar::purchases
