#include "features/social/common/prompt_fields.h"

#include "core/translation/tr.h"

#include <QPlainTextEdit>

namespace kavsar::social {

PromptFields::PromptFields(const Tr& tr, QString objectName, QString placeholderKey, int maxHeight)
    : m_tr(tr),
      m_objectName(std::move(objectName)),
      m_placeholderKey(std::move(placeholderKey)),
      m_maxHeight(maxHeight) {}

PromptFields::~PromptFields() {
    qDeleteAll(m_fields);
}

void PromptFields::renew(const QString& id, const QString& prompt) {
    // The old field may still sit on a card that is shown until the next render.
    if (QPlainTextEdit* old = m_fields.take(id))
        old->deleteLater();
    auto* field = new QPlainTextEdit(prompt);
    field->setObjectName(m_objectName);
    field->setPlaceholderText(m_tr.text(m_placeholderKey));
    field->setMaximumHeight(m_maxHeight);
    m_fields.insert(id, field);
}

QPlainTextEdit* PromptFields::field(const QString& id) const {
    return m_fields.value(id);
}

void PromptFields::detach() const {
    for (QPlainTextEdit* field : m_fields)
        field->setParent(nullptr);
}

}  // namespace kavsar::social
