#include "kit/widgets/multi_select_field.h"

#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

namespace {

// The choices as checkable chips in a wrapping column, filtered by the search box.
class MultiSelectDialog : public AppDialog {
public:
    MultiSelectDialog(const QString& name, const QString& title, const QString& confirmText,
                      const QList<MultiSelectField::Choice>& choices, const QStringList& selected, QWidget* parent)
        : AppDialog(title, parent) {
        setObjectName(name + QStringLiteral("Dialog"));
        auto* search = new QLineEdit(this);
        search->setObjectName(name + QStringLiteral("Search"));
        search->setClearButtonEnabled(true);
        search->setPlaceholderText(QStringLiteral("🔍"));
        content()->addWidget(search);
        auto* list = new QWidget(this);
        auto* column = flushColumn(list);
        for (const MultiSelectField::Choice& choice : choices) {
            auto* chip = new QPushButton(choice.label, list);
            chip->setObjectName(name + QStringLiteral("Chip"));
            chip->setProperty("value", choice.value);
            chip->setProperty("chip", true);
            chip->setCheckable(true);
            chip->setChecked(selected.contains(choice.value));
            column->addWidget(chip);
            m_chips.append(chip);
        }
        column->addStretch();
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setWidget(list);
        scroll->setMinimumSize(320, 260);
        content()->addWidget(scroll);
        auto* confirm = new QPushButton(confirmText, this);
        confirm->setObjectName(name + QStringLiteral("Confirm"));
        confirm->setProperty("role", QStringLiteral("primary"));
        content()->addWidget(confirm);
        connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
            for (QPushButton* chip : std::as_const(m_chips))
                chip->setVisible(chip->text().contains(text.trimmed(), Qt::CaseInsensitive));
        });
        connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
    }

    QStringList chosen() const {
        QStringList values;
        for (const QPushButton* chip : m_chips) {
            if (chip->isChecked())
                values.append(chip->property("value").toString());
        }
        return values;
    }

private:
    QList<QPushButton*> m_chips;
};

}  // namespace

MultiSelectField::MultiSelectField(const QString& name, QWidget* parent) : QWidget(parent), m_name(name) {
    auto* column = flushColumn(this);
    m_button = new QPushButton(this);
    m_button->setObjectName(name + QStringLiteral("Button"));
    AppStyle::setIcon(*m_button, QStringLiteral("group_add"), QColor(0x21, 0x96, 0xF3), 18);
    column->addWidget(m_button);
    m_chipRow = new QWidget(this);
    m_chips = flushRow(m_chipRow);
    column->addWidget(m_chipRow);
    connect(m_button, &QPushButton::clicked, this, &MultiSelectField::openDialog);
}

void MultiSelectField::setTexts(const QString& buttonText, const QString& dialogTitle, const QString& confirmText) {
    m_button->setText(buttonText);
    m_dialogTitle = dialogTitle;
    m_confirmText = confirmText;
}

void MultiSelectField::show(const QList<Choice>& choices, const QStringList& selected) {
    if (choices == m_choices && selected == m_selected)
        return;
    m_choices = choices;
    m_selected = selected;
    renderChips();
}

void MultiSelectField::openDialog() {
    auto* dialog = new MultiSelectDialog(m_name, m_dialogTitle, m_confirmText, m_choices, m_selected, window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<MultiSelectField> self(this);
    connect(dialog, &QDialog::accepted, this, [self, dialog] {
        if (!self)
            return;
        self->m_selected = dialog->chosen();
        self->renderChips();
        Q_EMIT self->selectionChanged(self->m_selected);
    });
    dialog->open();
}

void MultiSelectField::renderChips() {
    deleteLayoutItems(*m_chips);
    for (const Choice& choice : std::as_const(m_choices)) {
        if (!m_selected.contains(choice.value))
            continue;
        auto* chip = new QPushButton(choice.label + QStringLiteral("  ✕"), m_chipRow);
        chip->setObjectName(m_name + QStringLiteral("Selected"));
        chip->setProperty("chip", true);
        const QString value = choice.value;
        connect(chip, &QPushButton::clicked, this, [this, value] {
            m_selected.removeAll(value);
            // Deleted later: the chip's own click is still being delivered.
            QMetaObject::invokeMethod(
                this, [this] { renderChips(); }, Qt::QueuedConnection);
            Q_EMIT selectionChanged(m_selected);
        });
        m_chips->addWidget(chip);
    }
    m_chips->addStretch();
    m_chipRow->setVisible(!m_selected.isEmpty());
}

}  // namespace kavsar
