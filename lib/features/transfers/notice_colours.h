#pragma once

#include <QtGlobal>

namespace kavsar::transfers {

// The colours the transfer screens tell outcomes in, as ARGB: a failure or a refusal, a success,
// and something the user must do first.
inline constexpr quint32 kTransferRed = 0xFFF44336;
inline constexpr quint32 kTransferGreen = 0xFF4CAF50;
inline constexpr quint32 kTransferOrange = 0xFFFF9800;

}  // namespace kavsar::transfers
