#include "features/org_structure/editor/role_edit_sheet.h"

#include "core/repositories/failure_words.h"
#include "core/translation/tr.h"
#include "features/org_structure/services/org_http.h"
#include "features/org_structure/utils/icon_catalogue.h"
#include "features/org_structure/utils/role_colour.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/dialog_buttons.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::org_structure {

namespace {

const QColor kSheetBlue = QColor::fromRgba(0xFF2196F3);
const QColor kBlueGrey = QColor::fromRgba(0xFF607D8B);
// The picked colour is drawn framed, as a colour from data the sheet cannot know.
const QColor kPreviewEdge = QColor::fromRgba(0xFF9E9E9E);
// The number an entry's label shows, kept on the label for a change of language.
constexpr const char* kEntryNumber = "entryNumber";

QLabel* sheetHeading(QWidget* parent, const Tr& tr, const QString& key, const QString& name) {
    QLabel* heading = translatedLabel(tr, key, parent, name, LabelWrap::Words);
    heading->setProperty("roleSheetHeading", true);
    return heading;
}

QWidget* card(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setProperty("roleSheetCard", true);
    return frame;
}

// Adds `field` to `column` under the translation of `key`, the label named after the field
// ("<name>Label").
void addUnderLabel(QVBoxLayout& column, const Tr& tr, const QString& key, QWidget& field) {
    column.addWidget(translatedLabel(tr, key, field.parentWidget(), field.objectName() + QStringLiteral("Label")));
    column.addWidget(&field);
}

// A card showing a chosen value: its mark, its text, which only the pick button beside it
// changes, and that button. The parts are named after `stem` ("<stem>Card", "<stem>Text",
// "<stem>Pick", the mark `stem` and `markName`).
struct ChosenValueCard {
    QWidget* card;
    QLabel* mark;
    QLineEdit* text;
    QToolButton* pick;
};

ChosenValueCard chosenValueCard(QWidget* form, const Tr& tr, const QString& stem, const QString& markName,
                                const QString& placeholder, const QString& pickIcon, const QString& pickTipKey) {
    ChosenValueCard chosen;
    chosen.card = card(form, stem + QStringLiteral("Card"));
    auto* row = paddedRow(chosen.card, 10);
    chosen.mark = new QLabel(chosen.card);
    chosen.mark->setObjectName(stem + markName);
    chosen.mark->setFixedSize(28, 28);
    chosen.text = new QLineEdit(chosen.card);
    chosen.text->setObjectName(stem + QStringLiteral("Text"));
    chosen.text->setReadOnly(true);
    chosen.text->setPlaceholderText(placeholder);
    chosen.pick = new QToolButton(chosen.card);
    chosen.pick->setObjectName(stem + QStringLiteral("Pick"));
    AppStyle::setIcon(*chosen.pick, pickIcon, kBlueGrey, 18);
    bindToolTip(*chosen.pick, tr, pickTipKey);
    row->addWidget(chosen.mark);
    row->addWidget(chosen.text, 1);
    row->addWidget(chosen.pick);
    return chosen;
}

QString roleSwatchSheet(const QColor& colour) {
    return QStringLiteral("background:%1;border-radius:14px;").arg(colour.name());
}

void paintSwatch(QLabel& swatch, const QColor& colour) {
    swatch.setStyleSheet(roleSwatchSheet(colour));
}

QString rolePreviewSheet(const QColor& colour, const QColor& edge) {
    return QStringLiteral("background:%1;border:1px solid %2;border-radius:8px;").arg(colour.name(), edge.name());
}

std::optional<QString> nonEmpty(const QString& text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

}  // namespace

QStringList parentChoicesFor(const QString& id, const ChartItems& items) {
    QHash<QString, QString> parentOf;
    for (const ChartItem& item : items) {
        if (item.parent && !parentOf.contains(item.id))
            parentOf.insert(item.id, *item.parent);
    }
    const auto under = [&](const QString& candidate) {
        QString at = candidate;
        // Bounded, so a loop in the server's data cannot hold the sheet.
        for (qsizetype steps = 0; steps <= items.size(); ++steps) {
            if (at == id)
                return true;
            const auto found = parentOf.constFind(at);
            if (found == parentOf.cend())
                return false;
            at = *found;
        }
        return false;
    };
    QStringList ids;
    for (const ChartItem& item : items) {
        if (!under(item.id))
            ids << item.id;
    }
    return ids;
}

RoleEditSheet::RoleEditSheet(ApiClient& client, const Tr& tr, ChartItem item, ChartItems items, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("org_chart.edit_sheet_title")), parent),
      m_tr(tr),
      m_service(client),
      m_item(std::move(item)),
      m_items(std::move(items)),
      m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("roleEditSheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    followLanguage(*this, tr, [this] { setTitle(m_tr.text(QStringLiteral("org_chart.edit_sheet_title"))); });
    content()->addWidget(m_pages);
    auto* spinner = new QWidget(m_pages);
    spinner->setFixedHeight(200);
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(progressRing(spinner, QStringLiteral("roleEditProgress")), 0, Qt::AlignCenter);
    m_pages->addWidget(spinner);

    QScrollArea* scroll = framelessScroll(m_pages);
    auto* form = new QWidget(scroll);
    form->setObjectName(QStringLiteral("roleEditForm"));
    auto* column = new QVBoxLayout(form);
    column->setSpacing(10);
    m_errorText = plainLabel(QString(), form, QStringLiteral("roleEditError"), LabelWrap::Words);
    m_errorText->hide();
    column->addWidget(m_errorText);

    m_name = new QLineEdit(form);
    m_name->setObjectName(QStringLiteral("roleEditName"));
    addUnderLabel(*column, tr, QStringLiteral("org_chart.role_name"), *m_name);

    m_parent = new QComboBox(form);
    m_parent->setObjectName(QStringLiteral("roleEditParent"));
    addUnderLabel(*column, tr, QStringLiteral("org_chart.parent_role"), *m_parent);
    connect(m_parent, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_parent->itemData(index);
        m_chosenParent = data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt;
    });

    auto* cards = new QHBoxLayout;
    cards->setSpacing(10);
    const ChosenValueCard colour =
        chosenValueCard(form, tr, QStringLiteral("roleColour"), QStringLiteral("Swatch"), roleColourCode(kSheetBlue),
                        QStringLiteral("palette"), QStringLiteral("org_chart.role_color"));
    m_swatch = colour.mark;
    m_colourText = colour.text;
    // Icon names are the same in every language.
    const ChosenValueCard icon = chosenValueCard(form, tr, QStringLiteral("roleIcon"), QStringLiteral("Glyph"),
                                                 QStringLiteral("campaign / work ..."), QStringLiteral("search"),
                                                 QStringLiteral("org_chart.role_icon"));
    m_iconGlyph = icon.mark;
    m_iconGlyph->setAlignment(Qt::AlignCenter);
    m_iconText = icon.text;
    cards->addWidget(colour.card, 1);
    cards->addWidget(icon.card, 1);
    column->addLayout(cards);
    connect(colour.pick, &QToolButton::clicked, this, &RoleEditSheet::pickColour);
    connect(icon.pick, &QToolButton::clicked, this, &RoleEditSheet::pickIcon);

    const auto dynamicList = [&](const QString& headingKey, const QString& name, QVBoxLayout*& entries,
                                 QList<Entry>& list, const QString& labelKey) {
        column->addWidget(sheetHeading(form, tr, headingKey, name + QStringLiteral("Heading")));
        entries = new QVBoxLayout;
        entries->setSpacing(6);
        column->addLayout(entries);
        auto* add = new QPushButton(form);
        add->setObjectName(name + QStringLiteral("Add"));
        AppStyle::setIcon(*add, QStringLiteral("add"), Qt::white, 18);
        bindText(*add, tr, QStringLiteral("org_chart.add_entry"));
        column->addWidget(add, 0, Qt::AlignLeft);
        connect(add, &QPushButton::clicked, this,
                [this, entries, &list, labelKey] { addEntry(list, entries, labelKey, QString()); });
    };
    dynamicList(QStringLiteral("org_chart.role_purpose"), QStringLiteral("rolePurpose"), m_purposeColumn, m_purposes,
                QStringLiteral("org_chart.purpose_entry"));
    dynamicList(QStringLiteral("org_chart.key_responsibilities"), QStringLiteral("roleResponsibility"),
                m_responsibilityColumn, m_responsibilities, QStringLiteral("org_chart.responsibility_entry"));

    m_save = roleButton(QString(), form, QStringLiteral("roleEditSave"), ButtonRole::primary);
    AppStyle::setIcon(*m_save, QStringLiteral("save"), Qt::white, 18);
    column->addWidget(m_save);
    followLanguage(*m_save, tr, [this] {
        m_save->setText(m_tr.text(m_busy ? QStringLiteral("org_chart.saving") : QStringLiteral("org_chart.save")));
    });
    connect(m_save, &QPushButton::clicked, this, &RoleEditSheet::save);
    column->addStretch();
    scroll->setWidget(form);
    scroll->setMinimumSize(560, 520);
    m_pages->addWidget(scroll);

    showColour();
    showIcon();
    load();
}

QCoro::Task<void> RoleEditSheet::load() {
    setBusy(true);
    setError(std::nullopt);
    QPointer<RoleEditSheet> self(this);
    try {
        auto reading = m_service.getRoleStructure(m_item.id);
        RoleStructure structure = co_await reading;
        if (!self)
            co_return;
        m_loaded = std::move(structure);
        fillForm();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setError(shownReason(std::current_exception(), m_tr));
    }
    setBusy(false);
}

void RoleEditSheet::fillForm() {
    const RoleStructure& structure = *m_loaded;
    m_name->setText(structure.name);
    m_iconText->setText(structure.roleIcon.value_or(QString()));
    m_colourText->setText(structure.roleColor.value_or(QString()));
    m_chosenParent = structure.parentRoleId;
    m_parent->clear();
    m_parent->addItem(m_tr.text(QStringLiteral("org_chart.no_parent")), QVariant());
    const QStringList choices = parentChoicesFor(m_item.id, m_items);
    for (const ChartItem& item : m_items) {
        if (choices.contains(item.id))
            m_parent->addItem(item.name, item.id);
    }
    // A parent that is not among the entries stays chosen until the user picks another.
    m_parent->setCurrentIndex(m_chosenParent ? std::max(0, m_parent->findData(*m_chosenParent)) : 0);
    m_chosenColour = structure.roleColor ? roleColourFromCode(*structure.roleColor) : std::nullopt;
    m_chosenIconKey = structure.roleIcon;
    showColour();
    showIcon();
    const QStringList purposes = structure.rolePurpose.isEmpty() ? QStringList{QString()} : structure.rolePurpose;
    for (const QString& text : purposes)
        addEntry(m_purposes, m_purposeColumn, QStringLiteral("org_chart.purpose_entry"), text);
    const QStringList duties =
        structure.keyResponsibilities.isEmpty() ? QStringList{QString()} : structure.keyResponsibilities;
    for (const QString& text : duties)
        addEntry(m_responsibilities, m_responsibilityColumn, QStringLiteral("org_chart.responsibility_entry"), text);
}

void RoleEditSheet::setBusy(bool busy) {
    m_busy = busy;
    m_pages->setCurrentIndex(busy && !m_loaded && !m_error ? 0 : 1);
    m_save->setEnabled(!busy);
    m_save->setText(m_tr.text(busy ? QStringLiteral("org_chart.saving") : QStringLiteral("org_chart.save")));
}

void RoleEditSheet::setError(const std::optional<QString>& text) {
    m_error = text;
    m_errorText->setText(text.value_or(QString()));
    m_errorText->setVisible(text.has_value());
}

void RoleEditSheet::addEntry(QList<Entry>& entries, QVBoxLayout* column, const QString& labelKey, const QString& text) {
    auto* row = new QWidget(m_name->parentWidget());
    row->setObjectName(QStringLiteral("roleEntryRow"));
    auto* layout = flushRow(row);
    auto* fields = new QVBoxLayout;
    QLabel* label = plainLabel(QString(), row, QStringLiteral("roleEntryLabel"));
    followLanguage(*label, m_tr, [this, label, labelKey] {
        label->setText(m_tr.text(labelKey) + QStringLiteral(" %1").arg(label->property(kEntryNumber).toInt()));
    });
    auto* edit = new QPlainTextEdit(row);
    edit->setObjectName(QStringLiteral("roleEntryText"));
    edit->setPlainText(text);
    edit->setFixedHeight(56);
    fields->addWidget(label);
    fields->addWidget(edit);
    layout->addLayout(fields, 1);
    auto* remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("roleEntryRemove"));
    AppStyle::setIcon(*remove, QStringLiteral("remove_circle_outline"), QColor::fromRgba(0xFFF44336), 20);
    bindToolTip(*remove, m_tr, QStringLiteral("org_chart.remove_entry"));
    layout->addWidget(remove, 0, Qt::AlignTop);
    column->addWidget(row);
    entries.append({row, edit, label});
    renumber(entries, labelKey);
    connect(remove, &QToolButton::clicked, this,
            [this, &entries, row, labelKey] { removeEntry(entries, row, labelKey); });
}

void RoleEditSheet::removeEntry(QList<Entry>& entries, QWidget* row, const QString& labelKey) {
    // The last entry stays, so a loaded list never becomes empty.
    if (entries.size() <= 1)
        return;
    entries.removeIf([row](const Entry& entry) { return entry.row == row; });
    row->deleteLater();
    renumber(entries, labelKey);
}

void RoleEditSheet::renumber(QList<Entry>& entries, const QString& labelKey) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        entries[i].label->setProperty(kEntryNumber, i + 1);
        entries[i].label->setText(m_tr.text(labelKey) + QStringLiteral(" %1").arg(i + 1));
    }
}

void RoleEditSheet::setChosenColour(const std::optional<QColor>& colour) {
    if (!colour)
        return;
    m_chosenColour = colour;
    m_colourText->setText(roleColourCode(*colour));
    showColour();
}

void RoleEditSheet::setChosenIcon(const QString& key) {
    m_chosenIconKey = key;
    m_iconText->setText(key);
    showIcon();
}

void RoleEditSheet::showColour() {
    paintSwatch(*m_swatch, m_chosenColour.value_or(QColor::fromRgba(0xFFE0E0E0)));
}

void RoleEditSheet::showIcon() {
    const IconItem* entry = m_chosenIconKey ? findIconItem(*m_chosenIconKey) : nullptr;
    AppStyle::setIcon(*m_iconGlyph, entry ? entry->icon : defaultRoleIcon(), kBlueGrey, 18);
}

void RoleEditSheet::pickColour() {
    auto* dialog = new RoleColourDialog(m_tr, m_chosenColour, this);
    connect(dialog, &RoleColourDialog::chosen, this, [this](const QColor& colour) { setChosenColour(colour); });
    dialog->open();
}

void RoleEditSheet::pickIcon() {
    auto* dialog = new RoleIconDialog(m_tr, m_chosenIconKey, this);
    connect(dialog, &RoleIconDialog::chosen, this, &RoleEditSheet::setChosenIcon);
    dialog->open();
}

void RoleEditSheet::save() {
    if (!m_loaded || m_busy)
        return;
    runSave();
}

QCoro::Task<void> RoleEditSheet::runSave() {
    setBusy(true);
    setError(std::nullopt);
    RoleStructure& record = *m_loaded;
    record.name = m_name->text().trimmed();
    record.parentRoleId = m_chosenParent;
    record.roleIcon = m_chosenIconKey ? nonEmpty(*m_chosenIconKey) : nonEmpty(m_iconText->text().trimmed());
    record.roleColor = m_chosenColour ? std::optional<QString>(roleColourCode(*m_chosenColour))
                                      : nonEmpty(m_colourText->text().trimmed());
    const auto texts = [](const QList<Entry>& entries) {
        QStringList kept;
        for (const Entry& entry : entries) {
            const QString text = entry.text->toPlainText().trimmed();
            if (!text.isEmpty())
                kept << text;
        }
        return kept;
    };
    record.rolePurpose = texts(m_purposes);
    record.keyResponsibilities = texts(m_responsibilities);
    const RoleStructure sent = record;
    QPointer<RoleEditSheet> self(this);
    try {
        auto writing = m_service.updateRoleStructure(sent);
        co_await writing;
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        setError(shownReason(std::current_exception(), m_tr));
        setBusy(false);
        co_return;
    }
    if (!self)
        co_return;
    Q_EMIT saved(resultItem());
    accept();
}

ChartItem RoleEditSheet::resultItem() const {
    ChartItem result = m_item;
    result.name = m_loaded->name;
    result.parent = m_loaded->parentRoleId;
    result.colorHex = m_loaded->roleColor;
    if (m_loaded->roleColor) {
        if (const std::optional<QColor> colour = roleColourFromCode(*m_loaded->roleColor))
            result.color = *colour;
    }
    return result;
}

RoleColourDialog::RoleColourDialog(const Tr& tr, const std::optional<QColor>& start, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("org_chart.pick_colour")), parent),
      m_colour(start.value_or(kSheetBlue)),
      m_channels{double(m_colour.red()), double(m_colour.green()), double(m_colour.blue())},
      m_preview(new QWidget(this)) {
    setObjectName(QStringLiteral("roleColourDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_preview->setObjectName(QStringLiteral("roleColourPreview"));
    m_preview->setFixedHeight(40);
    m_preview->setAttribute(Qt::WA_StyledBackground);
    content()->addWidget(m_preview);
    static const char* const letters[] = {"R", "G", "B"};
    for (int channel = 0; channel < 3; ++channel) {
        auto* row = new QHBoxLayout;
        QLabel* letter = plainLabel(QString::fromLatin1(letters[channel]), this, QStringLiteral("roleColourLetter"));
        auto* slider = new QSlider(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("roleColourSlider%1").arg(QLatin1String(letters[channel])));
        slider->setRange(0, 255);
        slider->setValue(static_cast<int>(m_channels[channel]));
        QLabel* value = plainLabel(QString(), this, QStringLiteral("roleColourValue"));
        value->setMinimumWidth(32);
        m_values << value;
        row->addWidget(letter);
        row->addWidget(slider, 1);
        row->addWidget(value);
        content()->addLayout(row);
        connect(slider, &QSlider::valueChanged, this, [this, channel](int moved) { setChannel(channel, moved); });
    }
    QPushButton* choose = addCancelPrimaryRow(
        content(), this, tr, {QStringLiteral("roleColourCancel"), QStringLiteral("org_chart.remove_cancel")},
        {QStringLiteral("roleColourChoose"), QStringLiteral("org_chart.choose")});
    connect(choose, &QPushButton::clicked, this, [this] {
        Q_EMIT chosen(m_colour);
        accept();
    });
    renew();
}

void RoleColourDialog::setChannel(int channel, double value) {
    m_channels[channel] = value;
    const auto whole = [](double v) { return static_cast<int>(std::trunc(v)) % 256; };
    m_colour = QColor(whole(m_channels[0]), whole(m_channels[1]), whole(m_channels[2]));
    renew();
}

void RoleColourDialog::renew() {
    m_preview->setStyleSheet(rolePreviewSheet(m_colour, kPreviewEdge));
    for (int channel = 0; channel < 3; ++channel)
        m_values[channel]->setText(QString::number(static_cast<int>(std::trunc(m_channels[channel]))));
}

RoleIconDialog::RoleIconDialog(const Tr& tr, const std::optional<QString>& chosenKey, QWidget* parent)
    : AppDialog(tr.text(QStringLiteral("org_chart.pick_icon")), parent),
      m_chosenKey(chosenKey),
      m_area(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("roleIconDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* search = new QLineEdit(this);
    search->setObjectName(QStringLiteral("roleIconSearch"));
    bindPlaceholder(*search, tr, QStringLiteral("org_chart.icon_search"));
    content()->addWidget(search);
    m_area->setFixedHeight(320);
    QLabel* nothing =
        translatedLabel(tr, QStringLiteral("org_chart.icon_nothing"), m_area, QStringLiteral("roleIconNothing"));
    nothing->setAlignment(Qt::AlignCenter);
    m_area->addWidget(nothing);
    QScrollArea* scroll = framelessScroll(m_area);
    scroll->setObjectName(QStringLiteral("roleIconScroll"));
    m_area->addWidget(scroll);
    content()->addWidget(m_area);
    setMinimumWidth(460);
    connect(search, &QLineEdit::textChanged, this, &RoleIconDialog::applyFilter);
    applyFilter(QString());
}

void RoleIconDialog::applyFilter(const QString& query) {
    const QList<IconItem> found = filterIconItems(query);
    m_shown.clear();
    auto* scroll = static_cast<QScrollArea*>(m_area->widget(1));
    auto* grid = new QWidget(scroll);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(8);
    for (qsizetype i = 0; i < found.size(); ++i) {
        const IconItem& item = found[i];
        m_shown << item.name;
        auto* cell = new QToolButton(grid);
        cell->setObjectName(QStringLiteral("roleIconCell"));
        cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        cell->setFixedSize(96, 72);
        AppStyle::setIcon(*cell, item.icon, kSheetBlue, 26);
        cell->setText(cell->fontMetrics().elidedText(item.name, Qt::ElideRight, 88));
        cell->setToolTip(item.name);
        const bool picked = m_chosenKey && *m_chosenKey == item.name;
        cell->setProperty("picked", picked);
        layout->addWidget(cell, static_cast<int>(i / 4), static_cast<int>(i % 4));
        connect(cell, &QToolButton::clicked, this, [this, key = item.name] {
            Q_EMIT chosen(key);
            accept();
        });
    }
    scroll->setWidget(grid);
    m_area->setCurrentIndex(found.isEmpty() ? 0 : 1);
}

QStringList RoleIconDialog::shownKeys() const {
    return m_shown;
}

}  // namespace kavsar::org_structure
