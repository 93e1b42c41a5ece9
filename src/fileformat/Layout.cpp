/*
 * Fills the fixed-width layout of the current file format: the header (type 0), the establishment
 * (type 1), the bond (type 2, loaded through carregaTipoDois) and the trailer (type 9). Each field
 * slot gets a label, a 1-based start, a width, a kind, its store column and a value for when it is
 * empty. The previous-year layout starts as a copy of the current one and then shifts the
 * establishment fields that were narrower that year. Coloca writes a value into its slot's span of
 * a record, and TipoRegistro reads the type character at position 23.
 */
#include "fileformat/Layout.h"

#include "fileformat/LayoutTabela.h"

#include "base/Constantes.h"

#include <algorithm>

namespace tevora::fileformat {

namespace {

using Z = TArquivoKivoTipoZero;
using U = TArquivoKivoTipoUm;
using D = TArquivoKivoTipoDois;
using C = TArquivoKivoTipoNove;

// These pin the listed slots at fixed distances from each enum's Count, so inserting an enumerator
// after them fails to compile.
static_assert(Z::MarcaOrigem == Z::Count - 1);
static_assert(U::PrefixoCgcVinculado == U::Count - 2);
static_assert(D::TxUsoEmpregado == D::Count - 1);
static_assert(C::Hashcode == C::Count - 2);

using namespace tabela;

void carregaZero(Z& z) {
    z.limpa();
    // comuns sets the fields shared by all record types, with this record's labels and its type
    // character "0". The fields here start at position 24.
    comuns(z, "CGC/CEI/CNPJ", "Prefixo", "0");
    // Each entry gives a slot, a label, a 1-based start, a width, a kind, a store column and a
    // value for when empty. Starts follow one another by width, e.g. CoCgcCeiResponsavel at 25 +
    // 14 = TipoInscricao at 39. TextoFixo sits at 357–360, just before the CPF at 361, although it
    // is listed last.
    preenche(z, {
                    {Z::InReciboParaRespArquivo, "InReciboDefinitivo", 24, 1, A, "InReciboParaRespArquivo", ""},
                    {Z::CoCgcCeiResponsavel, "CGC/CEI/CNPJResp", 25, 14, N, "CoCgcCeiResponsavel", ""},
                    {Z::InInscrResponsavel, "TipoInscricao", 39, 1, N, "InInscrResponsavel", ""},
                    {Z::NoResponsavelArquivo, "Nome/Firma/Razão Social", 40, 40, A, "NoResponsavelArquivo", ""},
                    {Z::EdLogradouroRespArquivo, "Endereco do Responsavel", 80, 40, A, "EdLogradouroRespArquivo", ""},
                    {Z::NuLogradouroRespArquivo, "Numero", 120, 6, A, "NuLogradouroRespArquivo", ""},
                    {Z::TxComplementoRespArquivo, "Complemento", 126, 21, A, "TxComplementoRespArquivo", ""},
                    {Z::NoBairroRespArquivo, "Bairro", 147, 19, A, "NoBairroRespArquivo", ""},
                    {Z::CoCepRespArquivo, "CEP", 166, 8, N, "CoCepRespArquivo", ""},
                    {Z::CoMunicipioRespArquivo, "Codigo do Municipio", 174, 7, N, "CoMunicipioRespArquivo", ""},
                    {Z::NoMunicipioRespArquivo, "Nome do Municipio", 181, 30, A, "NoMunicipioRespArquivo", ""},
                    {Z::SgUfRespArquivo, "UF", 211, 2, A, "SgUfRespArquivo", ""},
                    {Z::NuFoneDDD, "DDDTelefone", 213, 2, N, "NuFoneDDD", ""},
                    {Z::NuFoneAssinante, "NuTelefone", 215, 8, N, "NuFoneAssinante", ""},
                    {Z::InRetificacao, "Indicador de Retificação", 223, 1, N, "InRetificacao", ""},
                    {Z::DaRetificacao, "Data de Retificação", 224, 8, D8, "DaRetificacao", "00000000"},
                    {Z::DaGeracao, "Data de geracao do arquivo", 232, 8, D8, "DaGeracao", ""},
                    {Z::TxEMailRespArquivo, "e-mail do responsavel", 240, 45, A, "TxEMailRespArquivo", ""},
                    {Z::NoResponsavelDeclaracao, "Nome do responsavel", 285, 52, A, "NoResponsavelDeclaracao", ""},
                    {Z::CoCpfResponsavel, "CPF do responsavel", 361, 11, N, "CoCpfResponsavel", ""},
                    {Z::CoCrea, "Retifica o CREA", 372, 12, N, "CoCrea", "000000000000"},
                    {Z::DaNascimentoRespArquivo, "Data de Nascimento do Responsavel", 384, 8, D8,
                     "DaNascimentoRespArquivo", ""},
                    {Z::TextoFixo, "", 357, 4, N, "", ""},
                    {Z::MarcaVersao, "", 392, 5, A, "", ""},
                    {Z::MarcaOrigem, "", 397, 2, A, "", ""},
                });
    // These two slots are given fixed values after the table is filled.
    z[Z::InReciboParaRespArquivo].fixo = "1";
    z[Z::TextoFixo].fixo = "0550";
}

void carregaUm(U& u) {
    u.limpa();
    comuns(u, "CNPJ/CEI", "Prefixo", "1");
    // The type-one fields also run on by width, up to InSindicalizada at 449. TxUsoEstabelecimento
    // at 539 with width 12 ends at position 550, the record's last. PrefixoCgcVinculado has no
    // store column.
    preenche(
        u,
        {
            {U::NoRazaoEstabelecimento, "Nome/Firma/Razão Social", 24, 52, A, "NoRazaoEstabelecimento", ""},
            {U::EdEstabelecimento, "Endereco", 76, 40, A, "EdEstabelecimento", ""},
            {U::NuEnderecoEstabelecimento, "Numero", 116, 6, A, "NuEnderecoEstabelecimento", ""},
            {U::TxComplemEstabelecimento, "Complemento", 122, 21, A, "TxComplemEstabelecimento", ""},
            {U::NoBairroEstabelecimento, "Bairro", 143, 19, A, "NoBairroEstabelecimento", ""},
            {U::CoCepEstabelecimento, "CEP", 162, 8, N, "CoCepEstabelecimento", ""},
            {U::CoMunicipio, "Código do Município", 170, 7, N, "CoMunicipio", ""},
            {U::NoMunicEstabelecimento, "Nome do Municipio", 177, 30, A, "NoMunicEstabelecimento", ""},
            {U::SgUf, "Sigla da UF", 207, 2, A, "SgUf", ""},
            {U::NuDDD, "DDD do Telefone", 209, 2, N, "NuDDD", ""},
            {U::NuTelefone, "Número do Telefone", 211, 8, N, "NuTelefone", ""},
            {U::TxEmailEstabelecimento, "E-mail do Estabelecimento", 219, 45, A, "TxEmailEstabelecimento", ""},
            {U::CoCnae2, "CNAE", 264, 7, N, "CoCnae2", ""},
            {U::CoNaturezaJuridica, "Natureza Jurídica", 271, 4, N, "CoNaturezaJuridica", ""},
            {U::NuProprietEstabelecimento, "Número de Proprietarios", 275, 2, N, "NuProprietEstabelecimento", ""},
            {U::MeDataBase, "Data Base", 277, 2, N, "MeDataBase", ""},
            {U::InInscrEstabelecimento, "Tipo de inscrição do estabelecimento", 279, 1, N, "InInscrEstabelecimento",
             ""},
            {U::InKivoNegEstabelecimento, "Tipo de KIVO", 280, 1, N, "InKivoNegEstabelecimento", ""},
            {U::PrefixoCgcVinculado, "", 281, 2, N, "", ""},
            {U::CoCgcVinculado, "Matrícula CEI vinculada a uma inscrição CNPJ", 283, 12, N, "CoCgcVinculado", ""},
            {U::AnBase, "", 295, 4, N, "AnBase", ""}, // labelled with the layout's own year
            {U::InPorte, "Porte da Empresa", 299, 1, N, "InPorte", ""},
            {U::InOptanteSimples, "Optante pelo Simples", 300, 1, N, "InOptanteSimples", ""},
            {U::InParticipaPAT, "PAT", 301, 1, N, "InParticipaPAT", ""},
            {U::NuVinculoPatMenor5, "Vinculos do PAT até 5 salarios minimos", 302, 6, N, "NuVinculoPatMenor5",
             "000000"},
            {U::NuVinculoPatMaior5, "Vinculos do PAT acima de 5 salarios minimos", 308, 6, N, "NuVinculoPatMaior5",
             "000000"},
            {U::PoServicoProprio, "% Empregados serviço próprio", 314, 3, N, "PoServicoProprio", "000"},
            {U::PoAdmCozinha, "% Empregados Administração Cozinha", 317, 3, N, "PoAdmCozinha", "000"},
            {U::PoRefeicaoConvenio, "% Empregados Refeição Convenio", 320, 3, N, "PoRefeicaoConvenio", "000"},
            {U::PoRefeicaoTransportadora, "% Empregados Refeição Transportadora", 323, 3, N, "PoRefeicaoTransportadora",
             "000"},
            {U::PoCestaAlimento, "% Empregados Cesta Alimento", 326, 3, N, "PoCestaAlimento", "000"},
            {U::PoAlimentacaoConvenio, "% Empregados Alimentação Convenio", 329, 3, N, "PoAlimentacaoConvenio", "000"},
            {U::InEncerramentoAtividade, "Indicador Encerramento Atividade", 332, 1, N, "InEncerramentoAtividade", "2"},
            {U::DaEncerramentoAtividade, "Data Encerramento Atividade", 333, 8, D8, "DaEncerramentoAtividade",
             "00000000"},
            {U::CoCNPJAssociativa, "CNPJ da entidade sindical patronal beneficiada pela contribuição associativa", 341,
             14, N, "CoCNPJAssociativa", kZeros14},
            {U::VaGlobalAssociativa, "Valor global acumulado e repassado como contribuição associativa", 355, 9, V,
             "VaGlobalAssociativa", "000000000"},
            {U::CoCNPJSindical, "CNPJ da entidade sindical patronal beneficiada pela contribuição sindical", 364, 14, N,
             "CoCNPJSindical", kZeros14},
            {U::VaGlobalSindical, "Valor global acumulado e repassado como contribuição sindical", 378, 9, V,
             "VaGlobalSindical", "000000000"},
            {U::CoCNPJAssistencial,
             "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
             "(assistencial)",
             387, 14, N, "CoCNPJAssistencial", kZeros14},
            {U::VaGlobalAssistencial,
             "Valor global acumulado e repassado como contribuição prevista na negociação coletiva "
             "(assistencial)",
             401, 9, V, "VaGlobalAssistencial", "000000000"},
            {U::CoCNPJConfederativa,
             "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
             "(confederativa)",
             410, 14, N, "CoCNPJConfederativa", kZeros14},
            {U::VaGlobalConfederativa,
             "Valor global acumulado e repassado como contribuição prevista na negociação coletiva "
             "(confederativa)",
             424, 9, V, "VaGlobalConfederativa", "000000000"},
            {U::InAtividadeAnoBase, "Esteve em Atividade no ano base", 433, 1, N, "InAtividadeAnoBase", ""},
            {U::InCentralizada, "Indicador Centralizada", 434, 1, N, "InCentralizada", "2"},
            {U::CoCNPJCentralizada, "CNPJ Centralizadora", 435, 14, N, "CoCNPJCentralizada", kZeros14},
            {U::InSindicalizada, "Indicador Sindicalizada", 449, 1, N, "InSindicalizada", "2"},
            {U::TxUsoEstabelecimento, "Reservado para informação de uso exclusivo da empresa", 539, 12, A,
             "TxUsoEstabelecimento", ""},
        });
}

void carregaNove(C& c) {
    c.limpa();
    comuns(c, "Inscricao CNPJ/CEI do último", "Prefixo do último", "9");
    // Only NuRespostaPesquisa maps to a store column; the counts, Estatística and Hashcode do not.
    // Hashcode at 519 with width 32 ends at 550.
    preenche(c, {
                    {C::TotalTipoUm, "Total de registros do tipo 1", 24, 6, N, "", ""},
                    {C::TotalTipoDois, "Total de registros do tipo 2", 30, 6, N, "", ""},
                    {C::Estatistica, "Estatística", 36, 2, N, "", ""},
                    {C::NuRespostaPesquisa, "Pesquisa", 38, 22, A, "NuRespostaPesquisa", ""},
                    {C::Hashcode, "Hashcode", 519, 32, A, "", ""},
                });
}

} // namespace

void carregaTipoDois(TArquivoKivoTipoDois& d); // LayoutTipoDois.cpp

void CarregaLayoutAtual(LayoutKivo& layout) {
    // The record size is the single kTamanhoRegistro for every type.
    layout.tamanhoRegistro = kTamanhoRegistro;
    carregaZero(layout.zero);
    carregaUm(layout.um);
    // The AnBase label is set after carregaUm, which leaves it empty, and CarregaLayoutAnterior
    // overrides it again.
    layout.um[U::AnBase].rotulo = std::string(kTextoAnoBase);
    carregaTipoDois(layout.dois);
    carregaNove(layout.nove);
}

void CarregaLayoutAnterior(LayoutKivo& layout) {
    CarregaLayoutAtual(layout);
    // The previous-year header has no birth-date slot: it is reset to an empty TArquivo.
    layout.zero[Z::DaNascimentoRespArquivo] = TArquivo{};
    layout.um[U::AnBase].rotulo = std::string(kTextoAnoAnterior);
    // Only the start and width change. Labels, kinds and store columns stay as the current layout
    // set them.
    auto move = [&](int slot, int posicao, int tamanho) {
        layout.um[slot].posicao = posicao;
        layout.um[slot].tamanho = tamanho;
    };
    move(U::CoCNPJAssociativa, 341, 14);
    // Each global value is one character narrower (8 instead of 9), so every later field moves
    // back one more. After four such values, InSindicalizada moves from 449 to 445.
    move(U::VaGlobalAssociativa, 355, 8);
    move(U::CoCNPJSindical, 363, 14);
    move(U::VaGlobalSindical, 377, 8);
    move(U::CoCNPJAssistencial, 385, 14);
    move(U::VaGlobalAssistencial, 399, 8);
    move(U::CoCNPJConfederativa, 407, 14);
    move(U::VaGlobalConfederativa, 421, 8);
    move(U::InAtividadeAnoBase, 429, 1);
    move(U::InCentralizada, 430, 1);
    move(U::CoCNPJCentralizada, 431, 14);
    move(U::InSindicalizada, 445, 1);
    // Their empty value shrinks to eight zeros to match the new width.
    for (int slot : {U::VaGlobalAssociativa, U::VaGlobalSindical, U::VaGlobalAssistencial, U::VaGlobalConfederativa})
        layout.um[slot].seVazio = "00000000";
}

// The type character is the 23rd of the record (index 22). A shorter string yields '\0'.
char TipoRegistro(std::string_view registro) { return registro.size() >= 23 ? registro[22] : '\0'; }

void Coloca(std::string& registro, const TArquivo& campo, std::string_view valor) {
    // A slot that is not described writes nothing.
    if (!campo.descrito()) return;
    auto inicio = static_cast<size_t>(campo.posicao - 1);
    auto tamanho = static_cast<size_t>(campo.tamanho);
    // A record too short for the field is blank-filled up to the field's end, so fields can be
    // placed in any order.
    if (inicio + tamanho > registro.size()) registro.resize(inicio + tamanho, ' ');
    valor = valor.substr(0, std::min(valor.size(), tamanho));
    registro.replace(inicio, valor.size(), valor);
    // The value is truncated to the width and blank-filled after. With start 40 and width 40,
    // "ACME" fills indexes 39–42 and blanks fill 43–78.
    std::fill_n(registro.begin() + static_cast<std::ptrdiff_t>(inicio + valor.size()), tamanho - valor.size(), ' ');
}

} // namespace tevora::fileformat
