#include "store/Definicoes.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace tevora::store {

bool mesmoNome(std::string_view a, std::string_view b) {
    // Names are ASCII: folding A-Z is all it takes, and no locale is consulted per character.
    auto minuscula = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return minuscula(x) == minuscula(y); });
}

int DefinicaoTabela::posicao(std::string_view nomeColuna) const {
    for (size_t i = 0; i < colunas.size(); ++i)
        if (mesmoNome(colunas[i].nome, nomeColuna)) return static_cast<int>(i);
    return -1;
}

const Coluna* DefinicaoTabela::coluna(std::string_view nomeColuna) const {
    int p = posicao(nomeColuna);
    return p < 0 ? nullptr : &colunas[static_cast<size_t>(p)];
}

const Indice* DefinicaoTabela::indicePrimario() const {
    for (const auto& i : indices)
        if (i.primario()) return &i;
    return nullptr;
}

const Indice* DefinicaoTabela::indicePorExtensao(std::string_view ext) const {
    for (const auto& i : indices)
        if (mesmoNome(i.extensao, ext)) return &i;
    return nullptr;
}

std::string DefinicaoTabela::arquivoIndice(const Indice& i) const {
    auto ponto = arquivo.rfind('.');
    std::string base = arquivo.substr(0, ponto);
    bool minusculo = ponto != std::string::npos && std::islower(static_cast<unsigned char>(arquivo[ponto + 1]));
    std::string ext = i.extensao;
    if (minusculo) std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return base + "." + ext;
}

namespace {

// "Nome:14,Outro:2,Flag:L" — a compact form of a column list; "L" marks a Boolean column.
std::vector<Coluna> colunas(std::string_view texto) {
    std::vector<Coluna> r;
    std::stringstream in{std::string(texto)};
    std::string item;
    while (std::getline(in, item, ',')) {
        item.erase(std::remove_if(item.begin(), item.end(), [](unsigned char c) { return std::isspace(c); }),
                   item.end());
        if (item.empty()) continue;
        auto dp = item.find(':');
        Coluna c;
        c.nome = item.substr(0, dp);
        std::string w = item.substr(dp + 1);
        if (w == "L")
            c.tipo = TipoColuna::Logico;
        else
            c.largura = std::stoi(w);
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<std::string> campos(std::string_view lista) {
    std::vector<std::string> r;
    std::stringstream in{std::string(lista)};
    std::string item;
    while (std::getline(in, item, ';'))
        if (!item.empty()) r.push_back(item);
    return r;
}

Indice principal(std::string_view lista) { return Indice{"PX", "Main", campos(lista), TipoIndice::Primario}; }

std::string meses(std::string_view prefixo, std::string_view sufixo, int largura) {
    static const char* nomes[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    std::string r;
    for (const char* m : nomes)
        r += std::string(prefixo) + m + std::string(sufixo) + ":" + std::to_string(largura) + ",";
    return r;
}

const char* kColunasEmp = R"(
    AnBase:4, CoCgcCeiEstabelecimento:14, NuPrefixoEstabelecimento:2, CoCgcVinculado:14,
    NoRazaoEstabelecimento:52, EdEstabelecimento:40, NuEnderecoEstabelecimento:6, TxComplemEstabelecimento:21,
    NoBairroEstabelecimento:19, CoCepEstabelecimento:8, CoMunicipio:7, NoMunicEstabelecimento:30, SgUf:2,
    NuDDD:2, NuTelefone:8, CoCnae:5, CoNaturezaJuridica:4, NuProprietEstabelecimento:2, MeDataBase:2,
    InInscrEstabelecimento:1, InKivoNegEstabelecimento:1, TxUsoEstabelecimento:12, NuVinculosEstabelecimento:6,
    NuEstrangeirosEstabelec:5, InOpcaoAberta:1, NuSequencialRegistro:6, InPorte:1, InOptanteSimples:1,
    InEncerramentoAtividade:1, DaEncerramentoAtividade:8, InAvisoCnae:L, InParticipaPAT:1,
    NuVinculoPatMaior5:6, NuVinculoPatMenor5:6, PoAdmCozinha:3, PoServicoProprio:3, PoRefeicaoConvenio:3,
    PoRefeicaoTransportadora:3, PoCestaAlimento:3, PoAlimentacaoConvenio:3, TxEmailEstabelecimento:45,
    CoCNPJAssociativa:14, VaGlobalAssociativa:9, CoCNPJSindical:14, VaGlobalSindical:9, CoCNPJAssistencial:14,
    VaGlobalAssistencial:9, CoCNPJConfederativa:14, VaGlobalConfederativa:9, InAtividadeAnoBase:1,
    InSindicalizada:1, CoCNPJCentralizada:14, CoCnae2:7, InCentralizada:1, TxtCnae:200, TxtNatJur:200)";

std::string colunasVinc() {
    return std::string(R"(
    AnBase:4, CoCgcCeiEstabelecimento:14, NuPrefixoEstabelecimento:2, CoPisPasepEmpregado:11,
    DaAdmissaoEmpregado:8, NoEmpregado:52, NuSequencialRegistro:6, CoCgcVinculado:14, InInscrEstabelecimento:1,
    DaDesligamentoEmpregado:4, CoCbo:6, DaNascimentoEmpregado:8, CoNacionalidade:2, AnChegadaEmpregado:4,
    CoInstrucao:2, NuCartTrabEmpregado:8, CoCpfEmpregado:11, CoTipoAdmissao:1, VaSalContratualEmpregado:9,
    CoTipoSalarioContratual:1, HoSemanaisEmpregado:2, CoVinculo:2, CoCausaDesligamento:2,)") +
           meses("Va", "Empregado", 9) + R"(
    Me13AdiantamentoEmpregado:2, Va13AdiantamentoEmpregado:9, Me13ParcelaFinalEmpregado:2,
    Va13ParcelaFinalEmpregado:9, TxUsoEmpregado:12, CoTipoRaca:1, InDeficienteFisico:1, VaAvisoPrevioEmpregado:9,
    InAlvaraEmpregado:1, InSexo:1, CoMotivoPrimAfas:2, DaInicioprimeiroAfas:4, DaFinalPrimeiroAfas:4,
    CoMotivoSeguAfas:2, DaInicioSegundoAfas:4, DaFinalSegundoAfas:4, CoMotivoTercAfas:2, DaInicioTerceiroAfas:4,
    DaFinalTerceiroAfas:4, QtDiasAfas:3, CoMotivoAfastamento:2, CoCNPJSindical:14, VaGlobalSindical:8,
    CoCNPJPrimAssociativa:14, VaGlobalPrimAssociativa:8, CoCNPJSegAssociativa:14, VaGlobalSegAssociativa:8,
    CoCNPJAssistencial:14, VaGlobalAssistencial:8, CoCNPJConfederativa:14, VaGlobalConfederativa:8,
    VaGlobalFerias:8, VaGlobalMultas:8, VaGlobalBcoHoras:8, QtCompBcoHoras:2, VaGlobalDissidio:8,
    QtCompDissidio:2, VaGlobalGratificacoes:8, QtCompGratificacoes:2, CoMunicipioTrabalho:7,
    NoMunicipioTrabalho:40, SgUfTrabalho:2,)" +
           meses("HoTrabalhadas", "", 3) + R"(
    SeCartTrabEmpregado:5, CoDeficienteFisico:1, InSindicalizadoVinculo:1, TxtCBO:100, TxtVinculo:100,
    TxtAdmisao:100, TxtRaca:100, TxtDesligamento:100, TxtInstrucao:100, TxtSalario:10, TxtNacionalidade:30)";
}

const char* kColunasResp = R"(
    CoCgcCeiResponsavel:14, InInscrResponsavel:1, NoResponsavelArquivo:40, EdLogradouroRespArquivo:40,
    NuLogradouroRespArquivo:6, TxComplementoRespArquivo:21, NoBairroRespArquivo:19, CoCepRespArquivo:8,
    CoMunicipioRespArquivo:7, NoMunicipioRespArquivo:30, SgUfRespArquivo:2, NuFoneDDD:2, NuFoneAssinante:8,
    TxEMailRespArquivo:45, InReciboParaRespArquivo:L, InRetificacao:L, DaRetificacao:8, InAntecipacao:L,
    DaGeracao:8, InDicasSemEmpregados:L, InDicas:L, NuRespostaPesquisa:22, HoSenha:6,
    NoResponsavelDeclaracao:52, CoCpfResponsavel:11, CoCrea:12, DaNascimentoRespArquivo:8)";

const char* kChaveEmp = "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento";
const char* kChaveVinc = "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;"
                         "DaAdmissaoEmpregado;NoEmpregado;NuSequencialRegistro;CoCgcVinculado;"
                         "InInscrEstabelecimento;DaDesligamentoEmpregado;CoCbo";

DefinicaoTabela tabela(std::string nome, std::string arquivo, std::string_view cols, std::vector<Indice> idx = {}) {
    return DefinicaoTabela{std::move(nome), std::move(arquivo), colunas(cols), std::move(idx)};
}

DefinicaoTabela referencia(std::string nome, std::string arquivo, std::string_view cols, std::string_view chave) {
    auto d = tabela(std::move(nome), std::move(arquivo), cols, {principal(chave)});
    d.referencia = true;
    return d;
}

std::vector<DefinicaoTabela> montaDefinicoes() {
    std::vector<DefinicaoTabela> t;
    t.push_back(tabela("BD8EMP", "BD8EMP.DB", kColunasEmp, {principal(kChaveEmp)}));
    t.push_back(tabela("BD8VINC", "BD8VINC.DB", colunasVinc(), {principal(kChaveVinc)}));
    t.push_back(tabela("BD8RESP", "BD8RESP.DB", kColunasResp));

    t.push_back(referencia("TB8BASE", "TB8BASE.DB", "MeDataBase:2, NoMesDataBase:20", "MeDataBase"));
    t.push_back(referencia("TB8CBO", "TB8CBO.DB", "CoCbo:6, NoCbo:200, InCriticaAna:L, InCriticaCbo:L", "CoCbo"));
    t.push_back(referencia("TB8CNAE", "TB8CNAE.DB", "CoCnae:7, NoCnae:200", "CoCNAE"));
    t.push_back(
        referencia("TB8DESL", "TB8DESL.DB", "CoCausaDesligamento:2, NoCausaDesligamento:190", "CoCausaDesligamento"));
    t.push_back(referencia("TB8FXCEP", "TB8FXCEP.DB",
                           "CoMunicipio:7, CoCep1Inicial:5, CoCep1Final:5, CoCep2Inicial:5, CoCep2Final:5",
                           "CoMunicipio"));
    t.push_back(referencia("TB8INSTR", "TB8INSTR.DB", "CoInstrucao:2, NoInstrucao:150", "CoInstrucao"));
    t.push_back(referencia("TB8MSG", "TB8MSG.DB", "NuMensagem:4, TpMensagem:5, TxMensagem:200", "NuMensagem"));
    t.push_back(
        referencia("TB8MUNIC", "TB8MUNIC.DB", "CoMunicipio:7, NoMunicipio:40, CoCep:5, InFaixa:1", "CoMunicipio"));
    t.push_back(referencia("TB8NACIO", "TB8NACIO.DB", "CoNacionalidade:2, NoNacionalidade:30", "CoNacionalidade"));
    t.push_back(referencia("TB8RACA", "TB8RACA.DB", "CoRaca:1, NoRaca:160", "CoRaca"));
    t.push_back(referencia("TB8TPADM", "TB8TPADM.DB", "CoTipoAdmissao:1, NoTipoAdmissao:190", "CoTipoAdmissao"));
    t.push_back(referencia("TB8TPSAL", "TB8TPSAL.DB", "CoTipoSalarioContratual:1, NoTipoSalarioContratual:10",
                           "CoTipoSalarioContratual"));
    t.push_back(tabela("TBUF", "TBUF.DB", "CoUf:2, SgUf:2, NoUf:19",
                       {principal("CoUF;SgUF"), Indice{"XG0", "ISgUf", {"SgUF"}, TipoIndice::SecundarioSemCaixa}}));
    t.back().referencia = true;
    t.push_back(tabela("TBUFCEP", "TBUFCEP.DB", "CoUf:2, IdUf:1, CoCepInicial:5, CoCepFinal:5"));
    t.back().referencia = true;
    t.push_back(referencia("TB8VINC", "TB8VINC.DB", "CoVinculo:2, NoVinculo:150", "CoVinculo"));
    t.push_back(referencia("TB8AFAST", "TB8AFAST.DB", "CoAfastamento:2, NoAfastamento:50", "CoAfastamento"));
    t.push_back(referencia("tbEmpreg", "tbEmpreg.db", "CoCnpjEmpregador:14", "CoCnpjEmpregador"));
    t.push_back(referencia("tbSindic", "tbSindic.db", "CoCnpjCentrSindical:14", "CoCnpjCentrSindical"));
    t.push_back(referencia("tbTrab", "tbTrab.db", "CoCnpjTrabalhadores:14", "CoCnpjTrabalhadores"));
    t.push_back(referencia("PISINDEV", "PISINDEV.db", "CoPisPasep:11, NoEmpregado:73", "CoPisPasep"));
    t.push_back(
        referencia("TB8NATJU", "TB8NATJU.DB", "CoNaturezaJuridica:4, NoNaturezaJuridica:100", "CoNaturezaJuridica"));
    t.push_back(referencia("tbDefi", "tbDefi.DB", "CoTipoDeficiencia:1, NoTipoDeficiencia:50", "CoTipoDeficiencia"));
    // The company-name roots that must carry a given name, and the PIS numbers bound to one name.
    t.push_back(referencia("TB8RAIZ", "TB8RAIZ.DB", "CoRaizCnpj:8, NoInicioRazao:15", "CoRaizCnpj"));
    t.push_back(referencia("TB8PISNM", "TB8PISNM.DB", "CoPisPasep:11, NoEmpregado:52", "CoPisPasep"));

    // Work tables.
    t.push_back(definicaoComo(t[0], "te8Emp", true));
    auto vinc = definicaoComo(t[1], "te8Vinc", true);
    vinc.indices[0].nome = "Te8vinc";
    t.push_back(vinc);
    t.push_back(definicaoComo(t[2], "te8Resp", false));
    t.push_back(tabela("te8ErrWa", "te8errwa.db", R"(
        errwar:3, inscricao:14, tipoinscricao:1, prefixo:2, tiporegistro:1, retorno:4, razaosocial:52,
        copispasep:11, noempregado:52, DaAdmissao:8, usoempresa:12, lbl:4, Conteudo:52, Sequencial:6,
        CoCgcVinculado:14)"));
    t.push_back(tabela("te8Stru", "te8Stru.db", R"(
        AnBase:4, CoMsg:4, Sequencia:6, InscricaoPrefixo:16, TipoCampo:1, PosicaoInicial:3, Conteudo:20)"));
    t.push_back(tabela("te8Imp", "te8Imp.db", R"(
        AnBase:4, CoCgcCeiEstabelecimento:14, NuPrefixoEstabelecimento:2, CoCgcVinculado:14,
        InInscrEstabelecimento:1, NuVinculosEstabelecimento:6, NuTotalDesligados:6, NuTotalDuplicados:6,
        NuTotalImportados:6, CoImp:4, Seq:3)"));
    t.push_back(tabela("te8ProID", "te8ProID.db", R"(
        NuDisquete:2, AnBase:4, CoCgcCeiEstabelecimento:14, NuPrefixoEstabelecimento:2, InInscrEstabelecimento:1,
        NoRazaoEstabelecimento:52, EdEstabelecimento:40, NuEnderecoEstabelecimento:6, TxComplemEstabelecimento:21,
        NoBairroEstabelecimento:19, CoCepEstabelecimento:8, CoMunicipio:7, NoMunicEstabelecimento:30, SgUf:2,
        NuDDD:2, NuTelefone:8, TxEMailEstabelecimento:45, CoCgcCeiResponsavel:14, InInscrResponsavel:1,
        NoResponsavelArquivo:40, EdLogradouroRespArquivo:40, NuLogradouroRespArquivo:6,
        TxComplementoRespArquivo:21, NoBairroRespArquivo:19, CoCepRespArquivo:8, CoMunicipioRespArquivo:7,
        NoMunicipioRespArquivo:30, SgUfRespArquivo:2, NuFoneDDD:2, NuFoneAssinante:8, TxEMailRespArquivo:45,
        InReciboParaRespArquivo:L, InRetificacao:L, DaGeracao:8, HoSenha:6, NuEstabelecimentos:6, NuVinculos:6,
        InEncerramentoAtividade:1, DaEncerramentoAtividade:8)"));
    t.push_back(tabela("te8ProES", "te8ProES.db", R"(
        NuDisquete:2, CoCgcCeiEstabelecimento:14, NuPrefixoEstabelecimento:2, CoCgcVinculado:14,
        InInscrEstabelecimento:1, NoRazaoEstabelecimento:52, NuVinculosEstabelecimento:6,
        DaEncerramentoAtividade:8)"));
    return t;
}

} // namespace

DefinicaoTabela definicaoComo(const DefinicaoTabela& modelo, std::string_view novoNome, bool comIndices) {
    DefinicaoTabela d;
    d.nome = std::string(novoNome);
    d.arquivo = d.nome + ".db";
    d.colunas = modelo.colunas;
    if (comIndices) d.indices = modelo.indices;
    return d;
}

const std::vector<DefinicaoTabela>& todasDefinicoes() {
    static const std::vector<DefinicaoTabela> defs = montaDefinicoes();
    return defs;
}

const DefinicaoTabela* definicao(std::string_view nome) {
    for (const auto& d : todasDefinicoes())
        if (mesmoNome(d.nome, nome)) return &d;
    return nullptr;
}

} // namespace tevora::store
