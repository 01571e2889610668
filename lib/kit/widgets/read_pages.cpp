#include "kit/widgets/read_pages.h"

#include <QStackedLayout>
#include <QStackedWidget>

namespace kavsar {

namespace {

QWidget* readPage(const ReadPages& pages, const ReadState& state) {
    return state.loading ? pages.busy : state.failed ? pages.failure : state.empty ? pages.empty : nullptr;
}

template <typename Stack>
bool showReadPageIn(Stack& stack, const ReadPages& pages, const ReadState& state) {
    QWidget* shown = readPage(pages, state);
    if (!shown)
        return false;
    stack.setCurrentWidget(shown);
    return true;
}

}  // namespace

bool showReadPage(QStackedWidget& stack, const ReadPages& pages, const ReadState& state) {
    return showReadPageIn(stack, pages, state);
}

bool showReadPage(QStackedLayout& stack, const ReadPages& pages, const ReadState& state) {
    return showReadPageIn(stack, pages, state);
}

}  // namespace kavsar
