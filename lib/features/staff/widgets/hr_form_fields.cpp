#include "features/staff/widgets/hr_form_fields.h"

#include "core/translation/tr.h"
#include "kit/images/cached_image.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/field_frame.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kavsar::staff {

namespace {

// A picker dialog with OK and cancel; `confirmed` runs on OK, while `field` still lives.
AppDialog* pickerDialog(const Tr& tr, QWidget* field, QWidget* picker, std::function<void()> confirmed) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("hr_manager.pick")), field->window());
    dialog->setObjectName(QStringLiteral("hrPickerDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(picker);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("hrPickerButtons"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr.text(QStringLiteral("OK")));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr.text(QStringLiteral("Bekor qilish")));
    dialog->content()->addWidget(buttons);
    QPointer<QWidget> alive(field);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog, alive, confirmed] {
        if (alive)
            confirmed();
        dialog->accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &AppDialog::reject);
    dialog->open();
    return dialog;
}

}  // namespace

CustomTextField::CustomTextField(const Tr& tr, const QString& labelKey, const QString& icon, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_labelKey(labelKey),
      m_frame(new FieldFrame(QStringLiteral("raised"), this)),
      m_label(plainLabel(QString(), m_frame, QStringLiteral("hrFieldLabel"))),
      m_field(new QLineEdit(m_frame)),
      m_error(plainLabel(QString(), this, QStringLiteral("hrFieldError"), LabelWrap::Words)) {
    auto* column = flushColumn(this, 2);
    m_frame->setShadow(QColor(0, 0, 0, 30), 8, 2);
    auto* row = insetRow(m_frame, 12, 6);
    QLabel* glyph = iconGlyph(m_frame, icon, AppColors::blue, 20);
    row->addWidget(glyph);
    auto* inner = new QVBoxLayout;
    inner->setSpacing(0);
    bindText(*m_label, tr, labelKey);
    inner->addWidget(m_label);
    m_field->setObjectName(QStringLiteral("hrFieldInput"));
    m_field->setFrame(false);
    inner->addWidget(m_field);
    row->addLayout(inner, 1);
    column->addWidget(m_frame);
    m_error->hide();
    column->addWidget(m_error);
    connect(m_field, &QLineEdit::textEdited, this, &CustomTextField::edited);
}

QString CustomTextField::text() const {
    return m_field->text();
}

void CustomTextField::setText(const QString& text) {
    m_field->setText(text);
}

void CustomTextField::setObscured(bool obscured) {
    m_field->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
}

void CustomTextField::setKeyboard(FieldKeyboard keyboard) {
    switch (keyboard) {
    case FieldKeyboard::text:
        m_field->setInputMethodHints(Qt::ImhNone);
        break;
    case FieldKeyboard::number:
        m_field->setInputMethodHints(Qt::ImhDigitsOnly);
        break;
    case FieldKeyboard::phone:
        m_field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        break;
    }
}

void CustomTextField::setErrorText(const std::optional<QString>& error) {
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_frame->setError(error.has_value());
}

std::optional<QString> CustomTextField::errorText() const {
    if (m_error->isHidden())
        return std::nullopt;
    return m_error->text();
}

std::optional<QString> CustomTextField::validate() const {
    if (m_field->text().isEmpty())
        return QStringLiteral("Please enter ") + m_tr.text(m_labelKey);
    return std::nullopt;
}

void PickerTextField::makeReadOnly() {
    field()->setReadOnly(true);
    field()->setCursor(Qt::PointingHandCursor);
    field()->installEventFilter(this);
    frame()->installEventFilter(this);
}

bool PickerTextField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        openPicker();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == field()) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openPicker();
            return true;
        }
    }
    return CustomTextField::eventFilter(watched, event);
}

BirthdayTextField::BirthdayTextField(const Tr& tr, const QString& labelKey, QWidget* parent)
    : PickerTextField(tr, labelKey, QStringLiteral("cake"), parent), m_tr(tr) {
    makeReadOnly();
}

void BirthdayTextField::openPicker() {
    auto* calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("birthdayCalendar"));
    calendar->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
    calendar->setSelectedDate(QDate(2000, 1, 1));
    QPointer<QCalendarWidget> chosen(calendar);
    pickerDialog(m_tr, this, calendar, [this, chosen] {
        if (chosen)
            setText(written(chosen->selectedDate()));
    });
}

TimePickerTextField::TimePickerTextField(const Tr& tr, const QString& labelKey, const QString& icon, QWidget* parent)
    : PickerTextField(tr, labelKey, icon, parent), m_tr(tr) {
    makeReadOnly();
}

void TimePickerTextField::openPicker() {
    auto* picker = new QTimeEdit(QTime::currentTime());
    picker->setObjectName(QStringLiteral("timePicker"));
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    QPointer<QTimeEdit> chosen(picker);
    pickerDialog(m_tr, this, picker, [this, chosen] {
        if (chosen)
            setText(written(chosen->time()));
    });
}

CustomCheckboxTile* branchChoiceTile(const QString& branchId, const QString& name, QStringList& chosen) {
    auto* tile = new CustomCheckboxTile(name, chosen.contains(branchId), [&chosen, branchId](bool ticked) {
        if (ticked && !chosen.contains(branchId))
            chosen.append(branchId);
        else if (!ticked)
            chosen.removeAll(branchId);
    });
    tile->setProperty("branchId", branchId);
    return tile;
}

CustomCheckboxTile::CustomCheckboxTile(const QString& label, bool ticked, std::function<void(bool)> onChanged,
                                       QWidget* parent)
    : QFrame(parent), m_box(new QCheckBox(label, this)), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("hrCheckboxTile"));
    // Its box's font follows the tile under the name a caller gives it.
    setProperty("hrCheckboxTile", true);
    auto* row = insetRow(this, 12, 8);
    m_box->setChecked(ticked);
    row->addWidget(m_box, 1);
    connect(m_box, &QCheckBox::clicked, this, [this](bool state) {
        if (m_onChanged)
            m_onChanged(state);
    });
}

void CustomCheckboxTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    m_box->click();
}

ImagePickerTile::ImagePickerTile(const Tr& tr, std::optional<QFileInfo> file, ImageSource* images,
                                 const QString& attachmentId, std::function<void()> onPick, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("hrImagePickerTile"));
    auto* row = paddedRow(this, 10);
    QWidget* preview = nullptr;
    if (file) {
        auto* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("hrImagePreviewFile"));
        picture->setFixedSize(70, 70);
        picture->setAlignment(Qt::AlignCenter);
        picture->setPixmap(
            QPixmap(file->absoluteFilePath()).scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        preview = picture;
        m_shown = Shown::file;
    } else if (images && !attachmentId.isEmpty()) {
        preview = new CachedImage(*images, attachmentId, 10, 70, 70, this);
        preview->setObjectName(QStringLiteral("hrImagePreviewStored"));
        m_shown = Shown::stored;
    } else {
        auto* empty = new QLabel(this);
        empty->setObjectName(QStringLiteral("hrImagePreviewEmpty"));
        empty->setFixedSize(70, 70);
        empty->setAlignment(Qt::AlignCenter);
        AppStyle::setIcon(*empty, QStringLiteral("image_not_supported"), AppColors::mutedText, 30);
        preview = empty;
    }
    row->addWidget(preview);
    QPushButton* choose = roleButton(QString(), this, QStringLiteral("hrImagePickButton"), ButtonRole::primary);
    choose->setIcon(AppStyle::icon(QStringLiteral("upload"), AppColors::white, 20));
    bindText(*choose, tr, QStringLiteral("hr_manager.select_image"));
    row->addWidget(choose, 1);
    connect(choose, &QPushButton::clicked, this, [onPick = std::move(onPick)] {
        if (onPick)
            onPick();
    });
}

StyledSubmitButton::StyledSubmitButton(const Tr& tr, const QString& textKey, std::function<void()> onPressed,
                                       QWidget* parent)
    : QPushButton(parent) {
    setObjectName(QStringLiteral("hrSubmitButton"));
    // Its look follows the button under the name a caller gives it.
    setProperty("hrSubmitButton", true);
    setProperty("role", QStringLiteral("primary"));
    setMinimumHeight(50);
    bindText(*this, tr, textKey);
    connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
}

}  // namespace kavsar::staff
