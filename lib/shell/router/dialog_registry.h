#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar {

// Opens one dialog over `context`, for a record when an id is given, and completes when it
// has closed: true when it saved.
using NamedDialog = std::function<QCoro::Task<bool>(QWidget* context, std::optional<QString> recordId)>;

// Dialogs that a feature opens by name ("supplier_dialog", ...) while another feature owns
// them: the owner registers its dialog here, the opener finds it without including it.
class DialogRegistry {
public:
    // Replaces an earlier dialog of the same name.
    void add(const QString& name, NamedDialog dialog) { m_dialogs.insert(name, std::move(dialog)); }
    const NamedDialog* find(const QString& name) const;
    QStringList names() const { return m_dialogs.keys(); }

private:
    QHash<QString, NamedDialog> m_dialogs;
};

}  // namespace kavsar
