/*
 * Lays out the full (portrait) or summary (landscape) declaration report from ConsultaDeclaracao,
 * one position per step of the generated source. At a new establishment it emits a page break, the
 * page context, the responsible block and the establishment block. Then it writes one detailed
 * block per bond, or one row per bond in a table that stays open until the next establishment or
 * the end. The establishment block must come before its bonds because it loads EstadoExibicao with
 * the inscription type and closing year that the bonds' dismissal dates use.
 */
#include "reports/RelatorioDeclaracao.h"

#include "reports/Exibicao.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <memory>

namespace tevora::relatorios {

namespace {

using store::Registro;
using validacao::Apara;

// An empty PIS shows nothing instead of being passed to FormataPis.
std::string pis(const std::string& v) { return v.empty() ? "" : validacao::FormataPis(v); }

std::string dataOuTraco(const std::string& v) { return DisplayData(v); }

std::string telefone(const std::string& ddd, const std::string& numero) {
    std::string r = DisplayDDD(ddd);
    // The number is preceded by a space only when a DDD was shown; with neither, the result is
    // empty.
    if (!Apara(numero).empty()) r += (r.empty() ? "" : " ") + validacao::FormataTelefone(numero);
    return r;
}

// The non-empty parts, joined by `sep`.
std::string junta(std::initializer_list<std::string> partes, const std::string& sep = " ") {
    std::string r;
    for (const auto& p : partes)
        if (!Apara(p).empty()) r += (r.empty() ? "" : sep) + p;
    return r;
}

// The answer, and the kind of deficiency only when there is one.
std::string deficiencia(const std::string& indicador, const std::string& tipo) {
    const std::string resposta = DisplaySimNao(indicador);
    // The type is added only to a "1" answer with a type that is neither blank nor zeros. ("1",
    // "03") gives "Sim 03", while ("2", "03") gives "Não".
    if (indicador != "1" || Apara(tipo).empty() || validacao::SoZeros(tipo)) return resposta;
    return resposta + " " + Apara(tipo);
}

std::string afastamento(const std::string& motivo, const std::string& inicio, const std::string& fim) {
    // Without a reason the dates are ignored. Otherwise each date goes through DisplayDatas, so
    // ("10", "0103", "1504") gives "10 01/03 a 15/04" and an all-zero date shows "-".
    if (Apara(motivo).empty() || validacao::SoZeros(motivo)) return "-";
    return motivo + " " + DisplayDatas(inicio) + " a " + DisplayDatas(fim);
}

std::string comQuantidade(const std::string& valor, const std::string& quantidade) {
    std::string q = DisplayTrim(quantidade);
    // The count is added only when DisplayTrim gives neither "-" nor blank. Value "00012345" with
    // count "003" gives "123,45 (3)"; with count "000" it gives "123,45".
    return Apara(q).empty() || q == "-" ? DisplayValorTotal(valor) : DisplayValorTotal(valor) + " (" + q + ")";
}

std::string comDescricao(const std::string& codigo, const std::string& descricao) {
    // Only an empty description is left out; a blank one still adds a space after the code.
    return descricao.empty() ? codigo : codigo + " " + descricao;
}

Bloco responsavel(const Registro& r, EstadoExibicao& ex) {
    // The type must be stored before the next call masks the inscription with it.
    ex.GetTipoResponsavel(r["InInscrResponsavel"]);
    Bloco b = Bloco::titulo("Responsável pela declaração");
    b.maisCampos({{"Inscrição", ex.DisplayInscResponsavel(r["CoCgcCeiResponsavel"]), 4},
                  {"Nome/Razão social", r["NoResponsavelArquivo"], 8}});
    b.maisCampos({{"Logradouro", r["EdLogradouroRespArquivo"], 6},
                  {"Número", DisplayTrim(r["NuLogradouroRespArquivo"]), 2},
                  {"Complemento", r["TxComplementoRespArquivo"], 4}});
    b.maisCampos({{"Bairro", r["NoBairroRespArquivo"], 3},
                  {"CEP", DisplayCep(r["CoCepRespArquivo"]), 2},
                  {"Município", comDescricao(r["CoMunicipioRespArquivo"], r["NoMunicipioRespArquivo"]), 5},
                  {"UF", r["SgUfRespArquivo"], 2}});
    b.maisCampos(
        {{"Telefone", telefone(r["NuFoneDDD"], r["NuFoneAssinante"]), 3}, {"E-mail", r["TxEMailRespArquivo"], 9}});
    b.maisCampos({{"Responsável", r["NoResponsavelDeclaracao"], 6},
                  {"CPF", r["CoCpfResponsavel"].empty() ? "" : DisplayCPF(r["CoCpfResponsavel"]), 3},
                  {"Nascimento", dataOuTraco(r["DaNascimentoRespArquivo"]), 3}});
    return b;
}

Bloco estabelecimento(const Registro& e, EstadoExibicao& ex, std::int64_t vinculos) {
    // The type and closing year are stored before any field is built. GetAnoEncerramento returns
    // the shown date used in "Data de encerramento" and keeps the year for the bonds that follow.
    ex.GetTipoEstabelecimento(e["InInscrEstabelecimento"]);
    std::string encerramento = ex.GetAnoEncerramento(e["DaEncerramentoAtividade"]);
    Bloco b = Bloco::titulo("Estabelecimento");
    b.maisCampos({{"Inscrição", ex.DisplayCGCCei(e["CoCgcCeiEstabelecimento"]), 4},
                  {"Prefixo", e["NuPrefixoEstabelecimento"], 2},
                  {"CEI vinculado", e["CoCgcVinculado"].empty() ? "" : DisplayCeiVinculado(e["CoCgcVinculado"]), 4},
                  {"Vínculos", std::to_string(vinculos), 2}});
    b.maisCampos({{"Razão social", DisplayBranco(e["NoRazaoEstabelecimento"]), 12}});
    b.maisCampos({{"Logradouro", e["EdEstabelecimento"], 6},
                  {"Número", DisplayTrim(e["NuEnderecoEstabelecimento"]), 2},
                  {"Complemento", e["TxComplemEstabelecimento"], 4}});
    b.maisCampos({{"Bairro", e["NoBairroEstabelecimento"], 3},
                  {"CEP", DisplayCep(e["CoCepEstabelecimento"]), 2},
                  {"Município", comDescricao(e["CoMunicipio"], e["NoMunicEstabelecimento"]), 5},
                  {"UF", e["SgUf"], 2}});
    b.maisCampos({{"Telefone", telefone(e["NuDDD"], e["NuTelefone"]), 3}, {"E-mail", e["TxEmailEstabelecimento"], 9}});
    b.maisCampos({{"CNAE 2.0", e["CoCnae2"], 3},
                  {"Natureza jurídica", e["CoNaturezaJuridica"], 3},
                  {"Proprietários", DisplayTrim(e["NuProprietEstabelecimento"]), 3},
                  {"Data-base", validacao::NomeMes(e["MeDataBase"]), 3}});
    b.maisCampos({{"Porte", e["InPorte"], 3},
                  {"Optante do Simples", DisplaySimNao(e["InOptanteSimples"]), 3},
                  {"Sem empregados", DisplaySimNao(e["InKivoNegEstabelecimento"]), 3},
                  {"Atividade no ano-base", DisplaySimNao(e["InAtividadeAnoBase"]), 3}});
    b.maisCampos({{"Encerramento", DisplaySimNao(e["InEncerramentoAtividade"]), 3},
                  {"Data de encerramento", encerramento, 3},
                  {"Centralizada", DisplaySimNao(e["InCentralizada"]), 3},
                  {"CNPJ centralizador", DisplayCNPJ(e["CoCNPJCentralizada"]), 3}});
    b.maisCampos({{"Participa do PAT", DisplaySimNao(e["InParticipaPAT"]), 3},
                  {"Vínculos PAT até 5 SM", DisplayTrim(e["NuVinculoPatMenor5"]), 4},
                  {"Vínculos PAT acima de 5 SM", DisplayTrim(e["NuVinculoPatMaior5"]), 5}});
    // The six PAT percentages are each two wide, filling a row of 12.
    b.maisCampos({{"Serviço próprio", DisplayTrimPAT(e["PoServicoProprio"]), 2},
                  {"Adm. cozinha", DisplayTrimPAT(e["PoAdmCozinha"]), 2},
                  {"Refeição convênio", DisplayTrimPAT(e["PoRefeicaoConvenio"]), 2},
                  {"Refeição transp.", DisplayTrimPAT(e["PoRefeicaoTransportadora"]), 2},
                  {"Cesta alimento", DisplayTrimPAT(e["PoCestaAlimento"]), 2},
                  {"Alim. convênio", DisplayTrimPAT(e["PoAlimentacaoConvenio"]), 2}});
    b.maisCampos(
        {{"Sindicalizada", DisplaySimNao(e["InSindicalizada"]), 3}, {"Uso da empresa", e["TxUsoEstabelecimento"], 9}});
    b.maisCampos({{"Contrib. associativa", DisplayCNPJ(e["CoCNPJAssociativa"]), 4},
                  {"Valor", DisplayRemuneracao(e["VaGlobalAssociativa"]), 2},
                  {"Contrib. sindical", DisplayCNPJ(e["CoCNPJSindical"]), 4},
                  {"Valor", DisplayRemuneracao(e["VaGlobalSindical"]), 2}});
    b.maisCampos({{"Contrib. assistencial", DisplayCNPJ(e["CoCNPJAssistencial"]), 4},
                  {"Valor", DisplayRemuneracao(e["VaGlobalAssistencial"]), 2},
                  {"Contrib. confederativa", DisplayCNPJ(e["CoCNPJConfederativa"]), 4},
                  {"Valor", DisplayRemuneracao(e["VaGlobalConfederativa"]), 2}});
    return b;
}

// kMeses and kAbrev are parallel by index. kMeses is spliced into column names such as
// "VaMarcoEmpregado" and "HoTrabalhadasMarco", so its spelling must match those columns.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kAbrev[] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

Bloco vinculoCompleto(const Registro& v, const EstadoExibicao& ex) {
    Bloco b;
    b.maisEspaco();
    b.maisTexto("PIS/PASEP " + pis(v["CoPisPasepEmpregado"]) + "   " + v["NoEmpregado"], true);
    b.maisCampos({{"Nascimento", dataOuTraco(v["DaNascimentoEmpregado"]), 2},
                  {"Sexo",
                   v["InSexo"] == "1"   ? "Masculino"
                   : v["InSexo"] == "2" ? "Feminino"
                                        : v["InSexo"],
                   2},
                  {"Nacionalidade", v["CoNacionalidade"], 2},
                  {"Chegada", DisplayTrim(v["AnChegadaEmpregado"]), 2},
                  {"Instrução", v["CoInstrucao"], 2},
                  {"Raça/cor", v["CoTipoRaca"], 2}});
    b.maisCampos({{"CPF", v["CoCpfEmpregado"].empty() ? "" : DisplayCPF(v["CoCpfEmpregado"]), 3},
                  {"CTPS",
                   junta({validacao::FormataCarteira(v["NuCartTrabEmpregado"]),
                          validacao::FormataCarteira(v["SeCartTrabEmpregado"])},
                         " / "),
                   3},
                  {"Admissão", dataOuTraco(v["DaAdmissaoEmpregado"]), 2},
                  {"Tipo admissão", v["CoTipoAdmissao"], 2},
                  {"Vínculo", v["CoVinculo"], 2}});
    b.maisCampos({{"CBO", v["CoCbo"], 2},
                  {"Salário contratual", DisplayRemuneracao(v["VaSalContratualEmpregado"]), 3},
                  {"Tipo salário", v["CoTipoSalarioContratual"], 2},
                  {"Horas semanais", DisplayTrim(v["HoSemanaisEmpregado"]), 2},
                  {"Município trab.", DisplayCodMunicipio(v["CoMunicipioTrabalho"]), 3}});
    // The year comes from the state that estabelecimento() loaded for this bond's establishment.
    b.maisCampos({{"Desligamento", ex.DisplayDataDeslig(v["DaDesligamentoEmpregado"]), 3},
                  {"Causa", v["CoCausaDesligamento"], 2},
                  {"Aviso prévio", DisplayRemuneracao(v["VaAvisoPrevioEmpregado"]), 3},
                  {"Deficiência", deficiencia(v["InDeficienteFisico"], v["CoDeficienteFisico"]), 2},
                  {"Alvará", DisplaySimNao(v["InAlvaraEmpregado"]), 2}});
    b.maisCampos(
        {{"Afast. 1", afastamento(v["CoMotivoPrimAfas"], v["DaInicioprimeiroAfas"], v["DaFinalPrimeiroAfas"]), 3},
         {"Afast. 2", afastamento(v["CoMotivoSeguAfas"], v["DaInicioSegundoAfas"], v["DaFinalSegundoAfas"]), 3},
         {"Afast. 3", afastamento(v["CoMotivoTercAfas"], v["DaInicioTerceiroAfas"], v["DaFinalTerceiroAfas"]), 3},
         {"Dias", DisplayTrim(v["QtDiasAfas"]), 3}});
    // Two rows of six months: row 0 covers months 0-5 and row 1 covers months 6-11, each cell two
    // wide. For example, m = 2 reads "VaMarcoEmpregado".
    for (int linha = 0; linha < 2; ++linha) {
        std::vector<Celula> c;
        for (int m = linha * 6; m < linha * 6 + 6; ++m)
            c.push_back({kAbrev[m], DisplayRemuneracao(v[std::string("Va") + kMeses[m] + "Empregado"]), 2});
        b.maisCampos(std::move(c));
    }
    b.maisCampos({{"13º adiant.", DisplayRemuneracao(v["Va13AdiantamentoEmpregado"]), 3},
                  {"Mês", v["Me13AdiantamentoEmpregado"], 3},
                  {"13º final", DisplayRemuneracao(v["Va13ParcelaFinalEmpregado"]), 3},
                  {"Mês", v["Me13ParcelaFinalEmpregado"], 3}});
    // These global values use DisplayValorTotal's eight-digit layout, while salaries and the
    // monthly amounts use the nine-digit one.
    b.maisCampos({{"Férias", DisplayValorTotal(v["VaGlobalFerias"]), 3},
                  {"Banco de horas", comQuantidade(v["VaGlobalBcoHoras"], v["QtCompBcoHoras"]), 3},
                  {"Dissídio", comQuantidade(v["VaGlobalDissidio"], v["QtCompDissidio"]), 3},
                  {"Multas", DisplayValorTotal(v["VaGlobalMultas"]), 3}});
    b.maisCampos({{"Gratificações", comQuantidade(v["VaGlobalGratificacoes"], v["QtCompGratificacoes"]), 3},
                  {"Sindicalizado", DisplaySimNao(v["InSindicalizadoVinculo"]), 3},
                  {"Uso da empresa", v["TxUsoEmpregado"], 6}});
    b.maisCampos(
        {{"Sindical", junta({DisplayCNPJ(v["CoCNPJSindical"]), DisplayValorTotal(v["VaGlobalSindical"])}), 4},
         {"Associativa 1",
          junta({DisplayCNPJ(v["CoCNPJPrimAssociativa"]), DisplayValorTotal(v["VaGlobalPrimAssociativa"])}), 4},
         {"Associativa 2",
          junta({DisplayCNPJ(v["CoCNPJSegAssociativa"]), DisplayValorTotal(v["VaGlobalSegAssociativa"])}), 4}});
    b.maisCampos({{"Assistencial",
                   junta({DisplayCNPJ(v["CoCNPJAssistencial"]), DisplayValorTotal(v["VaGlobalAssistencial"])}), 4},
                  {"Confederativa",
                   junta({DisplayCNPJ(v["CoCNPJConfederativa"]), DisplayValorTotal(v["VaGlobalConfederativa"])}), 4}});
    std::vector<Celula> horas;
    for (int m = 0; m < 12; ++m)
        horas.push_back({kAbrev[m], DisplayTrim(v[std::string("HoTrabalhadas") + kMeses[m]]), 1});
    // This full-width cell with an empty value serves as the caption for the twelve one-wide hour
    // cells below it.
    b.maisCampos({{"Horas trabalhadas por mês", "", 12}});
    b.maisCampos(std::move(horas));
    return b;
}

// The nine columns are in the same order as the nine cells of vinculoResumido.
std::vector<ColunaTabela> colunasResumo() {
    return {{"PIS/PASEP", 14},
            {"Nome do empregado", 34},
            {"Nascimento", 10, Alinhamento::Centro},
            {"Admissão", 10, Alinhamento::Centro},
            {"Desligamento", 11, Alinhamento::Centro},
            {"CBO", 7, Alinhamento::Centro},
            {"Vínculo", 7, Alinhamento::Centro},
            {"Salário contratual", 14, Alinhamento::Direita},
            {"Uso da empresa", 13}};
}

Bloco vinculoResumido(const Registro& v, const EstadoExibicao& ex) {
    // The dismissal date uses the closing year that the state holds for the current establishment.
    return Bloco::linha({pis(v["CoPisPasepEmpregado"]), v["NoEmpregado"], dataOuTraco(v["DaNascimentoEmpregado"]),
                         dataOuTraco(v["DaAdmissaoEmpregado"]), ex.DisplayDataDeslig(v["DaDesligamentoEmpregado"]),
                         v["CoCbo"], v["CoVinculo"], DisplayRemuneracao(v["VaSalContratualEmpregado"]),
                         v["TxUsoEmpregado"]});
}

} // namespace

Documento RelatorioDeclaracao(store::Banco& banco, SelecaoDeclaracao selecao, const ParametrosDeclaracao& p,
                              bool completo) {
    Documento d;
    // The full report is named RelatorioCompleto and printed in portrait; the summary is
    // RelatorioResumido in landscape.
    d.nome = completo ? "RelatorioCompleto" : "RelatorioResumido";
    d.titulo = p.tipoRelatorio;
    d.subtitulo = {"Ano-Base " + p.anoBase + "  -  Versão " + p.versao + "  -  Classificação: " + p.classificacao};
    // The CREA line is added only when the code is not blank.
    if (!Apara(p.coCrea).empty()) d.subtitulo.push_back("CREA " + p.coCrea);
    d.orientacao = completo ? Orientacao::Retrato : Orientacao::Paisagem;
    // Both callbacks share the query, the display state and the open-table flag, so these live
    // across steps and the restart callback can reset them.
    auto consulta = std::make_shared<ConsultaDeclaracao>(banco, std::move(selecao));
    auto estado = std::make_shared<EstadoExibicao>(p.anoBase);
    auto emTabela = std::make_shared<bool>(false);
    // The base year is copied so the restart callback does not rely on p still existing.
    std::string anoBase = p.anoBase;
    d.fonte = std::make_shared<FonteGerada>(
        [consulta, estado, emTabela, anoBase] {
            // A restart rewinds the query, rebuilds the state to clear the types and closing year,
            // and marks no table open, so a second reading starts like the first.
            consulta->reinicia();
            *estado = EstadoExibicao(anoBase);
            *emTabela = false;
        },
        [consulta, estado, emTabela, completo](std::vector<Bloco>& saida) {
            // At the end, a summary table that is still open is closed, and false ends the source.
            if (!consulta->proxima()) {
                if (*emTabela) saida.push_back(Bloco::fimTabela());
                *emTabela = false;
                return false;
            }
            if (consulta->novoEstabelecimento()) {
                const Registro& e = consulta->estabelecimento();
                // The previous establishment's summary table is closed before the page break.
                if (*emTabela) saida.push_back(Bloco::fimTabela());
                *emTabela = false;
                saida.push_back(Bloco::quebra());
                // The type is stored before the page context so that the inscription is masked by
                // this establishment's own type.
                estado->GetTipoEstabelecimento(e["InInscrEstabelecimento"]);
                saida.push_back(Bloco::contextoDePagina(
                    "Estabelecimento " + estado->DisplayCGCCei(e["CoCgcCeiEstabelecimento"]) + "  Prefixo " +
                    e["NuPrefixoEstabelecimento"] + "  " + e["NoRazaoEstabelecimento"]));
                saida.push_back(responsavel(consulta->responsavel(), *estado));
                saida.push_back(estabelecimento(e, *estado, consulta->vinculosDoEstabelecimento()));
                // The heading and, in the summary, the table are opened only when the first
                // position has a bond. An establishment without bonds gets neither, and emTabela
                // stays false.
                if (consulta->vinculo()) {
                    saida.push_back(Bloco::titulo("Empregados/Servidores"));
                    if (!completo) {
                        saida.push_back(Bloco::tabela(colunasResumo()));
                        *emTabela = true;
                    }
                }
            }
            // Every position with a bond adds its block or row, including the first one of a new
            // establishment, which comes after that establishment's header blocks.
            if (const Registro* v = consulta->vinculo())
                saida.push_back(completo ? vinculoCompleto(*v, *estado) : vinculoResumido(*v, *estado));
            return true;
        });
    return d;
}

} // namespace tevora::relatorios
