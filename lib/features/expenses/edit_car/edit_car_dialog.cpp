#include "features/expenses/edit_car/edit_car_dialog.h"

#include "core/translation/tr.h"
#include "features/expenses/common/amount_refusal.h"
#include "features/expenses/edit_car/edit_car_bloc.h"
#include "kit/color_picker/color_picker_dialog.h"
#include "kit/images/pick_image.h"
#include "kit/style/color_extensions.h"
#include "kit/style/format_exception.h"
#include "kit/style/number_reader.h"
#include "kit/style/open_until_accepted.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/form_widgets.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <functional>

namespace kavsar::expenses {

namespace {

// The chosen colour fills the box, its transparency kept.
QString colourSheet(const QColor& fill) {
    return QStringLiteral("QLabel{border-radius:10px;background:rgba(%1,%2,%3,%4);}")
        .arg(fill.red())
        .arg(fill.green())
        .arg(fill.blue())
        .arg(fill.alpha());
}

QLabel* carFieldTitle(const QString& text, QWidget* parent) {
    QLabel* label = plainLabel(text, parent);
    return label;
}

}  // namespace

EditCarDialog::EditCarDialog(const OutlayServices& services, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(services.tr),
      m_bloc(new EditCarBloc(services.images, services.outlays, services.users, this)) {
    setObjectName(QStringLiteral("editCarDialog"));
    setTitle(m_tr.text(QStringLiteral("Yangi mashina")));
    setModal(true);
    setMinimumWidth(360);
    QVBoxLayout* layout = content();

    layout->addWidget(carFieldTitle(m_tr.text(QStringLiteral("Mashina rasmi")), this));
    m_image = new QPushButton(m_tr.text(QStringLiteral("Choose file")), this);
    m_image->setObjectName(QStringLiteral("carImage"));
    m_image->setMinimumHeight(36);
    connect(m_image, &QPushButton::clicked, this, [this] { pickImage(); });
    layout->addWidget(m_image);

    layout->addWidget(carFieldTitle(m_tr.text(QStringLiteral("Mashina rangi")), this));
    m_color = new QLabel(m_tr.text(QStringLiteral("Rang tanlang")), this);
    m_color->setObjectName(QStringLiteral("carColor"));
    m_color->setAlignment(Qt::AlignCenter);
    m_color->setFixedHeight(40);
    m_color->setCursor(Qt::PointingHandCursor);
    m_color->installEventFilter(this);
    layout->addWidget(m_color);

    // The car's texts, each sent as typed by an event of its own.
    const struct {
        QString title;
        QString hint;
        QString name;
        std::function<void(const QString&)> typed;
    } textFields[] = {
        {QStringLiteral("Haydovchining ismi"), QStringLiteral("Ism"), QStringLiteral("carDriver"),
         [this](const QString& text) { m_bloc->add(edit_car_event::DriverNameChanged{text}); }},
        {QStringLiteral("Mashina nomi"), QStringLiteral("Nomi"), QStringLiteral("carModel"),
         [this](const QString& text) { m_bloc->add(edit_car_event::CarModelChanged{text}); }},
        {QStringLiteral("Mashina raqami"), QStringLiteral("Raqam"), QStringLiteral("carNumber"),
         [this](const QString& text) { m_bloc->add(edit_car_event::CarNumberChanged{text}); }},
    };
    for (const auto& text : textFields) {
        QLineEdit* field = addLabelledField(layout, this, m_tr.text(text.title), m_tr.text(text.hint), text.name);
        connect(field, &QLineEdit::textEdited, this, text.typed);
    }
    QLineEdit* price = addLabelledField(layout, this, m_tr.text(QStringLiteral("Mashina narxi")),
                                        m_tr.text(QStringLiteral("Narxi")), QStringLiteral("carPrice"));
    price->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), price));
    connect(price, &QLineEdit::textEdited, this, &EditCarDialog::priceEdited);

    m_save = addExitSaveButtons(layout, this, m_tr.text(QStringLiteral("exit")), m_tr.text(QStringLiteral("save")),
                                QStringLiteral("car"));
    connect(m_save, &QPushButton::clicked, this, [this] { m_bloc->add(edit_car_event::Submit{}); });

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &EditCarDialog::render);
    render();
}

EditCarDialog::~EditCarDialog() = default;

bool EditCarDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_color && event->type() == QEvent::MouseButtonRelease)
        pickColor();
    return QDialog::eventFilter(watched, event);
}

QCoro::Task<void> EditCarDialog::pickImage() {
    const QPointer<EditCarDialog> self(this);
    QCoro::Task<std::optional<QFileInfo>> choose = pickImageFromGallery(this);
    const std::optional<QFileInfo> file = co_await choose;
    if (self && file)
        self->m_bloc->add(edit_car_event::CarImageChanged{file->absoluteFilePath()});
}

QCoro::Task<void> EditCarDialog::pickColor() {
    if (m_pickingColor)
        co_return;
    m_pickingColor = true;
    const QPointer<EditCarDialog> self(this);
    QCoro::Task<std::optional<QColor>> choose = showColorPickerDialog(this);
    const std::optional<QColor> color = co_await choose;
    if (!self)
        co_return;
    m_pickingColor = false;
    if (color)
        m_bloc->add(edit_car_event::CarColorChanged{ColorExtension::hex(*color)});
}

void EditCarDialog::priceEdited(const QString& text) {
    const std::optional<double> price = parseNumber(text);
    // The price may stay empty (0, never the number typed before), but digits beyond the
    // range of a double would be sent as a price the field does not show: they keep
    // "Saqlash" disabled until the field reads again.
    tellAmountRefusal(this, m_tr, !price && !text.isEmpty(), m_priceRefused);
    m_bloc->add(edit_car_event::CarPriceChanged{price.value_or(0.0)});
    render();
}

void EditCarDialog::render() {
    const EditCarState& state = m_bloc->state();
    m_image->setText(state.image.value_or(m_tr.text(QStringLiteral("Choose file"))));
    m_image->setEnabled(!isLoadingOrSuccess(state.status));
    QColor fill(0x9E, 0x9E, 0x9E, 77);
    if (state.color) {
        try {
            fill = StringColorExtention::fromStringToColor(*state.color);
        } catch (const FormatException&) {
        }
    }
    m_color->setText(state.color ? QString() : m_tr.text(QStringLiteral("Rang tanlang")));
    m_color->setStyleSheet(colourSheet(fill));
    m_save->setEnabled(state.isValid() && !m_priceRefused);
    tellFormOutcome(this, m_shownStatus, state.status, EditCarStatus::failure, EditCarStatus::success, state.errorText,
                    QStringLiteral("Muvaffaqiyatli amalga oshdi"));
}

QCoro::Task<bool> showEditCarDialog(QWidget* context, OutlayServices services) {
    QCoro::Task<bool> closing = acceptedWhenClosed(new EditCarDialog(services, context ? context->window() : nullptr));
    co_return co_await closing;
}

}  // namespace kavsar::expenses
