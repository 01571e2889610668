#pragma once

// The designer's paper size bar: the preset label sizes, "Custom" with its size dialog, and
// the current size in millimetres.

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

namespace kavsar {
class Tr;
}

namespace kavsar::labels {

class DesignProvider;

class PaperSizeBar : public QWidget {
    Q_OBJECT
public:
    static const QStringList& presets();  // "30x20", ..., "100x150", "Custom"

    PaperSizeBar(DesignProvider& provider, const Tr& tr, QWidget* parent = nullptr);

private:
    void sync();
    QCoro::Task<void> showCustomSizeDialog();

    DesignProvider& m_provider;
    const Tr& m_tr;
    QComboBox* m_choice;
    QLabel* m_size;
};

}  // namespace kavsar::labels
