#include "utilities/Creditos.h"

#include <cctype>

namespace tevora::utilitarios {

bool SequenciaCreditos::tecla(char letra, bool comCtrl) {
    static const char palavra[] = "TEVORA";
    if (!comCtrl) return false;
    letra = static_cast<char>(std::toupper(static_cast<unsigned char>(letra)));
    if (letra == palavra[contador_ - 1]) {
        if (++contador_ > 6) {
            contador_ = 1;
            return true;
        }
        return false;
    }
    // A wrong key that is a "T" starts the word again.
    contador_ = letra == 'T' ? 2 : 1;
    return false;
}

} // namespace tevora::utilitarios
