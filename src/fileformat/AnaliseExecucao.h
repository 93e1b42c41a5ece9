#pragma once
// One run of the structure analysis over an open file: the record loop, the handlers of the
// four record types and the description of the first fault. What it accepts goes to a
// `DestinoEstrutura`. Internal to TAnaliseEstrutura.

#include "base/Constantes.h"
#include "fileformat/DestinoEstrutura.h"
#include "fileformat/Layout.h"
#include "fileformat/LeitorBlocos.h"
#include "store/Registro.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tevora {
class Interacao;
namespace store {
class Referencias;
} // namespace store
} // namespace tevora

namespace tevora::fileformat::detalhe {

// What the caller chose for the run.
struct Parametros {
    std::string anoBase;
    bool modoImportacao = false;
};

class Execucao {
public:
    Execucao(const LayoutKivo& layout, const store::Referencias& referencias, Interacao& ui, bool& interromper,
             Parametros parametros, DestinoEstrutura& destino);

    // Reads every record of the open file. False when the file could not be read.
    bool percorre(LeitorBlocos& leitor);

    bool erro() const { return !linhasErro_.empty(); }
    bool interrompida() const { return interrompida_; }
    bool retificacao() const { return retificacao_; }
    long tipo1() const { return tipo1_; }
    long tipo2() const { return tipo2_; }
    const std::string& crea() const { return crea_; }
    const std::vector<LinhaEstrutura>& linhasErro() const { return linhasErro_; }

private:
    // One row of a fault: the record it shows (the previous one or the current one) and what
    // it reports about it.
    struct Parte {
        bool atual;
        std::string_view registro;
        std::string tipoCampo;
        std::string posicao;
        std::string conteudo;
    };
    static Parte anterior(std::string_view registro, std::string tipoCampo, std::string conteudo) {
        return {false, registro, std::move(tipoCampo), {}, std::move(conteudo)};
    }
    static Parte atual(std::string_view registro, std::string tipoCampo, std::string posicao, std::string conteudo) {
        return {true, registro, std::move(tipoCampo), std::move(posicao), std::move(conteudo)};
    }

    // Record loop steps.
    bool leRegistro(std::string_view resto);
    bool verificaFimDeLinha(std::string_view efetivo);
    bool verificaCampoNumerico(std::string_view registro, int inicio, int fim, const char* tipoCampo);
    bool perguntaInterrupcao();
    void avancaProgresso();

    // Handlers of the record types.
    bool cabecalho(std::string_view r);
    bool estabelecimento(std::string_view r);
    bool vinculo(std::string_view r);
    bool fechamento(std::string_view r);
    void fechaEstabelecimento();
    void montaEstabelecimento(std::string_view r);
    void montaVinculo(std::string_view r);
    void preparaVinculo();
    bool rotuloAnoAnterior() const;
    bool verificaImprimiveis(std::string_view r, int de, int ate);

    // Faults.
    void falha(int codigo, std::initializer_list<Parte> partes);
    std::string sequenciaDe(int codigo, const Parte& parte) const;
    std::string conteudo1900(std::string_view efetivo) const;

    const std::string& descricao(const char* tabela, std::string_view codigo) const;
    // The description cut to 100 characters, never inside a UTF-8 sequence.
    std::string_view descricaoCurta(const char* tabela, std::string_view codigo) const;
    std::string campo(std::string_view registro, const TArquivo& t) const;
    // The bytes of a field, as UTF-8, into a column of a row (-1: nowhere). Rows are rebuilt
    // for every record: their buffers are reused.
    void poeTexto(store::Registro& linha, int coluna, std::string_view bytes);

    const LayoutKivo& layout_;
    const store::Referencias& referencias_;
    Interacao& ui_;
    bool& interromper_;
    Parametros parametros_;
    DestinoEstrutura& destino_;

    // Where each field of a record goes in its work table (-1: nowhere).
    std::array<int, TArquivoKivoTipoZero::Count> colunaZero_{};
    std::array<int, TArquivoKivoTipoUm::Count> colunaUm_{};
    std::array<int, TArquivoKivoTipoDois::Count> colunaDois_{};
    store::Registro resp_, emp_, vinc_;
    // Columns of te8Vinc written by name on every bond, found once.
    struct ColunasVinculo {
        int noEmpregado, sequencial, anBase, vinculado, inscricao, noMunicipio, sgUf;
        std::array<int, 8> descricoes;
    } colunasVinculo_{};
    // Columns of te8Vinc no field of a bond record writes: emptied before each bond.
    std::vector<size_t> vinculoSemCampo_;
    // A reference description and the length of its first 100 characters (the stored cut).
    struct Descricao {
        std::string texto;
        size_t curta = 0;
    };
    struct HashTexto {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using DescricoesPorCodigo = std::unordered_map<std::string, Descricao, HashTexto, std::equal_to<>>;
    // `tabela` is a literal that outlives the run: its address finds its list before its name.
    const Descricao& descricaoGuardada(const char* tabela, std::string_view codigo) const;
    // Few tables, looked up once per bond each: a short list beats hashing the table's name.
    struct DescricoesDaTabela {
        const char* literal;
        std::string nome;
        DescricoesPorCodigo porCodigo;
    };
    mutable std::vector<DescricoesDaTabela> descricoes_;
    bool empPendente_ = false;

    // Line ends found after the first record.
    std::size_t efetivo_ = kTamanhoRegistro;
    int padraoFimDeLinha_ = 0; // 0 none, 1 CR LF, 2 LF CR, 3 CR, 4 LF
    int tipoFimDeLinha_ = 0;   // characters of line end: 0, 1 or 2

    // Progress.
    long passo_ = 1, contador_ = 0, barra_ = 8;

    // The records.
    long lidos_ = 0;
    long sequenciaAtual_ = 0, sequenciaAnterior_ = 0;
    char tipoAtual_ = '4', tipoAnterior_ = '4';
    std::string anterior_; // the previous record with its line end
    std::string chaveCabecalho_, chaveEstabelecimento_;
    std::string inscricaoTipoAtual_, vinculadoAtual_, anoArmazenar_;
    bool semEmpregados_ = false, haEstabelecimento_ = false;
    long empregados_ = 0, estrangeiros_ = 0;
    long tipo1_ = 0, tipo2_ = 0;
    bool retificacao_ = false, interrompida_ = false;
    std::string crea_;
    // Establishments read so far, by inscription and prefix: their first 23 characters.
    std::unordered_map<std::string, std::string> estabelecimentos_;

    std::vector<LinhaEstrutura> linhasErro_;
};

// One character of a fault's content: itself when printable or a letter, else its code in
// hexadecimal followed by "(hexadecimal)".
std::string caractereVisivel(unsigned char c);
bool digito(char c);
bool imprimivel(char c);

} // namespace tevora::fileformat::detalhe
