#pragma once

// The label designer: the palette, the paper size bar and canvas, and the property panel
// over one DesignProvider, with the template dialogs (load, save, clear).

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QDialog;

namespace kavsar {
class PersistentStorage;
}

namespace kavsar::labels {

class CanvasArea;
class DesignProvider;

class HomeScreen : public QWidget {
    Q_OBJECT
public:
    HomeScreen(DesignProvider& provider, const PersistentStorage& storage, const Tr& tr, QWidget* parent = nullptr);

    CanvasArea* canvasArea() const { return m_canvasArea; }

private:
    void showClearDialog();
    QCoro::Task<void> showSaveDialog();
    QCoro::Task<void> showLoadDialog();
    QCoro::Task<void> saveTemplateOfDialog(QPointer<QDialog> dialog, QString typed, QPointer<QPushButton> save);

    DesignProvider& m_provider;
    const Tr& m_tr;
    const PersistentStorage& m_storage;
    CanvasArea* m_canvasArea;
};

}  // namespace kavsar::labels
