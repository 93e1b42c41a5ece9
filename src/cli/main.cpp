// tevora-cli: the declaration checks of TEVORA from the command line.

#include "base/Constantes.h"
#include "cli/Comandos.h"
#include "store/Queda.h"

#include <cstring>
#include <iostream>

namespace tevora::cli {

// Built once, on first use. The order of the entries is both the order shown in the help and the
// order of the name search in `main`. Each entry holds the name, the usage line, the summary and
// the handler.
const std::vector<Comando>& comandos() {
    static const std::vector<Comando> lista = {
        {"estrutura", "estrutura ARQUIVO [--anterior] [--dados PASTA]",
         "analisa a estrutura de um arquivo da declaração e carrega as tabelas de trabalho", estrutura},
        {"analisar", "analisar ARQUIVO [--dados PASTA]",
         "analisa a estrutura e a consistência de um arquivo e lista os erros e avisos (saída: 0 correto, "
         "1 avisos, 2 erros, 3 erros e avisos, 11 erro de estrutura)",
         analisar},
        {"gravar", "gravar ARQUIVO [--destino PASTA] [--data DDMMAAAA] [--crea N] [--dados PASTA]",
         "analisa o arquivo e, sem erros, grava-o de novo com o selo; mostra os arquivos gravados", gravar},
        {"particionar", "particionar ARQUIVO [--destino PASTA] [--dados PASTA]",
         "divide um arquivo de mais de 50.000 vínculos em volumes (sem selo, a validar no analisador)", particionar},
        {"importar", "importar ARQUIVO [--anterior] [--dados PASTA] [--estabelecimento INSCRICAO[/PREFIXO]]...",
         "importa os estabelecimentos de um arquivo (do ano-base, ou do ano anterior com --anterior) na "
         "declaração; mostra uma linha por estabelecimento (saída: 0 importado, 11 erro de estrutura)",
         importar},
        {"backup", "backup ARQUIVO.bkp [--dados PASTA]",
         "grava a cópia de segurança das tabelas da declaração (saída: 0 gravada, 1 não gravada)", backup},
        {"restaurar", "restaurar ARQUIVO.bkp [--dados PASTA]",
         "restaura uma cópia de segurança na pasta de dados (saída: 0 restaurada, 1 recusada ou não concluída)",
         restaurar},
        {"verificar-selo", "verificar-selo ARQUIVO", "confere o selo de um arquivo gravado (0: confere, 1: não)",
         verificarSelo},
        {"recibo", "recibo ARQUIVO.rec [--pdf SAIDA]",
         "confere o recibo de transmissão e mostra seus valores; com --pdf grava também o recibo impresso "
         "(0: válido, 1: Arquivo .rec inválido)",
         recibo},
        {"relatorio",
         "relatorio TIPO --pdf SAIDA [--texto SAIDA] [--dados PASTA] [--resumido] [--ordem pis|nome|uso] "
         "[--estabelecimento INSCRICAO[/PREFIXO]]... [--crea N]",
         "gera um relatório em PDF (ou texto) sem tela nem impressora; TIPO: declaracao, erros, avisos, "
         "estrutura, protocolo, etiqueta, cartela, importacao (0: gravado; 2: nada a listar ou arquivo não "
         "gravado; 74, 75, 78: pasta de dados)",
         relatorio},
    };
    return lista;
}

// Writes the general usage, every command's usage and summary taken from `comandos()`, and the
// table of exit codes. The base year comes from `kTextoAnoBase`.
void ajuda(std::ostream& out) {
    out << "uso: tevora-cli COMANDO [OPÇÕES]\n"
           "\n"
           "Verifica, regrava e divide arquivos da declaração KIVO do ano-base "
        << kTextoAnoBase
        << ".\n"
           "\n"
           "Comandos:\n";
    // Because the help is built from the command list, a command added to that list appears in the
    // help without any further change.
    for (const auto& c : comandos()) out << "  " << c.uso << "\n      " << c.resumo << "\n";
    out << "\n"
           "  --help    mostra esta ajuda\n"
           "\n"
           "Sem --dados (e --destino), a pasta DADOS (e Transmite) é a do programa quando a pasta dele pode\n"
           "ser gravada; senão, para o programa instalado, a de $XDG_DATA_HOME/tevora (por omissão\n"
           "~/.local/share/tevora), criada na primeira execução a partir da cópia instalada.\n"
           "\n"
           "Códigos de saída:\n"
           "  0         correto (estrutura, analisar), gravado (gravar, backup, relatorio), dividido (particionar),\n"
           "            restaurado (restaurar), selo confere (verificar-selo)\n"
           "  1         estrutura, particionar: erro de estrutura; analisar: avisos; verificar-selo: selo não "
           "confere;\n"
           "            backup, restaurar: recusado ou não concluído\n"
           "  2         uso errado ou arquivo de entrada ilegível (ausente, ou não é um arquivo comum);\n"
           "            analisar: erros; particionar: não precisa ser dividido; relatorio: nada a listar\n"
           "            ou arquivo não gravado;\n"
           "            importar: arquivo grande demais para importar, ou nenhum estabelecimento a importar\n"
           "  3         analisar: erros e avisos\n"
           "  4         execução interrompida\n"
           "  8         estrutura: arquivo de retificação correto\n"
           "  11        analisar, gravar, importar: erro de estrutura\n"
           "  73        não é possível gravar na pasta de destino (o motivo é mostrado)\n"
           "  74        falha de leitura ou gravação na pasta de dados durante a execução, ou restauração\n"
           "            interrompida que não pôde ser concluída (o motivo é mostrado)\n"
           "  75        a pasta de dados está em uso por outro programa; tente mais tarde\n"
           "  78        pasta de dados ausente ou danificada (o arquivo é nomeado); instale novamente\n"
           "            (restaurar substitui as tabelas da declaração mesmo danificadas)\n";
}

} // namespace tevora::cli

int main(int argc, char** argv) {
    using namespace tevora::cli;
    // Called before anything else, so it is in place whatever path the command takes.
    tevora::store::ArmaQuedaDeEnsaio();
    // With no command, the help goes to stdout and the exit code is 2; an explicit `--help` or
    // `-h` exits 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        ajuda(std::cout);
        return argc < 2 ? 2 : 0;
    }
    for (const auto& c : comandos())
        if (c.nome == std::string(argv[1])) return c.executa(Argumentos(argv + 2, argv + argc));
    // An unknown command gets the message and the full help on stderr, with the usage code 2.
    std::cerr << "tevora-cli: comando desconhecido: " << argv[1] << "\n";
    ajuda(std::cerr);
    return 2;
}
