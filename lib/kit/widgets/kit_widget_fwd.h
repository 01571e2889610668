#pragma once

// The kit's own widgets that the pages' headers name only by pointer, declared once.

namespace kavsar {
class AsyncPagedTable;
template <typename T>
class ChoiceField;
class ToggleSwitch;
}  // namespace kavsar
