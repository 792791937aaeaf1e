#pragma once
// A line field that holds any length of text, as the files it stores into do.
#include <QLineEdit>

#include <limits>

namespace orvenka {

inline void removeLengthLimit(QLineEdit *field) { field->setMaxLength(std::numeric_limits<int>::max()); }

} // namespace orvenka
