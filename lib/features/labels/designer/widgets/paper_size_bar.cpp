#include "features/labels/designer/widgets/paper_size_bar.h"

#include "core/translation/tr.h"
#include "features/labels/designer/provider/design_provider.h"
#include "features/labels/widgets/typed_numbers.h"
#include "kit/style/bold_font.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

namespace kavsar::labels {

const QStringList& PaperSizeBar::presets() {
    static const QStringList names{QStringLiteral("30x20"),   QStringLiteral("40x30"), QStringLiteral("50x30"),
                                   QStringLiteral("58x30"),   QStringLiteral("58x40"), QStringLiteral("58x60"),
                                   QStringLiteral("100x150"), QStringLiteral("Custom")};
    return names;
}

PaperSizeBar::PaperSizeBar(DesignProvider& provider, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_provider(provider), m_tr(tr) {
    setObjectName(QStringLiteral("paperSizeBar"));
    auto* row = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileIcon).pixmap(20, 20));
    row->addWidget(icon);
    QLabel* title = translatedLabel(tr, QStringLiteral("Etiketka o'lchami (mm):"), this, QString());
    makeBold(*title);
    row->addWidget(title);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("paperSizeChoice"));
    for (const QString& name : presets())
        m_choice->addItem(name + QStringLiteral(" mm"), name);
    row->addWidget(m_choice);
    row->addStretch();
    m_size = plainLabel(QString(), this, QStringLiteral("currentSizeText"));
    row->addWidget(m_size);
    connect(m_choice, &QComboBox::activated, this, [this](int index) {
        const QString name = m_choice->itemData(index).toString();
        if (name == QLatin1String("Custom")) {
            showCustomSizeDialog();
            return;
        }
        m_provider.updatePaperSize(name);
    });
    connect(&m_provider, &DesignProvider::changed, this, &PaperSizeBar::sync);
    followLanguage(*this, tr, [this] {
        m_choice->setItemText(m_choice->findData(QStringLiteral("Custom")),
                              m_tr.text(QStringLiteral("Ixtiyoriy (Custom)")));
        sync();
    });
}

void PaperSizeBar::sync() {
    m_choice->setCurrentIndex(m_choice->findData(m_provider.selectedPaperSize()));
    m_size->setText(
        m_tr.text(QStringLiteral("Hozirgi o'lcham: %1 x %2 mm"))
            .arg(decimalFieldText(m_provider.labelWidthMm()), decimalFieldText(m_provider.labelHeightMm())));
}

QCoro::Task<void> PaperSizeBar::showCustomSizeDialog() {
    QPointer<PaperSizeBar> self(this);
    auto width = std::make_shared<double>(m_provider.labelWidthMm());
    auto height = std::make_shared<double>(m_provider.labelHeightMm());
    auto* frame = new AppDialog(m_tr.text(QStringLiteral("Ixtiyoriy o'lcham (mm)")), this);
    frame->setObjectName(QStringLiteral("customSizeDialog"));
    QPointer<QDialog> dialog = frame;
    auto* row = new QHBoxLayout;
    auto* widthField = new QLineEdit(decimalFieldText(*width), dialog);
    widthField->setObjectName(QStringLiteral("customWidthField"));
    widthField->setPlaceholderText(m_tr.text(QStringLiteral("Eni (Width)")));
    auto* heightField = new QLineEdit(decimalFieldText(*height), dialog);
    heightField->setObjectName(QStringLiteral("customHeightField"));
    heightField->setPlaceholderText(m_tr.text(QStringLiteral("Bo'yi (Height)")));
    connect(widthField, &QLineEdit::textChanged, dialog, [width](const QString& text) {
        if (const std::optional<double> value = readTypedDecimal(text))
            *width = *value;
    });
    connect(heightField, &QLineEdit::textChanged, dialog, [height](const QString& text) {
        if (const std::optional<double> value = readTypedDecimal(text))
            *height = *value;
    });
    auto* cancel = new QPushButton(m_tr.text(QStringLiteral("Bekor qilish")), dialog);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* save = new QPushButton(m_tr.text(QStringLiteral("Saqlash")), dialog);
    save->setObjectName(QStringLiteral("saveButton"));
    connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    connect(save, &QPushButton::clicked, dialog, &QDialog::accept);
    row->addWidget(widthField);
    row->addWidget(plainLabel(QStringLiteral("X"), dialog));
    row->addWidget(heightField);
    frame->content()->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    frame->content()->addLayout(buttons);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->open();
    DialogResult closed{dialog.data()};
    const int result = co_await closed;
    if (dialog)
        dialog->deleteLater();
    if (!self)
        co_return;
    if (result == QDialog::Accepted)
        m_provider.updatePaperSize(QStringLiteral("Custom"), *width, *height);
    else
        sync();
}

}  // namespace kavsar::labels
