#pragma once

// The prompt fields of a list's cards, one per record id. The cards are deleted and drawn
// anew on every render; the fields outlive them, so what was typed into one stays.

#include "core/page_fwd.h"

#include <QHash>
#include <QString>

class QPlainTextEdit;

namespace kavsar::social {

class PromptFields {
public:
    // Each field is named `objectName`, hints `placeholderKey` in the interface language and
    // is at most `maxHeight` high.
    PromptFields(const Tr& tr, QString objectName, QString placeholderKey, int maxHeight);
    ~PromptFields();
    PromptFields(const PromptFields&) = delete;
    PromptFields& operator=(const PromptFields&) = delete;

    // A new field for `id` holding `prompt`, in place of the one an earlier read made.
    void renew(const QString& id, const QString& prompt);
    // The field of `id`, or null.
    QPlainTextEdit* field(const QString& id) const;
    // Takes every field off its card, so that deleting the cards leaves the fields.
    void detach() const;

private:
    const Tr& m_tr;
    QString m_objectName;
    QString m_placeholderKey;
    int m_maxHeight;
    QHash<QString, QPlainTextEdit*> m_fields;
};

}  // namespace kavsar::social
