#pragma once
// The declaration file's records: fixed records of 550 characters, addressed field by field
// through descriptors that a layout loader fills (the program's base year, or the previous one).
// Readers take every field through `Extrai`; writers compose records through `Coloca`, in
// position order, from the same descriptors.

#include <array>
#include <string>
#include <string_view>

namespace tevora::fileformat {

inline constexpr int kTamanhoRegistro = 550;

// How a field is written: digits (N), an amount in centavos (V), dates ddmmaaaa (D8) and ddmm
// (D4), free text (A), filler (B).
enum class Formato { N, V, D8, D4, A, B };

// A field of a record. A slot the loaded layout does not describe stays at position 0 and
// length 0, and reading it yields an empty text.
struct TArquivo {
    std::string rotulo;
    int posicao = 0; // 1-based, within the record
    int tamanho = 0;
    Formato formato = Formato::A;
    std::string coluna;  // the store column the field carries; empty when none
    std::string seVazio; // written instead of an empty store value; empty when nothing is
    std::string fixo;    // written whatever a row holds (the record type, "0550"); empty when none

    bool descrito() const { return posicao > 0 && tamanho > 0; }
};

template <int N> class TArquivoKivoTipo {
public:
    static constexpr int Count = N;
    TArquivo& operator[](int i) { return campos_[static_cast<size_t>(i)]; }
    const TArquivo& operator[](int i) const { return campos_[static_cast<size_t>(i)]; }
    void limpa() { campos_.fill(TArquivo{}); }

private:
    std::array<TArquivo, N> campos_;
};

// Type 0: the header and the party responsible for the file. The last three slots are the
// writer's alone: the readers take nothing from them.
class TArquivoKivoTipoZero : public TArquivoKivoTipo<29> {
public:
    enum Campo {
        Sequencial,
        CoCgcCeiEstabelecimento,
        NuPrefixoEstabelecimento,
        Tipo,
        InReciboParaRespArquivo,
        CoCgcCeiResponsavel,
        InInscrResponsavel,
        NoResponsavelArquivo,
        EdLogradouroRespArquivo,
        NuLogradouroRespArquivo,
        TxComplementoRespArquivo,
        NoBairroRespArquivo,
        CoCepRespArquivo,
        CoMunicipioRespArquivo,
        NoMunicipioRespArquivo,
        SgUfRespArquivo,
        NuFoneDDD,
        NuFoneAssinante,
        InRetificacao,
        DaRetificacao,
        DaGeracao,
        TxEMailRespArquivo,
        NoResponsavelDeclaracao,
        CoCpfResponsavel,
        CoCrea,
        DaNascimentoRespArquivo,
        TextoFixo,   // "0550"
        MarcaVersao, // "V" and the version's minor and release numbers
        MarcaOrigem  // " P" written by the partition, "A " otherwise
    };
};

// Type 1: an establishment. One slot is described by neither layout.
class TArquivoKivoTipoUm : public TArquivoKivoTipo<52> {
public:
    enum Campo {
        Sequencial,
        CoCgcCeiEstabelecimento,
        NuPrefixoEstabelecimento,
        Tipo,
        NoRazaoEstabelecimento,
        EdEstabelecimento,
        NuEnderecoEstabelecimento,
        TxComplemEstabelecimento,
        NoBairroEstabelecimento,
        CoCepEstabelecimento,
        CoMunicipio,
        NoMunicEstabelecimento,
        SgUf,
        NuDDD,
        NuTelefone,
        TxEmailEstabelecimento,
        CoCnae2,
        CoNaturezaJuridica,
        NuProprietEstabelecimento,
        MeDataBase,
        InInscrEstabelecimento,
        InKivoNegEstabelecimento,
        CoCgcVinculado,
        AnBase,
        InPorte,
        InOptanteSimples,
        InParticipaPAT,
        NuVinculoPatMenor5,
        NuVinculoPatMaior5,
        PoServicoProprio,
        PoAdmCozinha,
        PoRefeicaoConvenio,
        PoRefeicaoTransportadora,
        PoCestaAlimento,
        PoAlimentacaoConvenio,
        InEncerramentoAtividade,
        DaEncerramentoAtividade,
        CoCNPJAssociativa,
        VaGlobalAssociativa,
        CoCNPJSindical,
        VaGlobalSindical,
        CoCNPJAssistencial,
        VaGlobalAssistencial,
        CoCNPJConfederativa,
        VaGlobalConfederativa,
        InAtividadeAnoBase,
        InCentralizada,
        CoCNPJCentralizada,
        InSindicalizada,
        TxUsoEstabelecimento,
        PrefixoCgcVinculado // the first two characters of the linked inscription; not read
    };
};

// Type 2: an employment bond.
class TArquivoKivoTipoDois : public TArquivoKivoTipo<87> {
public:
    enum Campo {
        Sequencial,
        CoCgcCeiEstabelecimento,
        NuPrefixoEstabelecimento,
        Tipo,
        CoPisPasepEmpregado,
        NoEmpregado,
        DaNascimentoEmpregado,
        CoNacionalidade,
        AnChegadaEmpregado,
        CoInstrucao,
        CoCpfEmpregado,
        NuCartTrabEmpregado,
        SeCartTrabEmpregado,
        DaAdmissaoEmpregado,
        CoTipoAdmissao,
        VaSalContratualEmpregado,
        CoTipoSalarioContratual,
        HoSemanaisEmpregado,
        CoCbo,
        CoVinculo,
        CoCausaDesligamento,
        DaDesligamentoEmpregado,
        VaJaneiroEmpregado,
        VaFevereiroEmpregado,
        VaMarcoEmpregado,
        VaAbrilEmpregado,
        VaMaioEmpregado,
        VaJunhoEmpregado,
        VaJulhoEmpregado,
        VaAgostoEmpregado,
        VaSetembroEmpregado,
        VaOutubroEmpregado,
        VaNovembroEmpregado,
        VaDezembroEmpregado,
        Va13AdiantamentoEmpregado,
        Me13AdiantamentoEmpregado,
        Va13ParcelaFinalEmpregado,
        Me13ParcelaFinalEmpregado,
        CoTipoRaca,
        InDeficienteFisico,
        CoDeficienteFisico,
        InAlvaraEmpregado,
        VaAvisoPrevioEmpregado,
        InSexo,
        CoMotivoPrimAfas,
        DaInicioprimeiroAfas,
        DaFinalPrimeiroAfas,
        CoMotivoSeguAfas,
        DaInicioSegundoAfas,
        DaFinalSegundoAfas,
        CoMotivoTercAfas,
        DaInicioTerceiroAfas,
        DaFinalTerceiroAfas,
        QtDiasAfas,
        VaGlobalFerias,
        VaGlobalBcoHoras,
        QtCompBcoHoras,
        VaGlobalDissidio,
        QtCompDissidio,
        VaGlobalGratificacoes,
        QtCompGratificacoes,
        VaGlobalMultas,
        CoCNPJPrimAssociativa,
        VaGlobalPrimAssociativa,
        CoCNPJSegAssociativa,
        VaGlobalSegAssociativa,
        CoCNPJSindical,
        VaGlobalSindical,
        CoCNPJAssistencial,
        VaGlobalAssistencial,
        CoCNPJConfederativa,
        VaGlobalConfederativa,
        CoMunicipioTrabalho,
        HoTrabalhadasJaneiro,
        HoTrabalhadasFevereiro,
        HoTrabalhadasMarco,
        HoTrabalhadasAbril,
        HoTrabalhadasMaio,
        HoTrabalhadasJunho,
        HoTrabalhadasJulho,
        HoTrabalhadasAgosto,
        HoTrabalhadasSetembro,
        HoTrabalhadasOutubro,
        HoTrabalhadasNovembro,
        HoTrabalhadasDezembro,
        InSindicalizadoVinculo,
        TxUsoEmpregado
    };
};

// Type 9: the trailer. One slot is described by neither layout.
class TArquivoKivoTipoNove : public TArquivoKivoTipo<10> {
public:
    enum Campo {
        Sequencial,
        CoCgcCeiEstabelecimento,
        NuPrefixoEstabelecimento,
        Tipo,
        TotalTipoUm,
        TotalTipoDois,
        Estatistica,
        NuRespostaPesquisa,
        Hashcode
    };
};

// The four record descriptors of one layout.
struct LayoutKivo {
    int tamanhoRegistro = kTamanhoRegistro;
    TArquivoKivoTipoZero zero;
    TArquivoKivoTipoUm um;
    TArquivoKivoTipoDois dois;
    TArquivoKivoTipoNove nove;
};

// The layout of the program's base year.
void CarregaLayoutAtual(LayoutKivo& layout);
// The previous year's layout: no birth date of the responsible, and the establishment's union
// values 8 characters wide, which moves every field after them.
void CarregaLayoutAnterior(LayoutKivo& layout);

// The field's characters, untrimmed. Empty for an undescribed slot, a length over 256 or a
// range past 65,536; cut short where the record is. Inline: the analysis takes every field of
// every record through it.
inline std::string_view Extrai(std::string_view registro, const TArquivo& campo) {
    if (!campo.descrito() || campo.tamanho > 256 || campo.posicao - 1 + campo.tamanho > 65536) return {};
    auto inicio = static_cast<size_t>(campo.posicao - 1);
    if (inicio >= registro.size()) return {};
    return registro.substr(inicio, static_cast<size_t>(campo.tamanho));
}

// The record type: the character at position 23 ('\0' for a shorter text).
char TipoRegistro(std::string_view registro);

// Writes `valor` into the field, left-aligned and blank-filled, cut to the field's length.
// `registro` must already hold the whole record.
void Coloca(std::string& registro, const TArquivo& campo, std::string_view valor);

} // namespace tevora::fileformat
