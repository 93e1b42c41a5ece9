/*
 * Loads a declaration file into the work tables of a work directory. The file is first copied, in
 * blocks, to a uniquely named work copy, and that copy is read by a `detalhe::Execucao`. The
 * execution hands each accepted record to a `DestinoTabelas`, which inserts it inside one
 * transaction and confirms it only when the whole file loaded. A structural fault is collected
 * apart and written to te8Stru only after the work tables have been dropped. `AnalisaPara` runs
 * the same reader on the file in place with a caller's destination. The helpers for work-copy
 * names find and remove copies that interrupted runs left behind.
 */
#include "fileformat/AnaliseEstrutura.h"

#include "base/Interacao.h"
#include "fileformat/AnaliseExecucao.h"
#include "store/Banco.h"
#include "store/Definicoes.h"
#include "store/Erro.h"
#include "store/Referencias.h"
#include "store/Tabela.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdlib.h>
#include <unistd.h>

namespace tevora::fileformat {

namespace fs = std::filesystem;

namespace {

const char* const kTabelasTrabalho[] = {"te8Emp", "te8Vinc", "te8Resp"};

// A work copy of its own, created by this run alone (O_EXCL), removed however the analysis ends.
struct CopiaDeTrabalho {
    fs::path caminho;
    bool criada = false;
    std::string motivo; // why it could not be created
    // The fixed name is only the fallback; `caminho` becomes the unique name only when `mkstemps`
    // succeeds.
    explicit CopiaDeTrabalho(const fs::path& pasta) : caminho(pasta / kCopiaDeTrabalho) {
        // `mkstemps` replaces the six X's and keeps the 4-character suffix ".$$$". It creates the
        // file exclusively, so a name another run holds is never reused.
        std::string modelo = (pasta / "R01TXZZZ-XXXXXX.$$$").string();
        int fd = ::mkstemps(modelo.data(), 4);
        if (fd < 0) {
            motivo = std::strerror(errno);
            return;
        }
        ::close(fd);
        caminho = modelo;
        criada = true;
    }
    // Removes only a file this run created. Errors are absorbed in `ec`, so cleanup never throws,
    // even during unwinding.
    ~CopiaDeTrabalho() {
        std::error_code ec;
        if (criada) fs::remove(caminho, ec);
    }
    CopiaDeTrabalho(const CopiaDeTrabalho&) = delete;
    CopiaDeTrabalho& operator=(const CopiaDeTrabalho&) = delete;
};

// The work tables of the directory, loaded in one transaction that only a loaded file confirms.
class DestinoTabelas : public DestinoEstrutura {
public:
    // Members are initialised in declaration order: the three tables are opened and checked before
    // the transaction begins.
    DestinoTabelas(store::Banco& banco, const std::function<void(const store::Registro&)>& aoGuardarVinculo)
        : emp_(abre(banco, "te8Emp")), vinc_(abre(banco, "te8Vinc")), resp_(abre(banco, "te8Resp")), transacao_(banco),
          aoGuardarVinculo_(aoGuardarVinculo) {
        // The tables were just created: their indexes are filled once the file is loaded.
        emp_.adiaIndices();
        vinc_.adiaIndices();
    }

    void estabelecimento(store::Registro& linha) override { emp_.insere(linha); }
    // The callback runs after the insert, so it sees the row as stored. An empty `std::function`
    // is skipped.
    void vinculo(store::Registro& linha) override {
        vinc_.insere(linha);
        if (aoGuardarVinculo_) aoGuardarVinculo_(linha);
    }
    void responsavel(store::Registro& linha) override { resp_.insere(linha); }
    // Faults are only collected here; `Analisa` writes them after this destination and its tables
    // are gone.
    void erroEstrutura(const LinhaEstrutura& linha) override { erros.push_back(linha); }

    void confirma() { transacao_.confirma(); }

    // te8Stru is written once the work tables are gone, outside this transaction.
    std::vector<LinhaEstrutura> erros;

private:
    // Rows come laid out as the store creates the table; insertion is by position.
    static store::Tabela abre(store::Banco& banco, const char* nome) {
        // Compares the table's columns with the expected work columns by name, position by
        // position. A different count or any misnamed slot throws `UsoIncorreto` rather than
        // inserting rows into the wrong columns.
        store::Tabela t = banco.abre(nome, store::Abertura::Exclusiva);
        const auto& esperadas = ColunasDeTrabalho(nome)->lista();
        const auto& colunas = t.definicao().colunas;
        bool iguais = esperadas.size() == colunas.size();
        for (size_t i = 0; iguais && i < colunas.size(); ++i)
            iguais = store::mesmoNome(esperadas[i].nome, colunas[i].nome);
        if (!iguais) throw store::ErroStore(store::codigo::UsoIncorreto, std::string("Colunas inesperadas em ") + nome);
        return t;
    }

    store::Tabela emp_, vinc_, resp_;
    store::Transacao transacao_;
    // This holds a reference to the analysis's own `AoGuardarVinculo`, so the destination must not
    // outlive that `TAnaliseEstrutura`. In `Analisa` it lives only in an inner scope.
    const std::function<void(const store::Registro&)>& aoGuardarVinculo_;
};

// Creates te8Stru and writes one row per collected fault, all in a single confirmed transaction.
// Each row is stamped with the caller's base year.
void gravaErros(store::Banco& banco, const std::vector<LinhaEstrutura>& linhas, std::string_view anoBase) {
    banco.criaTabela("te8Stru");
    store::Tabela stru = banco.abre("te8Stru");
    store::Transacao t(banco);
    for (const auto& l : linhas) {
        store::Registro r = stru.novo();
        r.define("AnBase", std::string(anoBase));
        r.define("CoMsg", l.coMsg);
        r.define("Sequencia", l.sequencia);
        r.define("InscricaoPrefixo", l.inscricaoPrefixo);
        r.define("TipoCampo", l.tipoCampo);
        r.define("PosicaoInicial", l.posicaoInicial);
        r.define("Conteudo", l.conteudo);
        stru.insere(r);
    }
    t.confirma();
}

} // namespace

bool EhCopiaDeTrabalho(std::string_view nome) {
    if (nome == kCopiaDeTrabalho) return true;
    constexpr std::string_view inicio = "R01TXZZZ-", fim = ".$$$";
    // The length must be 9 + 6 + 4 = 19 with the fixed start and end. For example,
    // "R01TXZZZ-a1B2c3.$$$" matches, and the six middle characters are not checked.
    return nome.size() == inicio.size() + 6 + fim.size() && nome.substr(0, inicio.size()) == inicio &&
           nome.substr(nome.size() - fim.size()) == fim;
}

int RemoveCopiasAbandonadas(const fs::path& pasta) {
    int removidas = 0;
    std::error_code ec;
    // An error opening or advancing the directory ends the scan quietly; files removed before that
    // still count.
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        std::error_code e2;
        // Only regular files with a work-copy name count, and only when their removal succeeds.
        if (EhCopiaDeTrabalho(it->path().filename().string()) && it->is_regular_file(e2) && fs::remove(it->path(), e2))
            ++removidas;
    }
    return removidas;
}

TAnaliseEstrutura::TAnaliseEstrutura() { CarregaLayoutAtual(layout_); }

TAnaliseEstrutura::TAnaliseEstrutura(const store::Referencias& referencias) : referencias_(&referencias) {
    CarregaLayoutAtual(layout_);
}

ResultadoAnalise TAnaliseEstrutura::Analisa(const fs::path& arquivo, std::string_view anoBase, bool modoImportacao,
                                            bool modoAnalisador, long& tipo1, long& tipo2,
                                            const fs::path& diretorioTrabalho, Interacao& ui) {
    (void)modoAnalisador;
    // Per-run state is reset so that a previous run's stop request, counts or receipt number do
    // not leak into this one.
    interromper_ = false;
    tipo1 = tipo2 = 0;
    crea_.clear();
    ui.progresso(0, 100);

    store::Banco banco(diretorioTrabalho);
    // A te8Stru left by an earlier run is deleted first, so after this run it describes only this
    // file's fault.
    banco.apagaTabela("te8Stru");

    CopiaDeTrabalho copia(diretorioTrabalho);
    // A data folder that cannot take the copy is the store's failure, not the file's.
    if (!copia.criada)
        throw store::ErroStore(store::codigo::ErroArquivo, "não foi possível criar a cópia de trabalho em " +
                                                               diretorioTrabalho.string() + ": " + copia.motivo);
    std::string semEspaco;
    bool copiou = copiaEmBlocos(
        arquivo, copia.caminho,
        [&](std::uint64_t feitos, std::uint64_t total) {
            // The copy fills 0 to 8 of the bar, and records fill the rest. Halfway through the
            // copy, 8*50/100 gives 4. An empty source jumps straight to 8.
            ui.progresso(total ? static_cast<long>(8 * feitos / total) : 8, 100);
            ui.processaEventos();
        },
        &semEspaco);
    // A full disk is checked before the copy result, so it throws as the folder's fault instead of
    // becoming `FalhaCopia`.
    if (!semEspaco.empty())
        throw store::ErroStore(store::codigo::ErroArquivo, "não foi possível gravar a cópia de trabalho " +
                                                               copia.caminho.string() + ": " + semEspaco);
    // Shared by both failure paths: the copy itself, and reading the copy in `le`.
    auto falhaDeCopia = [&] {
        ui.mostra(TipoDialogo::Aviso, "Ocorreu erro na cópia do arquivo " + copia.caminho.string(), {Botao::Ok});
        return ResultadoAnalise::FalhaCopia;
    };
    if (!copiou) return falhaDeCopia();

    std::optional<store::Referencias> locais;
    const store::Referencias* referencias = referencias_;
    // Without references given at construction, references are loaded from the work directory only
    // when it holds TB8CBO; otherwise the set stays empty. `locais` outlives the read below.
    if (!referencias) {
        locais.emplace();
        if (banco.existeTabela("TB8CBO")) locais->carrega(banco);
        referencias = &*locais;
    }

    // The tables must exist before `DestinoTabelas` opens them exclusively.
    for (const char* nome : kTabelasTrabalho) banco.criaTabela(nome);
    ResultadoAnalise r;
    std::vector<LinhaEstrutura> erros;
    {
        DestinoTabelas destino(banco, AoGuardarVinculo);
        r = le(copia.caminho, *referencias, anoBase, modoImportacao, tipo1, tipo2, destino, ui);
        if (ArquivoCarregado(r)) destino.confirma();
        // The faults are moved out before the destination is destroyed.
        erros = std::move(destino.erros);
    }
    // Any result other than a loaded file leaves no work tables.
    if (!ArquivoCarregado(r))
        for (const char* nome : kTabelasTrabalho) banco.apagaTabela(nome);
    if (r == ResultadoAnalise::FalhaCopia) return falhaDeCopia();
    if (r == ResultadoAnalise::ErroEstrutura) gravaErros(banco, erros, anoBase);
    return r;
}

ResultadoAnalise TAnaliseEstrutura::Analisa(const fs::path& arquivo, std::string_view anoBase, bool modoImportacao,
                                            bool modoAnalisador, long& tipo1, long& tipo2, store::Banco& banco,
                                            Interacao& ui) {
    banco.fechaTudo();
    // `libera` is destroyed when this function leaves, whether `Analisa` returns or throws.
    store::Liberacao libera{banco};
    return Analisa(arquivo, anoBase, modoImportacao, modoAnalisador, tipo1, tipo2, banco.pasta(), ui);
}

ResultadoAnalise TAnaliseEstrutura::AnalisaPara(const fs::path& arquivo, std::string_view anoBase, bool modoImportacao,
                                                long& tipo1, long& tipo2, DestinoEstrutura& destino, Interacao& ui) {
    interromper_ = false;
    tipo1 = tipo2 = 0;
    crea_.clear();
    ui.progresso(0, 100);
    // A static empty set stands in when no references were given, so `le` always receives a valid
    // reference.
    static const store::Referencias nenhuma;
    return le(arquivo, referencias_ ? *referencias_ : nenhuma, anoBase, modoImportacao, tipo1, tipo2, destino, ui);
}

ResultadoAnalise TAnaliseEstrutura::le(const fs::path& arquivo, const store::Referencias& referencias,
                                       std::string_view anoBase, bool modoImportacao, long& tipo1, long& tipo2,
                                       DestinoEstrutura& destino, Interacao& ui) {
    // The layout is reloaded only when `LayoutAnterior` changed since the last load. Two runs with
    // the same flag reuse the loaded layout.
    if (LayoutAnterior != layoutAnteriorCarregado_) {
        if (LayoutAnterior)
            CarregaLayoutAnterior(layout_);
        else
            CarregaLayoutAtual(layout_);
        layoutAnteriorCarregado_ = LayoutAnterior;
    }

    LeitorBlocos leitor;
    // An unopenable file, or a read failure during the walk, is `FalhaCopia`. Structural faults
    // are reported separately through the execution's error state.
    if (!leitor.abre(arquivo, 3 * kTamanhoRegistro)) return ResultadoAnalise::FalhaCopia;
    detalhe::Execucao execucao(layout_, referencias, ui, interromper_,
                               detalhe::Parametros{std::string(anoBase), modoImportacao}, destino);
    if (!execucao.percorre(leitor)) return ResultadoAnalise::FalhaCopia;

    // Counts and the receipt number are copied even when a fault follows, so the caller sees how
    // far the file went.
    tipo1 = execucao.tipo1();
    tipo2 = execucao.tipo2();
    crea_ = execucao.crea();
    // A fault is checked before an interruption. The execution's fault rows go to the destination
    // before `ErroEstrutura` is returned.
    if (execucao.erro()) {
        for (const LinhaEstrutura& l : execucao.linhasErro()) destino.erroEstrutura(l);
        return ResultadoAnalise::ErroEstrutura;
    }
    if (execucao.interrompida()) return ResultadoAnalise::Interrompida;
    ui.progresso(100, 100);
    return execucao.retificacao() ? ResultadoAnalise::Retificacao : ResultadoAnalise::Correta;
}

} // namespace tevora::fileformat
