#pragma once

#include "kit/widgets/dialog_buttons.h"

#include <array>
#include <cstddef>

namespace kavsar {

// A row of plain buttons, left to right, at the end of `column`: each with its text and its
// object name, owned by `parent`.
QBoxLayout& addButtonRow(QBoxLayout& column);
QPushButton* addRowButton(QBoxLayout& row, QWidget* parent, const DialogButton& button);

// The row's buttons in the order given, for the caller to connect:
// `const auto [no, yes] = addButtonRow(*column, this, {{noText, "no"}, {yesText, "yes"}});`
template <std::size_t N>
std::array<QPushButton*, N> addButtonRow(QBoxLayout& column, QWidget* parent, const DialogButton (&buttons)[N]) {
    QBoxLayout& row = addButtonRow(column);
    std::array<QPushButton*, N> made{};
    for (std::size_t i = 0; i < N; ++i)
        made[i] = addRowButton(row, parent, buttons[i]);
    return made;
}

}  // namespace kavsar
