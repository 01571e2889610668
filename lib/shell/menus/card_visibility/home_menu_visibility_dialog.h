#pragma once

#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/menus/service/menu_category.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QToolButton>

namespace kavsar {
class ApiClient;
class Tr;

class HomeMenuVisibilityController;

// One check box per top-level entry; every change applies and is stored at once, so the
// dialog has no cancel. It redraws on every change of the controller while open.
class HomeMenuVisibilityDialog : public AppDialog {
    Q_OBJECT

public:
    HomeMenuVisibilityDialog(const Tr& tr, HomeMenuVisibilityController& controller, QList<MenuCategory> entries,
                             QWidget* parent = nullptr);

    QList<QCheckBox*> checkBoxes() const { return m_checks; }
    QList<QLabel*> statusLabels() const { return m_states; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void fitToWindow();

    const Tr& m_tr;
    HomeMenuVisibilityController& m_controller;
    QList<MenuCategory> m_entries;
    QList<QCheckBox*> m_checks;
    QList<QLabel*> m_states;
};

// The title-bar button of the home page that opens the dialog.
class HomeMenuVisibilityButton : public QToolButton {
    Q_OBJECT

public:
    // `controller` defaults to the process-wide one.
    HomeMenuVisibilityButton(ApiClient& client, const Tr& tr, QWidget* parent = nullptr,
                             HomeMenuVisibilityController* controller = nullptr);

    // Loads the user's choice and the menu, then opens the dialog and waits until it closes.
    QCoro::Task<void> showVisibilityDialog();
    HomeMenuVisibilityDialog* dialog() const { return m_dialog; }

private:
    ApiClient& m_client;
    const Tr& m_tr;
    HomeMenuVisibilityController& m_controller;
    QPointer<HomeMenuVisibilityDialog> m_dialog;
};

}  // namespace kavsar
