#include "kit/widgets/app_buttons.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace kavsar {

namespace {

void connectPress(QPushButton* button, std::function<void()> onPressed) {
    QObject::connect(button, &QPushButton::clicked, button, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

void makeFullWidth(QPushButton* button, int height) {
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(height);
}

}  // namespace

AddButton::AddButton(std::function<void()> onPressed, const QString& label, QWidget* parent) : QPushButton(parent) {
    // The icon follows the label, which QPushButton cannot do itself.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(6);
    QLabel* text = plainLabel(QString(), this, QStringLiteral("addButtonLabel"));
    text->setText(label);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppStyle::icon(QStringLiteral("add_box"), AppColors::white, 24).pixmap(24, 24));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(text);
    layout->addWidget(icon);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    connectPress(this, std::move(onPressed));
}

QSize AddButton::sizeHint() const {
    return layout()->sizeHint();
}

ConfirmButton::ConfirmButton(std::function<void()> onPressed, const QString& label, QWidget* parent)
    : QPushButton(AppStyle::icon(QStringLiteral("check"), AppColors::white, 20), label, parent) {
    makeFullWidth(this, 50);
    auto* elevation = new QGraphicsDropShadowEffect(this);
    elevation->setBlurRadius(3);
    elevation->setOffset(0, 1);
    elevation->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(elevation);
    connectPress(this, std::move(onPressed));
}

IosPrimaryButton::IosPrimaryButton(std::function<void()> onPressed, const QString& label, QWidget* parent)
    : QPushButton(label, parent) {
    makeFullWidth(this, 48);
    connectPress(this, std::move(onPressed));
}

IosGhostButton::IosGhostButton(std::function<void()> onPressed, QWidget* parent)
    : QPushButton(QStringLiteral("Bekor qilish"), parent) {
    makeFullWidth(this, 48);
    setFlat(true);
    connectPress(this, std::move(onPressed));
}

}  // namespace kavsar
