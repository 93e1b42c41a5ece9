// tevora-cli: the declaration checks of TEVORA from the command line.

#include <cstring>
#include <iostream>

namespace {

void ajuda(std::ostream& out) {
    out << "uso: tevora-cli COMANDO [OPÇÕES]\n"
           "\n"
           "Verifica, regrava e divide arquivos da declaração KIVO do ano-base 2009.\n"
           "\n"
           "  --help    mostra esta ajuda\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        ajuda(std::cout);
        return argc < 2 ? 2 : 0;
    }
    std::cerr << "tevora-cli: comando desconhecido: " << argv[1] << "\n";
    ajuda(std::cerr);
    return 2;
}
