#pragma once

// What the reference lists (brands, variant types, categories) and their editors do alike
// on the screen. The lists hold their state container by reference, so nothing here reaches
// it once the list is gone.

#include "features/catalogue/reference/catalogue_errors.h"
#include "kit/widgets/widget_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

class QDialog;

namespace kavsar::catalogue {

// Adds `then` to `bloc` once `asking` (an editor, a delete question) ends true, while `list`
// is still there.
template <typename Bloc, typename Event>
QCoro::Task<void> addOnceAgreed(QPointer<QWidget> list, QCoro::Task<bool> asking, Bloc& bloc, Event then) {
    const bool agreed = co_await asking;
    if (list && agreed)
        bloc.add(std::move(then));
}

// Draws `list` with `render` now and on each change of `bloc`'s state, a state that reached
// `failure` first showing its error.
template <typename Bloc, typename Status>
void followReferenceList(Bloc& bloc, QWidget* list, Status failure, const std::function<void()>& render) {
    QObject::connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, list, [&bloc, list, failure, render] {
        if (bloc.state().status == failure)
            showCatalogueError(list, bloc.state().errorText);
        render();
    });
    render();
}

// Shows `successText` over the editor's parent and accepts the editor.
void acceptSavedEditor(QDialog* editor, const QString& successText);

// An editor's answer to its save's status `now`, once per status reached (`shown` keeps the
// last): a failure shows its error, `done` accepts the editor. True once accepted.
template <typename Status>
bool answerSaveStatus(QDialog* editor, Status& shown, Status now, Status failure, Status done, const QString& errorText,
                      const QString& successText) {
    if (now == shown)
        return false;
    shown = now;
    if (now == failure)
        showCatalogueError(editor, errorText);
    if (now != done)
        return false;
    acceptSavedEditor(editor, successText);
    return true;
}

// The editor's closing row at the right: `cancel`, which rejects it, then `save`.
void addCancelSaveRow(QDialog* editor, QBoxLayout* column, QPushButton* cancel, QPushButton* save);

}  // namespace kavsar::catalogue
