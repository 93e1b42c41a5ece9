/*
 * Turns the rows of the te8Resp, te8Emp and te8Vinc work tables into read-only forms (Ficha:
 * titled groups of labelled fields), and lists the establishments of a file and the bonds of one
 * establishment. Raw fixed-width column texts go through the display helpers (dates, cents,
 * counts, phones, CEP, inscriptions) or, for codes, through a reference table lookup that fills
 * the field's description. Each read of the database opens its table while a store::Liberacao is
 * held on the same Banco. Bonds come either straight from an index range (by PIS/PASEP) or from a
 * sorted list of row ids that ListaPorIds later reads a window at a time.
 */
#include "fileformat/ConsultaArquivo.h"

#include "store/Consulta.h"
#include "store/Referencias.h"
#include "store/Tabela.h"
#include "validation/Formatos.h"
#include "validation/Geral.h"

#include <algorithm>
#include <tuple>

namespace tevora::fileformat {

using store::Registro;
using validacao::Apara;
using validacao::FormataInscricao;
using validacao::Trecho;
using validacao::VazioOuZeros;
using Tipo = CampoFicha::Tipo;

// Searches the groups in order and each group's fields in order, so if a name were repeated the
// first match would win; the pointer points into this Ficha and is only good while the Ficha is
// alive and its vectors are unchanged.
const CampoFicha* Ficha::campo(const std::string& nome) const {
    for (const auto& g : grupos)
        for (const auto& c : g.campos)
            if (c.nome == nome) return &c;
    return nullptr;
}

// A four-character value is split into two pairs joined by a slash, e.g. "1503" gives "15/03". Any
// other non-blank length goes to FormataData.
std::string DataExibida(const std::string& data) {
    if (VazioOuZeros(data)) return {};
    if (data.size() == 4) return Trecho(data, 1, 2) + "/" + Trecho(data, 3, 2);
    return validacao::FormataData(data);
}

// FormataValorCentavos may pad its result, so the text is trimmed before display; blank or
// all-zero amounts show nothing rather than a zero value.
std::string ValorExibido(const std::string& valor) {
    if (VazioOuZeros(valor)) return {};
    return Apara(validacao::FormataValorCentavos(valor));
}

// Trimming comes first so that spaces around the digits do not hide the leading zeros, e.g. " 0042
// " gives "42"; the all-zero case has already returned empty, so this never yields an empty string
// from zeros.
std::string NumeroExibido(const std::string& numero) {
    if (VazioOuZeros(numero)) return {};
    return validacao::TiraZerosEsquerda(Apara(numero));
}

// Each part is added only when it is not blank or zeros: ddd "061" with a number gives "(61) "
// followed by the formatted number, a number alone has no parentheses, and a DDD alone is just
// "(61)".
std::string TelefoneExibido(const std::string& ddd, const std::string& numero) {
    std::string r;
    if (!VazioOuZeros(ddd)) r = "(" + validacao::TiraZerosEsquerda(Apara(ddd)) + ")";
    // The separating space is added only when the DDD part was written first.
    if (!VazioOuZeros(numero)) r += (r.empty() ? "" : " ") + validacao::FormataTelefone(Apara(numero));
    return r;
}

// Uses the same inscription formatter as the responsible's inscription, always with type "3".
std::string CeiVinculadoExibido(const std::string& vinculado) {
    if (VazioOuZeros(vinculado)) return {};
    return FormataInscricao(vinculado, "3");
}

namespace {

// A CNPJ of a contribution or a centralising entity: empty when zeros.
std::string CnpjExibido(const std::string& cnpj) {
    return VazioOuZeros(cnpj) ? std::string() : FormataInscricao(cnpj, "1");
}

// Only an eight-character CEP gets the hyphen, e.g. "70000000" gives "70000-000"; any other length
// is shown unchanged.
std::string CepExibido(const std::string& cep) {
    if (VazioOuZeros(cep)) return {};
    return cep.size() == 8 ? cep.substr(0, 5) + "-" + cep.substr(5) : cep;
}

// A contribution's amount: an empty one shows nine zeros, one of zeros shows nothing.
std::string ValorSindical(const std::string& valor) {
    // The blank test has to come before ValorExibido, which would return empty for blank and zeros
    // alike; so "" or spaces give "000000000" while "000000000" itself gives "".
    if (Apara(valor).empty()) return "000000000";
    return ValorExibido(valor);
}

// "1 hora trabalhada", "12 horas trabalhadas"; empty for none.
std::string Quantos(const std::string& numero, const char* um, const char* varios) {
    // The count is normalised first, so "01" becomes "1" and takes the singular, while "012" gives
    // "12 horas trabalhadas"; zeros or blank give an empty text.
    const std::string n = NumeroExibido(numero);
    if (n.empty()) return n;
    return n + " " + (n == "1" ? um : varios);
}

std::string SimNao(bool sim) { return sim ? "Sim" : "Não"; }

// A code with the name its reference table gives it.
CampoFicha Codigo(std::string nome, std::string rotulo, const std::string& codigo, const store::Referencias& refs,
                  const char* tabela) {
    // A blank code skips the lookup, but the description is still set, to an empty string. The
    // field's text keeps the code exactly as stored, without trimming.
    std::string descricao = Apara(codigo).empty() ? std::string() : refs.descricao(tabela, codigo);
    return {std::move(nome), std::move(rotulo), codigo, std::move(descricao)};
}

// ASCII month names, used only to build column and control names such as "VaMarcoEmpregado"; the
// index must match kMesesExibidos, which holds the labels shown.
const char* const kMeses[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
const char* const kMesesExibidos[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

} // namespace

TextosEstabelecimento TextosDoEstabelecimento(const Registro& emp, const std::string& anoBase) {
    TextosEstabelecimento t;
    // The indicator is negative in sense: "0" means the establishment has employees, and any other
    // value, blank included, means it has none.
    t.comEmpregados = emp["InKivoNegEstabelecimento"] == "0";
    t.kivo = t.comEmpregados ? "KIVO com Empregados" : "KIVO sem Empregados";
    const std::string& porte = emp["InPorte"];
    // An unknown or blank size code leaves a single space rather than an empty text.
    t.porte = porte == "1"   ? "Microempresa"
              : porte == "2" ? "Pequeno Porte"
              : porte == "3" ? "Outros"
              : porte == "4" ? "Microempreend. Ind."
                             : " ";
    // Appended whatever the size text is, so an unknown size with the option set gives " e Opta
    // pelo Simples".
    if (emp["InOptanteSimples"] == "1") t.porte += " e Opta pelo Simples";
    const std::string& encerramento = emp["DaEncerramentoAtividade"];
    if (emp["InEncerramentoAtividade"] == "1")
        t.encerrou = "Encerrou as Atividades: " + validacao::FormataData(encerramento);
    // std::stoi throws std::invalid_argument when anoBase does not start with a number. The
    // closing-date year is compared whether or not the closing indicator is set: with anoBase
    // "2009" and a closing date "31032010", characters 5–8 are "2010" and the text becomes
    // "Antecipação Ano-Base 2010".
    const std::string seguinte = std::to_string(std::stoi(anoBase) + 1);
    if (Trecho(encerramento, 5, 4) == seguinte)
        t.declaracao = "Antecipação Ano-Base " + seguinte;
    else
        t.declaracao = "Declaração Ano-Base " + anoBase;
    t.pat = emp["InParticipaPAT"] == "1" ? "Participa do PAT" : "Não Participa do PAT";
    return t;
}

Ficha FichaResponsavel(const Registro& r) {
    const std::string& tipo = r["InInscrResponsavel"];
    std::string inscricao = r["CoCgcCeiResponsavel"];
    // Only these three type codes get a mask; any other type, blank included, leaves the
    // inscription as stored.
    if (tipo == "1" || tipo == "3" || tipo == "4") inscricao = FormataInscricao(inscricao, tipo);
    Ficha f;
    // The rectification field is a mark, so its text is "1" when the logical column holds true and
    // "" otherwise, as CampoFicha requires for Tipo::Marca.
    f.grupos.push_back(
        {"Dados do Responsável",
         {
             {"edInscricao", "Inscrição CNPJ/CEI/CPF", inscricao},
             {"edRazao", "Razão Social/Nome", r["NoResponsavelArquivo"]},
             {"edEmail", "E-mail", r["TxEMailRespArquivo"]},
             {"edLogradouro", "Logradouro", r["EdLogradouroRespArquivo"]},
             {"edNumero", "Número", NumeroExibido(r["NuLogradouroRespArquivo"])},
             {"edComplemento", "Complemento", r["TxComplementoRespArquivo"]},
             {"edBairro", "Bairro", r["NoBairroRespArquivo"]},
             {"edCep", "CEP", CepExibido(r["CoCepRespArquivo"])},
             {"edMunicipio", "Município", r["CoMunicipioRespArquivo"], r["NoMunicipioRespArquivo"]},
             {"edUf", "UF", r["SgUfRespArquivo"]},
             {"edTelefone", "Telefone p/contato", TelefoneExibido(r["NuFoneDDD"], r["NuFoneAssinante"])},
             {"ckRetificacao",
              "Estabelecimentos no arquivo  estão sendo retificados.",
              r.logico("InRetificacao") ? "1" : "",
              {},
              Tipo::Marca},
             {"edDataRetificacao", "Data da retificação", DataExibida(r["DaRetificacao"])},
             {"edNomeResponsavel", "Nome Responsável", r["NoResponsavelDeclaracao"]},
             {"edCrea", "CREA", VazioOuZeros(r["CoCrea"]) ? std::string() : r["CoCrea"]},
             {"edCpf", "CPF Responsável",
              VazioOuZeros(r["CoCpfResponsavel"]) ? std::string() : FormataInscricao(r["CoCpfResponsavel"], "4")},
             {"edNascimento", "Data de Nascimento", DataExibida(r["DaNascimentoRespArquivo"])},
         }});
    return f;
}

Ficha FichaEstabelecimento(const Registro& e, const store::Referencias& refs, const std::string& anoBase) {
    // The derived texts are worked out once and shared by the Estabelecimento and Atividade
    // groups.
    const TextosEstabelecimento t = TextosDoEstabelecimento(e, anoBase);
    const std::string& tipo = e["InInscrEstabelecimento"];
    Ficha f;
    f.grupos.push_back(
        {"Estabelecimento",
         {
             {"edAnoBase", "Declaração", t.declaracao},
             {"edInscricao", "CNPJ/CEI", validacao::FormataInscricaoCnpjCei(e["CoCgcCeiEstabelecimento"], tipo)},
             {"edPrefixo", "Prefixo", e["NuPrefixoEstabelecimento"]},
             {"edCeiVinculado", "CEI Vinculado", CeiVinculadoExibido(e["CoCgcVinculado"])},
             {"edRazao", "Razão Social", e["NoRazaoEstabelecimento"]},
             {"edKivo", "Tipo de declaração", t.kivo},
             {"edPorte", "Porte", t.porte},
             {"edEncerramento", "Encerramento", t.encerrou},
             {"edAtividade", "Atividade no ano-base", SimNao(e["InAtividadeAnoBase"] == "1")},
             {"edVinculos", "Núm. Vínculos", NumeroExibido(e["NuVinculosEstabelecimento"])},
             {"edUso", "Para uso da empresa", e["TxUsoEstabelecimento"]},
         }});
    f.grupos.push_back({"Endereço",
                        {
                            {"edLogradouro", "Logradouro", e["EdEstabelecimento"]},
                            {"edNumero", "Número", NumeroExibido(e["NuEnderecoEstabelecimento"])},
                            {"edComplemento", "Complemento", e["TxComplemEstabelecimento"]},
                            {"edBairro", "Bairro", e["NoBairroEstabelecimento"]},
                            {"edCep", "CEP", CepExibido(e["CoCepEstabelecimento"])},
                            {"edMunicipio", "Município", e["CoMunicipio"], e["NoMunicEstabelecimento"]},
                            {"edUf", "UF", e["SgUf"]},
                            {"edTelefone", "Telefone", TelefoneExibido(e["NuDDD"], e["NuTelefone"])},
                            {"edEmail", "E-mail", e["TxEmailEstabelecimento"]},
                        }});
    f.grupos.push_back(
        {"Atividade",
         {
             Codigo("edCnae", "CNAE", e["CoCnae2"], refs, "TB8CNAE"),
             Codigo("edNatureza", "Natureza Jurídica", e["CoNaturezaJuridica"], refs, "TB8NATJU"),
             {"edProprietarios", "Núm. Proprietários", NumeroExibido(e["NuProprietEstabelecimento"])},
             {"edDataBase", "Mês Data-Base", e["MeDataBase"], validacao::NomeMes(e["MeDataBase"])},
             {"edPat", "PAT", t.pat},
             {"edPatMaior5", "Vínculos PAT acima de 5 salários", NumeroExibido(e["NuVinculoPatMaior5"])},
             {"edPatMenor5", "Vínculos PAT até 5 salários", NumeroExibido(e["NuVinculoPatMenor5"])},
             {"edAdmCozinha", "% Administração de cozinha", NumeroExibido(e["PoAdmCozinha"])},
             {"edServicoProprio", "% Serviço próprio", NumeroExibido(e["PoServicoProprio"])},
             {"edRefeicaoConvenio", "% Refeição convênio", NumeroExibido(e["PoRefeicaoConvenio"])},
             {"edRefeicaoTransportadora", "% Refeição transportada", NumeroExibido(e["PoRefeicaoTransportadora"])},
             {"edCestaAlimento", "% Cesta de alimentos", NumeroExibido(e["PoCestaAlimento"])},
             {"edAlimentacaoConvenio", "% Alimentação convênio", NumeroExibido(e["PoAlimentacaoConvenio"])},
         }});
    // The amounts use ValorSindical, so a blank amount here shows nine zeros, unlike the
    // contribution amounts on a bond's form.
    f.grupos.push_back({"Contribuições",
                        {
                            {"edCnpjAssociativa", "CNPJ Associativa", CnpjExibido(e["CoCNPJAssociativa"])},
                            {"edValorAssociativa", "Valor Associativa", ValorSindical(e["VaGlobalAssociativa"])},
                            {"edCnpjSindical", "CNPJ Sindical", CnpjExibido(e["CoCNPJSindical"])},
                            {"edValorSindical", "Valor Sindical", ValorSindical(e["VaGlobalSindical"])},
                            {"edCnpjAssistencial", "CNPJ Assistencial", CnpjExibido(e["CoCNPJAssistencial"])},
                            {"edValorAssistencial", "Valor Assistencial", ValorSindical(e["VaGlobalAssistencial"])},
                            {"edCnpjConfederativa", "CNPJ Confederativa", CnpjExibido(e["CoCNPJConfederativa"])},
                            {"edValorConfederativa", "Valor Confederativa", ValorSindical(e["VaGlobalConfederativa"])},
                            {"rgCentralizada", "Centralizada", SimNao(e["InCentralizada"] == "1"), {}, Tipo::SimNao},
                            {"edCnpjCentralizada", "CNPJ Centralizador", CnpjExibido(e["CoCNPJCentralizada"])},
                            {"rgSindicalizada", "Sindicalizada", SimNao(e["InSindicalizada"] == "1"), {}, Tipo::SimNao},
                        }});
    return f;
}

Ficha FichaVinculo(const Registro& v, const store::Referencias& refs) {
    const std::string& sexo = v["InSexo"];
    // The deficiency code "0" is still looked up, but its reference name is then replaced by a
    // fixed text.
    CampoFicha deficiencia = Codigo("edDeficiencia", "Tipo de Deficiência", v["CoDeficienteFisico"], refs, "tbDefi");
    if (v["CoDeficienteFisico"] == "0") deficiencia.descricao = " -  Não é deficiente";
    const std::string& causa = v["CoCausaDesligamento"];
    // A causa of "00" counts as no cause: the code text is empty and no lookup is made, as with a
    // blank one.
    CampoFicha desligamento =
        Codigo("edCausa", "Causa do Desligamento", causa == "00" ? std::string() : causa, refs, "TB8DESL");
    Ficha f;
    f.grupos.push_back(
        {"Empregado/Servidor",
         {
             {"edPis", "PIS/PASEP", validacao::FormataPis(v["CoPisPasepEmpregado"])},
             {"edNome", "Nome", v["NoEmpregado"]},
             {"edNascimento", "Data de Nascimento", DataExibida(v["DaNascimentoEmpregado"])},
             {"edSexo", "Sexo",
              sexo == "1"   ? "M"
              : sexo == "2" ? "F"
                            : ""},
             Codigo("edNacionalidade", "Nacionalidade", v["CoNacionalidade"], refs, "TB8NACIO"),
             {"edChegada", "Ano de Chegada", NumeroExibido(v["AnChegadaEmpregado"])},
             Codigo("edInstrucao", "Grau de Instrução", v["CoInstrucao"], refs, "TB8INSTR"),
             Codigo("edRaca", "Raça/Cor", v["CoTipoRaca"], refs, "TB8RACA"),
             deficiencia,
             {"edCpf", "CPF",
              VazioOuZeros(v["CoCpfEmpregado"]) ? std::string() : FormataInscricao(v["CoCpfEmpregado"], "4")},
             {"edCtps", "CTPS Número", validacao::FormataCarteira(v["NuCartTrabEmpregado"])},
             {"edSerie", "CTPS Série", validacao::FormataCarteira(v["SeCartTrabEmpregado"])},
             {"edAlvara", "Alvará", SimNao(v["InAlvaraEmpregado"] == "1" || v["InAlvaraEmpregado"] == "X")},
             {"edUso", "Para uso da empresa", v["TxUsoEmpregado"]},
         }});
    f.grupos.push_back(
        {"Contrato",
         {
             {"edAdmissao", "Data de Admissão", DataExibida(v["DaAdmissaoEmpregado"])},
             Codigo("edTipoAdmissao", "Tipo de Admissão", v["CoTipoAdmissao"], refs, "TB8TPADM"),
             Codigo("edCbo", "Ocupação (CBO)", v["CoCbo"], refs, "TB8CBO"),
             Codigo("edVinculo", "Vínculo", v["CoVinculo"], refs, "TB8VINC"),
             {"edSalario", "Salário Contratual", ValorExibido(v["VaSalContratualEmpregado"])},
             Codigo("edTipoSalario", "Tipo de Salário", v["CoTipoSalarioContratual"], refs, "TB8TPSAL"),
             {"edHoras", "Horas Semanais", NumeroExibido(v["HoSemanaisEmpregado"])},
             {"edDesligamento", "Data do Desligamento", DataExibida(v["DaDesligamentoEmpregado"])},
             desligamento,
             {"edAvisoPrevio", "Aviso Prévio Indenizado", ValorExibido(v["VaAvisoPrevioEmpregado"])},
             {"edMunicipioTrabalho", "Município de Trabalho", v["CoMunicipioTrabalho"], v["NoMunicipioTrabalho"]},
             {"edUfTrabalho", "UF de Trabalho", v["SgUfTrabalho"]},
             {"edSindicalizado", "Sindicalizado", SimNao(v["InSindicalizadoVinculo"] == "1")},
         }});
    GrupoFicha remuneracao{"Remuneração", {}};
    // One field per month: the value comes from "Va<Mês>Empregado" and its description from the
    // worked hours in "HoTrabalhadas<Mês>", e.g. "VaJaneiroEmpregado" and "HoTrabalhadasJaneiro".
    for (size_t m = 0; m < 12; ++m) {
        const std::string mes = kMeses[m];
        remuneracao.campos.push_back({"edVa" + mes, kMesesExibidos[m], ValorExibido(v["Va" + mes + "Empregado"]),
                                      Quantos(v["HoTrabalhadas" + mes], "hora trabalhada", "horas trabalhadas")});
    }
    remuneracao.campos.push_back({"ed13Adiantamento", "13º Adiantamento", ValorExibido(v["Va13AdiantamentoEmpregado"]),
                                  validacao::NomeMes(v["Me13AdiantamentoEmpregado"])});
    remuneracao.campos.push_back({"ed13Final", "13º Parcela Final", ValorExibido(v["Va13ParcelaFinalEmpregado"]),
                                  validacao::NomeMes(v["Me13ParcelaFinalEmpregado"])});
    f.grupos.push_back(std::move(remuneracao));
    GrupoFicha afastamentos{"Afastamentos", {}};
    // Each row holds the spellings used in the column names: o[0] for the reason column and the
    // control names, o[1] for the start date and o[2] for the end date. The first row reads
    // "CoMotivoPrimAfas", "DaInicioprimeiroAfas" and "DaFinalPrimeiroAfas", so every entry must
    // match its column exactly.
    const char* const ordinais[][4] = {{"Prim", "primeiro", "Primeiro", "1º"},
                                       {"Segu", "Segundo", "Segundo", "2º"},
                                       {"Terc", "Terceiro", "Terceiro", "3º"}};
    for (const auto& o : ordinais) {
        const std::string n = o[3];
        afastamentos.campos.push_back(Codigo("edMotivo" + std::string(o[0]), n + " Afastamento",
                                             v["CoMotivo" + std::string(o[0]) + "Afas"], refs, "TB8AFAST"));
        afastamentos.campos.push_back(
            {"edInicio" + std::string(o[0]), n + " Início", DataExibida(v["DaInicio" + std::string(o[1]) + "Afas"])});
        afastamentos.campos.push_back(
            {"edFim" + std::string(o[0]), n + " Fim", DataExibida(v["DaFinal" + std::string(o[2]) + "Afas"])});
    }
    afastamentos.campos.push_back({"edDiasAfastamento", "Dias Afastado", NumeroExibido(v["QtDiasAfas"])});
    f.grupos.push_back(std::move(afastamentos));
    f.grupos.push_back(
        {"Contribuições e Outros Valores",
         {
             {"edCnpjSindical", "CNPJ Sindical", CnpjExibido(v["CoCNPJSindical"]), ValorExibido(v["VaGlobalSindical"])},
             {"edCnpjPrimAssociativa", "CNPJ 1ª Associativa", CnpjExibido(v["CoCNPJPrimAssociativa"]),
              ValorExibido(v["VaGlobalPrimAssociativa"])},
             {"edCnpjSegAssociativa", "CNPJ 2ª Associativa", CnpjExibido(v["CoCNPJSegAssociativa"]),
              ValorExibido(v["VaGlobalSegAssociativa"])},
             {"edCnpjAssistencial", "CNPJ Assistencial", CnpjExibido(v["CoCNPJAssistencial"]),
              ValorExibido(v["VaGlobalAssistencial"])},
             {"edCnpjConfederativa", "CNPJ Confederativa", CnpjExibido(v["CoCNPJConfederativa"]),
              ValorExibido(v["VaGlobalConfederativa"])},
             {"edFerias", "Férias Indenizadas", ValorExibido(v["VaGlobalFerias"])},
             {"edMultas", "Multas Rescisórias", ValorExibido(v["VaGlobalMultas"])},
             {"edBancoHoras", "Banco de Horas", ValorExibido(v["VaGlobalBcoHoras"]),
              Quantos(v["QtCompBcoHoras"], "competência", "competências")},
             {"edDissidio", "Dissídio", ValorExibido(v["VaGlobalDissidio"]),
              Quantos(v["QtCompDissidio"], "competência", "competências")},
             {"edGratificacoes", "Gratificações", ValorExibido(v["VaGlobalGratificacoes"]),
              Quantos(v["QtCompGratificacoes"], "competência", "competências")},
         }});
    return f;
}

// Returns the first row in the table's natural order, or a fresh blank row from the same table
// when it has none; the Liberacao is held while the table is read.
Registro ResponsavelDoArquivo(store::Banco& banco) {
    store::Liberacao liberacao(banco);
    store::Tabela t = banco.abre("te8Resp");
    auto c = t.percorreNatural();
    return c.proximo() ? c.registro() : t.novo();
}

entrada::ListaPorIndice ListaEstabelecimentosArquivo(store::Banco& banco) {
    return entrada::ListaPorIndice(banco, "te8Emp", {entrada::Faixa{}});
}

std::unique_ptr<entrada::FonteJanelas> ListaVinculosArquivo(store::Banco& banco, const Registro& emp,
                                                            OrdemVinculos ordem) {
    // The prefix goes into the key as stored, so a blank prefix selects only the bonds that have
    // no prefix.
    const std::string& prefixo = emp["NuPrefixoEstabelecimento"];
    if (ordem == OrdemVinculos::Pis) {
        // The index leads with year, inscription and prefix, then the PIS/PASEP: the list's order.
        std::vector<entrada::Faixa> faixa{{{emp["AnBase"], emp["CoCgcCeiEstabelecimento"], prefixo}, "", {}}};
        return std::make_unique<entrada::ListaPorIndice>(banco, "te8Vinc", std::move(faixa));
    }
    // No index orders by name: the establishment's stretch of the index is walked once for the names
    // and row ids, sorted, and the rows are then read a window at a time by id.
    std::vector<std::tuple<std::string, std::string, std::int64_t>> chaves;
    {
        store::Liberacao liberacao(banco);
        store::Tabela t = banco.abre("te8Vinc");
        auto c = t.percorre({emp["AnBase"], emp["CoCgcCeiEstabelecimento"], prefixo});
        while (c.proximo())
            chaves.emplace_back(c.registro()["NoEmpregado"], c.registro()["CoPisPasepEmpregado"], c.registro().rid());
    }
    // Tuples compare field by field, so bonds are ordered by name, then by PIS/PASEP, then by row
    // id; this gives equal names a fixed order.
    std::sort(chaves.begin(), chaves.end());
    std::vector<std::int64_t> ids;
    ids.reserve(chaves.size());
    for (const auto& k : chaves) ids.push_back(std::get<2>(k));
    // Only the ids are kept, so memory grows with the number of bonds and not with row size; rows
    // deleted after this walk are skipped when their window is read.
    return std::make_unique<ListaPorIds>(banco, "te8Vinc", std::move(ids));
}

// The Banco is held by reference, so it must outlive the list; the table name and ids are owned
// copies.
ListaPorIds::ListaPorIds(store::Banco& banco, std::string tabela, std::vector<std::int64_t> ids)
    : banco_(banco), tabela_(std::move(tabela)), ids_(std::move(ids)) {}

ListaPorIds::~ListaPorIds() = default;

// Opens the table and builds one statement per call, then reuses it for each id by resetting it
// and binding the id again.
std::vector<Registro> ListaPorIds::proximas(int n) {
    std::vector<Registro> r;
    // An ended list or a non-positive n returns an empty window without touching the database.
    if (fim() || n <= 0) return r;
    store::Liberacao liberacao(banco_);
    store::Tabela t = banco_.abre(tabela_);
    std::string colunas;
    // Columns are listed in the table definition's order and quoted, e.g. columns A and B give
    // "\"A\", \"B\"", so result column i fills the Registro value i below.
    for (const auto& c : t.definicao().colunas) colunas += (colunas.empty() ? "\"" : ", \"") + c.nome + "\"";
    store::Consulta q(banco_, "SELECT " + colunas + " FROM \"" + t.nome() + "\" WHERE rid = ?1");
    // The position advances even for an id whose row is no longer found, so a window is short only
    // when the ids run out, and a mark taken later never returns to a missing row.
    while (static_cast<int>(r.size()) < n && proxima_ < ids_.size()) {
        const std::int64_t id = ids_[proxima_++];
        q.reinicia();
        q.liga(1, store::Valor(id));
        if (!q.proxima()) continue;
        Registro linha = t.novo();
        for (size_t i = 0; i < linha.tamanho(); ++i)
            linha.defineValor(i, q.nulo(static_cast<int>(i)) ? std::string() : q.texto(static_cast<int>(i)));
        // The row id is set so the returned row keeps its identity in the table.
        linha.defineRid(id);
        r.push_back(std::move(linha));
    }
    return r;
}

} // namespace tevora::fileformat
