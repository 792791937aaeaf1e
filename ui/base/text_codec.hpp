#pragma once
// The one crossing between Windows-1250 bytes (below ui/) and QString (in the window). The settings
// file and the program's own texts are always Windows-1250, whatever code page the table shows.
#include <QString>
#include <QValidator>

#include <optional>
#include <string>
#include <string_view>

namespace orvenka {

QString fromCp1250(std::string_view bytes);
// Nothing when a character has no Windows-1250 byte.
std::optional<std::string> toCp1250(const QString &text);

// Accepts only one line of text that Windows-1250 can represent, so what a field shows is exactly
// what the files store.
class Cp1250Validator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};

} // namespace orvenka
