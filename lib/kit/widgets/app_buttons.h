#pragma once

#include <QPushButton>

#include <functional>

namespace kavsar {

// The label, a gap of 6 and a white add-box icon, on the primary blue.
class AddButton : public QPushButton {
    Q_OBJECT

public:
    AddButton(std::function<void()> onPressed, const QString& label, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// A full-width button 50 high on the primary blue with a white check icon and the label.
class ConfirmButton : public QPushButton {
    Q_OBJECT

public:
    ConfirmButton(std::function<void()> onPressed, const QString& label, QWidget* parent = nullptr);
};

// A full-width button 48 high, filled with the bright blue, showing `label` in white bold.
class IosPrimaryButton : public QPushButton {
    Q_OBJECT

public:
    IosPrimaryButton(std::function<void()> onPressed, const QString& label, QWidget* parent = nullptr);
};

// A full-width flat button 48 high labelled "Bekor qilish".
class IosGhostButton : public QPushButton {
    Q_OBJECT

public:
    explicit IosGhostButton(std::function<void()> onPressed, QWidget* parent = nullptr);
};

}  // namespace kavsar
