#pragma once

// The designer's paper size bar: the preset label sizes, "Custom" with its size dialog, and
// the current size in millimetres.

#include <QCoroTask>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace kavsar::labels {

class DesignProvider;

class PaperSizeBar : public QWidget {
    Q_OBJECT
public:
    static const QStringList& presets();  // "30x20", ..., "100x150", "Custom"

    explicit PaperSizeBar(DesignProvider& provider, QWidget* parent = nullptr);

private:
    void sync();
    QCoro::Task<void> showCustomSizeDialog();

    DesignProvider& m_provider;
    QComboBox* m_choice;
    QLabel* m_size;
};

}  // namespace kavsar::labels
