#include "login/view/register/location_picker.h"

#include "app_ui/dialog_result.h"
#include "login/view/register/map_view.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::login {

namespace {

constexpr GeoPoint kTashkent{41.2995, 69.2401};
constexpr int kPickerZoom = 13;

}  // namespace

QCoro::Task<std::optional<GeoPoint>> selectLocation(QWidget* context, QUrl tilesBase, std::optional<GeoPoint> center) {
    auto* dialog = new QDialog(context ? context->window() : nullptr);
    dialog->setObjectName(QStringLiteral("selectLocationDialog"));
    dialog->setWindowTitle(QStringLiteral("Lokatsiyani tanlang"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->resize(560, 480);
    auto* layout = new QVBoxLayout(dialog);
    auto* map = new MapView(std::move(tilesBase), center.value_or(kTashkent), kPickerZoom, true, dialog);
    layout->addWidget(map, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Bekor qilish"), dialog);
    cancel->setObjectName(QStringLiteral("selectLocationCancel"));
    auto* choose = new QPushButton(QStringLiteral("Tanlash"), dialog);
    choose->setObjectName(QStringLiteral("selectLocationChoose"));
    buttons->addWidget(cancel);
    buttons->addWidget(choose);
    layout->addLayout(buttons);

    // Read when "Tanlash" is pressed, while the map still exists.
    auto chosen = std::make_shared<std::optional<GeoPoint>>();
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(choose, &QPushButton::clicked, dialog, [dialog, map, chosen] {
        *chosen = map->marker().value_or(map->center());
        dialog->accept();
    });
    dialog->show();
    DialogResult closed{dialog};
    const int result = co_await closed;
    if (result != QDialog::Accepted)
        co_return std::nullopt;
    co_return *chosen;
}

}  // namespace kavsar::login
