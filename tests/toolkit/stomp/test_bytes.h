#pragma once

#include <QByteArray>

#include <cstddef>

// The literal's octets, NULs included, without the terminating one.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N]) {
    return QByteArray(literal, N - 1);
}
