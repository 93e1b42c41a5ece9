#pragma once
// A code field's lookup button ("...") is opened by the mouse or by F4 in its field. The button
// stays out of the Tab and Enter chain: a person keying on from the code reaches the next field,
// not the lookup, where the next keys would go.

class QAbstractButton;
class QLineEdit;

namespace tevora::ui {

void ConsultaPorF4(QLineEdit* campo, QAbstractButton* botao);

} // namespace tevora::ui
