#pragma once

#include <QFrame>

namespace kavsar {

// The box around a field. Style sheets cannot see focus inside a box, so the box carries it
// as the property "focused" (and a failed check as "error") for assets/style/app.qss, which
// draws the borders of each `variant`: "outlined", "pill", "soft", "filled" (no border line).
class FieldFrame : public QFrame {
    Q_OBJECT
    Q_PROPERTY(bool focused READ focused NOTIFY focusedChanged)
    Q_PROPERTY(bool error READ error WRITE setError)

public:
    explicit FieldFrame(const QString& variant, QWidget* parent = nullptr);

    bool focused() const { return m_focused; }
    bool error() const { return m_error; }
    void setError(bool error);

    // A soft shadow under the box.
    void setShadow(const QColor& color, qreal blurRadius, qreal offsetY);

Q_SIGNALS:
    void focusedChanged(bool focused);

private:
    void repolish();

    bool m_focused = false;
    bool m_error = false;
};

}  // namespace kavsar
