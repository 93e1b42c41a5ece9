#pragma once
// The about box's hidden credits: Ctrl held while typing T, E, V, O, R, A.

namespace tevora::utilitarios {

class SequenciaCreditos {
public:
    // A key pressed (upper-case letter code) with or without Ctrl; true when it completes the word.
    bool tecla(char letra, bool comCtrl);

private:
    int contador_ = 1;
};

} // namespace tevora::utilitarios
