#pragma once
// Access letters for one menu level: each item, in order, takes the first character of its caption
// that is a digit or a letter A to Z (ignoring case) that no earlier item has taken.
#include <QStringList>

namespace orvenka {

// The captions with "&" before each item's letter; empty captions (separators) take none.
QStringList withAccessKeys(const QStringList &captions);

// The captions with letters that the texts (captions already marked) have not taken, so that items added to a
// menu after others leave the earlier ones their letters.
QStringList withFreeAccessKeys(const QStringList &texts, const QStringList &captions);

} // namespace orvenka
