#pragma once

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/page_search/page_search.h"

#include <QCoroTask>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>

#include <optional>

class QListWidget;

namespace kavsar {
class ApiClient;
class Tr;

// The search over the user's pages: a field whose every change redraws the results at
// once, the results (or the empty message) below. Choosing a row closes the dialog and
// emits `chosen`.
class GlobalPageSearchDialog : public AppDialog {
    Q_OBJECT

public:
    GlobalPageSearchDialog(const Tr& tr, QList<PageSearchEntry> entries, QWidget* parent = nullptr);

    const QList<PageSearchEntry>& results() const { return m_results; }
    void choose(int row);
    // The entry of the row chosen last.
    const std::optional<MenuCategory>& chosenEntry() const { return m_chosen; }

Q_SIGNALS:
    void chosen();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void search(const QString& query);
    void fitToWindow();
    QString text(const char* english, const char* russian, const char* uzbek) const;

    const Tr& m_tr;
    QList<PageSearchEntry> m_entries;
    QList<PageSearchEntry> m_results;
    std::optional<MenuCategory> m_chosen;
    QHash<QString, QPixmap> m_icons;
    QLineEdit* m_field;
    QToolButton* m_clear;
    QStackedWidget* m_body;
    QListWidget* m_list;
    QLabel* m_empty;
};

// The search button of the title bar. A press builds the user's menu (translated), then
// opens the dialog; a chosen page is opened on the next turn of the event loop while the
// button still exists: its route when it has one, otherwise its action.
class GlobalPageSearchButton : public QToolButton {
    Q_OBJECT

public:
    GlobalPageSearchButton(ApiClient& client, const Tr& tr, MenuOpener opener, QWidget* parent = nullptr);

    // What a press does; completes once the dialog is open (or the menu could not be read).
    QCoro::Task<void> showSearch();
    GlobalPageSearchDialog* dialog() const { return m_dialog; }
    // Opens a chosen page: its route (query included) when it has one that is not blank,
    // otherwise its action.
    void open(const MenuCategory& entry);

private:
    ApiClient& m_client;
    const Tr& m_tr;
    MenuOpener m_opener;
    QPointer<GlobalPageSearchDialog> m_dialog;
};

}  // namespace kavsar
