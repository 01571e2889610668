#include "kit/widgets/select_on_focus.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace kavsar {

namespace {

// Tab already selects the whole text of a line edit; a click places the cursor on its press,
// so the text is selected once the click that gave the focus ends.
class WholeTextOnFocus : public QObject {
public:
    explicit WholeTextOnFocus(QLineEdit& field) : QObject(&field), m_field(field) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_clickFocused = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::FocusOut:
            m_clickFocused = false;
            break;
        case QEvent::MouseButtonRelease:
            if (m_clickFocused && !m_field.hasSelectedText())
                m_field.selectAll();
            m_clickFocused = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QLineEdit& m_field;
    bool m_clickFocused = false;
};

}  // namespace

void selectWholeTextOnFocus(QLineEdit& field) {
    field.installEventFilter(new WholeTextOnFocus(field));
}

}  // namespace kavsar
