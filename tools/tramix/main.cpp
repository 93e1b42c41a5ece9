// tramix: the stand-in transmitter. It reads the hand-over file Tramix.ini from the parent of
// its own folder (the root the program hands files over in; for an installed transmitter, whose
// root the user cannot write, the user's data folder, as for the program), checks the
// declaration file it names and writes the receipt beside it. It sends nothing over the network.
//
// Exit codes: 0 received (receipt written); 2 hand-over file missing or malformed; 3 file
// missing or unreadable; 4 file without a seal or with a seal that does not match; 5 fault in
// the records' structure; 6 the receipt could not be written.

#include "base/Interacao.h"
#include "base/LocalInstalacao.h"
#include "store/Erro.h"
#include "transmission/Envio.h"
#include "transmission/Transmissao.h"

#include <ctime>
#include <filesystem>
#include <iostream>

namespace fs = std::filesystem;
using namespace tevora;

namespace {

fs::path PastaDoPrograma() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// Nobody answers at the transmitter's terminal: a text goes to the error stream and a question
// gets "No" (so "Deseja interromper?" never stops a check), any other dialog its first button.
class InteracaoTramix : public Interacao {
public:
    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        std::cerr << "Tramix" << kTextoAnoBase << ": " << texto << "\n";
        for (Botao b : botoes)
            if (b == Botao::Nao) return b;
        return botoes.empty() ? Botao::Ok : botoes.front();
    }
};

std::string Agora(const char* formato) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char s[32];
    std::strftime(s, sizeof s, formato, &tm);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        std::cout << "uso: Tramix" << kTextoAnoBase
                  << " (sem argumentos)\n\nLê o arquivo Tramix.ini da pasta acima da sua, confere o arquivo da "
                     "declaração que ele indica\ne grava ao lado dele o recibo (.rec). Não usa a rede.\n";
        return std::string(argv[1]) == "--help" ? 0 : transmission::envio::EntregaInvalida;
    }
    transmission::LocalTransmissor local{RaizDoTransmissor(PastaDoPrograma()), std::string(kTextoAnoBase)};
    auto entrega = transmission::LeArquivoEntrega(local.arquivoEntrega());
    if (!entrega) {
        std::cerr << "Tramix" << kTextoAnoBase
                  << ": arquivo de entrega ausente ou inválido: " << local.arquivoEntrega().string() << "\n";
        return transmission::envio::EntregaInvalida;
    }
    std::cout << "Tramix" << kTextoAnoBase << ": transmitindo " << entrega->arquivo.string()
              << (entrega->certificacao ? " com certificação digital" : " sem certificação digital") << "\n";
    try {
        InteracaoTramix ui;
        auto r = transmission::EnviaArquivo(entrega->arquivo, std::string(kTextoAnoBase), Agora("%d%m%Y"),
                                            Agora("%H%M"), ui);
        if (r.codigo != transmission::envio::Enviado) {
            std::cerr << "Tramix" << kTextoAnoBase << ": declaração recusada: " << r.mensagem << "\n";
            return r.codigo;
        }
        std::cout << "Tramix" << kTextoAnoBase << ": " << r.mensagem << " gravado em " << r.recibo.string() << "\n";
        return 0;
    } catch (const store::ErroStore& e) {
        std::cerr << "Tramix" << kTextoAnoBase << ": erro na pasta de trabalho (" << e.codigo() << "): " << e.what()
                  << "\n";
        return transmission::envio::ArquivoIlegivel;
    }
}
