#pragma once

#include <QColor>
#include <QList>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>

#include <optional>

namespace kavsar {

// The colours offered, in order: the 500 shades of the Material palette's red to blue grey,
// then black and white.
QList<QColor> pickerColors();

// "Rang tanlang": the colours as round blocks; a click picks one and marks it, "Saqlash"
// confirms the picked colour, "Chiqish" leaves without one. The picked colour starts as
// 0xFF443A49, which no block has, so at first none is marked.
class ColorPickerDialog : public AppDialog {
    Q_OBJECT

public:
    static inline const QColor kInitialColor = QColor::fromRgba(0xFF443A49);

    explicit ColorPickerDialog(QWidget* parent = nullptr);

    QColor pickedColor() const { return m_picked; }
    QColor confirmedColor() const { return m_confirmed; }

private:
    void pick(const QColor& color);

    QColor m_picked = kInitialColor;
    QColor m_confirmed = Qt::white;
};

// Opens the picker over `context`'s window; completes with the confirmed colour, or with none
// when the dialog was closed any other way.
QCoro::Task<std::optional<QColor>> showColorPickerDialog(QWidget* context);

}  // namespace kavsar
