#pragma once

#include <QString>

namespace kavsar {

class Tr;

// The name of one of the server's pay methods, which it names by code ("Naqd", "PlastikKarta"),
// in the interface language; a code it adds later shows as it comes.
QString payMethodName(const QString& type, const Tr& tr);

}  // namespace kavsar
