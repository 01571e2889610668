#pragma once

#include <QComboBox>
#include <QList>

namespace kavsar::manufacturing {

// A choice in `box` (whose items are the entries of the state's `list`) sends `bloc` an
// `Event` holding the chosen entry, read from the state when chosen; a choice the list no
// longer has (it was reloaded meanwhile) sends nothing. The connection ends with `context`.
template <typename Event, typename Container, typename State, typename Entry>
void sendChosenEntry(QComboBox* box, QObject* context, Container* bloc, QList<Entry> State::*list) {
    QObject::connect(box, &QComboBox::activated, context, [bloc, list](int index) {
        const QList<Entry> entries = bloc->state().*list;
        if (index >= 0 && index < entries.size())
            bloc->add(Event{entries[index]});
    });
}

}  // namespace kavsar::manufacturing
