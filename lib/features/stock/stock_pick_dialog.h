#pragma once

#include "core/translation/tr.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QList>
#include <QString>

#include <functional>

namespace kavsar::stock {

// The choice among several products one search found, as the new stock count and the new
// write-off offer it: a tick box a product with what is held of it after `amountLabel`, and
// "Qo‘shish" handing the ticked ones over in their order. The dialog's object names begin
// with `name` (name + "Dialog", "Entry", "Add"); it deletes itself.
void pickSearchEntries(QWidget* parent, const Tr& tr, const QList<boost::json::object>& entries, const QString& name,
                       const QString& amountLabel, std::function<void(const QList<boost::json::object>&)> onAdd);

}  // namespace kavsar::stock
