#pragma once

// The input controls of the HR forms, one look for all: a boxed text field, the birthday and
// time fields with their pickers, a check-box tile, the photo tile and the submit button.
// Labels are translation keys (a text that is no key shows as written) and follow the language.

#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace kavsar {
class FieldFrame;
class ImageSource;
class Tr;
}  // namespace kavsar

namespace kavsar::staff {

enum class FieldKeyboard { text, number, phone };

// The boxed text field: white, rounded, a soft shadow, the label inside the box, a blue
// prefix icon; a blue border while focused, a red one with an error.
class CustomTextField : public QWidget {
    Q_OBJECT

public:
    CustomTextField(const Tr& tr, const QString& labelKey, const QString& icon, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QString text() const;
    void setText(const QString& text);
    void setObscured(bool obscured);
    void setKeyboard(FieldKeyboard keyboard);
    // None hides the error line.
    void setErrorText(const std::optional<QString>& error);
    std::optional<QString> errorText() const;
    // "Please enter " and the label for empty text; none for any other.
    std::optional<QString> validate() const;

Q_SIGNALS:
    // Each change the user makes.
    void edited(const QString& text);

protected:
    FieldFrame* frame() const { return m_frame; }

private:
    const Tr& m_tr;
    QString m_labelKey;
    FieldFrame* m_frame;
    QLabel* m_label;
    QLineEdit* m_field;
    QLabel* m_error;
};

// A read-only field whose click opens a picker; what is confirmed is written into it.
class PickerTextField : public CustomTextField {
    Q_OBJECT

public:
    using CustomTextField::CustomTextField;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void openPicker() = 0;
    void makeReadOnly();
};

// The birthday: 1 January 2000 offered first, from 1 January 1900 to today, written
// "yyyy-MM-dd".
class BirthdayTextField : public PickerTextField {
    Q_OBJECT

public:
    BirthdayTextField(const Tr& tr, const QString& labelKey, QWidget* parent = nullptr);
    static QString written(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

protected:
    void openPicker() override;

private:
    const Tr& m_tr;
};

// A time of day, the picker opened at the current time, written "HH:mm" in every language
// (the server reads hours, a colon and two-digit minutes).
class TimePickerTextField : public PickerTextField {
    Q_OBJECT

public:
    TimePickerTextField(const Tr& tr, const QString& labelKey, const QString& icon, QWidget* parent = nullptr);
    static QString written(const QTime& time) { return time.toString(QStringLiteral("HH:mm")); }

protected:
    void openPicker() override;

private:
    const Tr& m_tr;
};

// A full-width tile with a check box and its label; a click anywhere on it reports the
// opposite of the state it shows.
class CustomCheckboxTile : public QFrame {
    Q_OBJECT

public:
    CustomCheckboxTile(const QString& label, bool ticked, std::function<void(bool)> onChanged,
                       QWidget* parent = nullptr);
    QCheckBox* checkBox() const { return m_box; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCheckBox* m_box;
    std::function<void(bool)> m_onChanged;
};

// A branch's tile of an employee form: ticking adds its id to `chosen` once, in the order
// ticked (the order the server receives), unticking takes it out. `chosen` outlives the tile.
CustomCheckboxTile* branchChoiceTile(const QString& branchId, const QString& name, QStringList& chosen);

// The photo: a 70 x 70 preview (the chosen file, else the stored attachment, else a grey
// placeholder) and the choose button.
class ImagePickerTile : public QFrame {
    Q_OBJECT

public:
    enum class Shown { file, stored, placeholder };
    ImagePickerTile(const Tr& tr, std::optional<QFileInfo> file, ImageSource* images, const QString& attachmentId,
                    std::function<void()> onPick, QWidget* parent = nullptr);
    Shown shown() const { return m_shown; }

private:
    Shown m_shown = Shown::placeholder;
};

// The full-width primary button of a form, 50 high.
class StyledSubmitButton : public QPushButton {
    Q_OBJECT

public:
    StyledSubmitButton(const Tr& tr, const QString& textKey, std::function<void()> onPressed,
                       QWidget* parent = nullptr);
};

}  // namespace kavsar::staff
