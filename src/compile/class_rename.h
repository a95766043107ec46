#pragma once

#include <QList>
#include <QString>
#include <optional>

// Where the class `from` is named in Java `source` (character offsets, UTF-16 units, of each
// name to replace): its declaration, its constructors and its uses as a type (new, variables,
// parameters, static members, generics, casts, arrays, extends/implements), never a method or a
// variable of the same name, nor text in comments, strings or text blocks. Nothing when the
// rename would clash (the source already declares something named `to`), when a use cannot be
// told from a variable of the same name, or when `from` is not declared as a class.
std::optional<QList<qsizetype>> classNameUses(const QString& source, const QString& from,
                                              const QString& to);
