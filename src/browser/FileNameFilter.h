#pragma once

#include <QString>
#include <QValidator>

// What a name box of the rename and folder dialogs accepts. Typing and pasting go through
// the same filter: the characters a file name may not hold (/ \ : * ? " < > |), the NUL
// character and other control characters are dropped.

// The text without the characters a name may not hold.
QString fctFilterFileNameText(const QString& text);

// A name that can stand as the last part of a path: not empty, not "." nor "..", and none
// of the refused characters.
bool fctIsUsableName(const QString& name);

// A line edit's validator that drops refused characters from whatever arrives.
// (No meta-object of its own: nothing connects to it.)
class FileNameValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// The same for the counter box: digits only.
class DigitsValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};
