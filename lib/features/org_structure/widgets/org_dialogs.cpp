#include "features/org_structure/widgets/org_dialogs.h"

#include "core/translation/tr.h"
#include "features/staff/models/staff_models.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::org_structure {

namespace {

QPushButton* dialogButton(QWidget* parent, const Tr& tr, const QString& key, const QString& name,
                          const char* role = nullptr) {
    QPushButton* button = translatedButton(tr, key, parent, name);
    if (role)
        button->setProperty("role", QString::fromLatin1(role));
    return button;
}

QHBoxLayout* buttonRow(QVBoxLayout* content) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    content->addLayout(row);
    return row;
}

// The button that closes `dialog` by accepting it, alone at the right of a row at its end.
void addAcceptButton(AppDialog* dialog, const Tr& tr, const QString& key, const QString& name,
                     const char* role = nullptr) {
    QPushButton* button = dialogButton(dialog, tr, key, name, role);
    buttonRow(dialog->content())->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
}

QLabel* labelled(QWidget* parent, const Tr& tr, const QString& key, const QString& value, const QString& name) {
    QLabel* label = plainLabel(QString(), parent, name, LabelWrap::Words);
    label->setProperty("roleViewLine", true);
    followLanguage(*label, tr,
                   [label, &tr, key, value] { label->setText(tr.text(key) + QStringLiteral(": ") + value); });
    return label;
}

// A heading and its lines numbered "1.", "2.", ...
void addNumbered(QVBoxLayout* column, QWidget* parent, const Tr& tr, const QString& headingKey,
                 const QStringList& lines, const QString& name) {
    QLabel* heading = translatedLabel(tr, headingKey, parent, name + QStringLiteral("Heading"));
    heading->setProperty("roleViewHeading", true);
    column->addWidget(heading);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QLabel* line = plainLabel(QStringLiteral("%1.  %2").arg(i + 1).arg(lines[i]), parent, name, LabelWrap::Words);
        line->setProperty("roleViewLine", true);
        column->addWidget(line);
    }
}

// A round spot of the role's colour.
QString discSheet(const QColor& colour) {
    return QStringLiteral("background:%1;border-radius:16px;").arg(colour.name());
}

}  // namespace

NodeDialog::NodeDialog(const Tr& tr, const QString& titleKey, const std::optional<QString>& initialParent,
                       const ChartItems& items, QWidget* parent)
    : AppDialog(tr.text(titleKey), parent), m_name(new QLineEdit(this)), m_parent(new QComboBox(this)) {
    setObjectName(QStringLiteral("nodeDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    followLanguage(*this, tr, [this, &tr, titleKey] { setTitle(tr.text(titleKey)); });
    QLabel* nameLabel =
        translatedLabel(tr, QStringLiteral("org_chart.node_name"), this, QStringLiteral("nodeNameLabel"));
    m_name->setObjectName(QStringLiteral("nodeNameField"));
    content()->addWidget(nameLabel);
    content()->addWidget(m_name);
    content()->addSpacing(16);
    QLabel* parentLabel =
        translatedLabel(tr, QStringLiteral("org_chart.parent_node"), this, QStringLiteral("nodeParentLabel"));
    m_parent->setObjectName(QStringLiteral("nodeParentChoice"));
    m_parent->addItem(tr.text(QStringLiteral("org_chart.root_node")), QVariant());
    for (const ChartItem& item : items)
        m_parent->addItem(item.name, item.id);
    followLanguage(*m_parent, tr,
                   [this, &tr] { m_parent->setItemText(0, tr.text(QStringLiteral("org_chart.root_node"))); });
    if (initialParent) {
        const int at = m_parent->findData(*initialParent);
        m_parent->setCurrentIndex(std::max(at, 0));
    }
    content()->addWidget(parentLabel);
    content()->addWidget(m_parent);
    QHBoxLayout* row = buttonRow(content());
    QPushButton* cancel =
        dialogButton(this, tr, QStringLiteral("org_chart.cancel"), QStringLiteral("nodeDialogCancel"));
    QPushButton* add =
        dialogButton(this, tr, QStringLiteral("org_chart.add"), QStringLiteral("nodeDialogAdd"), "primary");
    row->addWidget(cancel);
    row->addWidget(add);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(add, &QPushButton::clicked, this, [this] {
        const QString name = m_name->text().trimmed();
        if (name.isEmpty())
            return;
        const QVariant data = m_parent->currentData();
        Q_EMIT chosen(name, data.isValid() ? std::optional<QString>(data.toString()) : std::nullopt);
        accept();
    });
    m_name->setFocus();
}

void showRoleViewDialog(QWidget* parent, const Tr& tr, const ChartItem& item, const ChartItems& items) {
    auto* dialog = new AppDialog(staff::shownRoleName(tr, item.name), parent);
    dialog->setObjectName(QStringLiteral("roleViewDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    const QColor colour = item.color.isValid() ? item.color : QColor::fromRgba(0xFFCFD8DC);
    auto* disc = new QLabel(dialog);
    disc->setObjectName(QStringLiteral("roleViewColour"));
    disc->setFixedSize(32, 32);
    disc->setStyleSheet(discSheet(colour));
    dialog->content()->addWidget(disc);

    auto* scroll = framelessScroll(dialog);
    auto* body = new QWidget(scroll);
    auto* column = flushColumn(body, 6);
    const ChartItem* parentItem = item.parent ? findItem(items, *item.parent) : nullptr;
    if (parentItem && !parentItem->name.isEmpty())
        column->addWidget(labelled(body, tr, QStringLiteral("org_chart.parent_role"),
                                   staff::shownRoleName(tr, parentItem->name), QStringLiteral("roleViewParent")));
    QLabel* office = plainLabel(QString(), body, QStringLiteral("roleViewOffice"));
    followLanguage(*office, tr, [office, &tr, isOffice = item.isOffice] {
        office->setText(tr.text(QStringLiteral("org_chart.office_role")) + QStringLiteral(": ") +
                        tr.text(isOffice ? QStringLiteral("org_chart.yes") : QStringLiteral("org_chart.no")));
    });
    column->addWidget(office);
    column->addWidget(labelled(body, tr, QStringLiteral("org_chart.users_attached"), QString::number(item.usersCount),
                               QStringLiteral("roleViewUsers")));
    if (item.icon && !item.icon->trimmed().isEmpty())
        column->addWidget(
            labelled(body, tr, QStringLiteral("org_chart.icon"), *item.icon, QStringLiteral("roleViewIcon")));
    const QString description = item.description.value_or(QString());
    if (!description.isEmpty()) {
        QLabel* heading = translatedLabel(tr, QStringLiteral("org_chart.description"), body,
                                          QStringLiteral("roleViewDescriptionHeading"));
        heading->setProperty("roleViewHeading", true);
        column->addWidget(heading);
        column->addWidget(plainLabel(description, body, QStringLiteral("roleViewDescription"), LabelWrap::Words));
    }
    if (item.rolePurpose && !item.rolePurpose->isEmpty())
        addNumbered(column, body, tr, QStringLiteral("org_chart.role_purpose"), *item.rolePurpose,
                    QStringLiteral("roleViewPurpose"));
    if (item.keyResponsibilities && !item.keyResponsibilities->isEmpty())
        addNumbered(column, body, tr, QStringLiteral("org_chart.key_responsibilities"), *item.keyResponsibilities,
                    QStringLiteral("roleViewResponsibility"));
    column->addStretch();
    scroll->setWidget(body);
    scroll->setMinimumSize(380, 200);
    dialog->content()->addWidget(scroll);
    addAcceptButton(dialog, tr, QStringLiteral("org_chart.close_dialog"), QStringLiteral("roleViewClose"));
    dialog->open();
}

void showInstructionsDialog(QWidget* parent, const Tr& tr) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("org_chart.instructions")), parent);
    dialog->setObjectName(QStringLiteral("instructionsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    static const QStringList lines{
        QStringLiteral("org_chart.hint_tap"),   QStringLiteral("org_chart.hint_menu"),
        QStringLiteral("org_chart.hint_drag"),  QStringLiteral("org_chart.hint_sidebar"),
        QStringLiteral("org_chart.hint_pinch"),
    };
    for (const QString& key : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel* arrow = iconGlyph(dialog, QStringLiteral("arrow_right"), QColor::fromRgba(0xFF337AFF), 18);
        QLabel* text = translatedLabel(tr, key, dialog, QStringLiteral("instructionLine"), LabelWrap::Words);
        row->addWidget(arrow);
        row->addWidget(text, 1);
        dialog->content()->addLayout(row);
    }
    addAcceptButton(dialog, tr, QStringLiteral("org_chart.got_it"), QStringLiteral("instructionsClose"), "primary");
    dialog->open();
}

void showErrorDialog(QWidget* parent, const Tr& tr, const QString& text) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("org_chart.error")), parent);
    dialog->setObjectName(QStringLiteral("orgErrorDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->content()->addWidget(plainLabel(text, dialog, QStringLiteral("orgErrorText"), LabelWrap::Words));
    addAcceptButton(dialog, tr, QStringLiteral("org_chart.ok"), QStringLiteral("orgErrorOk"), "primary");
    dialog->open();
}

void showImageDialog(QWidget* parent, const Tr& tr, const QImage& image) {
    auto* dialog = new AppDialog(tr.text(QStringLiteral("org_chart.export_image")), parent);
    dialog->setObjectName(QStringLiteral("chartImageDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* picture = new QLabel(dialog);
    picture->setObjectName(QStringLiteral("chartImage"));
    picture->setPixmap(QPixmap::fromImage(
        image.scaled(QSize(720, 480).boundedTo(image.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    picture->setAlignment(Qt::AlignCenter);
    dialog->content()->addWidget(picture);
    addAcceptButton(dialog, tr, QStringLiteral("org_chart.close_image"), QStringLiteral("chartImageClose"));
    dialog->open();
}

}  // namespace kavsar::org_structure
