// Backup and restore of the declaration store: what goes into the archive, what comes back,
// and what a bad archive or a failure in the middle must leave untouched.

#include "support/InteracaoRoteirizada.h"
#include "utilities/ArquivoBackup.h"
#include "utilities/Backup.h"
#include "utilities/CopiaFixture.h"
#include "utilities/CopiaSeguranca.h"
#include "utilities/Restauracao.h"

#include <gtest/gtest.h>

using namespace tevora;
using namespace tevora::utilitarios;
using namespace tevora::teste::copia;
using tevora::teste::InteracaoRoteirizada;
using tevora::teste::PastaDados;

namespace {

// These are the exact dialog texts the scripted interaction must be shown.
const char* kGravada = "Gravação da cópia bem sucedida.";
const char* kRestaurada = "Restauração da cópia bem sucedida.";
const char* kInvalido = "Esse não é um arquivo de backup KIVO válido";
const char* kErro = "Ocorreu um erro durante o processo de restauração.";

class CopiaSeguranca : public ::testing::Test {
protected:
    PastaDados dados;
    PastaDados destino{true};

    // This fills the data folder with `vinculos` bonds and writes a backup of it. It uses EXPECT
    // because gtest's ASSERT cannot be used in a function that returns a value.
    fs::path faz(long vinculos, const std::string& nome = "Kivo2009_backup.bkp") {
        preenche(dados.caminho(), vinculos);
        fs::path arquivo = destino / nome;
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, kGravada);
        auto r = GravaBackup(dados.caminho(), arquivo, ui);
        EXPECT_EQ(r.situacao, ResultadoBackup::Situacao::Gravada) << r.detalhe;
        return arquivo;
    }
};

TEST_F(CopiaSeguranca, ArquivoTemOTituloOsNomesSemPastaEACompressaoMaisRapida) {
    fs::path arquivo = faz(20);
    ArquivoBackup a = ArquivoBackup::abre(arquivo);
    ASSERT_TRUE(a.aberto());
    EXPECT_EQ(a.titulo(), "Kivo2009");
    ASSERT_EQ(a.confere(1 << 30), ArquivoBackup::Falha::Nenhuma);
    std::vector<std::string> nomes;
    for (const auto& e : a.entradas()) nomes.push_back(e.nome);
    // There are only five entries, with no folder part in their names. BD8RESP has no index file.
    EXPECT_EQ(nomes, (std::vector<std::string>{"BD8EMP.DB", "BD8EMP.PX", "BD8RESP.DB", "BD8VINC.DB", "BD8VINC.PX"}));
    // Deflate at its fastest level: general-purpose flag bits 1-2 say "fast" in every local header.
    std::string bytes = le(arquivo);
    size_t locais = 0;
    // This scans for each local file header signature. Byte 8 holds the method (8 = deflate), and
    // byte 6 is the low byte of the flags. For example, a flag byte of 0x04 gives 0x04 & 6 = 4,
    // while the normal level would give 0.
    for (size_t p = bytes.find("PK\x03\x04"); p != std::string::npos; p = bytes.find("PK\x03\x04", p + 4)) {
        ++locais;
        EXPECT_EQ(bytes[p + 8], 8) << "método";
        EXPECT_EQ(bytes[p + 6] & 6, 4) << "nível";
    }
    // Five headers, one for each entry.
    EXPECT_EQ(locais, 5u);
    // Only what the backup wrote is left: no work folder in the data folder.
    EXPECT_FALSE(fs::exists(dados / "Work"));
}

TEST_F(CopiaSeguranca, RestauracaoNumStoreEsvaziadoDevolveTodasAsLinhas) {
    fs::path arquivo = faz(300);
    std::map<std::string, std::string> antes;
    // Every row is kept as text in rid order, so the restore must bring back the same rows in the
    // same order.
    for (const char* t : {"BD8EMP", "BD8VINC", "BD8RESP"}) antes[t] = linhas(dados.caminho(), t);
    {
        store::Banco banco(dados.caminho());
        // criaTabela leaves each table empty, which the next line confirms for BD8VINC.
        for (const char* t : {"BD8EMP", "BD8VINC", "BD8RESP"}) banco.criaTabela(t);
    }
    ASSERT_EQ(conta(dados.caminho(), "BD8VINC"), 0);
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, kRestaurada);
    auto r = RestauraBackup(dados.caminho(), arquivo, ui);
    ASSERT_EQ(r.situacao, ResultadoRestauracao::Situacao::Restaurada) << r.detalhe;
    for (const char* t : {"BD8EMP", "BD8VINC", "BD8RESP"}) EXPECT_EQ(linhas(dados.caminho(), t), antes[t]) << t;
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 300);
    EXPECT_FALSE(fs::exists(dados / "Work"));
    // The index answers seeks on the restored table.
    store::Banco banco(dados.caminho());
    // pis(299) belongs to the last bond written. The seek uses the full key, so it needs a working
    // index.
    EXPECT_TRUE(banco.abre("BD8VINC").busca({"2009", "11222333000181", "00", pis(299)}).has_value());
}

TEST_F(CopiaSeguranca, ArquivosQueOStoreNaoUsaFicamEDiariosVelhosSaem) {
    fs::path arquivo = faz(10);
    // This file is not part of the store and has to survive the restore unchanged.
    grava(dados / "BD8EMP.TXT", "anotações do usuário");
    // A leftover journal next to a table has to be gone after the restore.
    grava(dados / "BD8VINC.DB-journal", "diário de uma escrita interrompida");
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, kRestaurada);
    ASSERT_EQ(RestauraBackup(dados.caminho(), arquivo, ui).situacao, ResultadoRestauracao::Situacao::Restaurada);
    EXPECT_EQ(le(dados / "BD8EMP.TXT"), "anotações do usuário");
    EXPECT_FALSE(fs::exists(dados / "BD8VINC.DB-journal"));
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 10);
}

TEST_F(CopiaSeguranca, PastaDeTrabalhoNaoServeDeDestinoNemDeOrigem) {
    fs::path arquivo = faz(1);
    // The work folder is made by hand, with a copy of the archive inside it.
    fs::create_directory(dados / "Work");
    fs::copy_file(arquivo, dados / "Work" / "Kivo2009_backup.bkp");
    auto antes = bytesDaPasta(dados.caminho());
    InteracaoRoteirizada ui;
    // Two dialogs are scripted in order: the restore's generic error first, then the backup's
    // message about the work folder.
    ui.espera(TipoDialogo::Erro, kErro)
        .esperaContendo(TipoDialogo::Erro, "Ocorreu um erro durante o processo de backup: [a pasta de trabalho");
    EXPECT_EQ(RestauraBackup(dados.caminho(), dados / "Work" / "Kivo2009_backup.bkp", ui).situacao,
              ResultadoRestauracao::Situacao::Falhou);
    EXPECT_EQ(GravaBackup(dados.caminho(), dados / "Work" / "novo.bkp", ui).situacao,
              ResultadoBackup::Situacao::Falhou);
    // Comparing every byte proves that neither call changed anything, including the archive inside
    // Work.
    EXPECT_TRUE(bytesDaPasta(dados.caminho()) == antes);
}

// Archives that must be refused, and the message each gives; the data folder keeps every byte.
struct Recusa {
    const char* caso;
    const char* mensagem;
    // This builds the archive to refuse from the valid archive, inside a scratch folder, and
    // returns its path.
    std::function<fs::path(const fs::path& valido, const fs::path& pasta)> arquivo;
    // 16ULL << 30 is 16 GiB. It is passed to the restore as limiteExpansao.
    std::uint64_t limite = 16ULL << 30;
};

// Returns the bytes of the named entry, or an empty string if the archive has no entry by that
// name.
std::string doArquivo(const fs::path& valido, const std::string& nome) {
    ArquivoBackup a = ArquivoBackup::abre(valido);
    a.confere(1 << 30);
    for (const auto& e : a.entradas())
        if (e.nome == nome) {
            std::string s;
            a.extrai(e, [&](const char* p, size_t n) { return s.append(p, n), true; });
            return s;
        }
    return {};
}

// The order is fixed: [0] BD8EMP.DB, [1] BD8EMP.PX, [2] BD8RESP.DB, [3] BD8VINC.DB, [4]
// BD8VINC.PX. The cases below index into it by position.
std::vector<Entrada> validas(const fs::path& valido) {
    std::vector<Entrada> r;
    for (const char* n : {"BD8EMP.DB", "BD8EMP.PX", "BD8RESP.DB", "BD8VINC.DB", "BD8VINC.PX"})
        r.push_back({n, doArquivo(valido, n)});
    return r;
}

// All five valid entries plus one extra, under the correct title, so the extra entry is the only
// thing wrong.
fs::path comEntrada(const fs::path& valido, const fs::path& pasta, Entrada extra) {
    auto e = validas(valido);
    e.push_back(std::move(extra));
    fs::path p = pasta / "outro.bkp";
    criaArquivo(p, "Kivo2009", e);
    return p;
}

// The list is built once. Each lambda creates its file inside the folder it is given.
const std::vector<Recusa>& recusas() {
    static const std::vector<Recusa> r = {
        {"extensão .zip", "Extensao inválida de arquivo de backup.",
         [](const fs::path& v, const fs::path& d) { return fs::copy_file(v, d / "copia.zip"), d / "copia.zip"; }},
        {"arquivo inexistente", "Arquivo inexistente.",
         [](const fs::path&, const fs::path& d) { return d / "nao.bkp"; }},
        {"título de outro ano", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             // The entries are all valid; only the title names another year.
             criaArquivo(d / "velho.bkp", "Kivo2008", validas(v));
             return d / "velho.bkp";
         }},
        {"entrada ../x", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             return comEntrada(v, d, {"../BD8EMP.DB", "x"});
         }},
        {"caminho absoluto", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             return comEntrada(v, d, {"/etc/BD8EMP.DB", "x"});
         }},
        {"entrada com pasta", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             return comEntrada(v, d, {"sub/BD8RESP.PX", "x"});
         }},
        {"pasta", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             return comEntrada(v, d, {"BD8EMP.X/", ""});
         }},
        {"link simbólico", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             auto e = validas(v);
             // Entry [2], BD8RESP.DB, becomes a symbolic link whose target is the content.
             // criaArquivo shifts S_IFLNK | 0777 into the upper 16 bits of the external
             // attributes.
             e[2] = {"BD8RESP.DB", "/etc/passwd", S_IFLNK | 0777};
             criaArquivo(d / "link.bkp", "Kivo2009", e);
             return d / "link.bkp";
         }},
        {"nome repetido em outra caixa", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             // This differs from BD8EMP.DB only in letter case.
             return comEntrada(v, d, {"bd8emp.db", "x"});
         }},
        {"outra tabela", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             return comEntrada(v, d, {"TB8MSG.DB", "x"});
         }},
        {"falta uma tabela", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             auto e = validas(v);
             // Removing [2] drops BD8RESP.DB.
             e.erase(e.begin() + 2);
             criaArquivo(d / "falta.bkp", "Kivo2009", e);
             return d / "falta.bkp";
         }},
        {"tabela que não é tabela", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             auto e = validas(v);
             // [3] is BD8VINC.DB.
             e[3].conteudo = "isto não é uma tabela";
             criaArquivo(d / "texto.bkp", "Kivo2009", e);
             return d / "texto.bkp";
         }},
        {"tabela trocada", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             auto e = validas(v);
             std::swap(e[0].conteudo, e[3].conteudo); // BD8EMP.DB holds the bonds table
             criaArquivo(d / "trocada.bkp", "Kivo2009", e);
             return d / "trocada.bkp";
         }},
        {"expansão acima do limite", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             // 3 << 20 is 3 MiB of one repeated byte, which compresses to very little. With the
             // limit lowered to 2 << 20 (2 MiB), only the expanded size can trigger the refusal.
             return comEntrada(v, d, {"BD8EMP.TXT", std::string(3 << 20, 'a')});
         },
         2 << 20},
        {"truncado", kInvalido,
         [](const fs::path& v, const fs::path& d) {
             std::string b = le(v);
             // Half the bytes are kept, which cuts off the end of the archive.
             grava(d / "truncado.bkp", b.substr(0, b.size() / 2));
             return d / "truncado.bkp";
         }},
        {"conteúdo corrompido", kErro,
         [](const fs::path& v, const fs::path& d) {
             std::string b = le(v);
             // One byte a third of the way in is flipped with 0x55. This case expects the generic
             // restore error rather than kInvalido.
             b[b.size() / 3] = static_cast<char>(b[b.size() / 3] ^ 0x55);
             grava(d / "corrompido.bkp", b);
             return d / "corrompido.bkp";
         }},
        {"não é um arquivo compactado", kInvalido,
         [](const fs::path&, const fs::path& d) { return grava(d / "texto.bkp", "texto qualquer"), d / "texto.bkp"; }},
    };
    return r;
}

TEST_F(CopiaSeguranca, ArquivoRecusadoDeixaAPastaDeDadosIntacta) {
    fs::path valido = faz(200);
    // The store changes after the backup, so a restore that went through would show up as changed
    // bytes.
    preenche(dados.caminho(), 5, 1000); // the store moved on after the backup
    for (const auto& c : recusas()) {
        SCOPED_TRACE(c.caso);
        PastaDados pasta(true);
        fs::path arquivo = c.arquivo(valido, pasta.caminho());
        // The snapshot is taken inside the loop, so each case is compared against the folder as it
        // stood just before that case.
        auto antes = bytesDaPasta(dados.caminho());
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Erro, c.mensagem);
        OpcoesRestauracao o;
        o.limiteExpansao = c.limite;
        auto r = RestauraBackup(dados.caminho(), arquivo, ui, o);
        EXPECT_NE(r.situacao, ResultadoRestauracao::Situacao::Restaurada);
        EXPECT_TRUE(bytesDaPasta(dados.caminho()) == antes) << r.detalhe;
        // The absolute-path entry must not have been written outside the folder.
        EXPECT_FALSE(fs::exists(fs::path("/etc/BD8EMP.DB")));
    }
}

TEST_F(CopiaSeguranca, FalhaAoColocarOsArquivosDevolveOStoreAnterior) {
    fs::path arquivo = faz(50);
    preenche(dados.caminho(), 7, 1000);
    auto antes = bytesDaPasta(dados.caminho());
    // The replacement hook throws on the 1st, 3rd or 5th move. Moves already done before the throw
    // must be undone.
    for (int falhaEm : {1, 3, 5}) {
        SCOPED_TRACE(falhaEm);
        int movidos = 0;
        OpcoesRestauracao o;
        o.moveParaDados = [&](const fs::path& de, const fs::path& para) {
            if (++movidos == falhaEm)
                throw fs::filesystem_error("disco cheio", de, para,
                                           std::make_error_code(std::errc::no_space_on_device));
            fs::rename(de, para);
        };
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Erro, kErro);
        auto r = RestauraBackup(dados.caminho(), arquivo, ui, o);
        EXPECT_EQ(r.situacao, ResultadoRestauracao::Situacao::Falhou);
        EXPECT_TRUE(bytesDaPasta(dados.caminho()) == antes);
    }
    // 57 is the 50 bonds from the backup plus the 7 added afterwards, so the pre-restore store
    // came back.
    EXPECT_EQ(conta(dados.caminho(), "BD8VINC"), 57);
}

TEST_F(CopiaSeguranca, TabelaAbertaPorOutroProgramaImpedeATroca) {
    fs::path arquivo = faz(10);
    auto antes = bytesDaPasta(dados.caminho());
    // A second connection keeps BD8VINC open for the whole restore attempt.
    store::Banco outro(dados.caminho());
    store::Tabela aberta = outro.abre("BD8VINC");
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Erro, kErro);
    auto r = RestauraBackup(dados.caminho(), arquivo, ui);
    EXPECT_EQ(r.situacao, ResultadoRestauracao::Situacao::Falhou);
    EXPECT_NE(r.detalhe.find("busy"), std::string::npos) << r.detalhe;
    aberta.fecha();
    outro.fechaTudo();
    auto depois = bytesDaPasta(dados.caminho());
    for (auto& m : {&antes, &depois})
        for (auto it = m->begin(); it != m->end();) it = it->first.rfind(".conexao", 0) == 0 ? m->erase(it) : ++it;
    EXPECT_TRUE(depois == antes);
}

// A restore given only the path fails while programa's connection holds the table. Passing that
// connection itself lets the restore go through.
TEST_F(CopiaSeguranca, ConexaoDoProgramaSoltaSuasTabelasAntesDaTroca) {
    fs::path arquivo = faz(10);
    // The open program read the bonds a moment ago: its connection still has their table attached.
    store::Banco programa(dados.caminho());
    EXPECT_GT(programa.abre("BD8VINC").conta(), 0);
    {
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Erro, kErro);
        EXPECT_EQ(RestauraBackup(dados.caminho(), arquivo, ui).situacao, ResultadoRestauracao::Situacao::Falhou);
    }
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, kRestaurada);
    // This overload receives the program's own Banco.
    auto r = RestauraBackup(programa, arquivo, ui);
    EXPECT_EQ(r.situacao, ResultadoRestauracao::Situacao::Restaurada) << r.detalhe;
}

// A store of an older version: the tables without the ten description columns.
void criaStoreAntigo(const fs::path& pasta) {
    store::Banco banco(pasta);
    for (const char* t : {"BD8EMP", "BD8VINC"}) {
        store::DefinicaoTabela d = *store::definicao(t);
        // This removes every column whose name starts with "Txt".
        std::erase_if(d.colunas, [](const store::Coluna& c) { return c.nome.rfind("Txt", 0) == 0; });
        banco.criaTabela(d);
    }
}

TEST_F(CopiaSeguranca, StoreAntigoGanhaAsDezColunasMenosComONomeNoupdate) {
    criaStoreAntigo(dados.caminho());
    fs::path arquivo = faz(3);
    fs::copy_file(arquivo, destino / "Kivo2009_noupdate.bkp");
    const std::vector<std::pair<std::string, std::string>> colunas = {
        {"BD8EMP", "TxtCnae"},          {"BD8EMP", "TxtNatJur"},     {"BD8VINC", "TxtCBO"},
        {"BD8VINC", "TxtVinculo"},      {"BD8VINC", "TxtAdmisao"},   {"BD8VINC", "TxtRaca"},
        {"BD8VINC", "TxtDesligamento"}, {"BD8VINC", "TxtInstrucao"}, {"BD8VINC", "TxtSalario"},
        {"BD8VINC", "TxtNacionalidade"}};
    // The noupdate archive is restored first, then the normal archive into the store it left
    // behind. The second pass must add the columns with their current widths.
    for (bool semAtualizar : {true, false}) {
        SCOPED_TRACE(semAtualizar);
        InteracaoRoteirizada ui;
        ui.espera(TipoDialogo::Informacao, kRestaurada);
        auto r = RestauraBackup(dados.caminho(), semAtualizar ? destino / "Kivo2009_noupdate.bkp" : arquivo, ui);
        ASSERT_EQ(r.situacao, ResultadoRestauracao::Situacao::Restaurada) << r.detalhe;
        store::Banco banco(dados.caminho());
        for (const auto& [t, c] : colunas) {
            const store::DefinicaoTabela& d = banco.definicaoDe(t);
            // posicao gives a negative value for a column the table lacks.
            EXPECT_EQ(d.posicao(c) >= 0, !semAtualizar) << c;
            if (!semAtualizar) {
                EXPECT_EQ(d.coluna(c)->largura, store::definicao(t)->coluna(c)->largura) << c;
            }
        }
        EXPECT_EQ(banco.abre("BD8VINC").conta(), 3);
    }
}

TEST_F(CopiaSeguranca, IndiceDesatualizadoNoArquivoEReconstruido) {
    fs::path valido = faz(40);
    // An archive whose index files belong to an emptier store.
    auto entradas = validas(valido);
    PastaDados vazio;
    preenche(vazio.caminho(), 2);
    // [4] is replaced before erasing [1]; the erase shifts every later index down by one.
    entradas[4].conteudo = le(vazio / "BD8VINC.PX");
    entradas.erase(entradas.begin() + 1); // and no index at all for BD8EMP
    criaArquivo(destino / "indices.bkp", "Kivo2009", entradas);
    InteracaoRoteirizada ui;
    ui.espera(TipoDialogo::Informacao, kRestaurada);
    auto r = RestauraBackup(dados.caminho(), destino / "indices.bkp", ui);
    ASSERT_EQ(r.situacao, ResultadoRestauracao::Situacao::Restaurada) << r.detalhe;
    store::Banco banco(dados.caminho());
    EXPECT_TRUE(banco.indiceValido("BD8VINC.PX"));
    EXPECT_TRUE(banco.indiceValido("BD8EMP.PX"));
    EXPECT_EQ(banco.abre("BD8VINC").conta({"2009", "11222333000181", "00"}), 40);
}

TEST_F(CopiaSeguranca, CancelarDuranteACompactacaoNaoDeixaArquivo) {
    preenche(dados.caminho(), 2000);
    InteracaoRoteirizada ui;
    // Cancelling at the first query, with 2000 rows, stops the backup partway and must leave no
    // archive behind.
    ui.cancelaNaConsulta(1);
    auto r = GravaBackup(dados.caminho(), destino / "Kivo2009_backup.bkp", ui);
    EXPECT_EQ(r.situacao, ResultadoBackup::Situacao::Cancelada);
    EXPECT_TRUE(fs::is_empty(destino.caminho()));
    EXPECT_FALSE(fs::exists(dados / "Work"));
}

TEST_F(CopiaSeguranca, DestinoSemEspacoMinimoOuIndisponivel) {
    preenche(dados.caminho(), 5);
    struct Caso {
        std::optional<std::uint64_t> livre;
        TipoDialogo tipo;
        const char* texto;
    };
    for (const Caso& c :
         {Caso{50000, TipoDialogo::Aviso, "A unidade nao oferece o espaço mínimo exigido para o Backup."},
          Caso{std::nullopt, TipoDialogo::Informacao, "Unidade nao esta preparada."}}) {
        SCOPED_TRACE(c.texto);
        OpcoesBackup o;
        fs::path pedido;
        // The hook records which path it was asked about. It returns the free bytes, or nullopt
        // for a drive that is not ready.
        o.espacoLivre = [&](const fs::path& p) { return pedido = p, c.livre; };
        InteracaoRoteirizada ui;
        // The same dialog is expected twice: Ok retries and sees the same answer again, then
        // Cancelar gives up.
        ui.esperaContendo(c.tipo, c.texto, Botao::Ok).esperaContendo(c.tipo, c.texto, Botao::Cancelar);
        auto r = GravaBackup(dados.caminho(), destino / "Kivo2009_backup.bkp", ui, o);
        EXPECT_EQ(r.situacao, ResultadoBackup::Situacao::Cancelada);
        EXPECT_EQ(pedido, destino.caminho()); // the target's space, not the current folder's
        EXPECT_TRUE(fs::is_empty(destino.caminho()));
    }
}

// Answers OK to every volume prompt and keeps what it was shown.
class Volumes : public Interacao {
public:
    // Cancelar is returned only for the text in pararEm. Any other dialog gets its first button,
    // or Ok when none is offered.
    Botao mostra(TipoDialogo, const std::string& texto, std::vector<Botao> botoes) override {
        mostrados.push_back(texto);
        if (texto == pararEm) return Botao::Cancelar;
        return botoes.empty() ? Botao::Ok : botoes.front();
    }
    std::vector<std::string> mostrados;
    std::string pararEm;
};

TEST_F(CopiaSeguranca, VolumesPequenosSeJuntamNaRestauracao) {
    preenche(dados.caminho(), 8000);
    auto antes = linhas(dados.caminho(), "BD8VINC");
    OpcoesBackup o;
    // With volumes capped at kVolumeMinimo, 8000 rows need at least three volumes.
    o.volumeMaximo = kVolumeMinimo;
    Volumes ui;
    fs::path arquivo = destino / "Kivo2009_backup.bkp";
    auto r = GravaBackup(dados.caminho(), arquivo, ui, o);
    ASSERT_EQ(r.situacao, ResultadoBackup::Situacao::Gravada) << r.detalhe;
    ASSERT_GE(r.volumes.size(), 3u);
    std::vector<std::string> esperado;
    // One prompt is expected for each volume after the first, then the success message.
    for (size_t n = 2; n <= r.volumes.size(); ++n) esperado.push_back("Insira o volume n° " + std::to_string(n));
    esperado.push_back(kGravada);
    EXPECT_EQ(ui.mostrados, esperado);
    EXPECT_EQ(r.volumes[0], arquivo);
    // The first volume keeps the requested name, and the second is named with the .b02 extension.
    EXPECT_EQ(r.volumes[1], destino / "Kivo2009_backup.b02");
    for (const auto& v : r.volumes) EXPECT_LE(fs::file_size(v), kVolumeMinimo) << v;

    {
        store::Banco banco(dados.caminho());
        banco.criaTabela("BD8VINC");
    }
    Volumes ur;
    auto rr = RestauraBackup(dados.caminho(), arquivo, ur);
    ASSERT_EQ(rr.situacao, ResultadoRestauracao::Situacao::Restaurada) << rr.detalhe;
    // The restore asks for the same volumes in the same order and ends with its own success
    // message.
    esperado.back() = kRestaurada;
    EXPECT_EQ(ur.mostrados, esperado);
    EXPECT_EQ(linhas(dados.caminho(), "BD8VINC"), antes);

    // A missing volume: the user is told the drive is not ready and gives up; nothing changes.
    fs::remove(r.volumes.back());
    auto bytes = bytesDaPasta(dados.caminho());
    Volumes falta;
    // When the last volume is deleted, the restore reaches the "not ready" dialog, and cancelling
    // there must leave the folder byte for byte as before.
    falta.pararEm = "Unidade nao esta preparada.";
    auto rf = RestauraBackup(dados.caminho(), arquivo, falta);
    EXPECT_EQ(rf.situacao, ResultadoRestauracao::Situacao::Cancelada);
    EXPECT_EQ(falta.mostrados.back(), "Unidade nao esta preparada.");
    EXPECT_TRUE(bytesDaPasta(dados.caminho()) == bytes);
}

TEST_F(CopiaSeguranca, CancelarNoPedidoDeVolumeApagaOsVolumesGravados) {
    preenche(dados.caminho(), 8000);
    OpcoesBackup o;
    o.volumeMaximo = kVolumeMinimo;
    Volumes ui;
    // Cancelling at the third volume's prompt must also remove volumes 1 and 2, which were already
    // written.
    ui.pararEm = "Insira o volume n° 3";
    auto r = GravaBackup(dados.caminho(), destino / "Kivo2009_backup.bkp", ui, o);
    EXPECT_EQ(r.situacao, ResultadoBackup::Situacao::Cancelada);
    EXPECT_TRUE(fs::is_empty(destino.caminho()));
}

} // namespace
