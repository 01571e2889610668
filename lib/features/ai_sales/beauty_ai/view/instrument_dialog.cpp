#include "features/ai_sales/beauty_ai/view/instrument_dialog.h"

#include "core/translation/tr.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "kit/style/app_style.h"
#include "kit/widgets/toggle_switch.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavsar::ai_sales {

std::optional<PickedFile> readPickedPicture(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    if (!isSupportedBeautyImage(name))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return PickedFile{name, path, file.readAll()};
}

InstrumentDialog::InstrumentDialog(const Tr& tr, BeautyAiService service, PickPictures pickPictures, QString businessId,
                                   std::optional<BeautyInstrument> instrument, QWidget* parent)
    : AppDialog(QString(), parent),
      m_tr(tr),
      m_service(service),
      m_pickPictures(std::move(pickPictures)),
      m_businessId(std::move(businessId)),
      m_instrument(std::move(instrument)) {
    setObjectName(QStringLiteral("beautyInstrumentDialog"));
    // The frame's layout sets the dialog's minimum from its content, so the width is given as
    // the size it opens at.
    setMaximumWidth(520);
    resize(520, 1);
    const QString titleKey =
        isEdit() ? QStringLiteral("beauty_ai_page.edit_instrument") : QStringLiteral("beauty_ai_page.add_instrument");
    followLanguage(*this, tr, [this, titleKey] { setTitle(m_tr.text(titleKey)); });
    QVBoxLayout* column = content();
    const auto label = [&](const QString& key) {
        auto* text = textLabel(QString(), this, true);
        bindText(*text, tr, key);
        column->addWidget(text);
    };
    label(QStringLiteral("beauty_ai_page.instrument_name"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("beautyInstrumentName"));
    column->addWidget(m_name);
    m_nameError = textLabel(QString(), this);
    m_nameError->setProperty("aiError", true);
    bindText(*m_nameError, tr, QStringLiteral("beauty_ai_page.required"));
    m_nameError->hide();
    column->addWidget(m_nameError);
    label(QStringLiteral("beauty_ai_page.instrument_type"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("beautyInstrumentType"));
    for (const QString& type : beautyInstrumentTypes())
        m_type->addItem(QString(), type);
    followLanguage(*m_type, tr, [this] {
        for (int index = 0; index < m_type->count(); ++index)
            m_type->setItemText(index,
                                m_tr.text(QStringLiteral("beauty_ai_page.types.") + beautyInstrumentTypes()[index]));
    });
    column->addWidget(m_type);
    label(QStringLiteral("beauty_ai_page.description"));
    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("beautyInstrumentDescription"));
    m_description->setTabChangesFocus(true);
    const int line = m_description->fontMetrics().lineSpacing();
    m_description->setMinimumHeight(line * 3 + 14);
    m_description->setMaximumHeight(line * 4 + 14);
    column->addWidget(m_description);
    m_active = new ToggleSwitch(this);
    m_active->setObjectName(QStringLiteral("beautyInstrumentActive"));
    bindText(*m_active, tr, QStringLiteral("beauty_ai_page.active"));
    m_active->setChecked(true);
    column->addWidget(m_active);
    m_pictureButton = new QPushButton(this);
    m_pictureButton->setObjectName(QStringLiteral("beautyInstrumentPicture"));
    m_pictureButton->setIcon(AppStyle::icon(QStringLiteral("image"), QColor::fromRgba(0xFFDB2777), 18));
    connect(m_pictureButton, &QPushButton::clicked, this, [this] { pickFile(); });
    column->addWidget(m_pictureButton);

    auto* buttons = new QHBoxLayout;
    m_cancel =
        textButton(tr, QStringLiteral("beauty_ai_page.cancel"), {}, QStringLiteral("beautyInstrumentCancel"), this);
    m_save = textButton(tr, QStringLiteral("beauty_ai_page.save"), {}, QStringLiteral("beautyInstrumentSave"), this,
                        QStringLiteral("primary"));
    connect(m_cancel, &QPushButton::clicked, this, &InstrumentDialog::reject);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    column->addLayout(buttons);

    if (m_instrument) {
        m_name->setText(m_instrument->name);
        const int known = m_type->findData(m_instrument->type);
        m_type->setCurrentIndex(known >= 0 ? known : 0);
        m_description->setPlainText(m_instrument->description.value_or(QString()));
        m_active->setChecked(m_instrument->active);
    }
    followLanguage(*m_pictureButton, tr, [this] { renderState(); });
}

void InstrumentDialog::renderState() {
    if (m_picture)
        m_pictureButton->setText(m_picture->name);
    else
        m_pictureButton->setText(m_tr.text(isEdit() ? QStringLiteral("beauty_ai_page.change_image_optional")
                                                    : QStringLiteral("beauty_ai_page.pick_instrument_image")));
    m_cancel->setEnabled(!m_saving);
    m_save->setEnabled(!m_saving);
    m_save->setText(m_saving ? QStringLiteral("…") : m_tr.text(QStringLiteral("beauty_ai_page.save")));
    setClosable(!m_saving);
}

QCoro::Task<void> InstrumentDialog::pickFile() {
    if (!m_pickPictures || m_saving)
        co_return;
    QPointer<InstrumentDialog> self(this);
    QCoro::Task<QStringList> picking = m_pickPictures(this, false);
    const QStringList chosen = co_await picking;
    if (!self || chosen.isEmpty())
        co_return;
    const std::optional<PickedFile> picture = readPickedPicture(chosen.front());
    if (!picture) {
        showNotice(this, m_tr.text(QStringLiteral("beauty_ai_page.messages.unsupported_image")), true, false,
                   std::chrono::seconds(3));
        co_return;
    }
    m_picture = picture;
    renderState();
}

QCoro::Task<void> InstrumentDialog::save() {
    if (m_saving)
        co_return;
    const bool blank = m_name->text().trimmed().isEmpty();
    m_nameError->setVisible(blank);
    if (blank)
        co_return;
    if (!isEdit() && !m_picture) {
        showNotice(this, m_tr.text(QStringLiteral("beauty_ai_page.messages.pick_instrument_image")), true, false,
                   std::chrono::seconds(3));
        co_return;
    }
    m_saving = true;
    renderState();
    QPointer<InstrumentDialog> self(this);
    BeautyAiService service = m_service;
    const QString type = m_type->currentData().toString();
    try {
        if (isEdit()) {
            QCoro::Task<void> editing = service.editInstrument(m_active->isChecked(), m_description->toPlainText(),
                                                               m_picture, m_instrument->id, m_name->text(), type);
            co_await editing;
        } else {
            QCoro::Task<void> creating = service.createInstrument(
                m_active->isChecked(), m_businessId, m_description->toPlainText(), *m_picture, m_name->text(), type);
            co_await creating;
        }
        if (!self)
            co_return;
        m_saving = false;
        renderState();
        accept();
        co_return;
    } catch (const std::exception& error) {
        if (self)
            showNotice(this, failureText(error), true, false, std::chrono::seconds(3));
    }
    if (!self)
        co_return;
    m_saving = false;
    renderState();
}

}  // namespace kavsar::ai_sales
